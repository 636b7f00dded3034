// auralon: the desktop program. All behaviour lives in the libraries; this only reads the command line
// and shows the main window.
//
//   auralon [FILE.rvm] [--input AUDIOFILE] [--cal DB] [--korr A,C,Z]
//   auralon --version

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <string_view>

#include "apps/desktop_options.h"
#include "apps/program_version.h"

#include "control/folders.h"
#include "control/given_values.h"
#include "control/settings.h"
#include "control/single_instance.h"
#include "record/file_io.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/main_window.h"
#include "ui/kit/tmessage.h"

namespace {

QString fromTable(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Answered before any window exists, so that it also works on a machine without a display.
bool versionAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (const std::string_view a = argv[i]; a == "--version" || a == "-v") return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (versionAsked(argc, argv)) {
    std::printf("auralon %s\n", apps::kVersion);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Velt Soft"));
  QApplication::setApplicationName(QStringLiteral("Auralon2026"));
  QApplication::setApplicationVersion(QLatin1String(apps::kVersion));

  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addVersionOption();
  for (const apps::DesktopOption& o : apps::kDesktopOptions)
    parser.addOption({fromTable(o.name), fromTable(o.help), fromTable(o.value)});
  parser.addPositionalArgument(fromTable(apps::kDesktopFile.name), fromTable(apps::kDesktopFile.help));
  parser.process(app);

  ui::TRVProMaster::Options options;
  if (parser.isSet(QStringLiteral("cal"))) {
    bool ok = false;
    const double cal = parser.value(QStringLiteral("cal")).toDouble(&ok);
    if (!ok || !control::CalibrationInRange(cal)) {
      std::fputs("auralon: --cal needs a level between 40 and 200 dB\n", stderr);
      return apps::kDesktopExitBadOption;
    }
    options.calibration = cal;
  }
  if (parser.isSet(QStringLiteral("korr"))) {
    options.corrections = control::ParseCorrections(parser.value(QStringLiteral("korr")));
    if (!options.corrections) {
      std::fputs("auralon: --korr needs three numbers A,C,Z, each within -60 to +60 dB\n", stderr);
      return apps::kDesktopExitBadOption;
    }
  }

  control::Settings settings;
  const int lang = settings.get(control::key::Lang, 0);
  // Also for the language the system gave: Qt's own dialogs follow it from here on.
  texts::SetCurrentLangId(lang == texts::kGerman || lang == texts::kEnglish ? lang : texts::CurrentLangId());

  const control::Folders folders = control::Folders::standard(settings.get(control::key::useMyDocuments));
  control::SingleInstance instance;
  for (const QString& a : parser.positionalArguments()) options.arguments << QFileInfo(a).absoluteFilePath();
  if (!instance.acquire()) {
    // A second start brings the first window to the front and ends; a measurement file it was given
    // (a double click in the file manager) is shown there.
    instance.askRunningToOpen(options.arguments);
    return 0;
  }

  options.inputFile = parser.value(QStringLiteral("input"));
  // The previous program generation's settings, offered once when ours do not exist yet.
  // (Only a store whose files are sane regular files is opened: QSettings would wait on a FIFO.)
  std::unique_ptr<QSettings> previous;
  if (record::fileio::checkSettingsStore(QStringLiteral("Velt Soft"),
                                         QLatin1String(control::Settings::kPreviousApplication)).ok()) {
    previous = std::make_unique<QSettings>(QStringLiteral("Velt Soft"), QLatin1String(control::Settings::kPreviousApplication));
    options.previousSettings = previous.get();
  }
  ui::TRVProMaster window(settings, folders, options);
  QObject::connect(&instance, &control::SingleInstance::raiseRequested, &window, [&window] {
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
  // Shown as the menu would show it: not while the menu's protocol command is disabled (a dialog open).
  QObject::connect(&instance, &control::SingleInstance::openRequested, &window, [&window](const QString& file) {
    if (QAction* show = window.commandAction(ui::Command::ShowProtocol); show && show->isEnabled())
      window.openProtocolViewer(file);
  });
  // No running input at the start: the audio configuration is offered.
  window.openAudioConfiguration = [&window] { return window.OpenAudioConfiguration(); };
  window.show();
  // A settings file that is not used is said first: nothing the user sets in this run is kept.
  if (const QString problem = settings.storeProblem(); !problem.isEmpty()) {
    std::fprintf(stderr, "auralon: %s\n", problem.toLocal8Bit().constData());
    ui::ShowMessage(problem, texts::id::kProgramName, texts::id::kOk, &window);
  }
  // The questions of the start-up come up over the shown window.
  window.ContinueStartUp();
  return app.exec();
}
