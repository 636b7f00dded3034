// auralon-cli protocol, called in-process on the fixture files, and once as the real program without
// a display.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "apps/cli/commands.h"
#include "tests/support/file_kinds.h"

namespace report {
namespace {

// The fixture folder comes from the AURALON_TEST_DATA macro.
const std::string kData = AURALON_TEST_DATA "/report/";

struct Result {
  int code;
  std::string out;
};

// Runs the protocol command in-process with stdout captured as text and stderr captured and
// dropped.
Result Cli(std::vector<std::string> args) {
  args.insert(args.begin(), "protocol");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // argv ends with nullptr as a real argv does, and the count passed below leaves it out.
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = cli::run(cli::kProtocol, int(args.size()), argv.data());
  Result r{code, testing::internal::GetCapturedStdout()};
  // Stderr is read only to end its capture, and its text is dropped.
  testing::internal::GetCapturedStderr();
  return r;
}

TEST(CliProtocol, TextProtocolInTheChosenLanguage) {
  Result en = Cli({kData + "concert.rvm", "--lang", "en"});
  EXPECT_EQ(en.code, 0);
  EXPECT_NE(en.out.find("Summary of results"), std::string::npos);
  // Labels and values in the text protocol are separated by tabs.
  EXPECT_NE(en.out.find("Name of the event\t\tHarbour Nights"), std::string::npos);
  EXPECT_NE(en.out.find("Permitted level LCpeak max\t135.0 dB"), std::string::npos);
  Result de = Cli({kData + "concert.rvm", "--lang", "de"});
  EXPECT_EQ(de.code, 0);
  EXPECT_NE(de.out.find("Ergebniszusammenfassung"), std::string::npos);
  // The German protocol writes its numbers with the decimal comma, whatever the system's locale.
  EXPECT_NE(de.out.find("Zulässiger Pegel LCpeak max\t135,0 dB"), std::string::npos);
  // A measurement without values still gives a protocol, with "---" where a maximum would stand.
  Result empty = Cli({kData + "empty.rvm", "--lang", "en"});
  EXPECT_EQ(empty.code, 0);
  EXPECT_NE(empty.out.find("Maximum measured LCpeak\t---"), std::string::npos);
}

TEST(CliProtocol, EncipheredFileNeedsItsPassword) {
  // A missing password and a wrong one both end with status 3.
  EXPECT_EQ(Cli({kData + "concert_enc.rvm"}).code, 3);
  EXPECT_EQ(Cli({kData + "concert_enc.rvm", "--password", "wrong"}).code, 3);
  Result ok = Cli({kData + "concert_enc.rvm", "--password", "harbour", "--lang", "en"});
  EXPECT_EQ(ok.code, 0);
  EXPECT_NE(ok.out.find("Harbour Nights"), std::string::npos);
}

TEST(CliProtocol, UsageAndFileErrors) {
  QTemporaryDir dir;
  const QString junk = dir.filePath(QStringLiteral("junk.rvm"));
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("this is no measurement");
  f.close();
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{}, 2},
      {{kData + "concert.rvm", "--lang", "fr"}, 2},
      {{kData + "concert.rvm", "--pdf", "x.pdf", "--parts", "protocol,cover"}, 2},
      {{kData + "concert.rvm", "--bogus"}, 2},
      {{kData + "concert.rvm", kData + "empty.rvm"}, 2},
      {{kData + "missing.rvm"}, 1},
      {{junk.toStdString()}, 1},
      {{kData + "concert.rvm", "--pdf", "/nonexistent-folder/out.pdf"}, 2},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(Cli(c.args).code, c.code) << line;
  }
}

TEST(CliProtocol, PdfWithChosenParts) {
  QTemporaryDir dir;
  const std::string pdf = dir.filePath(QStringLiteral("values.pdf")).toStdString();
  // Only the values part is written, with marks, in English.
  EXPECT_EQ(Cli({kData + "concert.rvm", "--pdf", pdf, "--parts", "values", "--marks", "--lang", "en"}).code, 0);
  QFile f(QString::fromStdString(pdf));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Every PDF file begins with the bytes "%PDF-".
  EXPECT_TRUE(f.read(5) == "%PDF-");
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  // The page count is checked only where pdfinfo is installed.
  if (pdfinfo.isEmpty()) return;
  QProcess p;
  p.start(pdfinfo, {QString::fromStdString(pdf)});
  p.waitForFinished();
  // The values part with marks makes a PDF of four pages.
  EXPECT_TRUE(p.readAllStandardOutput().contains("Pages:           4"));
}

// The PDF goes only where nothing is lost: never over the measurement it is drawn from, never over
// an existing file unless --force, never into a FIFO.
TEST(CliProtocol, PdfReplacesOnlyWhatItIsToldTo) {
  QTemporaryDir dir;
  const QString rvm = dir.filePath(QStringLiteral("concert.rvm"));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(kData + "concert.rvm"), rvm));
  QFile in(rvm);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray original = in.readAll();
  in.close();
  const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older protocol");
  old.close();
  const std::string fifo = dir.filePath(QStringLiteral("fifo")).toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{rvm.toStdString(), "--pdf", rvm.toStdString(), "--force"}, 2},
      {{rvm.toStdString(), "--pdf", pdf.toStdString()}, 2},
      {{rvm.toStdString(), "--pdf", fifo, "--force"}, 2},
      {{rvm.toStdString(), "--pdf", pdf.toStdString(), "--force"}, 0},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(Cli(c.args).code, c.code) << line;
  }
  // The input is read again after all cases to show that none of them changed it.
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), original);
  QFile replaced(pdf);
  ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
  EXPECT_EQ(replaced.read(5), "%PDF-");
}

// The PDF is written beside its name and renamed when whole: on a disk that fills up the older
// protocol stays and no fragment is left; a PDF that fits replaces it.
TEST(CliProtocol, PdfOnAFullDiskLeavesTheOlderProtocol) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("disk"));
  // The folder becomes a 16 KiB tmpfs, too small for the PDF of concert.rvm.
  test_support::SmallDisk disk(folder, 16 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const QString pdf = folder + QStringLiteral("/p.pdf");
  {
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older protocol");
  }
  const std::string rvm = kData + "concert.rvm";
  // Running out of space is status 1, both when replacing with --force and when writing a new PDF.
  EXPECT_EQ(Cli({rvm, "--pdf", pdf.toStdString(), "--force"}).code, 1);
  EXPECT_EQ(Cli({rvm, "--pdf", (folder + QStringLiteral("/new.pdf")).toStdString()}).code, 1);
  QFile kept(pdf);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "an older protocol");
  // Only the older protocol remains, so neither attempt left a partial file.
  EXPECT_EQ(test_support::filesIn(folder), QStringList{QStringLiteral("p.pdf")});
}

// The program itself, started without any display: it finds its own way to draw.
TEST(CliProtocol, ProgramWritesPdfHeadless) {
  // The path of the built program comes from the AURALON_BIN_DIR macro, and the test is skipped
  // when the program is not there.
  const QString cli = QStringLiteral(AURALON_BIN_DIR "/auralon-cli");
  if (!QFileInfo(cli).isExecutable()) GTEST_SKIP() << "auralon-cli is not built";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With no display variables and no QT_QPA_PLATFORM set, the program has to pick a way to draw by
  // itself.
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(v));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(cli, {QStringLiteral("protocol"), QString::fromStdString(kData + "concert.rvm"), QStringLiteral("--pdf"), pdf,
                QStringLiteral("--colour")});
  // The run may take up to 60 seconds before the test fails.
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // A colour PDF of all parts is expected to exceed 10 000 bytes.
  EXPECT_GT(QFileInfo(pdf).size(), 10000);
}

}  // namespace
}  // namespace report
