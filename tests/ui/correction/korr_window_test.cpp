// The correction wizard's window over its model, and the description editor: what a sound engineer
// sees on each page in both languages and both colour layouts (screenshots beside the test binary).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "audio/noise.h"
#include "correction/korr_location.h"
#include "correction/korr_wizard.h"
#include "control/message_queue.h"
#include "control/station.h"
#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/correction/edit_korr.h"
#include "ui/kit/flat_button.h"
#include "ui/correction/korr_window.h"

namespace {

using namespace control;
namespace id = texts::id;

// QApplication keeps references to argc and argv for its whole life, so they sit at namespace
// scope where they outlive it instead of in a function that returns.
int argc_ = 1;
char arg0_[] = "ui_korr";
char* argv_[] = {arg0_, nullptr};

// Each test gets a fresh temporary folder holding settings, data folders, a station ticked by hand
// and a store of correction locations, all on a manual clock that moves only when `run` advances
// it.
struct KorrWindowTest : ::testing::Test {
  static void SetUpTestSuite() {
    // The application is made once per process and never deleted, so later suites in the same
    // binary reuse it.
    if (!QApplication::instance()) new QApplication(argc_, argv_);
  }
  QTemporaryDir dir;
  engine::ManualClock clock{engine::dateTimeToMs(46095.0 + 20.0 / 24.0), 0};
  std::unique_ptr<Settings> settings;
  record::ScriptedQuestions q;
  MessageQueue queue;
  std::unique_ptr<MeasurementStation> station;
  std::unique_ptr<TKorrLocation> loc;
  std::vector<double> pink;
  // `on` and `level` hold the noise state the model sets through the callbacks in `env`; `run`
  // reads them back to shape the input it feeds.
  bool on = false;
  int level = -60;

  // Settings must exist before the station, whose config takes them by reference; if the folders
  // cannot be created, the ASSERT ends SetUp before anything is built on them.
  void SetUp() override {
    settings = std::make_unique<Settings>(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
    const Folders folders = Folders::under(dir.path());
    ASSERT_TRUE(folders.create());
    station = std::make_unique<MeasurementStation>(
        MeasurementStation::Config::ticked(clock, *settings, folders, q, queue).withoutPowerServices());
    loc = std::make_unique<TKorrLocation>(folders.basisPfad, clock, true);
    audio::NoiseGenerator gen;
    gen.buildTable(false);
    pink = gen.tableCopy();
  }
  // Language and layout are process-wide, so they are reset here; otherwise the next test would
  // start in whatever the last loop pass left.
  void TearDown() override {
    texts::SetCurrentLangId(texts::kEnglish);
    draw::SetDisplayLayout(draw::kLayoutDark);
  }
  // Closes the loop between model and fake input: switching or levelling the noise writes into the
  // fixture, and `run` turns that into the samples the station hears. The output always reports
  // running and both volumes report kNoVolume.
  KorrEnv env() {
    KorrEnv e;
    e.station = station.get();
    e.locations = loc.get();
    e.clock = &clock;
    e.questions = &q;
    e.noiseSwitch = [this](bool o) { on = o; };
    e.noiseLevel = [this](int dB) { level = dB; };
    e.currentNoiseLevel = [this] { return level; };
    e.outputRunning = [] { return true; };
    e.inputVolume = [] { return engine::kNoVolume; };
    e.outputVolume = [] { return engine::kNoVolume; };
    return e;
  }
  // Sound of the test noise (scaled by `toM`) through the station, the model ticked as the window's
  // timer would.
  void run(TaKorr& w, double seconds, double toM) {
    // 1200 samples per step and 40 steps per second give 48 000 samples per second, which matches
    // the 25 ms the clock moves each step; 2 seconds are 80 steps.
    std::vector<double> m(1200);
    // Static, so the read position in the pink table carries on across calls and tests instead of
    // restarting the same stretch of noise.
    static size_t idx = 0;
    for (int t = 0; t < static_cast<int>(seconds * 40); ++t) {
      // dB to amplitude: level -20 gives 0.1, and with toM 0.2 each sample is 0.02 times the table
      // value; with the noise off the station hears silence.
      const double g = on ? std::pow(10.0, level / 20.0) : 0.0;
      for (double& v : m) {
        v = g * toM * pink[idx];
        idx = (idx + 1) % pink.size();
      }
      station->ring().write(m.data(), nullptr, 1200);
      clock.advance(25);
      station->tick();
      // Messages are drained and dropped so the queue does not fill during long runs.
      MessageQueue::Message msg;
      while (queue.next(msg)) {
      }
      // The window's timer is modelled as every fourth station step, i.e. every 100 ms.
      if (station->ticks() % 4 == 0) w.tick();
    }
    QApplication::processEvents();
  }
  void shot(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString lang = texts::CurrentLangId() == texts::kGerman ? "de" : "en";
    const QString layout = draw::Palette().isDark() ? "dark" : "sunny";
    EXPECT_TRUE(w.grab().toImage().save(QDir::current().filePath(QString("ui_korr_%1_%2_%3.png").arg(name, lang, layout))));
  }
};

TEST_F(KorrWindowTest, WalksThroughOneMicrophoneInBothLanguagesAndLayouts) {
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    for (int lang : {texts::kGerman, texts::kEnglish}) {
      SCOPED_TRACE(lang * 10 + layout);
      draw::SetDisplayLayout(layout);
      texts::SetCurrentLangId(lang);
      // Clears the locations stored by the previous loop pass, which would otherwise already be on
      // the list page.
      loc->Clear();
      TaKorr model(env());
      model.SetMode(false, -60, false);
      model.SetEOrtText(QStringLiteral("FOH"));
      ui::TKorrWindow window(model, q, dir.path());
      window.show();
      EXPECT_EQ(window.windowTitle(), texts::MainText(id::kKorrWizardCaption, lang));
      EXPECT_EQ(window.pageTitle(), texts::MainText(id::kChooseKorrMethod, lang));
      EXPECT_FALSE(window.middleButton()->isVisible());
      shot(window, "choice");
      model.ChooseMode(kKorrOneMic);
      // Emitting the signal presses the button without any mouse event.
      emit window.nextButton()->clicked();
      EXPECT_EQ(model.page(), KorrPage::Config);
      shot(window, "config");
      emit window.nextButton()->clicked();
      ASSERT_EQ(model.page(), KorrPage::Place);
      // Leaving the config page is expected to switch the test noise on through `noiseSwitch`.
      EXPECT_TRUE(on);
      EXPECT_EQ(window.middleButton()->caption(), texts::MainText(id::kBack, lang));
      model.SetNoiseLevel(-20);
      run(model, 2, 0.2);
      emit window.nextButton()->clicked();
      run(model, 3, 0.2);
      EXPECT_FALSE(window.nextButton()->isVisible()) << "no Next while measuring";
      shot(window, "place");
      run(model, 15, 0.2);
      ASSERT_EQ(model.page(), KorrPage::LocList);
      EXPECT_EQ(window.middleButton()->caption(), texts::MainText(id::kAddLocation, lang));
      shot(window, "list");
      emit window.nextButton()->clicked();
      ASSERT_EQ(model.page(), KorrPage::PositionText);
      shot(window, "position_text");
      emit window.nextButton()->clicked();
      // The second position is measured at toM 0.1, half the amplitude of the first (0.2).
      run(model, 2, 0.1);
      emit window.nextButton()->clicked();
      run(model, 18, 0.1);
      ASSERT_EQ(model.page(), KorrPage::Result);
      EXPECT_EQ(window.nextButton()->caption(), texts::MainText(id::kOk, lang));
      shot(window, "result");
      emit window.nextButton()->clicked();
      EXPECT_TRUE(model.finished());
      EXPECT_EQ(window.result(), QDialog::Accepted);
      // Halving the amplitude is 20·log10(2) ≈ 6.02 dB, so that is the correction expected for the
      // single location.
      EXPECT_NEAR(model.results()[0], 6.02, 0.02);
    }
  }
}

TEST_F(KorrWindowTest, ErrorPageOffersRepeatAndCancelSilencesTheNoise) {
  texts::SetCurrentLangId(texts::kGerman);
  TaKorr model(env());
  model.SetMode(false, -60, false);
  ui::TKorrWindow window(model, q, dir.path());
  window.show();
  model.ChooseMode(kKorrOneMic);
  model.next();
  model.SetUseInternalNoise(false);
  model.next();
  model.next();
  // `run` feeds sound only while `on` is set; after 31 seconds the model is expected to give up
  // with the low-input error page.
  run(model, 31, 0.2);
  ASSERT_EQ(model.page(), KorrPage::Error);
  EXPECT_EQ(window.pageTitle(), texts::MainText(id::kInputLevelLow));
  EXPECT_EQ(window.middleButton()->caption(), texts::MainText(id::kRepeat));
  EXPECT_FALSE(window.nextButton()->isVisible());
  shot(window, "error");
  // Cancel has to do two things: mark the model cancelled and switch the noise off again.
  emit window.cancelButton()->clicked();
  EXPECT_TRUE(model.cancelled());
  EXPECT_FALSE(on);
}

TEST_F(KorrWindowTest, DescriptionEditorAppliesOnlyASensibleText) {
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      ui::TEditKorr e;
      // Mode 1|4 is the combination whose title carries the "(A + Flat)" suffix checked next.
      e.SetMode(1 | 4);
      e.show();
      EXPECT_EQ(e.windowTitle(), texts::MainText(id::kImmissionPlaceData, lang) + " (A + Flat)");
      e.SetIt(QStringLiteral("kurz"));
      QApplication::processEvents();
      // A text as short as "kurz" must not offer Apply; the longer description below must.
      EXPECT_FALSE(e.applyButton()->isVisible());
      shot(e, "edit_short");
      e.SetIt(QStringLiteral("Wellenbrecher, zweite Reihe Mitte"));
      QApplication::processEvents();
      EXPECT_TRUE(e.applyButton()->isVisible());
      shot(e, "edit");
      e.SetMode(ui::TEditKorr::kSubstitute);
      EXPECT_EQ(e.windowTitle(), texts::MainText(id::kMeasurementPositionData, lang));
      shot(e, "edit_position");
    }
  }
}

}  // namespace
