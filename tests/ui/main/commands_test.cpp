// The main window's commands: which entries show and may be picked in each state, the entries of the
// immission places, the keys, the reset of all settings, the current settings and the regulation
// choice, on the real window with a replayed tone as its input.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "control/reset_settings.h"
#include "control/setting_keys.h"
#include "record/daten.h"
#include "record/preset.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/display_windows.h"
#include "ui/protocol/end_dialog.h"
#include "ui/kit/flat_button.h"
#include "ui/calibration/headroom_dialog.h"
#include "ui/settings/measurement_options.h"
#include "ui/settings/select_regulation.h"
#include "ui/calibration/calibration_window.h"
#include "ui/main/main_commands.h"
#include "ui/correction/korr_window.h"
#include "ui/main/main_window.h"
#include "ui/calibration/prestart_window.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

namespace {

using ui::Command;
namespace key = control::key;
namespace tid = texts::id;

// Static storage again, because QApplication keeps references to argc and argv.
int argc_ = 1;
char arg0_[] = "ui_command_tests";
char* argv_[] = {arg0_, nullptr};

// These tests are plain TESTs without a fixture, so each one that needs widgets calls this first.
// It makes the application only once.
void EnsureApp() {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
}

// ---- the rules as a table ----------------------------------------------------------------------

struct StateCase {
  // A label used only in failure messages.
  const char* state;
  ui::CommandContext ctx;
  Command command;
  bool visible, enabled;
};

// The default-constructed context stands for idle, so the idle rows test the defaults of every
// flag.
ui::CommandContext Idle() { return {}; }
ui::CommandContext Measuring() {
  ui::CommandContext c;
  c.measuring = true;
  return c;
}
// A search here always runs with a reference microphone set, so the two search contexts differ
// only in searchRef.
ui::CommandContext SearchMic() {
  ui::CommandContext c;
  c.search = true;
  c.referenceMic = true;
  return c;
}
// Builds on SearchMic, so search, referenceMic and searchRef are all set.
ui::CommandContext SearchRef() {
  ui::CommandContext c = SearchMic();
  c.searchRef = true;
  return c;
}
ui::CommandContext DialogOpen() {
  ui::CommandContext c;
  c.dialogOpen = true;
  return c;
}
// Measuring with a dialog open, where the table expects Stop to stay both shown and usable.
ui::CommandContext MeasuringWithDialog() {
  ui::CommandContext c = Measuring();
  c.dialogOpen = true;
  return c;
}

// StateOf depends only on the command and the context, so the rules are checked without a window.
// Hidden entries still name an enabled value, because the two are reported independently.
TEST(Commands, EnablingByStateFollowsTheTable) {
  const StateCase cases[] = {
      // idle: everything offered except the stop; the reference search only with a reference mic
      {"idle", Idle(), Command::StartPreset, true, true},
      {"idle", Idle(), Command::StartDin, true, true},
      {"idle", Idle(), Command::Stop, false, true},
      {"idle", Idle(), Command::Options, true, true},
      {"idle", Idle(), Command::SearchMic, true, true},
      {"idle", Idle(), Command::SearchRef, false, true},
      {"idle", Idle(), Command::SubstituteText, true, true},
      {"idle", Idle(), Command::ResetVuPeak, false, true},
      {"idle", Idle(), Command::RestoreMeasurement, true, true},
      // measuring: the set-up and the texts of the default record are out of reach; stop and the
      // protocol display are there
      {"measuring", Measuring(), Command::SettingsMenu, false, true},
      {"measuring", Measuring(), Command::Options, false, true},
      {"measuring", Measuring(), Command::ResetAll, false, true},
      {"measuring", Measuring(), Command::BasicSetup, false, true},
      {"measuring", Measuring(), Command::DataEntry, false, true},
      {"measuring", Measuring(), Command::ImmissionTexts, false, true},
      {"measuring", Measuring(), Command::SubstituteText, false, true},
      {"measuring", Measuring(), Command::SelectRegulation, false, true},
      {"measuring", Measuring(), Command::StartPreset, false, true},
      {"measuring", Measuring(), Command::StartDin, false, true},
      {"measuring", Measuring(), Command::PrintStoredProtocol, false, true},
      {"measuring", Measuring(), Command::ReplayAudioFile, false, true},
      {"measuring", Measuring(), Command::Stop, true, true},
      {"measuring", Measuring(), Command::ShowProtocol, true, true},
      {"measuring", Measuring(), Command::EditNotes, true, true},
      {"measuring", Measuring(), Command::RestoreMeasurement, true, false},
      {"measuring", Measuring(), Command::FunctionCheck, false, true},
      // the search holds the input: set-up and other signals wait; the start ends the search
      {"search mic", SearchMic(), Command::Calibrate, true, false},
      {"search mic", SearchMic(), Command::FunctionCheck, true, false},
      {"search mic", SearchMic(), Command::CorrectionWizard, true, false},
      {"search mic", SearchMic(), Command::AudioConfiguration, true, false},
      {"search mic", SearchMic(), Command::Options, true, false},
      {"search mic", SearchMic(), Command::SelectRegulation, true, false},
      {"search mic", SearchMic(), Command::SearchMic, true, true},
      {"search mic", SearchMic(), Command::SearchRef, true, false},
      {"search mic", SearchMic(), Command::StartDin, true, true},
      {"search ref", SearchRef(), Command::SearchMic, true, false},
      {"search ref", SearchRef(), Command::SearchRef, true, true},
      // a dialog open: only the look, information and the stop stay usable
      {"dialog", DialogOpen(), Command::StartDin, true, false},
      {"dialog", DialogOpen(), Command::Options, true, false},
      {"dialog", DialogOpen(), Command::Exit, true, false},
      {"dialog", DialogOpen(), Command::LayoutDark, true, true},
      {"dialog", DialogOpen(), Command::CurrentParameters, true, true},
      {"measuring+dialog", MeasuringWithDialog(), Command::Stop, true, true},
  };
  for (const StateCase& c : cases) {
    const ui::CommandState s = ui::StateOf(c.command, c.ctx);
    // The command is printed as its number because the enum has no names to stream.
    EXPECT_EQ(s.visible, c.visible) << c.state << " command " << int(c.command);
    EXPECT_EQ(s.enabled, c.enabled) << c.state << " command " << int(c.command);
  }
  // The substitute entry follows the correction kind; the peak reset the hold of the level meter.
  ui::CommandContext kind2;
  // The idle row shows this entry, so clearing substituteShown alone is what hides it.
  kind2.substituteShown = false;
  EXPECT_FALSE(ui::StateOf(Command::SubstituteText, kind2).visible);
  // The list of calibrations only with something in it, and not while measuring.
  ui::CommandContext logged;
  // A default context has no calibration log entries, so the entry is hidden. Measuring hides it
  // again even when entries exist.
  EXPECT_FALSE(ui::StateOf(Command::CalibrationLog, logged).visible);
  logged.calLogEntries = true;
  EXPECT_TRUE(ui::StateOf(Command::CalibrationLog, logged).visible);
  logged.measuring = true;
  EXPECT_FALSE(ui::StateOf(Command::CalibrationLog, logged).visible);
  ui::CommandContext held;
  // The idle row hides ResetVuPeak; a shown peak hold brings it back.
  held.peakHoldShown = true;
  EXPECT_TRUE(ui::StateOf(Command::ResetVuPeak, held).visible);
}

// ImmissionItems merges the weightings whose correction times are equal, in A, C, Z order, with
// mask bits A=1, C=2, Z=4. For example, times {5, 6, 5} put A and Z together as " (A + Z)" with
// mask 1+4=5, and C alone with mask 2. Three equal times give one entry with no suffix and mask 7.
TEST(Commands, ImmissionEntriesGroupTheWeightingsMeasuredTogether) {
  struct Case {
    std::array<double, 3> times;  // A, C, Z
    QStringList suffixes;
    std::vector<int> masks;
  };
  const Case cases[] = {
      {{5, 5, 5}, {""}, {7}},
      {{5, 5, 6}, {" (A + C)", " (Z)"}, {3, 4}},
      {{5, 6, 5}, {" (A + Z)", " (C)"}, {5, 2}},
      {{5, 6, 6}, {" (A)", " (C + Z)"}, {1, 6}},
      {{4, 5, 6}, {" (A)", " (C)", " (Z)"}, {1, 2, 4}},
  };
  for (const Case& c : cases) {
    const auto items = ui::ImmissionItems(c.times);
    // Both sizes are cast to int because the vector and the QStringList use different size types.
    ASSERT_EQ(int(items.size()), int(c.suffixes.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].suffix, c.suffixes[qsizetype(i)]);
      EXPECT_EQ(items[i].filterMask, c.masks[i]);
    }
  }
}

// ---- the real window ---------------------------------------------------------------------------

bool WriteTone(const QString& path, double seconds, double amp) {
  // Writes a mono 48 kHz float WAV of a 1 kHz sine with peak amp, which gives 48 samples per
  // period. For example, 20 s makes 960000 samples. Only a failed open returns false; the result
  // of the write is not checked.
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<float> buf(std::size_t(seconds * 48000));
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = float(amp * std::sin(2 * M_PI * 1000 * double(i) / 48000.0));
  sf_write_float(f, buf.data(), sf_count_t(buf.size()));
  sf_close(f);
  return true;
}

// Answers the message boxes with the button given (right or left).
struct Answerer {
  // Every 30 ms the timer looks at the active modal widget and answers it by its type. It starts
  // in the constructor and ends with the object, so an Answerer covers the scope it lives in.
  QTimer timer;
  int button = ui::kMsgRight;
  // Counts the message boxes answered.
  int asked = 0;
  Answerer() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
        ++asked;
        // A box without the wanted button is closed instead, which gives the close answer.
        ui::TFlatButton* b = button == ui::kMsgRight ? m->rightButton() : m->leftButton();
        if (b) emit b->clicked();
        else m->close();
      }
      // The pre-start window of a start from the menu: measure when it may, else cancel.
      if (auto* p = qobject_cast<ui::TPreStart*>(QApplication::activeModalWidget())) {
        // The measure button is hidden when the pre-start window does not allow measuring, and
        // then the window is rejected.
        if (!p->measureButton()->isHidden()) emit p->measureButton()->clicked();
        else p->reject();
      }
      // The headroom warning of a start whose peak limit lies above what can be measured: measured anyway.
      if (auto* h = qobject_cast<ui::TiLevel*>(QApplication::activeModalWidget()))
        emit h->button(ui::TiLevel::kContinue)->clicked();
      // The correction wizard of a start without correction values: cancelled.
      if (auto* k = qobject_cast<ui::TKorrWindow*>(QApplication::activeModalWidget())) static_cast<QDialog*>(k)->reject();
    });
    timer.start(30);
  }
};

struct Home {
  // The temporary folder and everything in it are removed when the Home goes away.
  QTemporaryDir dir;
  std::unique_ptr<control::Settings> settings;
  control::Folders folders;
  ui::TRVProMaster::Options options;
  explicit Home(bool withTone = true) {
    // The settings live in s.ini inside the temporary folder in INI format, so a test can read the
    // file back directly. Settings takes ownership of the QSettings.
    settings = std::make_unique<control::Settings>(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
    folders = control::Folders::under(dir.path());
    if (withTone) {
      const QString wav = dir.filePath("tone.wav");
      EXPECT_TRUE(WriteTone(wav, 20.0, 0.1));
      // With a tone, the window measures the 20 s file at a calibration of 120 with zero
      // corrections. Home(false) leaves the input, the calibration and the corrections unset.
      options.inputFile = wav;
      options.calibration = 120;
      options.corrections = std::array<double, 3>{0, 0, 0};
    }
  }
};

struct Seen {
  bool visible, enabled;
};
// A missing action counts as hidden and disabled instead of being dereferenced.
Seen SeenOf(ui::TRVProMaster& w, Command c) {
  QAction* a = w.commandAction(c);
  return {a && a->isVisible(), a && a->isEnabled()};
}

TEST(CommandsWindow, MenuFollowsIdleSearchDialogAndMeasurement) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Home home;
  Answerer answers;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  control::MeasurementController& ctl = window.controller();
  // The measurement is written to m.rvm in the temporary folder; the hint of the last protocol
  // names that file at the end.
  ctl.DoFileName = true;
  ctl.sRecFileName = home.dir.filePath("m.rvm");
  ctl.OverWritePrompt = false;
  // Lets the window process its pending events before the first check.
  QTest::qWait(300);

  struct Row {
    Command c;
    Seen idle, search, dialog, measuring;
  };
  const Row rows[] = {
      {Command::StartDin, {true, true}, {true, true}, {true, false}, {false, false}},
      {Command::Stop, {false, true}, {false, true}, {false, false}, {true, true}},
      {Command::Calibrate, {true, true}, {true, false}, {true, false}, {false, false}},
      {Command::Options, {true, true}, {true, false}, {true, false}, {false, false}},
      {Command::SearchMic, {true, true}, {true, true}, {true, false}, {false, false}},
      {Command::DataEntry, {true, true}, {true, true}, {true, false}, {false, false}},
      {Command::ShowProtocol, {true, true}, {true, true}, {true, false}, {true, true}},
      {Command::LayoutDark, {true, true}, {true, true}, {true, true}, {true, true}},
  };
  // col is a pointer to member that picks one state column of each row. Enabled is compared only
  // for shown entries, so the enabled value in a hidden column is never tested.
  auto check = [&](const char* state, Seen Row::*col) {
    for (const Row& r : rows) {
      const Seen s = SeenOf(window, r.c);
      EXPECT_EQ(s.visible, (r.*col).visible) << state << " command " << int(r.c);
      if (s.visible) {
        EXPECT_EQ(s.enabled, (r.*col).enabled) << state << " command " << int(r.c);
      }
    }
  };
  check("idle", &Row::idle);
  // No measurement yet: the last protocol cannot be printed, and its hint says why.
  QAction* lastProtocol = window.commandAction(Command::PrintLastProtocol);
  EXPECT_FALSE(lastProtocol->isEnabled());
  EXPECT_EQ(lastProtocol->statusTip(), texts::MainText(texts::id::kNoFileAssigned));
  // Without complete print settings there is no direct print.
  EXPECT_FALSE(window.commandAction(Command::DirectPrintLast)->isVisible());
  // The search through its menu entry, which carries the check mark while it runs.
  window.commandAction(Command::SearchMic)->trigger();
  ASSERT_TRUE(window.loudestPlaceSearch());
  EXPECT_TRUE(window.commandAction(Command::SearchMic)->isChecked());
  check("search", &Row::search);
  window.commandAction(Command::SearchMic)->trigger();
  EXPECT_FALSE(window.loudestPlaceSearch());
  EXPECT_FALSE(window.commandAction(Command::SearchMic)->isChecked());
  // Marking a dialog as open and then closed must bring back exactly the idle state.
  window.dialogOpened();
  check("dialog", &Row::dialog);
  window.dialogClosed();
  check("idle again", &Row::idle);
  // A measurement started from the menu.
  window.commandAction(Command::StartDin)->trigger();
  ASSERT_TRUE(window.measuring());
  check("measuring", &Row::measuring);
  EXPECT_FALSE(window.commandAction(Command::SettingsMenu)->isVisible());
  window.commandAction(Command::Stop)->trigger();
  // Waits up to 100 × 50 ms, five seconds, for the stop to finish.
  for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(50);
  ASSERT_FALSE(window.measuring());
  // The measurement ends in its end window: the owed function check skipped, then "Done".
  ui::TEndOfMeasurement* end = window.endDialog();
  ASSERT_NE(end, nullptr);
  if (end->skipBox()->isVisible()) emit end->skipBox()->clicked(end->skipBox()->DoClick());
  emit end->doneButton()->clicked();
  // Pressing "Done" closes the end window and clears the pointer to it.
  ASSERT_EQ(window.endDialog(), nullptr);
  check("after the measurement", &Row::idle);
  // Now the protocol of the measurement just made can be printed; the hint names its file.
  window.RefreshLastProtocolEntries();
  EXPECT_TRUE(lastProtocol->isEnabled());
  EXPECT_EQ(QFileInfo(lastProtocol->statusTip()).fileName(), QStringLiteral("m.rvm"));
}

TEST(CommandsWindow, EveryEntryHasACaptionInBothLanguages) {
  EnsureApp();
  Home home;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    window.SetLanguage(lang);
    // Covers every command up to kCommandCount, so a new command without a caption fails here.
    for (int i = 0; i < ui::kCommandCount; ++i) {
      if (Command(i) == Command::ImmissionTexts) continue;  // made when the menu opens
      QAction* a = window.commandAction(Command(i));
      ASSERT_NE(a, nullptr) << i;
      EXPECT_FALSE(a->text().isEmpty()) << "command " << i << " language " << lang;
    }
    // The language entries act as a checked pair that follows SetLanguage.
    EXPECT_TRUE(window.commandAction(lang == texts::kGerman ? Command::LanguageGerman : Command::LanguageEnglish)->isChecked());
  }
  // The current language is shared by all tests, so it is set back to English.
  texts::SetCurrentLangId(texts::kEnglish);
}

TEST(CommandsWindow, ImmissionEntriesFollowTheCorrectionTimes) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Home home;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  record::TDaten& d = window.controller().defaultRecord();
  // A and C determined together, Z at another place.
  d.SetKorrTime(record::kFilterA, 45000.5);
  d.SetKorrTime(record::kFilterC, 45000.5);
  d.SetKorrTime(record::kFilterZ, 45001.25);
  // The first object associated with the DataEntry action is the menu that holds it. The immission
  // entries are built only when that menu is about to show.
  QMenu* texts = window.commandAction(Command::DataEntry)->associatedObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QMenu*>(window.commandAction(Command::DataEntry)->associatedObjects().first());
  ASSERT_NE(texts, nullptr);
  emit texts->aboutToShow();
  const QList<QAction*> items = window.immissionActions();
  ASSERT_EQ(items.size(), 2);
  const QString base = texts::MainText(tid::kImmissionDescription);
  EXPECT_EQ(items[0]->text(), base + " (A + C)");
  EXPECT_EQ(items[1]->text(), base + " (Z)");
  EXPECT_TRUE(items[0]->isVisible());
}

TEST(CommandsWindow, KeysHideTheMenuAndSwitchTheLanguage) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Home home;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  // The window is activated, with a short wait, so the key clicks reach it.
  window.activateWindow();
  QTest::qWait(50);
  QTest::keyClick(&window, Qt::Key_M);
  EXPECT_TRUE(window.menuHidden());
  QTest::keyClick(&window, Qt::Key_M);
  EXPECT_FALSE(window.menuHidden());
  QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(texts::CurrentLangId(), texts::kGerman);
  // The language chosen by key is also stored under Lang.
  EXPECT_EQ(home.settings->get(key::Lang, 0), texts::kGerman);
  QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(texts::CurrentLangId(), texts::kEnglish);
}

TEST(CommandsWindow, ResetAllReturnsTheSetUpToItsDefaultsOnlyWhenConfirmed) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Home home;
  Answerer answers;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  control::Settings& s = *home.settings;
  // Sets a mix of values. All of them go back to their defaults except the display slot and the
  // network port. The location store gets one byte so that its removal can be seen.
  auto setUp = [&] {
    s.set(key::LineWidth, 4);
    s.set(key::IOMode, 2);
    s.set(key::wasIn, QStringLiteral("mic-endpoint"));
    s.set(key::KalWasVol, 1234);
    s.set(key::BoldLabel, false);
    s.set(key::Grundeinstellung, true);
    s.set(key::AutoStart, true);
    s.set(key::Leq, 0x123456u);
    s.set(key::Oben, 5);  // a display slot: kept
    s.set(key::IpPort, 8080);  // a network output: kept
    // sync writes the values to s.ini before the reset, so the file check at the end tells a real
    // removal from values that were never written.
    s.sync();
    QFile loc(control::LocationStorePath(home.folders.basisPfad));
    ASSERT_TRUE(loc.open(QIODevice::WriteOnly));
    loc.write("x");
  };
  setUp();
  record::TDaten& d = window.controller().defaultRecord();
  d.SetVeranstaltung(QStringLiteral("Open Air"));

  // Cancel (left) changes nothing.
  answers.button = ui::kMsgLeft;
  // The left answer cancels: ResetAll returns false and leaves the settings, the location store
  // and the default record untouched.
  EXPECT_FALSE(window.ResetAll());
  EXPECT_EQ(s.get(key::LineWidth), 4);
  EXPECT_EQ(s.get(key::wasIn), QStringLiteral("mic-endpoint"));
  EXPECT_TRUE(QFile::exists(control::LocationStorePath(home.folders.basisPfad)));
  EXPECT_EQ(d.GetVeranstaltung(), QStringLiteral("Open Air"));

  answers.button = ui::kMsgRight;
  EXPECT_TRUE(window.ResetAll());
  EXPECT_EQ(s.get(key::LineWidth), key::LineWidth.defaultValue);
  EXPECT_EQ(s.get(key::IOMode), 0);
  EXPECT_EQ(s.get(key::wasIn), QString());
  EXPECT_EQ(s.get(key::KalWasVol), key::KalWasVol.defaultValue);
  EXPECT_TRUE(s.get(key::BoldLabel));
  EXPECT_FALSE(s.get(key::Grundeinstellung));
  EXPECT_FALSE(s.get(key::AutoStart));
  EXPECT_EQ(s.get(key::Leq), key::Leq.defaultValue);
  EXPECT_EQ(s.get(key::Oben), 5);
  EXPECT_EQ(s.get(key::IpPort), 8080);
  EXPECT_FALSE(QFile::exists(control::LocationStorePath(home.folders.basisPfad)));
  // The reset also clears the texts of the default record.
  EXPECT_TRUE(d.GetVeranstaltung().isEmpty());
  // The checked state of the bold labels action follows the restored default of BoldLabel, which
  // is true.
  EXPECT_TRUE(window.commandAction(Command::BoldLabels)->isChecked());
  // Written to the store at once: a second reader of the file sees the defaults.
  QSettings file(home.dir.filePath("s.ini"), QSettings::IniFormat);
  // Reset keys are removed from the file rather than written with their defaults, while the kept
  // port is still stored.
  EXPECT_FALSE(file.contains(QStringLiteral("LineWidth")));
  EXPECT_EQ(file.value(QStringLiteral("IpPort")).toInt(), 8080);
}

TEST(CommandsWindow, CurrentSettingsListPresetLimitsCalibrationAndCorrections) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Home home;
  // These settings are set before the window is made, which reads them when it is built.
  home.settings->set(key::KalIOMode, 0);
  home.settings->set(key::KalIODev, QStringLiteral("USB Audio"));
  home.settings->set(key::KalC1, true);
  home.settings->set(key::recRecordP, true);
  home.settings->set(key::recVor, 3);
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  const control::ActivePreset& p = window.controller().activePreset();
  const QStringList lines = window.CurrentParametersText().split('\n');
  auto has = [&](const QString& line) { return lines.contains(line); };
  auto startsWith = [&](const QString& start) {
    for (const QString& l : lines)
      if (l.startsWith(start)) return true;
    return false;
  };
  EXPECT_TRUE(has(texts::MainText(tid::kPresets) + ": " + p.InfoE)) << lines.join('|').toStdString();
  const QLocale en(QLocale::English);
  // Only binding measurements of the preset are listed with their limits, each written with one
  // decimal in the English locale.
  for (const record::TPresetMessung& m : p.messungen) {
    if (m.Status != record::PresetStatus::Binding) continue;
    EXPECT_TRUE(has(texts::MainText(tid::kUpperLimit) + en.toString(m.Rot, 'f', 1) + " dB"));
    EXPECT_TRUE(has(texts::MainText(tid::kWarningThreshold) + en.toString(m.Gelb, 'f', 1) + " dB"));
  }
  // The given calibration and corrections of the home.
  EXPECT_TRUE(startsWith(texts::MainText(tid::kLastCalibration)));
  // The channel switch set is the first, left input.
  EXPECT_TRUE(has(texts::MainText(tid::kCalibratedWith) + "USB Audio" + texts::MainText(tid::kLeftInputSuffix)))
      << lines.join('|').toStdString();
  EXPECT_TRUE(startsWith(texts::MainText(tid::kCorrectionDetermination) + " A: "));
  EXPECT_FALSE(has(texts::MainText(tid::kNoCorrectionsYet)));
  EXPECT_TRUE(has(texts::MainText(tid::kPreRecording) + ": 3 s"));

  // The other input, and a file replayed as the input (its first channel is measured; no input is named).
  struct Case {
    QString device;
    bool first;
    QString shown;
  } cases[] = {{"USB Audio", false, "USB Audio" + texts::MainText(tid::kRightInputSuffix)},
               {texts::MainText(tid::kFilePrefix, texts::kGerman) + "ton.wav", true,
                texts::MainText(tid::kFilePrefix, texts::kGerman) + "ton.wav"},
               {texts::MainText(tid::kFilePrefix, texts::kEnglish) + "tone.wav", false,
                texts::MainText(tid::kFilePrefix, texts::kEnglish) + "tone.wav"}};
  for (const Case& c : cases) {
    home.settings->set(key::KalIODev, c.device);
    home.settings->set(key::KalC1, c.first);
    EXPECT_TRUE(window.CurrentParametersText().split('\n').contains(texts::MainText(tid::kCalibratedWith) + c.shown))
        << c.device.toStdString();
  }

  // Without calibration and corrections the list says so.
  Home bare(false);
  ui::TRVProMaster empty(*bare.settings, bare.folders, bare.options);
  const QStringList none = empty.CurrentParametersText().split('\n');
  EXPECT_TRUE(none.contains(texts::MainText(tid::kNoValidCalibrationYet)));
  EXPECT_TRUE(none.contains(texts::MainText(tid::kNoCorrectionsYet)));
  EXPECT_FALSE(none.contains(texts::MainText(tid::kAudioRecordingHeading)));
}

TEST(CommandsWindow, ChosenPresetBecomesActiveAndNamesTheStart) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Home home;
  // A preset file of the user's own beside the built-in one.
  record::TRVPreset club = record::DinPreset();
  club.InfoD = QStringLiteral("Clubnacht");
  club.InfoE = QStringLiteral("Club night");
  club.messungen[0].Rot = 95;
  club.messungen[0].Gelb = 92;
  QDir().mkpath(home.folders.userPresetPfad);
  QFile f(home.folders.userPresetPfad + "/club.lup");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(record::PresetToText(club).toUtf8());
  f.close();
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  // -100 marks "not found"; the assert stops the test if no entry reads "Club night".
  int id = -100;
  for (const auto& [text, entryId] : window.presets().SelectionEntries(texts::kEnglish))
    if (text == "Club night") id = entryId;
  ASSERT_NE(id, -100);
  // Choosing a preset makes it active, stores its id under LastPresetId, renames the start entry
  // and copies its limits, 95 and 92, into the default record.
  window.ChoosePreset(id);
  const control::ActivePreset& p = window.controller().activePreset();
  EXPECT_EQ(p.InfoE, QStringLiteral("Club night"));
  EXPECT_EQ(home.settings->get(key::LastPresetId), id);
  EXPECT_EQ(window.startActionText(), texts::MainText(tid::kStartMeasurement) + " (Club night)");
  // The default record carries the preset's limits.
  EXPECT_EQ(window.controller().defaultRecord().GetMaxLEQ(), 95);
  EXPECT_EQ(window.controller().defaultRecord().GetWarnLEQ(), 92);
  window.SetLanguage(texts::kGerman);
  // After the switch to German, the start entry shows the German name of the preset.
  EXPECT_EQ(window.startActionText(), texts::MainText(tid::kStartMeasurement, texts::kGerman) + " (Clubnacht)");
  texts::SetCurrentLangId(texts::kEnglish);
}

TEST(CommandsWindow, MeasureMenuExplainsWhatIsMissingAndOffersTheRemedy) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Home home(false);  // no input, no calibration
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  // Emitting aboutToShow does what opening the measure menu does: with no input set up, the info
  // window opens.
  QMenu* measure = qobject_cast<QMenu*>(window.commandAction(Command::StartDin)->associatedObjects().first());
  ASSERT_NE(measure, nullptr);
  emit measure->aboutToShow();
  ui::TinfoWindow* info = window.infoWindow();
  ASSERT_TRUE(info->isVisible());
  // The text id uses "\r\n" line ends, but the window shows "\n".
  EXPECT_EQ(info->Text(), texts::MainText(tid::kInvalidAudioSetting).replace("\r\n", "\n"));
  ASSERT_NE(info->RightButton(), nullptr);
  EXPECT_EQ(info->RightButton()->caption(), texts::MainText(tid::kAudioSettingsButton));
  ASSERT_NE(info->LeftButton(), nullptr);
  EXPECT_EQ(info->LeftButton()->caption(), texts::MainText(tid::kClose));
  emit info->LeftButton()->clicked();
  QTest::qWait(50);
  EXPECT_FALSE(info->isVisible());
}

}  // namespace

namespace {

// A start from the menu with a peak limit above what the input can measure: the headroom warning
// names what cannot be monitored, takes the limiter description into the record and stops the start
// when the user cancels or calibrates first.
TEST(CommandsWindow, HeadroomWarningBeforeAStartFromTheMenu) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  // calibration sets the highest measurable level. At 105 the warning says that both Leq and peak
  // cannot be monitored; at 125 it says only the peak cannot. Only Continue lets the measurement
  // start.
  struct Case {
    double calibration;  // the highest measurable level with no corrections
    int shownText, notShownText;
    ui::TiLevel::Answer answer;
    bool measures;
  };
  const Case cases[] = {
      {105.0, tid::kLeqAndPeakNotMonitored, tid::kPeakNotMonitored, ui::TiLevel::kCalibrate, false},
      {125.0, tid::kPeakNotMonitored, tid::kLeqAndPeakNotMonitored, ui::TiLevel::kContinue, true},
      {125.0, tid::kPeakNotMonitored, tid::kLeqAndPeakNotMonitored, ui::TiLevel::kCancel, false},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh home and window, so the calibration and the answers of one case
    // cannot carry over into the next.
    Home home;
    home.options.calibration = c.calibration;
    Answerer answers;
    ui::TRVProMaster window(*home.settings, home.folders, home.options);
    window.show();
    control::MeasurementController& ctl = window.controller();
    ctl.DoFileName = true;
    ctl.sRecFileName = home.dir.filePath("m.rvm");
    ctl.OverWritePrompt = false;
    QTest::qWait(300);
    // "Calibrate" opens the calibration; here it is closed again at once.
    int calibrations = 0;
    QTimer closer;
    // Counts calibration windows and rejects each one, so the "Calibrate" answer can be seen and
    // does not block.
    QObject::connect(&closer, &QTimer::timeout, [&calibrations] {
      if (auto* k = qobject_cast<ui::TKalibrierung*>(QApplication::activeModalWidget())) {
        ++calibrations;
        k->reject();
      }
    });
    closer.start(20);
    QString shown;
    int asked = 0;
    // The hook gets the headroom dialog before it shows. The answer click is queued with the
    // dialog as its context, so it runs from inside the dialog's event loop.
    window.headroomPrepare = [&](ui::TiLevel& dialog) {
      ++asked;
      shown = dialog.findChild<QLabel*>()->text();
      dialog.memo()->setPlainText(QStringLiteral("Limiter on the master bus"));
      QTimer::singleShot(0, &dialog, [&dialog, &c] { emit dialog.button(c.answer)->clicked(); });
    };
    window.commandAction(Command::StartDin)->trigger();
    EXPECT_EQ(asked, 1) << c.calibration;
    // The text starts with the calibration as a whole number. For example, 105.0 gives "…105 dB.".
    EXPECT_TRUE(shown.startsWith(texts::MainText(tid::kMaxSplPossible) + QString::number(int(c.calibration)) + " dB."));
    EXPECT_TRUE(shown.contains(texts::MainText(c.shownText)));
    EXPECT_FALSE(shown.contains(texts::MainText(c.notShownText)));
    EXPECT_EQ(window.measuring(), c.measures) << c.calibration;
    if (c.measures) {
      // The description typed into the warning becomes the limit text of the record being
      // measured.
      EXPECT_EQ(ctl.recordingRecord().GetLimitText(), QStringLiteral("Limiter on the master bus"));
      window.commandAction(Command::Stop)->trigger();
    }
    // The wait lets the calibration window come up and be closed before it is counted.
    QTest::qWait(300);
    EXPECT_EQ(calibrations, c.answer == ui::TiLevel::kCalibrate ? 1 : 0) << c.calibration;
  }
  // An automatic start (or one from the web display) asks nobody.
  Home home;
  home.options.calibration = 105.0;
  Answerer answers;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.controller().DoFileName = true;
  window.controller().sRecFileName = home.dir.filePath("auto.rvm");
  window.show();
  QTest::qWait(300);
  int asked = 0;
  window.headroomPrepare = [&](ui::TiLevel&) { ++asked; };
  // StartMeasurement(true, true) starts without the warning, so the hook is never called.
  EXPECT_TRUE(window.StartMeasurement(true, true));
  EXPECT_EQ(asked, 0);
  // A forced stop ends the measurement before the window is destroyed.
  window.controller().StopMessung(control::kStopForced);
}

}  // namespace

namespace {

// The settings menu edits the user's own definition; with OK it becomes the preset measured with, and
// the regulation choice offers it and describes it.
TEST(CommandsWindow, OwnDefinitionFromTheMenuBecomesTheActivePreset) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Home home;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  QTimer editor;
  int opened = 0;
  bool ok = true;
  // Edits the options dialog whenever it is modal, and ok picks whether OK or Cancel is clicked.
  QObject::connect(&editor, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<ui::TOptionenMessung*>(QApplication::activeModalWidget())) {
      ++opened;
      d->nameEdit()->setText(QStringLiteral("Kirchenkonzert"));
      d->limit(ui::TOptionenMessung::kLeq)->setValue(96);
      d->warning(ui::TOptionenMessung::kLeq)->setValue(93);
      emit (ok ? d->okButton() : d->cancelButton())->clicked();
    }
  });
  editor.start(20);
  // Cancelled: nothing changes.
  ok = false;
  window.commandAction(Command::EditUserPreset)->trigger();
  EXPECT_EQ(opened, 1);
  // After a cancel, the active preset is still the built-in DIN one.
  EXPECT_EQ(window.controller().activePreset().vor, QStringLiteral("DIN 15905-5"));
  ok = true;
  window.commandAction(Command::EditUserPreset)->trigger();
  EXPECT_EQ(opened, 2);
  const control::ActivePreset& p = window.controller().activePreset();
  EXPECT_EQ(p.vor, QStringLiteral("Kirchenkonzert"));
  EXPECT_EQ(window.startActionText(), texts::MainText(tid::kStartMeasurement) + " (Kirchenkonzert)");
  // With OK, the edited limits, 96 and 93, reach the default record as well as the active preset.
  EXPECT_EQ(window.controller().defaultRecord().GetMaxLEQ(), 96);
  EXPECT_EQ(window.controller().defaultRecord().GetWarnLEQ(), 93);
  // The regulation choice comes up on the active preset and describes it.
  QString described;
  // The hook reads the description panel and queues a cancel, which runs once the choice dialog's
  // event loop is up.
  window.SelectRegulation([&described](ui::TSelectMV& d) {
    described = d.infoPanel()->text();
    QTimer::singleShot(0, &d, [&d] { emit d.cancelButton()->clicked(); });
  });
  EXPECT_TRUE(described.contains(QStringLiteral("<b>Kirchenkonzert</b>")));
  // The description shows the Leq limit with its unit.
  EXPECT_TRUE(described.contains(QStringLiteral("96 dB(A)")));
}

}  // namespace
