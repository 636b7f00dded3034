// The correction-value wizard on generated signals: the station's calculator sums what the "room"
// hands back of the wizard's own test noise, so the noise rules (on only while measuring, the same
// level at both places) decide the numbers just as on a real sound system.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/noise.h"
#include "correction/korr_location.h"
#include "correction/korr_wizard.h"
#include "control/message_queue.h"
#include "control/station.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using namespace control;

constexpr std::int64_t kZone = 3'600'000;
// 20:00 local on the same day as the location tests, turned into UTC by subtracting the one-hour
// zone.
const std::int64_t kStartUtc = engine::dateTimeToMs(46095.0 + 20.0 / 24.0) - kZone;
constexpr std::int32_t kTick = 1'200;  // 25 ms at 48 kHz

// What the microphones hear: the wizard's noise, as loud as its level says, times how much of it
// reaches each microphone. A constant background (music, crowd) can be added.
struct Room {
  // Noise samples copied from the generator's table. `index` walks the table and wraps, so the
  // room plays it as a loop that continues across ticks.
  std::vector<double> table;
  size_t index = 0;
  // `on` and `levelDb` are driven by the wizard's noise hooks; `toM` and `toR` scale what reaches
  // the measurement and reference microphones.
  bool on = false;
  int levelDb = -60;
  double toM = 1.0, toR = 1.0;
  // Amplitude of a background that is added only to the measurement channel and alternates sign on
  // every sample.
  double floorM = 0.0;
  // Output and input volumes as the audio layer would report them.
  std::int32_t inVol = engine::kNoVolume;
  std::int32_t outVol = engine::kNoVolume;
  // These values are read back through the env hooks, so a test can change the volumes or the
  // output state between ticks.
  bool outputRuns = true;

  void fill(std::vector<double>& m, std::vector<double>& r) {
    // The level in dB becomes an amplitude factor: -20 dB gives 0.1, and with toM at 0.2 the
    // measurement channel carries 0.02 times the table. With the noise off both channels carry
    // only the background.
    const double g = on ? std::pow(10.0, levelDb / 20.0) : 0.0;
    for (std::int32_t i = 0; i < kTick; ++i) {
      const double v = g * table[index];
      index = (index + 1) % table.size();
      m[static_cast<size_t>(i)] = v * toM + floorM * ((i & 1) ? 1.0 : -1.0);
      r[static_cast<size_t>(i)] = v * toR;
    }
  }
};

struct WizardFixture : ::testing::Test {
  QTemporaryDir dir;
  engine::ManualClock clock{kStartUtc, kZone};
  std::unique_ptr<Settings> settings;
  Folders folders;
  record::ScriptedQuestions q;
  MessageQueue queue;
  std::unique_ptr<MeasurementStation> station;
  std::unique_ptr<TKorrLocation> loc;
  Room room;
  // One tick of samples per channel, refilled by Room::fill before each write to the ring.
  std::vector<double> m = std::vector<double>(kTick), r = std::vector<double>(kTick);
  // Counts every call of the noise switch hook.
  int noiseSwitches = 0;

  void SetUp() override {
    // English texts, so that the error header and text comparisons match the strings the wizard
    // builds.
    texts::SetCurrentLangId(texts::kEnglish);
    settings = std::make_unique<Settings>(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
    folders = Folders::under(dir.path());
    ASSERT_TRUE(folders.create());
    audio::NoiseGenerator gen;
    gen.buildTable(false);
    room.table = gen.tableCopy();
    // Each test starts with an empty location store in the fresh folder, built with the third
    // constructor argument set.
    loc = std::make_unique<TKorrLocation>(folders.basisPfad, clock, true);
  }

  void makeStation(bool twoMics) {
    // InputAssign 3 sets up two microphones and 1 sets up one; only with two can the wizard's
    // two-microphone way be used.
    settings->set(key::InputAssign, twoMics ? 3 : 1);
    // The station is ticked by the manual clock, and its only audio is what `run` writes into its
    // ring.
    station = std::make_unique<MeasurementStation>(
        MeasurementStation::Config::ticked(clock, *settings, folders, q, queue).withoutPowerServices());
  }

  KorrEnv env() {
    KorrEnv e;
    e.station = station.get();
    e.locations = loc.get();
    e.clock = &clock;
    e.questions = &q;
    // The noise hooks stand in for the audio output: switching and level land in Room, so the next
    // fill already plays what the wizard asked for.
    e.noiseSwitch = [this](bool on) {
      room.on = on;
      ++noiseSwitches;
    };
    e.noiseLevel = [this](int dB) { room.levelDb = dB; };
    e.currentNoiseLevel = [this] { return room.levelDb; };
    // Volumes and output state are read from Room, so tests can fake changes that the wizard must
    // detect or that decide whether reuse is offered.
    e.inputVolume = [this] { return room.inVol; };
    e.outputVolume = [this] { return room.outVol; };
    e.outputRunning = [this] { return room.outputRuns; };
    return e;
  }

  // `seconds` of sound through the station; the wizard gets its 100 ms tick every fourth 25 ms tick.
  void run(TaKorr& w, double seconds) {
    // Rounded to whole 25 ms ticks: 2 s gives 80 ticks, 29.9 s gives 1196 and 0.2 s gives 8.
    const int ticks = static_cast<int>(seconds * 40 + 0.5);
    for (int t = 0; t < ticks; ++t) {
      room.fill(m, r);
      // The samples enter the ring before the clock moves 25 ms and the station ticks, so each
      // station tick finds a fresh block to process.
      station->ring().write(m.data(), r.data(), kTick);
      clock.advance(25);
      station->tick();
      MessageQueue::Message msg;
      // Messages are drained and dropped; no test here reacts to them.
      while (queue.next(msg)) {
      }
      // The station's own tick count is used, so the wizard's 100 ms tick keeps following every
      // fourth station tick even across several run calls.
      if (station->ticks() % 4 == 0) w.tick();
    }
  }
  // Until the measuring step is over (or failed), at most `limit` seconds.
  void measure(TaKorr& w, double limit = 200) {
    // Runs in 0.5 s chunks until the step leaves Waiting and Measuring; the limit only stops a
    // wizard that never finishes.
    for (double s = 0; s < limit && (w.step() == KorrStep::Waiting || w.step() == KorrStep::Measuring); s += 0.5)
      run(w, 0.5);
  }
};

// "Next" leads from the choice through the pages of each way, and stays where a page still needs
// something (here: a file to take the values from).
TEST_F(WizardFixture, NextLeadsThroughThePagesOfEachWay) {
  struct Case {
    int mode;
    std::vector<KorrPage> pages;
  } cases[] = {
      {kKorrOneMic, {KorrPage::Choice, KorrPage::Config, KorrPage::Place}},
      {kKorrTwoMics, {KorrPage::Choice, KorrPage::TwoMicCheck, KorrPage::Config, KorrPage::Place}},
      {kKorrNoCorrection, {KorrPage::Choice, KorrPage::PositionText, KorrPage::Result}},
      {kKorrDirect, {KorrPage::Choice, KorrPage::Direct, KorrPage::Result}},
      {kKorrFromFile, {KorrPage::Choice, KorrPage::FromFile, KorrPage::FromFile}},
  };
  // Two microphones are set up so that the two-microphone way can reach its check page.
  makeStation(true);
  for (const Case& c : cases) {
    TaKorr w(env());
    w.SetMode(true, -60, false);
    w.ChooseMode(c.mode);
    std::vector<KorrPage> seen{w.page()};
    for (std::size_t i = 1; i < c.pages.size(); ++i) {
      w.next();
      seen.push_back(w.page());
    }
    EXPECT_EQ(seen, c.pages) << "mode " << c.mode;
    // Cancelling ends each case before the next wizard is built on the same station.
    w.cancel();
  }
}

TEST_F(WizardFixture, OneMicrophoneFindsTheLevelStepBetweenThePlaces) {
  makeStation(false);
  TaKorr w(env());
  w.SetMode(false, -60, false);
  w.SetCalibration(120.0, 0.0);
  w.SetEOrtText(QStringLiteral("FOH, Stativ links"));
  // An empty store has nothing to reuse, so no question is asked.
  EXPECT_FALSE(w.OfferReuse());
  w.ChooseMode(kKorrOneMic);
  w.next();
  ASSERT_EQ(w.page(), KorrPage::Config);
  w.SetDauer(15);
  w.next();
  ASSERT_EQ(w.page(), KorrPage::Place);
  EXPECT_TRUE(room.on) << "the noise plays while the level is set";
  w.SetNoiseLevel(-20);
  w.SetPlaceText(QStringLiteral("Wellenbrecher Mitte"));
  room.toM = 0.2;  // the loudest place: twice the pressure of the measurement position
  run(w, 2);
  w.next();
  // Right after next, the wizard first waits for the signal before it measures.
  EXPECT_EQ(w.step(), KorrStep::Waiting);
  measure(w);
  ASSERT_EQ(w.page(), KorrPage::LocList) << w.errorHeader().toStdString();
  EXPECT_EQ(room.levelDb, TaKorr::kSilentDb) << "between the places the noise falls silent";
  ASSERT_EQ(loc->GetLocCount(), 1);
  EXPECT_EQ(loc->GetLocText(0, false), QStringLiteral("Wellenbrecher Mitte"));
  // From the list on, the noise is off on the text page and comes back on, at the level used at
  // the place, once the position page opens.
  w.next();
  ASSERT_EQ(w.page(), KorrPage::PositionText);
  EXPECT_FALSE(room.on);
  w.next();
  ASSERT_EQ(w.page(), KorrPage::Position);
  EXPECT_TRUE(room.on);
  EXPECT_EQ(room.levelDb, -20) << "the measurement position hears the noise at the same level";
  // Half the pressure of the place, so 20·log10(0.2/0.1) = 6.02 dB is the expected correction.
  room.toM = 0.1;
  run(w, 2);
  w.next();
  measure(w);
  ASSERT_EQ(w.page(), KorrPage::Result) << w.errorHeader().toStdString();
  EXPECT_FALSE(room.on);
  // A, C and Z each 6.02 dB; the places hear different stretches of the 4 s noise loop, which moves
  // the low-frequency weightings by a few hundredths.
  EXPECT_NEAR(w.results()[0], 6.02, 0.01);
  EXPECT_NEAR(w.results()[1], 6.02, 0.05);
  EXPECT_NEAR(w.results()[2], 6.02, 0.05);
  EXPECT_FALSE(w.noteNoValidData());

  record::TDaten d;
  w.next();
  // Calling next on the result page finishes the wizard before the results are written into the
  // record.
  EXPECT_TRUE(w.finished());
  w.SetKorrResults(d);
  // The record receives the way, each weighting's value and place text, a substitute entry with
  // the measurement position text, and the times.
  EXPECT_EQ(d.GetKorrArt(), kKorrOneMic);
  EXPECT_NEAR(d.GetKorr(record::kFilterA), 6.02, 0.01);
  EXPECT_EQ(d.GetKorrText(record::kFilterC), QStringLiteral("Wellenbrecher Mitte"));
  EXPECT_EQ(d.GetKorrText(record::kKorrSubstitute), QStringLiteral("FOH, Stativ links"));
  // Each weighting carries the time of the place it came from, while the substitute entry carries
  // the result time, which lies after it.
  EXPECT_EQ(d.GetKorrTime(record::kFilterZ), loc->GetDateTime(0));
  EXPECT_EQ(d.GetKorrTime(record::kKorrSubstitute), w.resultTime());
  EXPECT_GT(d.GetKorrTime(record::kKorrSubstitute), d.GetKorrTime(record::kFilterA));
}

TEST_F(WizardFixture, TwoMicrophonesAddTheCalibrationDifference) {
  makeStation(true);
  TaKorr w(env());
  w.SetMode(true, -60, false);
  w.SetCalibration(120.0, 121.0);  // R reads 1 dB higher than M
  w.ChooseMode(kKorrTwoMics);
  w.next();
  ASSERT_EQ(w.page(), KorrPage::TwoMicCheck);
  w.next();
  w.next();
  ASSERT_EQ(w.page(), KorrPage::Place);
  w.SetNoiseLevel(-20);
  room.toM = 0.1;
  // The reference at twice the measurement amplitude gives 6.02 dB; adding the 1 dB calibration
  // difference gives 7.02 dB.
  room.toR = 0.2;
  run(w, 2);
  w.next();
  // Three seconds after the start the step is measuring, and the monitor already shows the running
  // values.
  run(w, 3);
  ASSERT_EQ(w.step(), KorrStep::Measuring);
  EXPECT_NEAR(w.monitor()[2], 7.02, 0.01) << "the live difference";
  EXPECT_NEAR(w.monitor()[0], 7.02, 0.05);
  measure(w);
  ASSERT_EQ(w.page(), KorrPage::LocList) << w.errorHeader().toStdString();
  EXPECT_TRUE(loc->IsDualKorr());
  w.next();
  // With two microphones, two next calls lead from the list straight to the result, with no
  // position measurement.
  w.next();
  ASSERT_EQ(w.page(), KorrPage::Result);
  // The reference input has weighting filters of its own (a tenth-order A and a two-section C
  // filter): on pink noise they read a little above the measurement input's chain.
  EXPECT_NEAR(w.results()[0], 7.02, 0.05);
  EXPECT_NEAR(w.results()[1], 7.02, 0.25);
  EXPECT_NEAR(w.results()[2], 7.02, 0.01);
}

TEST_F(WizardFixture, SeveralPlacesEachWeightingTakesItsLoudest) {
  makeStation(false);
  // Two places already measured with the noise at -20 dB: the first louder in A, the second in C and Z.
  loc->SetKorrConfig(120.0, 0.0, 1);
  loc->SetSeTgVol(-20);
  loc->Add(0.04, 0.01, 0.01, 46095.1, 0.04, 0.01, 0.01, QStringLiteral("vorn"));
  loc->Add(0.01, 0.08, 0.02, 46095.2, 0.01, 0.08, 0.02, QStringLiteral("Seite"));
  TaKorr w(env());
  w.SetMode(false, -60, false);
  w.ChooseMode(kKorrOneMic);
  w.next();
  // Because places are stored, the second next skips the place page and opens the list.
  w.next();
  ASSERT_EQ(w.page(), KorrPage::LocList) << "stored places lead to the list";
  w.SetNoiseLevel(-30);
  EXPECT_EQ(w.noiseLevel(), -20) << "once places are stored, the noise level is fixed";
  // List, then position text, then position: the measurement position is measured at the stored
  // level.
  w.next();
  w.next();
  ASSERT_EQ(w.page(), KorrPage::Position);
  // These are the maxima per weighting across the stored places: A 0.04 from "vorn", C 0.08 and Z
  // 0.02 from "Seite".
  EXPECT_EQ(w.meA, 0.04);
  EXPECT_EQ(w.meC, 0.08);
  EXPECT_EQ(w.meZ, 0.02);
  EXPECT_EQ(room.levelDb, -20);
  run(w, 2);
  w.next();
  measure(w);
  ASSERT_EQ(w.page(), KorrPage::Result) << w.errorHeader().toStdString();
  record::TDaten d;
  w.SetKorrResults(d);
  EXPECT_EQ(d.GetKorrText(record::kFilterA), QStringLiteral("vorn"));
  EXPECT_EQ(d.GetKorrText(record::kFilterC), QStringLiteral("Seite"));
  EXPECT_EQ(d.GetKorrText(record::kFilterZ), QStringLiteral("Seite"));
  EXPECT_EQ(d.GetKorrTime(record::kFilterA), 46095.1);
  EXPECT_EQ(d.GetKorrTime(record::kFilterC), 46095.2);
  EXPECT_EQ(d.GetNumDifLoc(), 2);
  // Each result is 20·log10 of the place's level over the level measured here. So A minus Z equals
  // 20·log10(0.04/0.02) = 6.02 dB minus the same ratio of the measured aMess and zMess.
  EXPECT_NEAR(w.results()[0] - w.results()[2], 20 * std::log10(0.04 / 0.02) - 20 * std::log10(w.aMess / w.zMess), 1e-9);
}

TEST_F(WizardFixture, NoSignalEndsAfterThirtyLooksAndCanBeRepeated) {
  makeStation(false);
  TaKorr w(env());
  w.SetMode(false, -60, false);
  w.SetUseInternalNoise(false);  // an external source that nobody switched on
  w.ChooseMode(kKorrOneMic);
  w.next();
  // Config, place and the start of the step; with no noise the wizard stays waiting.
  w.next();
  w.next();
  ASSERT_EQ(w.step(), KorrStep::Waiting);
  run(w, 29.9);
  EXPECT_EQ(w.step(), KorrStep::Waiting);
  // The wizard looks once per second while waiting: 29.9 s gives 29 looks, and the 30th look 0.2 s
  // later ends the step.
  EXPECT_EQ(w.waitLooks(), 29);
  run(w, 0.2);
  ASSERT_EQ(w.page(), KorrPage::Error);
  EXPECT_EQ(w.waitLooks(), 30);
  EXPECT_EQ(w.errorHeader(), texts::MainText(texts::id::kInputLevelLow));
  EXPECT_EQ(w.errorText(), texts::MainText(texts::id::kCheckSetupAndAudio));
  // The middle button now offers a repeat.
  EXPECT_EQ(w.middleCaption(), texts::MainText(texts::id::kRepeat));
  // The source is on now: the repeated step measures.
  room.on = true;
  room.levelDb = -20;
  run(w, 2);
  // repeat goes back to the place page and restarts the step, which now finds the running source.
  w.repeat();
  EXPECT_EQ(w.page(), KorrPage::Place);
  measure(w);
  EXPECT_EQ(w.page(), KorrPage::LocList);
}

TEST_F(WizardFixture, ChecksDuringTheMeasurement) {
  makeStation(false);
  struct Case {
    const char* what;
    bool music;
    std::function<void(Room&)> disturb;
    int header;
    int text;
  };
  // A jump by a factor of 1.6 is 4.08 dB, above the sqrt(2), about 3 dB, allowed without music.
  // Moving the noise level and moving the output volume give the same header and text; a moved
  // input volume gets a text of its own.
  const Case cases[] = {
      {"level jumps by 4 dB", false, [](Room& rm) { rm.toM *= 1.6; }, texts::id::kLevelVariesTooMuch, texts::id::kInputLevelChangedBy},
      {"noise level moved", false, [](Room& rm) { rm.levelDb = -19; }, texts::id::kInputVolumeChanged, texts::id::kNoiseLevelChanged},
      {"output volume moved", false, [](Room& rm) { rm.outVol = -50; }, texts::id::kInputVolumeChanged, texts::id::kNoiseLevelChanged},
      {"input volume moved", false, [](Room& rm) { rm.inVol = -30; }, texts::id::kInputVolumeChanged, texts::id::kInputLevelChangedRepeat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh Room with the same noise table and the baseline volumes -20 and -40, which the
    // disturbances then change.
    room = Room{room.table};
    room.inVol = -20;
    room.outVol = -40;
    TaKorr w(env());
    w.SetMode(false, -60, c.music);
    w.ChooseMode(kKorrOneMic);
    w.next();
    w.next();
    w.SetNoiseLevel(-20);
    room.toM = 0.2;
    run(w, 2);
    w.next();
    // After four seconds the step must be measuring, so the disturbance falls inside the
    // measurement.
    run(w, 4);
    ASSERT_EQ(w.step(), KorrStep::Measuring);
    c.disturb(room);
    run(w, 3);
    ASSERT_EQ(w.page(), KorrPage::Error);
    EXPECT_FALSE(room.on) << "a failed step silences the noise";
    EXPECT_EQ(w.errorHeader(), texts::MainText(c.header));
    QString text = texts::MainText(c.text);
    // In every case the text's %s placeholder is filled with 3.
    EXPECT_EQ(w.errorText(), text.replace(QStringLiteral("%s"), QStringLiteral("3")));
    // A failed step stores no place.
    EXPECT_EQ(loc->GetLocCount(), 0);
  }
}

TEST_F(WizardFixture, MusicAllowsLargeSwingsAndNeedsAMinute) {
  makeStation(false);
  TaKorr w(env());
  w.SetMode(false, -60, true);
  // With music the duration is kept between 60 and 120 s: 15 is raised to 60 and 300 is lowered to
  // 120.
  EXPECT_EQ(w.dauer(), 60);
  w.SetDauer(15);
  EXPECT_EQ(w.dauer(), 60);
  w.SetDauer(300);
  EXPECT_EQ(w.dauer(), 120);
  // With music the level may swing by a factor of 17.78, which is 25 dB.
  EXPECT_NEAR(w.Amp_Jump_Max, 17.78, 0.01);
  TaKorr plain(env());
  plain.SetMode(false, -50, false);
  plain.SetDauer(5);
  // Without music, 15 s is the shortest duration.
  EXPECT_EQ(plain.dauer(), 15);
  // The start threshold follows the value given to SetMode: 10^(-50/20) = 0.00316. The allowed
  // jump is sqrt(2), about 3 dB.
  EXPECT_NEAR(plain.Amp_Thres_Start, 0.00316, 1e-5);
  EXPECT_NEAR(plain.Amp_Jump_Max, std::sqrt(2.0), 1e-12);
}

TEST_F(WizardFixture, ReuseIsOfferedOnlyWhenEverySettingStillFits) {
  makeStation(false);
  // Rebuilds a one-microphone store with calibration 120, input -20, output -40 and one place;
  // each case then changes one setting against it.
  auto fill = [&] {
    loc->Clear();
    loc->SetKorrConfig(120.0, 0.0, 1);
    loc->SetInVal(-20);
    loc->SetOutVal(-40);
    loc->SetUseTg(true);
    loc->Add(0.02, 0.02, 0.02, 46095.1, 0.02, 0.02, 0.02, QStringLiteral("vorn"));
  };
  struct Case {
    const char* what;
    std::function<void(Room&, double&, bool&)> change;
    bool offered;
  };
  const Case cases[] = {
      {"all the same", [](Room&, double&, bool&) {}, true},
      {"other calibration", [](Room&, double& cal, bool&) { cal = 120.5; }, false},
      {"other input volume", [](Room& rm, double&, bool&) { rm.inVol = -21; }, false},
      {"other output volume", [](Room& rm, double&, bool&) { rm.outVol = -41; }, false},
      {"no output for the noise", [](Room& rm, double&, bool&) { rm.outputRuns = false; }, false},
      {"two microphones now", [](Room&, double&, bool& dual) { dual = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill();
    // Each case starts from the matching volumes and a running output before its one change.
    room.inVol = -20;
    room.outVol = -40;
    room.outputRuns = true;
    double cal = 120.0;
    bool dual = false;
    c.change(room, cal, dual);
    TaKorr w(env());
    w.SetMode(dual, -60, false);
    w.SetCalibration(cal, 120.0);
    q.asked.clear();
    // The scripted answer keeps the places whenever the question is asked.
    q.answers = {record::kAnswerRight};
    // When any setting differs, no question is asked and the store is cleared.
    const bool kept = w.OfferReuse();
    EXPECT_EQ(q.asked.size(), c.offered ? 1 : 0);
    EXPECT_EQ(kept, c.offered);
    EXPECT_EQ(loc->GetLocCount(), c.offered ? 1 : 0) << "what is not offered is cleared";
    q.answers.clear();
  }
  // "Löschen" clears.
  fill();
  TaKorr w(env());
  w.SetMode(false, -60, false);
  w.SetCalibration(120.0, 0.0);
  q.answers = {record::kAnswerLeft};
  EXPECT_FALSE(w.OfferReuse());
  EXPECT_EQ(loc->GetLocCount(), 0);
  // The question asked is the reuse-place text.
  EXPECT_EQ(q.asked.back().text, texts::MainText(texts::id::kReusePlace));
}

TEST_F(WizardFixture, NoCorrectionDirectEntryAndFromFile) {
  makeStation(false);
  {
    TaKorr w(env());
    w.SetEOrtText(QStringLiteral("direkt am Immissionsort"));
    w.ChooseMode(kKorrNoCorrection);
    w.next();
    w.next();
    ASSERT_EQ(w.page(), KorrPage::Result);
    record::TDaten d;
    // The no-correction way overwrites this value with 0.
    d.SetKorrVal(record::kFilterA, 4.0);
    w.SetKorrResults(d);
    EXPECT_EQ(d.GetKorrArt(), kKorrNoCorrection);
    EXPECT_EQ(d.GetKorr(record::kFilterA), 0.0);
    EXPECT_EQ(d.GetKorrText(record::kFilterA), QStringLiteral("direkt am Immissionsort"));
    EXPECT_EQ(d.GetKorrTime(record::kKorrSubstitute), d.GetKorrTime(record::kFilterA));
    // Both the place entry and the substitute entry get the clock's current local time.
    EXPECT_EQ(d.GetKorrTime(record::kFilterA), clock.nowLocal());
  }
  const QString source = dir.filePath("vorher.rvm");
  {
    TaKorr w(env());
    w.ChooseMode(kKorrDirect);
    w.next();
    ASSERT_EQ(w.page(), KorrPage::Direct);
    // Direct entry takes three values and two texts; the first text becomes the calculation text
    // and the second the place text.
    w.SetDirectValues(3.5, 4.5, 5.5);
    w.SetDirectTexts(QStringLiteral("Schätzung nach Plan"), QStringLiteral("Bühnenrand"));
    w.SetEOrtText(QStringLiteral("Mischpult"));
    w.next();
    record::TDaten d;
    w.SetKorrResults(d);
    EXPECT_EQ(d.GetKorrArt(), kKorrDirect);
    EXPECT_EQ(d.GetKorr(record::kFilterC), 4.5);
    EXPECT_EQ(d.GetKorrCalcText(), QStringLiteral("Schätzung nach Plan"));
    EXPECT_EQ(d.GetKorrText(record::kFilterZ), QStringLiteral("Bühnenrand"));
    // The saved file carries a measurement calibration as well, so it can serve as the source
    // below.
    d.SetVMicCal(121.0);
    ASSERT_TRUE(d.SaveToFile(source, QString()));
  }
  {
    TaKorr w(env());
    w.ChooseMode(kKorrFromFile);
    w.next();
    ASSERT_EQ(w.page(), KorrPage::FromFile);
    QString why;
    // A missing file fails with a reason, and a following next stays on the page.
    EXPECT_FALSE(w.LoadFromFile(dir.filePath("fehlt.rvm"), why));
    EXPECT_FALSE(why.isEmpty());
    w.next();
    EXPECT_EQ(w.page(), KorrPage::FromFile) << "nothing loaded, nothing to go on with";
    ASSERT_TRUE(w.LoadFromFile(source, why)) << why.toStdString();
    w.next();
    ASSERT_EQ(w.page(), KorrPage::Result);
    record::TDaten d;
    // The copy mode is preset to 1 | 8; taking the values from a file leaves 1 | 2 and records the
    // source path.
    d.SetCopyMode(1 | 8);
    w.SetKorrResults(d);
    EXPECT_EQ(d.GetKorrArt(), kKorrDirect) << "the type of the loaded file";
    EXPECT_EQ(d.GetKorr(record::kFilterZ), 5.5);
    EXPECT_EQ(d.GetCopyKorFrom(), source);
    EXPECT_EQ(d.GetCopyMode(), 1 | 2);
    EXPECT_EQ(d.GetKorrText(record::kFilterA), QStringLiteral("Bühnenrand"));
  }
}

TEST_F(WizardFixture, NoiseRulesAndRemoteControl) {
  makeStation(false);
  TaKorr w(env());
  w.SetMode(false, -60, false);
  w.ChooseMode(kKorrOneMic);
  // Remote commands are refused until UseIp(true), and a refused command leaves the page
  // unchanged.
  EXPECT_FALSE(w.RemoteCommand(QStringLiteral("KORNEXT"))) << "remote control not allowed";
  EXPECT_EQ(w.page(), KorrPage::Choice);
  w.UseIp(true);
  // Commands match regardless of case; the two KORNEXT calls go from the choice through the config
  // page to the place page.
  EXPECT_TRUE(w.RemoteCommand(QStringLiteral("kornext")));
  EXPECT_TRUE(w.RemoteCommand(QStringLiteral("KORNEXT")));
  ASSERT_EQ(w.page(), KorrPage::Place);
  EXPECT_TRUE(room.on);
  // ABSVOL sets the noise level to minus the given number, and KORVPLUS raises it by 1 dB.
  EXPECT_TRUE(w.RemoteCommand(QStringLiteral("ABSVOL30")));
  EXPECT_EQ(room.levelDb, -30);
  EXPECT_TRUE(w.RemoteCommand(QStringLiteral("KORVPLUS")));
  EXPECT_EQ(room.levelDb, -29);
  EXPECT_TRUE(w.RemoteCommand(QStringLiteral("INOISEOFF")));
  EXPECT_FALSE(room.on);
  EXPECT_TRUE(w.RemoteCommand(QStringLiteral("INOISEON")));
  EXPECT_TRUE(room.on);
  // An unknown command returns false.
  EXPECT_FALSE(w.RemoteCommand(QStringLiteral("KORN")));
  // The web string carries the current noise level, -29, in its fifth field.
  EXPECT_TRUE(w.GetWebString().startsWith(QStringLiteral("3;0;0;1;-29;")));
  run(w, 2);
  w.next();
  run(w, 3);
  // During measurement the web string has nine fields, with the remaining seconds given both as a
  // number and as text.
  const QStringList f = w.GetWebString().split(QLatin1Char(';'));
  ASSERT_EQ(f.size(), 9);
  EXPECT_EQ(f[1], QStringLiteral("2"));
  EXPECT_EQ(f[2].toInt(), 14);
  EXPECT_EQ(f[8], QStringLiteral("14 s remaining"));
  // Middle button "Zurück" only before the measurement.
  EXPECT_TRUE(w.middleCaption().isEmpty());
  EXPECT_TRUE(w.RemoteCommand(QStringLiteral("KORCANCEL")));
  EXPECT_TRUE(w.cancelled());
  EXPECT_FALSE(room.on) << "cancelling silences the noise";
}

TEST_F(WizardFixture, TheNoiseNeverOutlivesTheWizard) {
  makeStation(false);
  {
    // Destroying the wizard while the noise plays must switch the noise off and clear the
    // station's korrRun flag that the place page set.
    TaKorr w(env());
    w.ChooseMode(kKorrOneMic);
    w.next();
    w.next();
    ASSERT_TRUE(room.on);
    EXPECT_TRUE(station->korrRun.load());
  }
  EXPECT_FALSE(room.on);
  EXPECT_FALSE(station->korrRun.load());
}

}  // namespace
