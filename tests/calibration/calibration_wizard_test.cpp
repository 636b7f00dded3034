// The calibration wizard's model: pre-check, the timed measurement, results and warnings, on readings
// given tick by tick and on a generated sine through the measurement station.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <vector>

#include "calibration/calibration_wizard.h"
#include "control/message_queue.h"
#include "control/station.h"
#include "engine/level_math.h"
#include "record/cal_log.h"
#include "texts/text_ids.h"
#include "texts/dates.h"
#include "texts/texts.h"

using namespace control;

namespace {

constexpr std::int64_t kStartUtc = 1'781'000'000'000;

// A calibrator signal as the engine reports it: a sine of `levelDb` RMS at full scale, with its peak
// `crestDb` above. The level can be changed from a given tick on.
struct SineReadings : CalLevelSource {
  double levelDb = -20.3;
  double crestDb = 3.0103;
  int ticks = 0;
  int stepAt = -1;
  double stepDb = 0.0;
  int volume = 65551;
  // Before these ticks the short Leq / the peak read this much higher (the RMS stays steady).
  int leqSettledAt = -1, peakSettledAt = -1;
  double earlyDb = 0.0;
  CalReadings read(bool) override {
    ++ticks;
    const double l = levelDb + (stepAt >= 0 && ticks >= stepAt ? stepDb : 0.0);
    CalReadings r;
    r.rmsSlow = std::pow(10.0, l / 20.0);
    r.peak = std::pow(10.0, (l + crestDb + (ticks < peakSettledAt ? earlyDb : 0.0)) / 20.0);
    r.calLeq = std::pow(10.0, (l + (ticks < leqSettledAt ? earlyDb : 0.0)) / engine::kQ);
    return r;
  }
  int inputVolume() override { return volume; }
};

struct WizardFixture : ::testing::Test {
  engine::ManualClock clock{kStartUtc};
  record::TCalLog log{clock};
  SineReadings src;
  std::vector<int> states;

  void SetUp() override { texts::SetCurrentLangId(texts::kEnglish); }

  std::unique_ptr<CalibrationWizard> make(int kalPos, double highest = 99.0, double lastCal = 114.0) {
    auto w = std::make_unique<CalibrationWizard>(src, clock, &log, highest, texts::kEnglish);
    w->SetMode({.lastCalTimeM = 46000.0, .lastKalVal = lastCal, .kalPos = kalPos});
    w->onState = [this](int s) { states.push_back(s); };
    w->start();
    return w;
  }
  // Through the description and nominal level pages to the measuring page.
  void toMeasuringPage(CalibrationWizard& w) {
    ASSERT_EQ(w.page(), CalPage::Beschreibung);
    w.rightButton();
    ASSERT_EQ(w.page(), CalPage::Kalibrierung);
    w.rightButton();
    ASSERT_EQ(w.page(), CalPage::VGL);
    ASSERT_EQ(w.modeBRechts(), kBtnStart);
  }
  // Pre-check until "Next" shows; returns the tick at which it did (0: never within `limit`).
  int preCheck(CalibrationWizard& w, int limit = 20) {
    w.rightButton();
    for (int t = 1; t <= limit; ++t) {
      w.tick();
      if (w.modeBRechts() == kBtnNext) return t;
    }
    return 0;
  }
  void measure(CalibrationWizard& w) {
    w.rightButton();
    ASSERT_EQ(w.phase(), CalPhase::Measuring);
    for (int t = 0; t < 200 && w.phase() == CalPhase::Measuring; ++t) w.tick();
  }
};

}  // namespace

TEST_F(WizardFixture, CalibrationValueIsNominalMinusMeasuredLevel) {
  auto w = make(kCalRun, 99.0);
  toMeasuringPage(*w);
  EXPECT_EQ(preCheck(*w), 8);  // the first tick only fills the ring; then seven good ticks
  measure(*w);
  ASSERT_EQ(w->page(), CalPage::Ende);
  EXPECT_NEAR(w->calResM(), 114.3, 1e-9);
  EXPECT_NEAR(w->crestVal(), 3.0103, 1e-6);
  EXPECT_EQ(w->maxDb(), 111.0);
  EXPECT_EQ(w->modeBRechts(), kBtnApply);
  EXPECT_EQ(w->modeBMitte(), kBtnRepeat);
  EXPECT_EQ(w->sampleCounter(), 100);
  w->rightButton();
  EXPECT_TRUE(w->finished());
  EXPECT_TRUE(w->accepted());
  EXPECT_NEAR(w->GetCalM(), 114.3, 1e-9);
  EXPECT_DOUBLE_EQ(w->GetCTM(), clock.nowLocal());
  // ready, signal good, start offered, measuring, result
  EXPECT_EQ(states, (std::vector<int>{kKalReady, kKalReady, kKalSignalGood, kKalStartOffered, kKalMeasuring, kKalResult}));
}

// The short Leq counts from tick 61 and the peaks from tick 10: readings one tick earlier that stand
// 6 dB higher leave the calibration value and the crest factor untouched, the same one tick later
// would move them.
TEST_F(WizardFixture, LeqCountsFromTick61AndPeaksFromTick10) {
  struct Case {
    int leqSettledAt, peakSettledAt;
    bool valueExact, crestExact;
  } cases[] = {{61, 10, true, true}, {62, 10, false, true}, {61, 11, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.leqSettledAt << " " << c.peakSettledAt);
    auto w = make(kCalRun);
    toMeasuringPage(*w);
    ASSERT_GT(preCheck(*w), 0);
    src.ticks = 0;  // counted from the first tick of the measurement
    src.leqSettledAt = c.leqSettledAt;
    src.peakSettledAt = c.peakSettledAt;
    src.earlyDb = 6.0;
    measure(*w);
    src.leqSettledAt = src.peakSettledAt = -1;
    ASSERT_EQ(w->page(), CalPage::Ende);
    EXPECT_EQ(std::abs(w->calResM() - 114.3) < 1e-9, c.valueExact) << w->calResM();
    // The crest factor is the peak level over the signal level: check the peaks with the value known.
    const double crestFromPeaks = w->crestVal() + (114.3 - w->calResM());
    EXPECT_EQ(std::abs(crestFromPeaks - 3.0103) < 1e-6, c.crestExact) << w->crestVal();
  }
}

// "Next" walks the pages of the kind of run: the kind page only where a choice is offered, the
// description, the nominal level or the meter's reading, then the measuring page, where only "Start"
// goes on; the nominal level can be edited from there and "Next" comes back.
TEST_F(WizardFixture, NextFollowsThePagesOfTheKindOfRun) {
  struct Case {
    const char* name;
    bool showVgl;
    int kind;  // chosen on the kind page
    std::vector<CalPage> pages;
  } cases[] = {
      {"calibrator, no choice", false, 0, {CalPage::Beschreibung, CalPage::Kalibrierung, CalPage::VGL, CalPage::VGL}},
      {"calibrator chosen", true, 0,
       {CalPage::Art, CalPage::Beschreibung, CalPage::Kalibrierung, CalPage::VGL, CalPage::VGL}},
      {"comparison chosen", true, 1, {CalPage::Art, CalPage::Beschreibung, CalPage::Ref, CalPage::VGL, CalPage::VGL}},
  };
  for (const Case& c : cases) {
    CalibrationWizard w(src, clock, &log, 99.0, texts::kEnglish);
    w.SetMode({.lastCalTimeM = 46000.0, .lastKalVal = 114.0, .showVgl = c.showVgl});
    w.start();
    if (w.page() == CalPage::Art) w.chooseKind(c.kind);
    std::vector<CalPage> seen{w.page()};
    for (std::size_t i = 1; i < c.pages.size(); ++i) {
      w.ControlKal(5);
      seen.push_back(w.page());
    }
    EXPECT_EQ(seen, c.pages) << c.name;
    EXPECT_EQ(w.modeBRechts(), kBtnStart) << c.name;
    EXPECT_EQ(w.phase(), CalPhase::Idle) << c.name;
    w.editNominalLevel();
    EXPECT_EQ(w.page(), c.kind == 1 ? CalPage::Ref : CalPage::Kalibrierung) << c.name;
    w.ControlKal(5);
    EXPECT_EQ(w.page(), CalPage::VGL) << c.name;
  }
}

TEST_F(WizardFixture, NominalLevelOutsideTheRangeOffersNoNext) {
  auto w = make(kCalRun);
  w->rightButton();
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"94", true}, {"114.0", true}, {"29.9", false}, {"170", true}, {"170.1", false}, {"abc", false}, {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(w->setRefText(c.text), c.ok) << c.text;
    EXPECT_EQ(w->modeBRechts(), c.ok ? kBtnNext : kBtnHidden) << c.text;
  }
  w->rightButton();
  EXPECT_EQ(w->page(), CalPage::Kalibrierung);
  w->setRefText("114");
  w->rightButton();
  EXPECT_EQ(w->page(), CalPage::VGL);
  EXPECT_DOUBLE_EQ(w->refVal(), 114.0);
}

// A result no chain can have is shown as refused and cannot be applied: a calibration value outside
// 40 to 200 dB, or a calibrator signal whose crest factor is not a sine's (2 to 5 dB).
TEST_F(WizardFixture, ImpossibleResultsCannotBeApplied) {
  struct Case {
    const char* ref;
    double levelDb, crestDb;
    bool applied;
    const char* says;
  } cases[] = {
      {"94", -20.3, 3.0103, true, ""},
      {"170", -29.5, 3.0103, true, ""},          // 199.5 dB
      {"170", -31.0, 3.0103, false, "201.00 dB"},
      {"30", -3.0, 3.0103, false, "33.00 dB"},
      {"40", -1.0, 1.0, false, "1.0 dB"},        // 41 dB, but no sine: the crest factor says so
      {"94", -20.0, 2.01, true, ""},
      {"94", -20.0, 4.99, true, ""},
      {"94", -20.0, 1.9, false, "1.9 dB"},       // a clipped signal
      {"94", -20.0, 12.8, false, "12.8 dB"},     // pink noise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ref << " " << c.levelDb << " " << c.crestDb);
    src.levelDb = c.levelDb;
    src.crestDb = c.crestDb;
    auto w = make(kCalRun, 20.0);
    w->rightButton();
    ASSERT_TRUE(w->setRefText(c.ref));
    w->rightButton();
    ASSERT_EQ(w->page(), CalPage::VGL);
    ASSERT_GT(preCheck(*w), 0);
    measure(*w);
    if (c.applied) {
      EXPECT_EQ(w->page(), CalPage::Ende);
      w->rightButton();
      EXPECT_TRUE(w->accepted());
      continue;
    }
    ASSERT_EQ(w->page(), CalPage::Warnung);
    EXPECT_FALSE(w->warningOk());
    EXPECT_EQ(w->warningHeader(), "Calibration not accepted");
    EXPECT_TRUE(w->warningText().contains(c.says)) << w->warningText().toStdString();
    EXPECT_EQ(w->failure(), w->warningText());
    EXPECT_EQ(w->modeBRechts(), kBtnHidden);
    w->rightButton();
    w->ControlKal(3);
    EXPECT_FALSE(w->finished());
    // After three seconds the run can be repeated, as after any stopped run.
    for (int t = 0; t < CalibrationWizard::kShowRepeatTicks; ++t) w->tick();
    EXPECT_EQ(w->modeBRechts(), kBtnRepeat);
  }
}

TEST_F(WizardFixture, SteadinessWindowOf1Point5Db) {
  struct Case {
    double step;
    bool stops;
  } cases[] = {{-2.0, true}, {-1.4, false}, {+1.6, true}, {+1.4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    auto w = make(kCalRun);
    toMeasuringPage(*w);
    ASSERT_GT(preCheck(*w), 0);
    src.ticks = 0;
    src.stepAt = 30;
    src.stepDb = c.step;
    measure(*w);
    if (c.stops) {
      EXPECT_EQ(w->page(), CalPage::Warnung);
      EXPECT_EQ(w->warningText(), texts::MainText(texts::id::kCalVaries));
      EXPECT_EQ(w->sampleCounter(), 30);
      EXPECT_EQ(w->modeBRechts(), kBtnHidden);
      EXPECT_EQ(w->kalStatus(), kKalWarning);
    } else {
      EXPECT_EQ(w->page(), CalPage::Ende);
    }
    src.stepAt = -1;
  }
}

TEST_F(WizardFixture, LowLevelStopsThePreCheck) {
  src.levelDb = -70.0;
  auto w = make(kCalRun);
  toMeasuringPage(*w);
  EXPECT_EQ(preCheck(*w, 12), 0);
  EXPECT_TRUE(w->checkCalibratorShown());
  EXPECT_EQ(w->runningText(), "Check the calibrator");
  EXPECT_EQ(w->kalStatus(), kKalSignalBad);
  EXPECT_EQ(w->preCheckCounter(), -1);
  // The signal comes back: each good tick counts from -1, so "Next" follows on the seventh.
  src.levelDb = -20.0;
  int t = 0;
  while (w->modeBRechts() != kBtnNext && t < 20) {
    w->tick();
    ++t;
  }
  EXPECT_EQ(t, 7);
}

TEST_F(WizardFixture, HeadroomWarningLetsTheUserContinue) {
  auto w = make(kCalRun, 115.0);  // 94 - (-20.3 + 3.01) = 111 < 115
  toMeasuringPage(*w);
  preCheck(*w);
  measure(*w);
  ASSERT_EQ(w->page(), CalPage::Warnung);
  EXPECT_TRUE(w->warningOk());
  EXPECT_EQ(w->warningHeader(), "Maximum Level not reached");
  EXPECT_TRUE(w->warningText().contains("111")) << w->warningText().toStdString();
  EXPECT_TRUE(w->warningText().contains("115")) << w->warningText().toStdString();
  EXPECT_EQ(w->kalStatus(), kKalWarningGo);
  EXPECT_EQ(w->modeBRechts(), kBtnApply);
  w->middleButton();  // repeat
  EXPECT_EQ(w->page(), CalPage::VGL);
  EXPECT_EQ(w->modeBRechts(), kBtnStart);
}

TEST_F(WizardFixture, LogDifferenceAboveAQuarterDecibelIsNamed) {
  struct Case {
    double logged;
    bool shown;
  } cases[] = {{114.04, true}, {114.05, false}, {114.55, false}, {114.56, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    log.ClearAll();
    log.AddKal(c.logged, "cal", "", "dev", 1, 65551, 46010.5);
    auto w = make(kCalRun);
    toMeasuringPage(*w);
    preCheck(*w);
    measure(*w);
    EXPECT_NEAR(w->GetCalLogDif(), 114.3 - c.logged, 1e-9);
    EXPECT_EQ(!w->logDifferenceLine().isEmpty(), c.shown) << w->logDifferenceLine().toStdString();
    if (c.shown) {
      EXPECT_TRUE(w->logDifferenceLine().contains("2025-12-19")) << w->logDifferenceLine().toStdString();
    }
  }
}

TEST_F(WizardFixture, VerificationNeedsASineNearTheLastCalibration) {
  log.AddKal(114.0, "cal", "", "dev", 1, 65551, 46010.0);
  struct Case {
    double levelDb;
    double crestDb;
    bool offered;
  } cases[] = {{-20.3, 3.01, true}, {-20.3, 1.9, false}, {-20.3, 4.1, false}, {-34.0, 3.0, false},
               {-10.0, 3.0, false}, {-29.0, 3.0, true},  {-20.3, 2.01, true}, {-20.3, 3.99, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.levelDb << " " << c.crestDb);
    src.levelDb = c.levelDb;
    src.crestDb = c.crestDb;
    auto w = make(kCheckBefore);
    ASSERT_EQ(w->page(), CalPage::VGL);  // a check starts on the measuring page
    EXPECT_EQ(w->squareCount(), 2);
    EXPECT_EQ(preCheck(*w, 15) > 0, c.offered);
  }
}

TEST_F(WizardFixture, VerificationEndsOnItsMessageWithApply) {
  src.levelDb = -20.0;
  auto w = make(kCheckAfter, 99.0, 114.0);
  preCheck(*w);
  measure(*w);
  EXPECT_EQ(w->sampleCounter(), 75);
  ASSERT_EQ(w->page(), CalPage::Warnung);
  EXPECT_EQ(w->warningHeader(), "Verification result");
  EXPECT_TRUE(w->warningText().contains(" 0.0 dB")) << w->warningText().toStdString();
  EXPECT_EQ(w->modeBRechts(), kBtnApply);
  EXPECT_NEAR(w->resultValue(), 0.0, 1e-9);
  EXPECT_EQ(w->GetMicId(), 257);
  EXPECT_DOUBLE_EQ(w->GetMaxDb(), 0.0);
  w->rightButton();
  EXPECT_TRUE(w->accepted());
}

TEST_F(WizardFixture, ChangedInputVolumeStopsTheRunAndOffersRepeatAfterThreeSeconds) {
  auto w = make(kCalRun);
  toMeasuringPage(*w);
  preCheck(*w);
  w->rightButton();
  for (int t = 0; t < 20; ++t) w->tick();
  src.volume = 30000;
  w->tick();
  ASSERT_EQ(w->page(), CalPage::Warnung);
  EXPECT_EQ(w->warningHeader(), "Input Volume Changed");
  EXPECT_EQ(w->modeBRechts(), kBtnHidden);
  for (int t = 0; t < 11; ++t) w->tick();
  EXPECT_EQ(w->modeBRechts(), kBtnHidden);
  w->tick();
  EXPECT_EQ(w->modeBRechts(), kBtnRepeat);
  w->rightButton();
  EXPECT_EQ(w->page(), CalPage::VGL);
}

TEST_F(WizardFixture, TwoMicrophonesStoreMBeforeR) {
  auto w = std::make_unique<CalibrationWizard>(src, clock, &log, 99.0, texts::kEnglish);
  w->SetMode({.newCalMode = 1});
  w->start();
  ASSERT_EQ(w->page(), CalPage::Art);
  EXPECT_EQ(w->dualMode(), 2);
  w->rightButton();
  toMeasuringPage(*w);
  preCheck(*w);
  measure(*w);
  EXPECT_EQ(w->modeBRechts(), kBtnNext);
  w->rightButton();
  EXPECT_TRUE(w->GetMCG());
  EXPECT_NEAR(w->GetCalM(), 114.3, 1e-9);
  EXPECT_EQ(w->currentMic(), 2);
  EXPECT_EQ(w->caption(), texts::MainText(texts::id::kCalCaptionReferenceMic));
  EXPECT_EQ(w->page(), CalPage::VGL);
  // R is cancelled: M stays accepted.
  w->cancel();
  EXPECT_FALSE(w->accepted());
  EXPECT_TRUE(w->GetMCG());
}

TEST_F(WizardFixture, RemoteCommandsActOnlyWhileAllowed) {
  auto w = make(kCalRun);
  toMeasuringPage(*w);
  using K = net::WebCommand::Kind;
  w->remoteCommand(K::KalNext);
  EXPECT_EQ(w->phase(), CalPhase::Idle);
  w->setIpEnabled(true);
  w->remoteCommand(K::KalNext);  // the right button: start
  EXPECT_EQ(w->phase(), CalPhase::PreCheck);
  for (int t = 0; t < 8; ++t) w->tick();
  w->remoteCommand(K::KalNext);
  EXPECT_EQ(w->phase(), CalPhase::Measuring);
  w->tick();
  EXPECT_EQ(w->webTimeValue(), 25);  // 99 ticks left, rounded up to whole seconds
  w->setIpEnabled(false);
  w->remoteCommand(K::KalCancel);
  EXPECT_FALSE(w->finished());
  w->setIpEnabled(true);
  w->remoteCommand(K::KalCancel);
  EXPECT_TRUE(w->finished());
  EXPECT_FALSE(w->accepted());
}

// --- a generated sine through the station ---------------------------------------------------------------

TEST(CalibrationThroughTheStation, OneKilohertzSineGivesTheNominalLevelAtFullScale) {
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  engine::ManualClock clock{kStartUtc};
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  record::ScriptedQuestions q;
  MessageQueue queue;
  const Folders folders = Folders::under(dir.path());
  ASSERT_TRUE(folders.create());
  MeasurementStation station(MeasurementStation::Config::ticked(clock, settings, folders, q, queue).withoutPowerServices());
  station.controller().defaultRecord().SetCalVal(120.0);  // must not show in the readings
  station.controller().setCalibrationSettings(true);
  station.calcer().ResetCalculation(0);

  StationCalSource source(station);
  record::TCalLog log(clock);
  CalibrationWizard w(source, clock, &log, 99.0, texts::kEnglish);
  w.SetMode({});
  w.start();
  w.rightButton();
  w.rightButton();

  // A 1 kHz sine of amplitude 0.1: -20.0 dB RMS relative to full scale (the sine's RMS, 1/√2).
  const double amp = 0.1 * std::numbers::sqrt2;
  std::vector<double> buf(1200);
  std::int64_t n = 0;
  auto run250ms = [&] {
    for (int k = 0; k < 10; ++k) {
      for (double& s : buf) s = amp * std::sin(2.0 * std::numbers::pi * 1000.0 * double(n++) / 48000.0);
      station.ring().write(buf.data(), nullptr, 1200);
      clock.advance(25);
      station.tick();
      source.handleMessages(queue);
    }
    w.tick();
  };
  for (int t = 0; t < 12; ++t) run250ms();  // a second for the slow RMS to fill
  w.rightButton();
  for (int t = 0; t < 20 && w.modeBRechts() != kBtnNext; ++t) run250ms();
  ASSERT_EQ(w.modeBRechts(), kBtnNext);
  w.rightButton();
  for (int t = 0; t < 120 && w.phase() == CalPhase::Measuring; ++t) run250ms();
  ASSERT_EQ(w.page(), CalPage::Ende) << w.warningText().toStdString();
  EXPECT_NEAR(w.calResM(), 114.0, 0.05);
  EXPECT_NEAR(w.crestVal(), 3.0, 0.1);
  // Before Apply the result page says what was measured and which value Apply stores.
  EXPECT_NEAR(w.measuredLevel(), -20.0, 0.05);
  const QStringList lines = w.resultLines();
  EXPECT_TRUE(lines.contains("Measured level: -20.0 dBFS")) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains("Calibration value to be applied: " + texts::numberText(w.calResM(), 2, texts::kEnglish) + " dB"))
      << lines.join('|').toStdString();
  EXPECT_EQ(w.GetCalM(), 0.0) << "nothing is stored before Apply";
  w.rightButton();
  EXPECT_DOUBLE_EQ(w.GetCalM(), w.calResM());
}
