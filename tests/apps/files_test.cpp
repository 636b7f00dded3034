// auralon-cli info, csv and convert, run in-process with their output captured.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "apps/cli/commands.h"
#include "engine/clock.h"
#include "record/file_cipher.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "../record/test_util.h"
#include "../support/file_kinds.h"

using namespace record;

namespace {

// Result of one in-process command: the exit status from cli::run, the bytes written to stdout
// (read back from a file), and stderr as text.
struct CliRun {
  int status;
  QByteArray out;
  std::string err;
};

// Runs a command with stdout and stderr captured and stdin closed (not a terminal).
CliRun runCommand(const cli::Command& command, const QTemporaryDir& dir, std::vector<std::string> args) {
  // The command name goes in front as argv[0], so cli::run sees the arguments as the program would
  // after its command word.
  args.insert(args.begin(), std::string(command.name));
  std::vector<char*> argv;
  // These pointers point into the strings of args, so args must not change until cli::run returns.
  for (auto& a : args) argv.push_back(a.data());
  const QString outFile = dir.filePath("stdout.txt");
  // Flushing before the redirection keeps output buffered earlier from landing in this command's
  // capture file.
  std::fflush(stdout);
  // The original stdout and stdin are kept as duplicates so they can be put back after the run.
  const int savedOut = ::dup(STDOUT_FILENO);
  const int savedIn = ::dup(STDIN_FILENO);
  // Truncating the file on each run means readAll later sees only this command's output.
  const int fd = ::open(outFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // With stdin on /dev/null the command has no terminal to ask for a password, which is why an
  // enciphered file given without --password ends with status 3 in ExitStatus.
  const int nul = ::open("/dev/null", O_RDONLY);
  ::dup2(fd, STDOUT_FILENO);
  ::dup2(nul, STDIN_FILENO);
  // Stderr goes through gtest's capture into a string, while stdout goes through the file
  // descriptor.
  testing::internal::CaptureStderr();
  const int status = cli::run(command, static_cast<int>(argv.size()), argv.data());
  const std::string err = testing::internal::GetCapturedStderr();
  // Flushing again before the descriptors are restored makes sure every byte the command wrote
  // reaches the capture file.
  std::fflush(stdout);
  ::dup2(savedOut, STDOUT_FILENO);
  ::dup2(savedIn, STDIN_FILENO);
  ::close(fd);
  ::close(nul);
  ::close(savedOut);
  ::close(savedIn);
  // The capture file is read only after stdout is restored and its descriptor closed.
  return {status, readAll(outFile), err};
}

CliRun runInfo(const QTemporaryDir& dir, std::vector<std::string> args) {
  return runCommand(cli::kInfo, dir, std::move(args));
}

// Each test starts from one measurement with three values, one block and one event, saved twice:
// plain, with an empty password, and enciphered with "geheim".
struct CliInfoTest : ::testing::Test {
  void SetUp() override {
    texts::SetCurrentLangId(texts::kEnglish);
    d.SetStartTime(46000.5);
    d.SetVeranstaltung("Fest");
    for (int i = 0; i < 3; ++i) {
      TSaveIT6 v;
      v.id = i + 1;
      // Time stamps count in days, so (i + 1) / 1440.0 adds one minute per value: the first value
      // is at 46000.5 + 1/1440.
      v.TimeStamp = 46000.5 + (i + 1) / 1440.0;
      // The levels are 90, 91 and 92, and JsonHoldsEveryPart and CsvExport look for 92 in the
      // third value.
      v.leq = 90 + i;
      d.AddWert(v);
    }
    TBlockDaten7 b;
    b.id = 1;
    b.remark.assign("Delta: 0.1%");
    d.AddBlock(b);
    d.AddSms("Warnung");
    plain = dir.filePath("plain.rvm").toStdString();
    secret = dir.filePath("secret.rvm").toStdString();
    // An empty password saves the file unenciphered.
    ASSERT_TRUE(d.SaveToFile(QString::fromStdString(plain), {}));
    ASSERT_TRUE(d.SaveToFile(QString::fromStdString(secret), "geheim"));
  }
  QTemporaryDir dir;
  // The clock is declared before d because members are built in declaration order and d keeps a
  // pointer to it.
  engine::ManualClock clock{1780315200000LL, 0};
  TDaten d{&clock};
  std::string plain, secret;
};

}  // namespace

TEST_F(CliInfoTest, JsonHoldsEveryPart) {
  const CliRun r = runInfo(dir, {plain, "--json"});
  ASSERT_EQ(+r.status, 0);
  const QJsonObject o = QJsonDocument::fromJson(r.out).object();
  const QJsonObject header = o["header"].toObject();
  // The JSON header object carries exactly 60 fields, so adding or dropping a field fails this
  // line.
  EXPECT_EQ(header.size(), 60);
  EXPECT_EQ(header["Version"].toInt(), 13);
  EXPECT_EQ(header["start"].toDouble(), 46000.5);
  EXPECT_EQ(header["NumWerte"].toInt(), 3);
  // 368 + 192 + 3 * 44 + 8 = 700 bytes; only the 3 * 44 term grows with the number of values.
  EXPECT_EQ(header["DataSize"].toInteger(), 368 + 192 + 3 * 44 + 8);
  const QJsonObject t = o["texts"].toObject();
  // The texts object carries exactly 29 fields.
  EXPECT_EQ(t.size(), 29);
  EXPECT_EQ(t["Veranstaltung"].toString(), "Fest");
  const QJsonArray values = o["values"].toArray();
  ASSERT_EQ(values.size(), 3);
  EXPECT_EQ(values[2].toObject()["leq"].toDouble(), 92.0);
  EXPECT_EQ(values[2].toObject()["id"].toInt(), 3);
  const QJsonArray blocks = o["blocks"].toArray();
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].toObject()["remark"].toString(), "Delta: 0.1%");
  // Each block object carries exactly 14 fields.
  EXPECT_EQ(blocks[0].toObject().size(), 14);
  const QJsonArray events = o["events"].toArray();
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].toObject()["meldung"].toString(), "Warnung");
  EXPECT_TRUE(events[0].toObject()["zeitpunkt"].isDouble());
}

TEST_F(CliInfoTest, ExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const QString damaged = dir.filePath("damaged.rvm");
  // The file starts with the same four bytes a converted file starts with, followed by only 100
  // zero bytes, so the rest of the measurement is missing.
  writeAll(damaged, QByteArray("\x0d\x00\x00\x00", 4) + QByteArray(100, '\0'));
  // Status 0 is success, 1 a file that cannot be read (missing, damaged or too old), 2 a usage
  // error, and 3 a missing or wrong password.
  const std::vector<Case> cases = {
      {{secret, "--password", "geheim"}, 0},
      {{secret, "--password=geheim", "--json"}, 0},
      {{secret, "--password", "falsch"}, 3},
      {{secret}, 3},  // no terminal to ask
      {{damaged.toStdString()}, 1},
      {{dir.filePath("missing.rvm").toStdString()}, 1},
      {{fixture("v3.rvm").toStdString()}, 1},
      {{fixture("v12.rvm").toStdString(), "--json"}, 0},
      {{}, 2},
      {{plain, "--bogus"}, 2},
      {{plain, "--password"}, 2},
      {{plain, plain}, 2},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    // The joined arguments name the failing case in the test output.
    EXPECT_EQ(runInfo(dir, c.args).status, +c.status) << joined;
  }
  // Showing an old file never rewrites it.
  EXPECT_EQ(readAll(fixture("v12.rvm")).left(4), QByteArray("\x0c\x00\x00\x00", 4));
}

TEST_F(CliInfoTest, PlainSummary) {
  const CliRun r = runInfo(dir, {plain});
  ASSERT_EQ(+r.status, 0);
  EXPECT_TRUE(r.out.contains("Fest"));
  EXPECT_TRUE(r.out.contains("LAeq30min (Fixed)"));
}

TEST_F(CliInfoTest, CsvExport) {
  const std::string out = dir.filePath("out.csv").toStdString();
  // Semicolon columns with decimal commas, one chosen quantity and a header line, read from the
  // enciphered file.
  ASSERT_EQ(runCommand(cli::kCsv, dir, {secret, out, "--password", "geheim", "--sep", "semicolon", "--decimal",
                                        "comma", "--header", "--quantities", "leq", "--lang", "en"})
                .status,
            0);
  // Rows end in CRLF. lines[0] is the header and lines[3] is the third value, whose leq of 92 is
  // written "92,0" followed by the clipping column.
  const QStringList lines = QString::fromUtf8(readAll(QString::fromStdString(out))).split("\r\n");
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], "Date;Time;LAeq30min (Fixed);" + texts::MainText(texts::id::kClipping, texts::kEnglish));
  EXPECT_TRUE(lines[3].endsWith(";92,0;0")) << lines[3];
  // An existing OUT is replaced when asked to; bad options are usage errors; a wrong password is
  // status 3.
  EXPECT_EQ(runCommand(cli::kCsv, dir, {plain, out, "--force"}).status, 0);
  // With the default options the header line splits on five commas into six columns.
  EXPECT_EQ(QString::fromUtf8(readAll(QString::fromStdString(out))).split("\r\n")[0].count(','), 5);
  EXPECT_EQ(runCommand(cli::kCsv, dir, {plain, out, "--sep", "pipe"}).status, 2);
  EXPECT_EQ(runCommand(cli::kCsv, dir, {plain, out, "--quantities", "leq,foo"}).status, 2);
  EXPECT_EQ(runCommand(cli::kCsv, dir, {plain}).status, 2);
  // A wrong password is status 3 even when --force would allow the write.
  EXPECT_EQ(runCommand(cli::kCsv, dir, {secret, out, "--password", "x", "--force"}).status, 3);
}

TEST_F(CliInfoTest, ConvertKeepsOrChangesThePassword) {
  const QString out = dir.filePath("conv.rvm");
  const std::string o = out.toStdString();
  // A file counts as enciphered when its first four bytes equal kCipherMarker.
  auto enciphered = [&] {
    quint32 m = 0;
    std::memcpy(&m, readAll(out).constData(), 4);
    return m == kCipherMarker;
  };
  // Converting the version 12 fixture writes an unenciphered file that starts with the same four
  // bytes as the damaged file in ExitStatus.
  ASSERT_EQ(runCommand(cli::kConvert, dir, {fixture("v12.rvm").toStdString(), o}).status, 0);
  EXPECT_FALSE(enciphered());
  EXPECT_EQ(readAll(out).left(4), QByteArray("\x0d\x00\x00\x00", 4));
  ASSERT_EQ(runCommand(cli::kConvert, dir, {secret, o, "--password", "geheim", "--force"}).status, 0);
  EXPECT_TRUE(enciphered());  // stays enciphered with its password
  EXPECT_EQ(runInfo(dir, {o, "--password", "geheim"}).status, 0);
  // An empty --new-password removes the cipher.
  ASSERT_EQ(runCommand(cli::kConvert, dir, {secret, o, "--password", "geheim", "--new-password", "", "--force"}).status, 0);
  EXPECT_FALSE(enciphered());
  ASSERT_EQ(runCommand(cli::kConvert, dir, {plain, o, "--new-password=neu", "--force"}).status, 0);
  EXPECT_EQ(runInfo(dir, {o, "--password", "neu"}).status, 0);
  // The version 3 fixture is refused as unreadable, status 1, as it is by info.
  EXPECT_EQ(runCommand(cli::kConvert, dir, {fixture("v3.rvm").toStdString(), o, "--force"}).status, 1);
  EXPECT_EQ(runCommand(cli::kConvert, dir, {plain}).status, 2);
}

// csv and convert write a file of their own: never over their input however it is named, never
// over an existing file unless told to, never into anything but a regular file.
TEST_F(CliInfoTest, WritersReplaceOnlyWhatTheyAreToldToAndNeverTheirInput) {
  const QByteArray original = readAll(QString::fromStdString(plain));
  const std::string other = dir.filePath("other.txt").toStdString();
  ASSERT_TRUE(writeAll(QString::fromStdString(other), "keep me"));
  const std::string readOnly = dir.filePath("finished.rvm").toStdString();
  ASSERT_TRUE(writeAll(QString::fromStdString(readOnly), "finished"));
  // The read-only file serves two cases: refused without --force, and replaced with it.
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const std::string symlink = dir.filePath("link.rvm").toStdString();
  ASSERT_EQ(::symlink(plain.c_str(), symlink.c_str()), 0);
  const std::string hardlink = dir.filePath("hard.rvm").toStdString();
  // A hard link is the input under another name, so the writers must recognise it as the input by
  // what it is, not by its path.
  ASSERT_EQ(::link(plain.c_str(), hardlink.c_str()), 0);
  // sub/../plain.rvm resolves to the input only once sub exists, which the next line creates.
  const std::string roundabout = dir.filePath("sub/../plain.rvm").toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  const std::string fifo = dir.filePath("fifo").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string dangling = dir.filePath("dangling.csv").toStdString();
  // This link leads to a file that was never created.
  ASSERT_EQ(::symlink(dir.filePath("nowhere.csv").toLocal8Bit().constData(), dangling.c_str()), 0);
  // A device node of our own where the system allows one (a null device: nothing is lost if it goes).
  const std::string device = dir.filePath("null").toStdString();
  // Creating a device node usually needs privileges; when it fails, haveDevice is false and the
  // device check below is skipped.
  const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

  struct Case {
    const cli::Command* command;
    std::string out;
    std::vector<std::string> more;
    int status;
    std::string why;  // what stderr says (in part); empty: written
  };
  // Every case writes from plain; the last three must succeed and the others must fail with status
  // 2 and the given reason.
  const std::vector<Case> cases = {
      {&cli::kCsv, plain, {}, 2, "is the input"},
      {&cli::kCsv, plain, {"--force"}, 2, "is the input"},
      {&cli::kConvert, plain, {"--force"}, 2, "is the input"},
      {&cli::kCsv, symlink, {"--force"}, 2, "is the input"},
      {&cli::kConvert, hardlink, {"--force"}, 2, "is the input"},
      {&cli::kCsv, roundabout, {"--force"}, 2, "is the input"},
      {&cli::kCsv, other, {}, 2, "exists (give --force to replace it)"},
      {&cli::kConvert, other, {}, 2, "exists (give --force to replace it)"},
      {&cli::kConvert, readOnly, {}, 2, "exists (give --force to replace it)"},
      {&cli::kCsv, dir.path().toStdString(), {"--force"}, 2, "is a folder"},
      {&cli::kConvert, fifo, {"--force"}, 2, "is not a regular file"},
      {&cli::kCsv, dangling, {"--force"}, 2, "is a link to a file that does not exist"},
      {&cli::kConvert, dir.filePath("no/such/folder/x.rvm").toStdString(), {}, 2, "does not exist"},
      {&cli::kCsv, dir.filePath("new.csv").toStdString(), {}, 0, ""},
      {&cli::kConvert, dir.filePath("new.rvm").toStdString(), {}, 0, ""},
      {&cli::kConvert, readOnly, {"--force"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command->name) + " " + c.out);
    std::vector<std::string> args = {plain, c.out};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const CliRun r = runCommand(*c.command, dir, args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (!c.why.empty()) {
      EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
      // rfind with position 0 tests for a prefix: each message must begin with "auralon-cli
      // <command>: ".
      EXPECT_EQ(r.err.rfind("auralon-cli " + std::string(c.command->name) + ": ", 0), 0u) << r.err;
    }
  }
  // The demo recording has no input, but an existing file or a FIFO stays what it is all the same.
  EXPECT_EQ(runCommand(cli::kDemo, dir, {other}).status, 2);
  // Even with --force, the demo recording refuses to write into a FIFO.
  EXPECT_EQ(runCommand(cli::kDemo, dir, {fifo, "--force"}).status, 2);
  if (haveDevice) {
    EXPECT_EQ(runCommand(cli::kCsv, dir, {plain, device, "--force"}).status, 2);
    struct stat st {};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device node is still one";
  }
  EXPECT_EQ(readAll(QString::fromStdString(plain)), original) << "the input is untouched";
  EXPECT_EQ(readAll(QString::fromStdString(other)), "keep me");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(symlink)).isSymLink());
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still one";
  TDaten replaced;
  // The last case replaced the read-only file, so it must now load as a full measurement.
  EXPECT_EQ(replaced.LoadFromFile(QString::fromStdString(readOnly), kLoadFull), kLoadOk) << "replaced with --force";
}

// One rule for every writer told to replace: a link to a regular file replaces that file and stays
// a link; the input, read-only, stays read-only.
TEST_F(CliInfoTest, WritersReplaceTheFileALinkLeadsToAndLeaveTheInputAsItWas) {
  const QString target = dir.filePath("target.dat");
  const QString link = dir.filePath("link.dat");
  ASSERT_TRUE(writeAll(target, "old"));
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
  // The input is made read-only to check that the writers do not change its mode.
  ASSERT_EQ(::chmod(plain.c_str(), 0444), 0);
  for (const cli::Command* c : {&cli::kCsv, &cli::kConvert}) {
    SCOPED_TRACE(c->name);
    // target is reset to "old" before each writer, so the check after the run sees that writer's
    // own output.
    ASSERT_TRUE(writeAll(target, "old"));
    const CliRun r = runCommand(*c, dir, {plain, link.toStdString(), "--force"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_NE(readAll(target), QByteArray("old"));
    struct stat st {};
    ASSERT_EQ(::stat(plain.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u) << "the input stays read-only";
  }
  // No file whose name contains ".tmp-" may remain in the folder after the writes.
  EXPECT_EQ(test_support::filesIn(dir.path()).filter(".tmp-").size(), 0);
}

// A disk that fills up: the file that was there stays whole, and nothing is left of the new one.
TEST_F(CliInfoTest, AFullDiskLeavesTheOldFileAndNoFragment) {
  const QString folder = dir.filePath("disk");
  // The folder becomes a 64 KiB tmpfs, too small for the demo recording.
  test_support::SmallDisk disk(folder, 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const QString old = folder + "/x.wav";
  ASSERT_TRUE(writeAll(old, "the old file"));
  // Running out of space is status 1, both when replacing with --force and when writing a new
  // file.
  const CliRun forced = runCommand(cli::kDemo, dir, {old.toStdString(), "--force"});
  EXPECT_EQ(forced.status, 1) << forced.err;
  const CliRun fresh = runCommand(cli::kDemo, dir, {(folder + "/new.wav").toStdString()});
  EXPECT_EQ(fresh.status, 1) << fresh.err;
  EXPECT_EQ(readAll(old), QByteArray("the old file"));
  // Only the old file remains in the folder, so neither write left a partial file behind.
  EXPECT_EQ(test_support::filesIn(folder), QStringList{"x.wav"});
}
