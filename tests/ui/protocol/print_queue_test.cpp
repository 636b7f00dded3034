// Printing to a real printer queue: the test starts its own CUPS scheduler, configured in a temporary
// folder and listening only on a socket there, with a queue whose device is a file in that folder.
// The program prints stored measurements through the queue as a user would (settings dialog, printer
// choice); each job is read back from the queue's output with poppler's tools.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

#include "control/setting_keys.h"
#include "texts/labels.h"
#include "texts/texts.h"
#include "ui/main/main_window.h"
#include "ui/protocol/print_dialog.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"
#include "texts/text_ids.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_print_queue_test";
char* argv_[] = {arg0_, nullptr};

const QString kData = QStringLiteral(AURALON_TEST_DATA "/report/");
const QString kQueue = QStringLiteral("AuralonTestPDF");

QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  p.waitForFinished(30000);
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAll());
}

// A CUPS scheduler of the test's own: its configuration, spool, state and logs in a temporary
// folder, its only listener a socket there. It never reads or touches the system's CUPS.
class OwnCups {
 public:
  bool Start() {
    cupsd_ = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/bin"});
    lpadmin_ = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
    if (cupsd_.isEmpty() || lpadmin_.isEmpty() || !dir_.isValid()) return false;
    root_ = dir_.path();
    // The jobs run as the scheduler's unprivileged user, who has to reach the output folder.
    chmod(QFile::encodeName(root_).constData(), 0755);
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd", "out"}) QDir(root_).mkpath(sub);
    chmod(QFile::encodeName(root_ + "/out").constData(), 0777);
    chmod(QFile::encodeName(root_ + "/tmp").constData(), 0777);
    socket_ = root_ + "/cups.sock";
    Write("cupsd.conf", QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                       "DefaultAuthType None\nMaxJobTime 60\n"
                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                            .arg(socket_));
    Write("cups-files.conf", QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                            "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                            "PageLog %1/log/page_log\nPrintcap %1/printcap\n"
                                            "DataDir /usr/share/cups\nServerBin %1/bin\n")
                                 .arg(root_));
    // The scheduler's helpers and filters are the system's; the only backend is our own, which writes
    // each job into the output folder as it arrives (a raw queue hands it the PDF unchanged).
    QDir(root_).mkpath("bin/backend");
    for (const char* d : {"daemon", "filter", "cgi-bin", "notifier", "monitor"})
      QFile::link(QStringLiteral("/usr/lib/cups/") + d, root_ + "/bin/" + d);
    Write("bin/backend/capture",
          QStringLiteral("#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; }\n"
                         "out=%1/out/job-$1.pdf\n"
                         // A printer still busy with a job: the device takes its time while the
                         // folder holds the file "hold" (for two minutes at most).
                         "n=0; while [ -e %1/hold ] && [ $n -lt 1200 ]; do sleep 0.1; n=$((n+1)); done\n"
                         "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                         "chmod 644 \"$out.part\"\nmv \"$out.part\" \"$out\"\n")
              .arg(root_));
    chmod(QFile::encodeName(root_ + "/bin/backend/capture").constData(), 0755);
    server_.start(cupsd_, {"-f", "-c", root_ + "/cupsd.conf", "-s", root_ + "/cups-files.conf"});
    if (!server_.waitForStarted(5000)) return false;
    for (int i = 0; i < 100 && !QFileInfo::exists(socket_); ++i) QTest::qWait(50);
    if (!QFileInfo::exists(socket_)) return false;
    int rc = 0;
    const QString out = RunTool(lpadmin_, {"-h", socket_, "-p", kQueue, "-E", "-v", "capture:/", "-m", "raw"}, &rc);
    if (rc != 0) {
      error_ = out;
      return false;
    }
    return true;
  }
  ~OwnCups() {
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      if (!server_.waitForFinished(5000)) server_.kill();
    }
  }
  QString socket() const { return socket_; }
  QString outputFolder() const { return root_ + "/out"; }
  QString holdFile() const { return root_ + "/hold"; }
  QString log() const {
    QFile f(root_ + "/log/error_log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QString error() const { return error_; }

 private:
  void Write(const char* name, const QString& text) {
    QFile f(root_ + "/" + name);
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
  }
  QTemporaryDir dir_;
  QString root_, socket_, cupsd_, lpadmin_, error_;
  QProcess server_;
};

// Waits for job number `job` and answers its text and page count.
bool ReadJob(const QString& folder, int job, QString& text, int& pages) {
  const QString pdf = QStringLiteral("%1/job-%2.pdf").arg(folder).arg(job);
  for (int i = 0; i < 300; ++i) {
    QTest::qWait(100);
    if (QFileInfo(pdf).size() > 1000) {
      const QString info = RunTool("pdfinfo", {pdf});
      const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
      if (!m.hasMatch()) continue;
      pages = m.captured(1).toInt();
      text = RunTool("pdftotext", {"-layout", pdf, "-"});
      return true;
    }
  }
  return false;
}

// One scheduler for the whole test program: the CUPS client library keeps the first server it was
// told for the rest of the process.
class PrintQueue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QStandardPaths::findExecutable("cupsd", {"/usr/sbin"}).isEmpty() ||
        QStandardPaths::findExecutable("pdftotext").isEmpty())
      return;
    cups_ = new OwnCups;
    started_ = cups_->Start();
    // Every CUPS client of this process asks the test's scheduler, never the system's.
    if (started_) qputenv("CUPS_SERVER", QFile::encodeName(cups_->socket()));
  }
  static void TearDownTestSuite() {
    delete cups_;
    cups_ = nullptr;
  }
  void SetUp() override {
    if (!cups_) GTEST_SKIP() << "cups-daemon or poppler-utils missing";
    ASSERT_TRUE(started_) << cups_->error().toStdString() << cups_->log().toStdString();
    if (!QApplication::instance()) new QApplication(argc_, argv_);
    texts::SetCurrentLangId(texts::kEnglish);
    // A program of its own, whose printer dialog always answers with the test's queue.
    settings = std::make_unique<control::Settings>(
        std::make_unique<QSettings>(home.filePath("s.ini"), QSettings::IniFormat));
    window = std::make_unique<ui::TRVProMaster>(*settings, control::Folders::under(home.path()),
                                                ui::TRVProMaster::Options{});
    window->choosePrinter = [](QPrinter& printer) {
      printer.setPrinterName(kQueue);
      return true;
    };
  }
  QTemporaryDir home;
  std::unique_ptr<control::Settings> settings;
  std::unique_ptr<ui::TRVProMaster> window;
  static inline OwnCups* cups_ = nullptr;
  static inline bool started_ = false;
};

TEST_F(PrintQueue, StoredMeasurementsPrintThroughAnOwnCupsQueue) {
  OwnCups& cups = *cups_;
  int dialogs = 0;
  struct Choice {
    int lang;
    bool singleValues;
  } choice{texts::kGerman, true};
  window->preparePrintSettings = [&](ui::TfPrint& f) {
    ++dialogs;
    f.SetLanguage(choice.lang);
    ui::TSelBox* e = f.box("sEinzel");
    if (e->GetIsSelected() != choice.singleValues) {
      e->DoClick();
      emit e->clicked(e->GetIsSelected());
    }
    f.accept();
    return false;
  };

  // One file with its settings: German, the protocol and the single values (two plus four pages).
  ASSERT_TRUE(window->PrintIt(kData + "concert.rvm", true));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(settings->get(control::key::CurrentPrinter), kQueue);
  QString text;
  int pages = 0, job = 0;
  ASSERT_TRUE(ReadJob(cups.outputFolder(), ++job, text, pages))
      << cups.log().toStdString() << RunTool("lpstat", {"-h", cups.socket(), "-W", "all", "-l", "-o", "-p"}).toStdString()
      << QPrinterInfo::availablePrinterNames().join(",").toStdString();
  EXPECT_EQ(pages, 6);
  EXPECT_TRUE(text.contains("Messprotokoll"));
  EXPECT_TRUE(text.contains("Harbour Nights"));
  EXPECT_FALSE(text.contains("Measurement Log"));

  // The same settings print again without the dialog (direct print).
  ASSERT_TRUE(window->PrintIt(kData + "concert.rvm", false));
  EXPECT_EQ(dialogs, 1);
  ASSERT_TRUE(ReadJob(cups.outputFolder(), ++job, text, pages)) << cups.log().toStdString();
  EXPECT_EQ(pages, 6);

  // English, the protocol alone: two pages.
  choice = {texts::kEnglish, false};
  ASSERT_TRUE(window->PrintIt(kData + "concert.rvm", true));
  ASSERT_TRUE(ReadJob(cups.outputFolder(), ++job, text, pages)) << cups.log().toStdString();
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(text.contains("Measurement Log"));
  EXPECT_FALSE(text.contains("Messprotokoll"));

  // Three files chosen at once print one after the other with those settings, without the dialog.
  QTemporaryDir chosen;
  QStringList files;
  for (const char* name : {"first.rvm", "second.rvm", "third.rvm"}) {
    files << chosen.filePath(name);
    ASSERT_TRUE(QFile::copy(kData + "concert.rvm", files.back()));
  }
  window->chooseReportFiles = [&files] { return files; };
  const int shown = dialogs;
  window->printStoredProtocol();
  EXPECT_EQ(dialogs, shown);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ReadJob(cups.outputFolder(), ++job, text, pages)) << cups.log().toStdString();
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(text.contains("Measurement Log"));
  }
}

}  // namespace

namespace {

// Waits until the queue's printer reports `state` as Qt reads it, for a minute at most.
bool WaitForPrinterState(QPrinter::PrinterState state) {
  for (int i = 0; i < 600; ++i) {
    if (QPrinterInfo::printerInfo(kQueue).state() == state) return true;
    QTest::qWait(100);
  }
  return false;
}

// Every job the scheduler knows of on the queue, done or not.
int JobCount(const OwnCups& cups) {
  const QString list = RunTool("lpstat", {"-h", cups.socket(), "-W", "all", "-o", kQueue});
  return static_cast<int>(list.split('\n', Qt::SkipEmptyParts).size());
}

// A printer still printing another job takes no protocol: the user is told which printer is busy, and
// nothing of the protocol reaches the queue, not even after the other job is done.
TEST_F(PrintQueue, ABusyPrinterIsToldAndPrintsNothing) {
  OwnCups& cups = *cups_;
  window->preparePrintSettings = [](ui::TfPrint& f) {
    f.accept();
    return false;
  };
  // The message is answered as it comes up; its text is kept.
  QStringList told;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&told] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
      told << m->text();
      m->close();
    }
  });
  answerer.start(50);

  // Another program's job keeps the printer busy.
  QFile hold(cups.holdFile());
  ASSERT_TRUE(hold.open(QIODevice::WriteOnly));
  hold.close();
  int rc = -1;
  const QString lp = RunTool("lp", {"-h", cups.socket(), "-d", kQueue, kData + "README.md"}, &rc);
  ASSERT_EQ(rc, 0) << lp.toStdString();
  ASSERT_TRUE(WaitForPrinterState(QPrinter::Active)) << cups.log().toStdString();
  const int jobsBefore = JobCount(cups);

  EXPECT_FALSE(window->PrintIt(kData + "concert.rvm", true));
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0], texts::fillText(texts::MainText(texts::id::kPrinterBusy), {kQueue}));
  EXPECT_EQ(JobCount(cups), jobsBefore);

  QFile::remove(cups.holdFile());
  ASSERT_TRUE(WaitForPrinterState(QPrinter::Idle)) << cups.log().toStdString();
  EXPECT_EQ(JobCount(cups), jobsBefore);

  // Idle again, the same protocol prints.
  told.clear();
  EXPECT_TRUE(window->PrintIt(kData + "concert.rvm", false));
  EXPECT_TRUE(told.isEmpty());
}

}  // namespace
