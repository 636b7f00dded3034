// What makes the programs installable without a package: the data folder found both in the build tree
// and installed, the manual pages and the bash completion written from the option tables, and the
// version both programs print.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/desktop_options.h"
#include "apps/program_version.h"
#include "control/program_data.h"
#include "control/single_instance.h"
#include "packaging/manual/manual_pages.h"

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What man(7) markup makes of an option name.
std::string escaped(std::string_view s) {
  std::string out;
  for (char c : s) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

void makeDirs(const QString& root, const QStringList& dirs) {
  for (const QString& d : dirs) ASSERT_TRUE(QDir().mkpath(root + '/' + d)) << d.toStdString();
}

TEST(ProgramData, FoundBesideTheProgramInTheBuildTreeAndUnderShareWhenInstalled) {
  struct Case {
    const char* name;
    QStringList dirs;      // made under the root
    QString program;       // the program's folder, under the root
    QString expected;      // the data folder, under the root
  };
  const std::vector<Case> cases = {
      {"build tree", {"build/apps/htmlDocs"}, "build/apps", "build/apps"},
      {"installed", {"usr/bin", "usr/share/auralon/htmlDocs"}, "usr/bin", "usr/share/auralon"},
      {"installed under /usr/local", {"usr/local/bin", "usr/local/share/auralon"}, "usr/local/bin",
       "usr/local/share/auralon"},
      // the page folder beside the program wins over an installation elsewhere
      {"build tree beside an installation", {"x/bin/htmlDocs", "x/share/auralon/htmlDocs"}, "x/bin", "x/bin"},
      {"nothing shipped", {"opt/prog"}, "opt/prog", "opt/prog"},
  };
  for (const Case& c : cases) {
    QTemporaryDir root;
    makeDirs(root.path(), c.dirs);
    EXPECT_EQ(control::ProgramDataFolder(root.path() + '/' + c.program), root.path() + '/' + c.expected) << c.name;
  }
}

TEST(ManualPages, EveryCommandOptionAndExitStatusOfBothProgramsIsInTheirPages) {
  ASSERT_TRUE(manual::problems(cli::commands()).empty());
  const std::string cli = manual::cliPage(cli::commands(), "9.8");
  EXPECT_TRUE(cli.starts_with(".TH AURALON-CLI 1 \"\" \"Auralon 2026 9.8\""));
  for (const cli::Command* c : cli::commands()) {
    EXPECT_TRUE(contains(cli, ".SS " + std::string(c->name) + "\n")) << c->name;
    for (const cli::Option& o : c->options) {
      EXPECT_TRUE(contains(cli, "\\fB" + escaped(o.name) + "\\fR")) << c->name << " " << o.name;
      if (!o.byDefault.empty()) {
        EXPECT_TRUE(contains(cli, "(default " + escaped(o.byDefault) + ")")) << c->name << " " << o.name;
      }
    }
  }
  for (int status = 0; status <= 4; ++status) EXPECT_TRUE(contains(cli, ".TP\n.B " + std::to_string(status) + "\n"));
  EXPECT_TRUE(contains(cli, "\\fB\\-\\-record\\-exceedances\\fR\nrecord the audio around limit exceedances"));

  const std::string desktop = manual::desktopPage("9.8");
  for (const apps::DesktopOption& o : apps::kDesktopOptions)
    EXPECT_TRUE(contains(desktop, "\\fB\\-\\-" + escaped(o.name) + "\\fR \\fI" + std::string(o.value) + "\\fR\n" +
                                      std::string(o.help)))
        << o.name;
  for (const apps::DesktopExit& e : apps::kDesktopExits)
    EXPECT_TRUE(contains(desktop, ".B " + std::to_string(e.status) + "\n")) << e.status;
}

TEST(ManualPages, AnOptionWithoutWordsAndANoteOfAGoneOptionStopThePages) {
  static constexpr cli::Option kOptions[] = {{"--said", cli::Kind::Flag, {}, {}, "is explained"},
                                             {"--mute", cli::Kind::Flag}};
  static const cli::Command kCommand{.name = "convert", .options = kOptions};
  static const cli::Command* const kCommands[] = {&kCommand};
  const std::vector<std::string> found = manual::problems(kCommands);
  EXPECT_NE(std::find(found.begin(), found.end(), "convert --mute: no help line and no note for the manual"),
            found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), "convert --force: a note for an option that is gone"), found.end());
  EXPECT_EQ(std::count_if(found.begin(), found.end(), [](const std::string& p) { return contains(p, "--said"); }), 0);
}

TEST(ManualPages, TextThatLooksLikeMarkupStaysText) {
  // A line of the about text that starts with a dot or a quote would be taken for a request.
  static const cli::Command kCommand{.name = "x", .synopsis = "usage: auralon-cli x\n",
                                     .about = "One line\n.starts with a dot, 'one with a quote, a \\ backslash\n"};
  static const cli::Command* const kCommands[] = {&kCommand};
  const std::string page = manual::cliPage(kCommands, "1");
  EXPECT_TRUE(contains(page, "\n\\&.starts with a dot, 'one with a quote, a \\e backslash\n"));
  EXPECT_TRUE(contains(page, ".nf\nauralon\\-cli x\n.fi\n"));
}

TEST(BashCompletion, OffersCommandsOptionsAndTheWordsAnOptionTakes) {
  QTemporaryDir dir;
  const QString script = dir.filePath("auralon-cli");
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(manual::bashCompletion(cli::commands())));
  }
  struct Case {
    QString line;  // the words typed, the last one being completed
    QString expected;
  };
  const std::vector<Case> cases = {
      {"auralon-cli me", "measure"},
      {"auralon-cli c", "csv convert correction calibrate callog"},
      {"auralon-cli --v", "--version"},
      {"auralon-cli measure --i", "--interval --input --io"},
      {"auralon-cli measure --io w", "wave was"},
      {"auralon-cli correction --mode d", "direct"},
      {"auralon-cli calibrate --mic ", "M R"},
      {"auralon-cli protocol --col", "--colour --color"},
      {"auralon-cli callog --filter ", "cal check all"},
      {"auralon-cli demo --", "--force --help"},
      {"auralon-cli info x.rv", "x.rvm"},  // files where no option is typed
      {"auralon-cli measure --preset ", "din"},
  };
  QFile(dir.filePath("x.rvm")).open(QIODevice::WriteOnly);
  for (const Case& c : cases) {
    QProcess bash;
    bash.setWorkingDirectory(dir.path());
    const QString words = c.line.endsWith(' ') ? c.line + QStringLiteral("''") : c.line;
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral("source \"$1\"; COMP_WORDS=(%1); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); "
                                                     "_auralon_cli; echo \"${COMPREPLY[*]}\"")
                                          .arg(words),
                QStringLiteral("bash"), script});
    ASSERT_TRUE(bash.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), c.expected) << c.line.toStdString();
  }
}

// A double click on a measurement file while the program runs: the second start hands the file to the
// running one, which shows it and comes to the front.
TEST(DesktopIntegration, ASecondStartHandsItsMeasurementFilesToTheRunningOne) {
  QTemporaryDir dir;
  control::SingleInstance first(dir.path());
  ASSERT_TRUE(first.acquire());
  QStringList opened;
  int raised = 0;
  QObject::connect(&first, &control::SingleInstance::openRequested, [&](const QString& f) { opened << f; });
  QObject::connect(&first, &control::SingleInstance::raiseRequested, [&] { ++raised; });
  auto waitForRaise = [&](int expected) {
    QElapsedTimer t;
    t.start();
    while (raised < expected && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  };

  control::SingleInstance second(dir.path());
  ASSERT_FALSE(second.acquire());
  // Only absolute measurement files travel; a preset or a relative name stays behind.
  ASSERT_TRUE(second.askRunningToOpen({QStringLiteral("/m/Nacht Ä.rvm"), QStringLiteral("/m/preset.rvo"),
                                       QStringLiteral("rel.rvm"), QStringLiteral("/m/B.RVM")}));
  waitForRaise(1);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("/m/Nacht Ä.rvm"), QStringLiteral("/m/B.RVM")}));

  // A start without files only raises, as before.
  opened.clear();
  ASSERT_TRUE(second.askRunningToOpen({}));
  waitForRaise(2);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(opened.isEmpty());

  // Anything but the requests ends the conversation: nothing opened, nothing raised.
  for (const QByteArray& junk : {QByteArray("open /m/x.txt\nraise\n"), QByteArray("open\nraise\n"),
                                 QByteArray("\nraise\n"), QByteArray(9000, 'a') + "\nraise\n"}) {
    QLocalSocket s;
    s.connectToServer(first.socketPath());
    ASSERT_TRUE(s.waitForConnected(2000));
    s.write(junk);
    ASSERT_TRUE(s.waitForBytesWritten(2000));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(opened.isEmpty());
}

TEST(Version, BothProgramsPrintTheProjectsVersion) {
  const QString bin = QStringLiteral(AURALON_BIN_DIR);
  std::vector<QString> programs = {QStringLiteral("auralon-cli")};
  if (QFile::exists(bin + QStringLiteral("/auralon"))) programs.push_back(QStringLiteral("auralon"));
  for (const QString& p : programs) {
    QProcess run;
    // The desktop program answers before it needs a display.
    run.setProcessEnvironment([] {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.remove(QStringLiteral("DISPLAY"));
      env.remove(QStringLiteral("WAYLAND_DISPLAY"));
      env.remove(QStringLiteral("QT_QPA_PLATFORM"));
      return env;
    }());
    run.start(bin + '/' + p, {QStringLiteral("--version")});
    ASSERT_TRUE(run.waitForFinished(20000)) << p.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << p.toStdString();
    EXPECT_EQ(run.readAllStandardOutput().toStdString(), p.toStdString() + " " + apps::kVersion + "\n");
  }
}

}  // namespace

// The local socket of the single instance needs an application's event loop.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
