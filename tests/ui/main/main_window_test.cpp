// The whole desktop window around a real measurement: an audio file replayed in real time that rises
// through the warning into the limit, started and ended like a user would; the measurement file and
// a screenshot are checked (the screenshot is kept beside the test as an artefact).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <functional>

#include "control/setting_keys.h"
#include "draw/palette.h"
#include "record/daten.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/flat_button.h"
#include "ui/calibration/headroom_dialog.h"
#include "ui/main/display_windows.h"
#include "ui/protocol/end_dialog.h"
#include "ui/kit/selbox.h"
#include "ui/main/icon_bar.h"
#include "ui/main/main_info.h"
#include "control/given_values.h"
#include "ui/correction/korr_window.h"
#include "ui/main/main_window.h"
#include "ui/calibration/prestart_window.h"
#include "ui/main/noise_panel.h"
#include "ui/main/panels.h"
#include "ui/kit/tmessage.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_main_window_tests";
char* argv_[] = {arg0_, nullptr};

// Mono 48 kHz sine segments (seconds, amplitude).
bool WriteTone(const QString& path, std::initializer_list<std::pair<double, double>> parts) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<float> buf;
  std::int64_t n = 0;
  for (auto [seconds, amp] : parts)
    for (int i = 0; i < int(seconds * 48000); ++i, ++n) buf.push_back(float(amp * std::sin(2 * M_PI * 1000 * n / 48000.0)));
  sf_write_float(f, buf.data(), sf_count_t(buf.size()));
  sf_close(f);
  return true;
}

// Answers every message box that comes up with its right button (or closes it), so that nothing
// waits for a user.
void AnswerWithRightButton(QTimer& answerer) {
  QObject::connect(&answerer, &QTimer::timeout, [] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
      if (m->rightButton()) emit m->rightButton()->clicked();
      else m->close();
    }
    // The pre-start window of a start from the menu: measure when it may, else cancel.
    if (auto* p = qobject_cast<ui::TPreStart*>(QApplication::activeModalWidget())) {
      if (!p->measureButton()->isHidden()) emit p->measureButton()->clicked();
      else p->reject();
    }
    // The headroom warning of a start whose peak limit lies above what can be measured: measured anyway.
    if (auto* h = qobject_cast<ui::TiLevel*>(QApplication::activeModalWidget()))
      emit h->button(ui::TiLevel::kContinue)->clicked();
    // The correction wizard of a start without correction values: cancelled.
    if (auto* k = qobject_cast<ui::TKorrWindow*>(QApplication::activeModalWidget())) static_cast<QDialog*>(k)->reject();
  });
  answerer.start(50);
}

// A program home in a temporary folder whose input is a replayed 1 kHz tone, calibrated as the start
// command does it (--cal 120 --korr 0,0,0).
struct ToneHome {
  QTemporaryDir dir;
  std::unique_ptr<control::Settings> settings;
  control::Folders folders;
  ui::TRVProMaster::Options options;
  explicit ToneHome(double amplitude) {
    const QString wav = dir.filePath("tone.wav");
    EXPECT_TRUE(WriteTone(wav, {{20.0, amplitude}}));
    settings = std::make_unique<control::Settings>(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
    folders = control::Folders::under(dir.path());
    options.inputFile = wav;
    options.calibration = 120;
    options.corrections = std::array<double, 3>{0, 0, 0};
  }
  // The measurement is saved under `name` in the home, without asking.
  void NameTheFile(ui::TRVProMaster& window, const QString& name) {
    control::MeasurementController& ctl = window.controller();
    ctl.DoFileName = true;
    ctl.sRecFileName = dir.filePath(name);
    ctl.OverWritePrompt = false;
  }
};

TEST(MainWindow, MeasuresAnAudioFileAndWritesTheMeasurement) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString wav = dir.filePath("show.wav");
  ASSERT_TRUE(WriteTone(wav, {{2.0, 0.001}, {3.0, 0.9}, {2.5, 0.001}}));

  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.setInt("DisplayLayout", draw::kLayoutDark);
  const control::Folders folders = control::Folders::under(dir.path());

  QTimer answerer;
  AnswerWithRightButton(answerer);

  ui::TRVProMaster::Options options;
  options.inputFile = wav;
  ui::TRVProMaster window(settings, folders, options);
  window.resize(1300, 900);
  window.show();

  control::MeasurementController& ctl = window.controller();
  const QString file = dir.filePath("show.rvm");
  ctl.DoFileName = true;
  ctl.sRecFileName = file;
  ctl.OverWritePrompt = false;
  record::TDaten& d = ctl.defaultRecord();
  d.SetCalVal(140.0);
  d.SetCalTime(d.clock().nowLocal());
  for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) {
    d.SetKorrVal(f, 0.0);
    d.SetKorrTime(f, d.clock().nowLocal());
  }
  d.SetKorrArt(0);
  d.SetDrawInterval(1);

  QTest::qWait(300);  // the level meter has seen the input, so the start does not ask about it
  ASSERT_TRUE(window.StartMeasurement());
  EXPECT_TRUE(window.measuring());
  // Into the loud part: the displays show the limit state; keep a screenshot.
  QTest::qWait(4200);
  EXPECT_TRUE(window.measuring());
  const QImage shot = window.grab().toImage();
  EXPECT_TRUE(shot.save(QDir::current().filePath("ui_main_window_measuring.png")));
  // The end of the file ends the measurement.
  for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(100);
  EXPECT_FALSE(window.measuring());

  ASSERT_TRUE(QFileInfo::exists(file));
  record::TDaten saved;
  ASSERT_EQ(saved.LoadFromFile(file, record::kLoadFull), record::kLoadOk);
  EXPECT_GE(saved.GetWerteAnzahl(), 4);
  double maxPeak = 0;
  for (int i = 0; i < saved.GetWerteAnzahl(); ++i) maxPeak = std::max(maxPeak, double(saved.GetWert(i).Peak));
  EXPECT_GT(maxPeak, saved.GetMaxPeak());  // the loud part went over the peak limit
  // Level-state events were recorded.
  EXPECT_GT(saved.GetSmsCount(), 0);

  // A click into the event list lists every event, oldest first, in an info window beside the list.
  ui::TinfoWindow* info = window.infoWindow();
  ASSERT_NE(info, nullptr);
  QTest::mouseClick(window.eventPanel(), Qt::LeftButton, {}, window.eventPanel()->TextArea().center().toPoint());
  ASSERT_TRUE(info->isVisible());
  EXPECT_EQ(info->Title(), texts::MainText(texts::id::kSpecialEvents));
  const QStringList shown = info->Text().split('\n');
  ASSERT_EQ(shown.size(), saved.GetSmsCount());
  const auto sms = saved.GetSmsList();
  for (int i = 0; i < shown.size(); ++i) EXPECT_TRUE(shown[i].endsWith(": " + sms[std::size_t(i)].meldung)) << shown[i].toStdString();
  ASSERT_NE(info->RightButton(), nullptr);
  EXPECT_EQ(info->RightButton()->caption(), texts::MainText(texts::id::kClose));
  // Its bottom-right corner meets the list's top-left corner (as far as the screen allows).
  const QPoint corner = window.eventPanel()->mapToGlobal(QPoint(0, 0));
  const QRect work = window.screen()->availableGeometry();
  const QRect wanted(corner - QPoint(info->width(), info->height()), info->size());
  if (work.contains(wanted)) EXPECT_EQ(info->geometry(), wanted);
  else EXPECT_TRUE(work.contains(info->geometry()));
  emit info->RightButton()->clicked();
  QTest::qWait(50);
  EXPECT_FALSE(info->isVisible());

  // The language switch relabels the menus and the displays at once.
  window.SetLanguage(texts::kGerman);
  // The start with the active preset names the preset in the current language.
  const control::ActivePreset& preset = window.controller().activePreset();
  EXPECT_EQ(window.startActionText(), texts::MainText(texts::id::kStartMeasurement, texts::kGerman) + " (" + preset.InfoD + ")");
  EXPECT_TRUE(window.topPanel()->Slot(0).info.caption.contains(texts::MainText(texts::id::kFixedWindow, texts::kGerman)))
      << window.topPanel()->Slot(0).info.caption.toStdString();
  window.SetLayout(draw::kLayoutSunny);
  window.grab().toImage().save(QDir::current().filePath("ui_main_window_after.png"));
  window.SetLanguage(texts::kEnglish);
  EXPECT_EQ(window.startActionText(), texts::MainText(texts::id::kStartMeasurement, texts::kEnglish) + " (" + preset.InfoE + ")");
  EXPECT_TRUE(window.topPanel()->Slot(0).info.caption.contains(texts::MainText(texts::id::kFixedWindow, texts::kEnglish)));
}

// When the replayed file has ended, nothing is left on the displays: the levels show no value and
// the level meter goes dark, instead of the last levels standing there.
TEST(MainWindow, DisplaysShowNoValueOnceTheInputStopped) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kGerman);
  QTemporaryDir dir;
  const QString wav = dir.filePath("short.wav");
  // Long enough that a loaded machine (sanitizers, two test jobs) still shows levels before it ends.
  ASSERT_TRUE(WriteTone(wav, {{3.0, 0.3}}));
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.setInt("DisplayLayout", draw::kLayoutDark);
  settings.set(control::key::Oben, int(ui::kDispLeqK));
  settings.set(control::key::Mitte, int(ui::kDispRmsFast));
  settings.set(control::key::UntenL, int(ui::kDispRmsSlow));
  settings.set(control::key::UntenR, int(ui::kDispPeakRmsFast));
  QTimer answerer;
  AnswerWithRightButton(answerer);
  ui::TRVProMaster::Options options;
  options.inputFile = wav;
  options.calibration = 120;
  options.corrections = std::array<double, 3>{0, 0, 0};
  ui::TRVProMaster window(settings, control::Folders::under(dir.path()), options);
  window.resize(1300, 900);
  window.show();
  auto shown = [&] {
    QStringList t;
    for (int i = 0; i < 2; ++i) t << window.topPanel()->Slot(i).info.mainText << window.middlePanel()->Slot(i).info.mainText;
    return t;
  };
  // While the tone plays, the displays show it.
  bool sawLevels = false;
  for (int i = 0; i < 100 && !sawLevels; ++i) {
    QTest::qWait(50);
    sawLevels = window.inputAlive() && !shown().contains(texts::kPlaceholder);
  }
  EXPECT_TRUE(sawLevels) << shown().join(' ').toStdString();
  // The file ends; a second later the input counts as stopped.
  for (int i = 0; i < 160 && window.inputAlive(); ++i) QTest::qWait(50);
  ASSERT_FALSE(window.inputAlive());
  QTest::qWait(200);
  for (const QString& t : shown()) EXPECT_EQ(t, texts::kPlaceholder);
  EXPECT_TRUE(window.grab().toImage().save(QDir::current().filePath("ui_main_window_no_input.png")));
}

}  // namespace

namespace {

TEST(MainWindow, StartsWithoutAnAudioDeviceAndSaysSo) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster window(settings, folders, {});
  window.show();
  QTest::qWait(100);
  // Either a device runs (its name stands at the right) or the status line says that none does.
  const bool noDevice = window.StatusText(0).startsWith(texts::MainText(texts::id::kNoAudioDeviceSelected, texts::kEnglish));
  EXPECT_TRUE(noDevice || !window.StatusText(2).isEmpty()) << window.StatusText(0).toStdString();
  EXPECT_FALSE(window.measuring());
}

// What the status line says is worded anew when the language changes, not left in the old one.
TEST(MainWindow, StatusLineFollowsTheLanguageSwitch) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster window(settings, folders, {});
  window.show();
  QTest::qWait(50);
  const QString noDevice = texts::MainText(texts::id::kNoAudioDeviceSelected, texts::kEnglish);
  if (!window.StatusText(0).startsWith(noDevice)) GTEST_SKIP() << "an audio device runs on this machine";
  window.SetLanguage(texts::kGerman);
  EXPECT_TRUE(window.StatusText(0).startsWith(texts::MainText(texts::id::kNoAudioDeviceSelected, texts::kGerman)))
      << window.StatusText(0).toStdString();
  window.SetLanguage(texts::kEnglish);
  EXPECT_TRUE(window.StatusText(0).startsWith(noDevice)) << window.StatusText(0).toStdString();
}

}  // namespace

namespace {

TEST(MainWindow, CorrectionsTextIsReadAsThreeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    std::array<double, 3> k;
  };
  const Case cases[] = {
      {"0,0,0", true, {0, 0, 0}},        {" -1.5, 0.25 ,3", true, {-1.5, 0.25, 3}},
      {"1,2", false, {}},                {"1,2,3,4", false, {}},
      {"1,,3", false, {}},               {"a,b,c", false, {}},
      {"1,inf,3", false, {}},            {"", false, {}},
      {"-60,60,0", true, {-60, 60, 0}},  {"0,60.5,0", false, {}},
  };
  for (const Case& c : cases) {
    const auto k = control::ParseCorrections(QString::fromLatin1(c.text));
    EXPECT_EQ(k.has_value(), c.ok) << c.text;
    if (k && c.ok) {
      EXPECT_EQ(*k, c.k) << c.text;
    }
  }
  EXPECT_TRUE(control::CalibrationInRange(120));
  EXPECT_FALSE(control::CalibrationInRange(39.9));
  EXPECT_FALSE(control::CalibrationInRange(200.1));
  EXPECT_FALSE(control::CalibrationInRange(std::nan("")));
}

// What "auralon --input demo.wav --cal 120 --korr 0,0,0" does: the given values stand in the default
// record, and the start in the measurement menu runs a measurement; without them the start is refused.
TEST(MainWindow, GivenCalibrationAndCorrectionsLetTheMenuStartAMeasurement) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString wav = dir.filePath("demo.wav");
  ASSERT_TRUE(WriteTone(wav, {{20.0, 0.1}}));
  QTimer answerer;
  AnswerWithRightButton(answerer);

  auto menuStart = [](ui::TRVProMaster& window) {
    for (QAction* a : window.findChildren<QAction*>())
      if (a->text() == window.startActionText()) {
        a->trigger();
        return true;
      }
    return false;
  };

  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "with --cal/--korr" : "without");
    QTemporaryDir home;
    control::Settings settings(std::make_unique<QSettings>(home.filePath("s.ini"), QSettings::IniFormat));
    const control::Folders folders = control::Folders::under(home.path());
    ui::TRVProMaster::Options options;
    options.inputFile = wav;
    if (given) {
      options.calibration = 117.5;
      options.corrections = std::array<double, 3>{0.5, -0.25, 0};
    }
    ui::TRVProMaster window(settings, folders, options);
    window.show();
    control::MeasurementController& ctl = window.controller();
    ctl.DoFileName = true;
    ctl.sRecFileName = home.filePath("demo.rvm");
    ctl.OverWritePrompt = false;
    const record::TDaten& d = ctl.defaultRecord();
    if (given) {
      EXPECT_DOUBLE_EQ(d.GetCalVal(), 117.5);
      EXPECT_GT(d.GetCalTime(), 0.0);
      EXPECT_DOUBLE_EQ(d.GetKorrVal(record::kFilterA), 0.5);
      EXPECT_DOUBLE_EQ(d.GetKorrVal(record::kFilterC), -0.25);
      EXPECT_DOUBLE_EQ(d.GetKorrVal(record::kFilterZ), 0.0);
      EXPECT_GE(d.GetKorrArt(), 0);
    }
    QTest::qWait(300);  // the level meter has seen the input
    ASSERT_TRUE(menuStart(window));
    EXPECT_EQ(window.measuring(), given);
    if (!given) continue;
    QTest::qWait(1500);
    EXPECT_TRUE(window.measuring());
    window.StopMeasurement();
    for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(50);
    EXPECT_FALSE(window.measuring());
    record::TDaten saved;
    ASSERT_EQ(saved.LoadFromFile(home.filePath("demo.rvm"), record::kLoadFull), record::kLoadOk);
    EXPECT_DOUBLE_EQ(saved.GetCalVal(), 117.5);
  }
}

}  // namespace

namespace {

// With the menu bar hidden the icon bar takes its place and runs the window's own commands.
TEST(MainWindow, IconBarStartsAndStopsAMeasurementAndBringsTheMenuBack) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  ToneHome home(0.1);
  QTimer answerer;
  AnswerWithRightButton(answerer);
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.resize(1200, 800);
  window.show();
  home.NameTheFile(window, "bar.rvm");

  ui::TIconBar* bar = window.iconBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible());
  window.SetMenuHidden(true);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(window.menuBar()->isVisible());
  EXPECT_EQ(bar->geometry().top(), 0);
  EXPECT_GT(bar->height(), 0);
  EXPECT_GE(window.topPanel()->geometry().top(), bar->height());  // the panels move below the bar

  auto click = [bar](ui::TIconBar::Button b) {
    const QRect r = bar->ButtonRect(b);
    if (r.isEmpty()) return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    return true;
  };
  QTest::qWait(300);  // the level meter has seen the input
  ASSERT_TRUE(click(ui::TIconBar::kStartStop));
  EXPECT_TRUE(window.measuring());
  EXPECT_TRUE(bar->measuring());
  EXPECT_TRUE(bar->ButtonRect(ui::TIconBar::kClose).isEmpty());  // no closing while measuring
  QTest::qWait(1200);
  ASSERT_TRUE(click(ui::TIconBar::kStartStop));
  for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(50);
  EXPECT_FALSE(window.measuring());
  // The measurement ends in its end window: the owed function check skipped, then "Done".
  ui::TEndOfMeasurement* end = window.endDialog();
  ASSERT_NE(end, nullptr);
  // Until then the measurement is not over for the bar, even when it is laid out anew: neither close
  // nor a new start; its stop button leads back to the end window.
  window.SetMenuHidden(true);
  EXPECT_TRUE(bar->measuring());
  EXPECT_TRUE(bar->ButtonRect(ui::TIconBar::kClose).isEmpty());
  end->hide();
  ASSERT_TRUE(click(ui::TIconBar::kStartStop));
  EXPECT_TRUE(end->isVisible());
  EXPECT_EQ(window.endDialog(), end);
  if (end->skipBox()->isVisible()) emit end->skipBox()->clicked(end->skipBox()->DoClick());
  emit end->doneButton()->clicked();  // the question about the skipped check is answered "Skip Check"
  EXPECT_EQ(window.endDialog(), nullptr);
  EXPECT_FALSE(bar->measuring());
  EXPECT_TRUE(QFileInfo::exists(home.dir.filePath("bar.rvm")));
  EXPECT_FALSE(bar->ButtonRect(ui::TIconBar::kClose).isEmpty());

  ASSERT_TRUE(click(ui::TIconBar::kMenu));
  EXPECT_FALSE(window.menuHidden());
  EXPECT_TRUE(window.menuBar()->isVisible());
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(window.topPanel()->geometry().top(), 0);

  window.SetMenuHidden(true);
  ASSERT_TRUE(click(ui::TIconBar::kClose));
  EXPECT_FALSE(window.isVisible());
}

}  // namespace

namespace {

TEST(MainWindow, LoudestPlaceSearchShowsTheSlowLevelsAndEndsWithAMeasurementStart) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  ToneHome home(0.1);
  control::Settings& settings = *home.settings;
  settings.setInt("Oben", ui::kDispLeq);
  settings.setInt("UntenL", ui::kDispLeqK);
  QTimer answerer;
  AnswerWithRightButton(answerer);
  ui::TRVProMaster window(settings, home.folders, home.options);
  window.resize(1200, 800);
  window.show();
  control::MeasurementController& ctl = window.controller();
  home.NameTheFile(window, "search.rvm");

  ASSERT_TRUE(window.SetLoudestPlaceSearch(true));
  EXPECT_EQ(ctl.statusMessung.load(), engine::kStateSearch);
  // The slots show the slow RMS levels and their held peaks, not the user's choice (which stays stored).
  QTest::qWait(1500);
  const ui::TDisplayPanel* top = window.topPanel();
  const ui::TDisplayPanel* mid = window.middlePanel();
  EXPECT_TRUE(top->Slot(0).info.caption.contains("Slow")) << top->Slot(0).info.caption.toStdString();
  EXPECT_TRUE(top->Slot(1).info.caption.contains("Slow")) << top->Slot(1).info.caption.toStdString();
  EXPECT_TRUE(mid->Slot(0).info.caption.contains(QString::fromUtf8("\u0394"))) << mid->Slot(0).info.caption.toStdString();
  EXPECT_EQ(settings.getInt("Oben", 0), ui::kDispLeq);
  // The replayed file cannot carry the program's own noise: the controls stay hidden and the status
  // line says why.
  ASSERT_NE(window.noisePanel(), nullptr);
  EXPECT_FALSE(window.noisePanel()->isVisible());
  EXPECT_EQ(window.StatusText(1), texts::MainText(texts::id::kNoInternalPinkNoise));

  // A measurement start ends the search; afterwards the slots show the user's choice again.
  // Coming within 50 dB of a binding limit pops the window up maximised (the level here is far below).
  ctl.AELimit = 50;
  ctl.AEMode = control::kPopupFullScreen;
  EXPECT_FALSE(window.isMaximized());
  ASSERT_TRUE(window.StartMeasurement());
  EXPECT_FALSE(window.loudestPlaceSearch());
  EXPECT_TRUE(window.StatusText(1).isEmpty());
  EXPECT_TRUE(window.SetLoudestPlaceSearch(false));  // already off
  EXPECT_FALSE(window.SetLoudestPlaceSearch(true));  // refused while measuring
  QTest::qWait(1200);
  EXPECT_TRUE(top->Slot(0).info.caption.contains("LAeq")) << top->Slot(0).info.caption.toStdString();
  EXPECT_TRUE(window.isMaximized());
  window.StopMeasurement();
  for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(50);
  EXPECT_FALSE(window.measuring());
  EXPECT_EQ(ctl.statusMessung.load(), engine::kStateIdle);
}

}  // namespace

namespace {

TEST(MainWindow, SilentInputIsAskedAboutBeforeTheStart) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  ToneHome home(0.0);
  // The level question is answered by `choice` (its left button measures anyway); every other box
  // with its right button.
  int asked = 0;
  bool measureAnyway = false;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget());
    if (!m) return;
    if (m->leftButton() && m->leftButton()->caption() == texts::MainText(texts::id::kMeasureAnyway)) {
      ++asked;
      emit (measureAnyway ? m->leftButton() : m->rightButton())->clicked();
    } else if (m->rightButton()) {
      emit m->rightButton()->clicked();
    } else {
      m->close();
    }
  });
  answerer.start(50);
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  home.NameTheFile(window, "silence.rvm");
  QTest::qWait(600);  // the level meter has seen the silence

  EXPECT_FALSE(window.StartMeasurement());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(window.measuring());

  measureAnyway = true;
  EXPECT_TRUE(window.StartMeasurement());
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(window.measuring());
  QTest::qWait(300);
  window.StopMeasurement();
  for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(50);
  EXPECT_FALSE(window.measuring());
}

}  // namespace

namespace {

// Every menu title and entry a user can see, in menu order (separators left out).
QStringList VisibleMenuTexts(ui::TRVProMaster& window) {
  QStringList out;
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    out << menu->title();
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (a->menu()) walk(a->menu());
      else out << a->text();
    }
  };
  for (QAction* a : window.menuBar()->actions())
    if (a->menu() && a->isVisible()) walk(a->menu());
  return out;
}

QStringList StatusTexts(ui::TRVProMaster& window) {
  return {window.StatusText(0), window.StatusText(1), window.StatusText(2)};
}

// What an idle window with a replayed file shows, started in `startLang` and then switched to `showLang`.
struct Shown {
  QStringList menus;
  QStringList status;
};
Shown ShownAfterSwitch(int startLang, int showLang) {
  ToneHome home(0.1);
  home.settings->set(control::key::Lang, startLang);
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  QTest::qWait(300);
  EXPECT_EQ(texts::CurrentLangId(), startLang);
  if (showLang != startLang) window.SetLanguage(showLang);
  QTest::qWait(50);
  return {VisibleMenuTexts(window), StatusTexts(window)};
}

TEST(MainWindow, LanguageSwitchChangesEveryMenuEntryAndStatusText) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  // A switched window shows exactly what a window started in that language shows: nothing keeps the
  // wording of the language it started in.
  const Shown germanFresh = ShownAfterSwitch(texts::kGerman, texts::kGerman);
  const Shown englishFresh = ShownAfterSwitch(texts::kEnglish, texts::kEnglish);
  const Shown toGerman = ShownAfterSwitch(texts::kEnglish, texts::kGerman);
  const Shown toEnglish = ShownAfterSwitch(texts::kGerman, texts::kEnglish);
  EXPECT_EQ(toGerman.menus, germanFresh.menus);
  EXPECT_EQ(toGerman.status, germanFresh.status);
  EXPECT_EQ(toEnglish.menus, englishFresh.menus);
  EXPECT_EQ(toEnglish.status, englishFresh.status);
  ASSERT_EQ(germanFresh.menus.size(), englishFresh.menus.size());
  EXPECT_GE(germanFresh.menus.size(), 12);

  // An entry may read the same in both languages only where the table itself has one wording for
  // both (a name, a unit); a text written into the code would stay the same and be caught here.
  QSet<QString> sameInBoth;
  for (int id = 0; id < texts::kTextCount; ++id) {
    const QString de = texts::MainText(id, texts::kGerman);
    if (texts::IsUsedTextId(id) && de == texts::MainText(id, texts::kEnglish)) sameInBoth.insert(de);
  }
  for (qsizetype i = 0; i < germanFresh.menus.size(); ++i) {
    const QString& de = germanFresh.menus[i];
    const QString& en = englishFresh.menus[i];
    SCOPED_TRACE(en.toStdString());
    EXPECT_FALSE(en.isEmpty());
    QString bare = en;
    if (bare.endsWith(QStringLiteral("..."))) bare.chop(3);
    if (de == en) EXPECT_TRUE(sameInBoth.contains(bare)) << "entry does not follow the language";
  }
  texts::SetCurrentLangId(texts::kEnglish);
}

}  // namespace
