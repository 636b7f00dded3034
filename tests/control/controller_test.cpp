#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "control/controller.h"
#include "control/lifecycle.h"
#include "control/message_queue.h"
#include "control/station.h"
#include "engine/level_share.h"
#include "record/restore_backup.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using namespace control;
using engine::TSaveIT6;

// 2026-03-14 10:00:00 local, one hour east of UTC.
constexpr std::int64_t kZone = 3'600'000;
const std::int64_t kStartUtc = engine::dateTimeToMs(46095.0 + 10.0 / 24.0) - kZone;

struct ControllerFixture : ::testing::Test {
  QTemporaryDir dir;
  engine::ManualClock clock{kStartUtc, kZone};
  std::unique_ptr<Settings> settings;
  Folders folders;
  record::ScriptedQuestions q;
  MessageQueue queue;
  std::unique_ptr<MeasurementStation> station;
  MeasurementController* ctl = nullptr;
  engine::TWertCreate* storePtr = nullptr;
  QString file;

  // The station as the headless measurement builds it, ticked by the test on a manual clock.
  MeasurementStation::Config stationConfig() {
    return MeasurementStation::Config::ticked(clock, *settings, folders, q, queue).withoutPowerServices();
  }

  void SetUp() override {
    texts::SetCurrentLangId(texts::kEnglish);
    settings = std::make_unique<Settings>(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
    folders = Folders::under(dir.path());
    ASSERT_TRUE(folders.create());
    station = std::make_unique<MeasurementStation>(stationConfig());
    ctl = &station->controller();
    storePtr = &station->store();
    ctl->readSettings();
    file = dir.filePath("m.rvm");
    ctl->DoFileName = true;
    ctl->sRecFileName = file;
    ctl->OverWritePrompt = false;
    auto& d = ctl->defaultRecord();
    d.SetCalVal(120.0);
    d.SetCalTime(clock.nowLocal());
    for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) {
      d.SetKorrVal(f, 0.0);
      d.SetKorrTime(f, clock.nowLocal());
    }
    d.SetKorrArt(0);
    d.SetDrawInterval(60);
  }

  void drain() {
    MessageQueue::Message m;
    while (queue.next(m)) ctl->handleMessage(m.code, m.arg);
  }
  // A closed save interval as the calculator hands it to the store.
  void addValue(std::int32_t id, double leqDb) {
    TSaveIT6 v;
    v.id = id;
    v.TimeStamp = clock.nowLocal();
    v.leq = v.LeqK = std::pow(10.0, leqDb / engine::kQ);
    storePtr->AddValue(v);
  }
  qint64 size(const char* backup) { return QFileInfo(folders.basisPfad + "/" + backup).size(); }
};

TEST_F(ControllerFixture, HeadroomRefusalLeavesTheProgramIdle) {
  ctl->defaultRecord().SetCalVal(95.0);  // the binding Leq limit of 99 dB cannot be measured
  EXPECT_EQ(ctl->StartMessung(true, false), StartResult::InvalidHeadroom);
  EXPECT_FALSE(ctl->GetMessungLaeuft());
  EXPECT_EQ(ctl->statusMessung.load(), engine::kStateIdle);
  ASSERT_FALSE(q.asked.isEmpty());
  EXPECT_EQ(q.asked.back().title, texts::MainText(texts::id::kInsufficientHeadroom));
  EXPECT_TRUE(q.asked.back().text.contains(ctl->defaultRecord().GetLEQLabel(texts::kEnglish)));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(settings->contains("Messung"));
}

TEST_F(ControllerFixture, PeakHeadroomDialogCancelStopsAndAnswerIsKept) {
  ctl->defaultRecord().SetCalVal(130.0);  // Leq fine, the peak limit of 135 dB is not
  q.headroomAnswers = {std::nullopt};
  EXPECT_EQ(ctl->StartMessung(true, false), StartResult::Cancelled);
  ASSERT_EQ(q.askedHeadroom.size(), 1);
  // The question carries the highest measurable peak level and says what it means.
  EXPECT_EQ(q.askedHeadroom[0].maxLevelDb, 130.0);
  EXPECT_FALSE(q.askedHeadroom[0].automatic);
  EXPECT_EQ(q.askedHeadroom[0].text, HeadroomText(130.0));
  EXPECT_TRUE(q.askedHeadroom[0].text.contains(texts::MainText(texts::id::kPeakNotMonitored)));
  q.headroomAnswers = {QString("Limiter on the master bus")};
  EXPECT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  EXPECT_EQ(ctl->recordingRecord().GetLimitText(), "Limiter on the master bus");
  ctl->StopMessung(kStopForced);
}

TEST_F(ControllerFixture, PreStartWindowResults) {
  int calibrations = 0;
  ctl->hooks.openCalibration = [&] { ++calibrations; };
  q.preStartAnswers = {record::kPreStartCalibrate, record::kPreStartCancel};
  EXPECT_EQ(ctl->StartMessung(true, false), StartResult::OtherDialog);
  EXPECT_EQ(calibrations, 1);
  EXPECT_EQ(ctl->StartMessung(true, false), StartResult::Cancelled);
  EXPECT_EQ(q.askedPreStart.back().fileStatus, 0);
  // An automatic start skips the window.
  EXPECT_EQ(ctl->StartMessung(true, true), StartResult::Started);
  EXPECT_EQ(q.askedPreStart.size(), 2);
  EXPECT_TRUE(ctl->recordingRecord().GetVorschrift().endsWith("(" + texts::MainText(texts::id::kAutoStart) + ")"));
  ctl->StopMessung(kStopForced);
}

TEST_F(ControllerFixture, NoCorrectionStartsNothing) {
  ctl->defaultRecord().SetKorrArt(-1);
  EXPECT_EQ(ctl->StartMessung(true, false), StartResult::NoCorrection);
  bool asked = false;
  ctl->hooks.openCorrectionAssistant = [&] {
    asked = true;
    ctl->defaultRecord().SetKorrArt(0);
    return true;
  };
  EXPECT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  EXPECT_TRUE(asked);
  ctl->StopMessung(kStopForced);
}

TEST_F(ControllerFixture, ValuesSkippedValuesClipsAndBackupCadence) {
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  EXPECT_EQ(settings->getInt("Messung", -1), 1);
  EXPECT_TRUE(settings->getBool("Laeuft"));
  EXPECT_EQ(ctl->statusMessung.load(), engine::kStateMeasuring);

  // Values every 60 s with INTERVAL 60: value backups at every second value, the header at each.
  struct Step {
    std::int32_t id;
    bool inStore;
    int clipsNow;
  };
  const Step steps[] = {{1, true, 0}, {2, true, 3}, {3, false, 3}, {4, true, 5}, {5, true, 5}, {6, true, 9}};
  std::vector<qint64> valueBackupBytes;
  for (const auto& s : steps) {
    clock.advance(60'000);
    station->clips() = s.clipsNow;
    if (s.inStore) addValue(s.id, 90.0 + s.id);
    queue.post(engine::kCodeSaveClosed, s.id);
    drain();
    valueBackupBytes.push_back(size("werteBackup1.rvb") + size("werteBackup2.rvb"));
  }
  EXPECT_EQ(ctl->lastStoredValue(), 6);
  const auto values = ctl->recordingRecord().GetWerte();
  ASSERT_EQ(values.size(), 5u) << "the value the store no longer holds is skipped";
  EXPECT_NEAR(values[0].leq, 91.0, 1e-9);
  EXPECT_NEAR(values[2].leq, 94.0, 1e-9);
  EXPECT_EQ(values[1].clipCount, 3);
  EXPECT_EQ(values[2].clipCount, 2);
  EXPECT_EQ(values[4].clipCount, 4);
  // Lists are written when more than 60 s have passed since the last backup: every second value.
  EXPECT_EQ(valueBackupBytes[0], 0);
  EXPECT_GT(valueBackupBytes[1], valueBackupBytes[0]);
  EXPECT_EQ(valueBackupBytes[2], valueBackupBytes[1]);
  EXPECT_GT(valueBackupBytes[3], valueBackupBytes[2]);
  EXPECT_EQ(valueBackupBytes[4], valueBackupBytes[3]);
  EXPECT_GT(valueBackupBytes[5], valueBackupBytes[4]);

  ASSERT_TRUE(ctl->StopMessung(kStopEndTime));
  EXPECT_FALSE(ctl->GetMessungLaeuft());
  EXPECT_EQ(settings->getInt("Messung", -1), 0);
  EXPECT_FALSE(settings->getBool("Laeuft"));
  record::TDaten loaded;
  ASSERT_EQ(loaded.LoadFromFile(file, record::kLoadFull), record::kLoadOk);
  EXPECT_EQ(loaded.GetWerteAnzahl(), 5);
  EXPECT_FALSE(QFileInfo(file).permissions() & QFile::WriteOwner) << "finished files are read-only by default";
}

// Levels of -1 dB and below are real levels (an uncalibrated input reads in dB of full scale): only a
// value the store does not hold is left out, never one because of its level.
TEST_F(ControllerFixture, ValuesAtAnyLevelAreRecorded) {
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  const double levels[] = {-23.0, -1.0, -1.5, -120.0, 0.5};
  std::int32_t id = 0;
  for (double level : levels) {
    clock.advance(60'000);
    addValue(++id, level);
    queue.post(engine::kCodeSaveClosed, id);
    drain();
  }
  // An interval without any energy is still an interval of the measurement.
  clock.advance(60'000);
  TSaveIT6 silent;
  silent.id = ++id;
  silent.TimeStamp = clock.nowLocal();
  storePtr->AddValue(silent);
  queue.post(engine::kCodeSaveClosed, id);
  drain();
  const auto values = ctl->recordingRecord().GetWerte();
  ASSERT_EQ(values.size(), std::size(levels) + 1);
  for (std::size_t i = 0; i < std::size(levels); ++i) {
    EXPECT_EQ(values[i].id, static_cast<std::int32_t>(i + 1));
    EXPECT_NEAR(values[i].leq, levels[i], 1e-9);
  }
  EXPECT_EQ(values.back().id, id);
  ASSERT_TRUE(ctl->StopMessung(kStopEndTime));
  record::TDaten loaded;
  ASSERT_EQ(loaded.LoadFromFile(file, record::kLoadFull), record::kLoadOk);
  EXPECT_EQ(loaded.GetWerteAnzahl(), static_cast<int>(std::size(levels)) + 1);
}

TEST_F(ControllerFixture, LevelStatesBecomeEventsOnceAndOnlyWhenBinding) {
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  const QString peak = ctl->defaultRecord().GetPeakLabel(texts::kEnglish);
  const QString leqK = ctl->defaultRecord().GetLEQKLabel(texts::kEnglish);
  queue.post(engine::kCodePeakState, 2);
  queue.post(engine::kCodePeakState, 2);  // unchanged state: nothing
  drain();
  clock.advance(500);
  queue.post(engine::kCodePeakState, 1);
  queue.post(engine::kCodeLeqKState, 2);  // short Leq is for information only in DIN
  drain();
  const QString leq = ctl->defaultRecord().GetLEQLabel(texts::kEnglish);
  clock.advance(500);
  queue.post(engine::kCodeLeqFirstOver, 1);
  clock.advance(1000);
  queue.post(engine::kCodeLeqFirstOver, 1);  // the same text again within 2 s: recorded once
  drain();
  auto sms = ctl->recordingRecord().GetSmsList();
  ASSERT_EQ(sms.size(), 3u);
  EXPECT_EQ(sms[0].meldung, texts::MainText(texts::id::kExceed) + " " + peak);
  EXPECT_EQ(sms[1].meldung, texts::MainText(texts::id::kFallBelow) + " " + peak);
  EXPECT_EQ(sms[2].meldung, texts::MainText(texts::id::kExceed) + " " + leq);
  EXPECT_EQ(ctl->mEventLines.size(), 3);
  EXPECT_TRUE(ctl->mEventLines[0].endsWith(texts::MainText(texts::id::kExceed) + " " + leq)) << "newest first";
  EXPECT_EQ(ctl->statusPeak.load(), 1);
  EXPECT_EQ(ctl->statusLeqK.load(), 2);
  clock.advance(3000);
  queue.post(engine::kCodeLeqFirstOver, 1);
  drain();
  EXPECT_EQ(ctl->recordingRecord().GetSmsCount(), 4) << "after 2 s the same event counts again";
  (void)leqK;
  ctl->StopMessung(kStopForced);
}

TEST_F(ControllerFixture, DiagnosticsAndAutoPopup) {
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  int restarts = 0;
  queue.post(engine::kCodeDiagnostic, 1);
  queue.post(engine::kCodeDiagnostic, 10);
  queue.post(engine::kCodeDiagnostic, 25);
  drain();
  const auto sms = ctl->recordingRecord().GetSmsList();
  ASSERT_EQ(sms.size(), 3u);
  EXPECT_EQ(sms[0].meldung, "Record Data Problem");
  EXPECT_EQ(sms[1].meldung, "10");
  EXPECT_EQ(sms[2].meldung, "15");
  (void)restarts;

  // Leq above its limit: one pop-up request; it repeats only after the level fell back.
  storePtr->Update([](engine::TLevelShare& s) { s.leqE = std::pow(10.0, 100.0 / engine::kQ); });
  std::vector<int> codes;
  auto count4 = [&] {
    int n = 0;
    MessageQueue::Message m;
    while (queue.next(m))
      if (m.code == engine::kCodeAutoPopup) ++n;
    return n;
  };
  ctl->handleMessage(engine::kCodeBlocksClosed, 15);
  ctl->handleMessage(engine::kCodeBlocksClosed, 15);
  EXPECT_EQ(count4(), 1);
  storePtr->Update([](engine::TLevelShare& s) { s.leqE = std::pow(10.0, 90.0 / engine::kQ); });
  ctl->handleMessage(engine::kCodeBlocksClosed, 15);
  storePtr->Update([](engine::TLevelShare& s) { s.leqE = std::pow(10.0, 100.0 / engine::kQ); });
  ctl->handleMessage(engine::kCodeBlocksClosed, 15);
  EXPECT_EQ(count4(), 1);
  ctl->StopMessung(kStopForced);
}

TEST_F(ControllerFixture, StopModes) {
  // Mode 1 asks; "continue" keeps measuring.
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  q.answers = {record::kAnswerLeft};
  EXPECT_FALSE(ctl->StopMessung(kStopUser));
  EXPECT_TRUE(ctl->GetMessungLaeuft());
  // The question's default (what Return does) is the button that keeps measuring.
  ASSERT_FALSE(q.asked.isEmpty());
  EXPECT_EQ(q.asked.back().defaultAnswer, record::kAnswerLeft);
  EXPECT_EQ(q.asked.back().left, texts::MainText(texts::id::kContinueMeasurement));
  // The end dialog takes over for mode 1; the file is written at the stop already.
  bool endDialog = false;
  ctl->hooks.openEndDialog = [&] { endDialog = true; };
  q.answers = {record::kAnswerRight};
  EXPECT_TRUE(ctl->StopMessung(kStopUser));
  EXPECT_TRUE(endDialog);
  EXPECT_EQ(settings->getInt("Messung", -1), 2);
  EXPECT_TRUE(QFile::exists(file));
  ctl->EndMeasurement(QString());
  EXPECT_EQ(settings->getInt("Messung", -1), 0);
  EXPECT_FALSE(QFile::exists(folders.userPfad + "/Notstop0.rvm"));

  // Mode 2 never asks, writes the emergency copy and ends at once, even with an end dialog.
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  const int asked = static_cast<int>(q.asked.size());
  endDialog = false;
  EXPECT_TRUE(ctl->StopMessung(kStopForced));
  EXPECT_FALSE(endDialog);
  EXPECT_EQ(q.asked.size(), asked);
  EXPECT_TRUE(QFile::exists(folders.userPfad + "/Notstop0.rvm"));
  EXPECT_EQ(settings->getInt("Messung", -1), 0);
  // A stop while idle does nothing.
  EXPECT_FALSE(ctl->StopMessung(kStopForced));
}

TEST_F(ControllerFixture, SaveFailureLeadsToTheRenamingLoop) {
  ctl->sRecFileName = dir.filePath("gone/m.rvm");
  QDir(dir.path()).mkdir("gone");
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  // The folder disappears while measuring (an unplugged stick).
  QDir(dir.filePath("gone")).removeRecursively();
  const QString other = dir.filePath("rescued.rvm");
  q.files = {std::nullopt, QString("ab"), other};
  EXPECT_TRUE(ctl->StopMessung(kStopEndTime));
  EXPECT_TRUE(QFile::exists(other));
  EXPECT_EQ(ctl->recordingRecord().GetSaveName(), other);
  EXPECT_EQ(q.askedFiles.size(), 3);
}

// A save that fails for good (the stick is gone, every other name declined) leaves the measurement
// only in its backups: they and the running flag stay, for the next start and for the next
// measurement of this session alike, whichever stop ended it.
TEST_F(ControllerFixture, FailedSaveKeepsTheBackupsAndTheRunningFlag) {
  for (StopMode mode : {kStopEndTime, kStopForced}) {
    SCOPED_TRACE(mode);
    const QString gone = dir.filePath(QString("stick%1").arg(mode));
    ASSERT_TRUE(QDir().mkpath(gone));
    ctl->sRecFileName = gone + "/m.rvm";
    ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
    for (int i = 1; i <= 4; ++i) {
      clock.advance(61'000);
      addValue(i, 95);
      queue.post(engine::kCodeSaveClosed, i);
      drain();
    }
    const qint64 backedUp = std::max(size("werteBackup1.rvb"), size("werteBackup2.rvb"));
    ASSERT_GE(backedUp, 3 * 44);
    QDir(gone).removeRecursively();
    q.files.clear();  // every other name is declined
    const int asked = static_cast<int>(q.asked.size());
    EXPECT_TRUE(ctl->StopMessung(mode));
    EXPECT_FALSE(QFile::exists(gone + "/m.rvm"));
    EXPECT_FALSE(ctl->fileWritten());
    EXPECT_GT(settings->getInt("Messung", -1), 0) << "the next start must still find the measurement";
    EXPECT_EQ(std::max(size("werteBackup1.rvb"), size("werteBackup2.rvb")), backedUp);
    ASSERT_GT(q.asked.size(), asked);
    EXPECT_EQ(q.asked.back().text, texts::MainText(texts::id::kNotSavedBackupsKept));

    // The next measurement of this session moves them aside before it starts its own backups.
    ctl->sRecFileName = file;
    ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
    EXPECT_TRUE(QFileInfo(ctl->RestorePfad).fileName().startsWith("Backup_2026_03_14_")) << ctl->RestorePfad.toStdString();
    EXPECT_EQ(std::max(QFileInfo(ctl->RestorePfad + "/werteBackup1.rvb").size(),
                       QFileInfo(ctl->RestorePfad + "/werteBackup2.rvb").size()),
              backedUp);
    EXPECT_EQ(settings->getInt("Messung", -1), 1);
    EXPECT_TRUE(ctl->StopMessung(kStopForced));
    EXPECT_TRUE(ctl->fileWritten());
    EXPECT_EQ(settings->getInt("Messung", -1), 0);
  }
}

// When the backups of a measurement that was never saved cannot be moved aside, a new start would
// empty them: nothing starts, and they stay where they are.
TEST_F(ControllerFixture, NoStartWhileUnsavedBackupsCannotBeMovedAside) {
  ctl->sRecFileName = dir.filePath("gone/m.rvm");
  ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  for (int i = 1; i <= 4; ++i) {
    clock.advance(61'000);
    addValue(i, 95);
    queue.post(engine::kCodeSaveClosed, i);
    drain();
  }
  QDir(dir.filePath("gone")).removeRecursively();
  ctl->StopMessung(kStopEndTime);
  ASSERT_FALSE(ctl->fileWritten());
  const qint64 backedUp = std::max(size("werteBackup1.rvb"), size("werteBackup2.rvb"));
  ASSERT_GT(backedUp, 0);

  // The same data folder, but a user folder that cannot be made (its parent is a file).
  ASSERT_TRUE(QFile(dir.filePath("plain")).open(QIODevice::WriteOnly));
  MeasurementStation::Config sc = stationConfig();
  sc.folders.userPfad = dir.filePath("plain/Users");
  MeasurementStation other(std::move(sc));
  MeasurementController& next = other.controller();
  next.DoFileName = true;
  next.sRecFileName = file;
  next.OverWritePrompt = false;
  next.defaultRecord().SetDaten(ctl->defaultRecord());
  const int asked = static_cast<int>(q.asked.size());
  EXPECT_EQ(next.StartMessung(true, true), StartResult::Cancelled);
  EXPECT_FALSE(next.GetMessungLaeuft());
  ASSERT_GT(q.asked.size(), asked);
  EXPECT_EQ(q.asked.back().text, texts::MainText(texts::id::kUnsavedBackupsInTheWay));
  EXPECT_EQ(std::max(size("werteBackup1.rvb"), size("werteBackup2.rvb")), backedUp);
  EXPECT_GT(settings->getInt("Messung", -1), 0);
}

TEST_F(ControllerFixture, AutomaticFileNamesAndFileTest) {
  ctl->DoFileName = false;
  ctl->DoAutoFileName = true;
  ctl->sRecDir = folders.userPfad;
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  EXPECT_EQ(ctl->fileName(), folders.userPfad + "/2026-03-14_10-00-00.rvm");
  ctl->StopMessung(kStopForced);
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  EXPECT_EQ(ctl->fileName(), folders.userPfad + "/2026-03-14_10-00-00_2026-03-14_10-00-00.rvm");
  ctl->StopMessung(kStopForced);

  EXPECT_EQ(MeasurementController::testFile("a.rvm"), 3);
  EXPECT_EQ(MeasurementController::testFile(dir.filePath("no/such/folder/x.rvm")), 2);
  EXPECT_EQ(MeasurementController::testFile(dir.filePath("fine.rvm")), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath("fine.rvm"))) << "the test leaves nothing behind";
}

TEST_F(ControllerFixture, CalibrationValidation) {
  auto& d = ctl->defaultRecord();
  d.SetCalVal(250.0);
  d.SetOffValVor(45.0);
  d.SetOffTimeVor(clock.nowLocal());
  EXPECT_FALSE(ctl->validateCalibration(true));
  EXPECT_DOUBLE_EQ(d.GetCalVal(), 120.0);
  EXPECT_LE(d.GetCalTime(), 0.0);
  EXPECT_DOUBLE_EQ(d.GetOffValVor(), 0.0);
  ASSERT_EQ(q.asked.size(), 1);
  EXPECT_TRUE(q.asked[0].text.startsWith(texts::MainText(texts::id::kCalibrationInvalid)));
  EXPECT_TRUE(ctl->aStatusInfo[1].startsWith(texts::MainText(texts::id::kCorrectionLeq)));
}

TEST_F(ControllerFixture, GivenValuesHoldForTheirRunAndAreNeverStored) {
  // What an earlier calibration, check and correction run stored.
  auto& d = ctl->defaultRecord();
  const engine::TDateTime calibrated = clock.nowLocal() - 1.0;
  d.SetCalVal(114.2);
  d.SetCalTime(calibrated);
  d.SetCalArt(record::kCalArtCalibrator);
  d.SetCalText("Type 4231 #2412");
  d.SetRechMax(114.2);
  d.SetOffTimeVor(calibrated + 0.01);
  d.SetOffValVor(0.1);
  d.SetOffDeviceText("Type 4231 #2412");
  d.SetKorrVal(record::kFilterA, 2.5);
  d.SetKorrTime(record::kFilterA, calibrated);
  ASSERT_TRUE(ctl->saveDefaultRecord());

  clock.advance(60'000);
  ctl->giveValues(120.0, std::array<double, 3>{0.0, 1.0, 0.0});
  EXPECT_DOUBLE_EQ(d.GetCalVal(), 120.0);
  EXPECT_EQ(d.GetCalArt(), record::kCalArtGiven);
  EXPECT_TRUE(d.GetCalText().isEmpty());
  EXPECT_DOUBLE_EQ(d.GetKorrVal(record::kFilterC), 1.0);

  // The measurement carries the given value as given, and no check before it.
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  const record::TDaten& r = ctl->recordingRecord();
  EXPECT_EQ(r.GetCalArt(), record::kCalArtGiven);
  EXPECT_DOUBLE_EQ(r.GetCalVal(), 120.0);
  EXPECT_LE(r.GetOffTimeVor(), 0.0);
  ctl->StopMessung(kStopForced);
  record::TDaten written;
  ASSERT_EQ(written.LoadFromFile(file, record::kLoadFull), record::kLoadOk);
  EXPECT_EQ(written.GetCalArt(), record::kCalArtGiven);
  EXPECT_LE(written.GetOffTimeVor(), 0.0);

  // A later start without them finds what was stored before, and no calibration was logged.
  ASSERT_TRUE(ctl->saveDefaultRecord());
  record::TDaten stored;
  ASSERT_EQ(stored.LoadFromFile(folders.defaultRecordPath(), record::kLoadHeaderSilent), record::kLoadOk);
  EXPECT_DOUBLE_EQ(stored.GetCalVal(), 114.2);
  EXPECT_DOUBLE_EQ(stored.GetCalTime(), calibrated);
  EXPECT_EQ(stored.GetCalArt(), record::kCalArtCalibrator);
  EXPECT_EQ(stored.GetCalText(), "Type 4231 #2412");
  EXPECT_DOUBLE_EQ(stored.GetRechMax(), 114.2);
  EXPECT_DOUBLE_EQ(stored.GetOffTimeVor(), calibrated + 0.01);
  EXPECT_DOUBLE_EQ(stored.GetKorrVal(record::kFilterA), 2.5);
  EXPECT_DOUBLE_EQ(stored.GetKorrVal(record::kFilterC), 0.0);
  EXPECT_EQ(QDir(folders.basisPfad).entryList({"*.RVL", "*.rvl"}), QStringList());
  // The running program keeps the given values.
  EXPECT_DOUBLE_EQ(d.GetCalVal(), 120.0);

  // A calibration made during the run replaces the given value and is stored as usual.
  clock.advance(60'000);
  d.SetCalVal(117.0);
  d.SetCalTime(clock.nowLocal());
  d.SetCalArt(record::kCalArtCalibrator);
  d.SetCalText("Type 4231 #2412");
  ASSERT_TRUE(ctl->saveDefaultRecord());
  ASSERT_EQ(stored.LoadFromFile(folders.defaultRecordPath(), record::kLoadHeaderSilent), record::kLoadOk);
  EXPECT_DOUBLE_EQ(stored.GetCalVal(), 117.0);
  EXPECT_EQ(stored.GetCalArt(), record::kCalArtCalibrator);
}

TEST_F(ControllerFixture, ACalibrationSinceTheLastCheckStandsForTheCheckWithItsCalibrator) {
  auto& d = ctl->defaultRecord();
  d.SetCalArt(record::kCalArtCalibrator);
  d.SetCalText("Type 4231 #2412");
  d.SetOffDeviceText(texts::MainText(texts::id::kNotDone));
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  const record::TDaten& r = ctl->recordingRecord();
  EXPECT_DOUBLE_EQ(r.GetOffTimeVor(), r.GetCalTime());
  EXPECT_EQ(r.GetOffDeviceText(), "Type 4231 #2412");
  ctl->StopMessung(kStopForced);
}

TEST_F(ControllerFixture, InterruptedMeasurementIsDetectedAfterACrash) {
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  for (int i = 1; i <= 3; ++i) {
    clock.advance(61'000);
    addValue(i, 95);
    queue.post(engine::kCodeSaveClosed, i);
    drain();
  }
  // The program dies here: no stop, nothing more written. The next start of the program builds a
  // station of its own, finds Messung = 1 and the backups.
  MeasurementStation nextStation(stationConfig());
  MeasurementController& next = nextStation.controller();
  const auto found = next.detectInterrupted();
  ASSERT_TRUE(found.found);
  EXPECT_EQ(QFileInfo(found.restorePfad).fileName(), "Backup_2026_03_14_0001");
  EXPECT_EQ(next.RestorePfad, found.restorePfad);
  EXPECT_TRUE(found.moved.contains("werteBackup1.rvb"));
  EXPECT_EQ(settings->getInt("Messung", -1), 0);
  EXPECT_FALSE(next.detectInterrupted().found);
}

// The program dies 50 s into a save interval, two minutes after the value backups were last
// written, with the loudest moment in that interval. The restore brings the interval back up to the
// last second, and the maxima with the moments the meter recorded, not the interval's end.
TEST_F(ControllerFixture, KilledInsideAnIntervalTheRestoreKeepsItsValuesAndTheMomentsOfItsMaxima) {
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  const engine::TDateTime start = ctl->recordingRecord().GetStartTime();
  constexpr double kSec = 1.0 / 86'400.0;
  // A 1 kHz tone, 20 dB louder for two seconds from 160 s on; the program dies at 170 s.
  std::vector<double> buf(1200);
  std::int64_t n = 0;
  for (int tick = 0; tick < 170 * 40; ++tick) {
    const double seconds = tick / 40.0;
    const double amp = seconds >= 160 && seconds < 162 ? 0.3 : 0.03;
    for (double& x : buf) x = amp * std::sin(2 * M_PI * 1000.0 * static_cast<double>(n++) / 48'000.0);
    station->ring().write(buf.data(), nullptr, static_cast<std::int32_t>(buf.size()));
    clock.advance(25);
    station->tick();
    drain();
  }
  ASSERT_EQ(ctl->recordingRecord().GetWerteAnzahl(), 2);
  const double maxPeak = storePtr->GetMaxPeak();
  const engine::TDateTime maxPeakTime = storePtr->GetMaxPeakTime();
  ASSERT_GE(maxPeakTime, start + 160 * kSec);
  ASSERT_LE(maxPeakTime, start + 162.1 * kSec);

  // The next start of the program finds the backups and moves them aside, the interval backup too.
  MeasurementStation nextStation(stationConfig());
  const auto found = nextStation.controller().detectInterrupted();
  ASSERT_TRUE(found.found);
  EXPECT_TRUE(found.moved.contains("IntervallBackup.rvb"));
  record::TRestoreBackup restore(nullptr, &clock);
  const QString target = dir.filePath("restored.rvm");
  ASSERT_TRUE(restore.Restore(found.restorePfad, target)) << restore.lastError().toStdString();
  EXPECT_FALSE(QFileInfo(target).permissions() & QFile::WriteOwner) << "restored files are finished files: read-only";
  record::TDaten r;
  ASSERT_EQ(r.LoadFromFile(target, record::kLoadFull), record::kLoadOk);
  // Two whole intervals and the one that was running, up to its last second.
  ASSERT_EQ(r.GetWerteAnzahl(), 3);
  const TSaveIT6 open = r.GetWert(2);
  EXPECT_EQ(open.id, 3);
  EXPECT_GE(+open.TimeStamp, start + 168.9 * kSec);
  EXPECT_LE(+open.TimeStamp, start + 170.0 * kSec);
  EXPECT_NEAR(+open.Peak, maxPeak, 1e-9);
  EXPECT_GT(+open.Peak, +r.GetWert(1).Peak + 15.0) << "the loud moment is in the restored interval";
  EXPECT_EQ(r.GetStopTime(), +open.TimeStamp);
  const auto m = r.GetMaxData();
  EXPECT_NEAR(+m.maxPeakVal, maxPeak, 1e-9);
  EXPECT_EQ(+m.maxPeakTime, maxPeakTime) << "the moment of the peak, not the end of its interval";
  // The short Leq rose with the loud moment; the Leq of the window kept rising to the last second.
  EXPECT_GE(+m.maxLeqKTime, start + 160 * kSec);
  EXPECT_LE(+m.maxLeqKTime, +open.TimeStamp);
  EXPECT_GT(+m.maxLeqKVal, +r.GetWert(1).LeqK + 10.0);
  EXPECT_GT(+m.maxLeqTime, +r.GetWert(1).TimeStamp);
  EXPECT_LE(+m.maxLeqTime, +open.TimeStamp);
}

TEST_F(ControllerFixture, InputVolumeChangeClearsTheCalibrationOnlyWhenIdle) {
  settings->setInt("KalWasVol", 40000);
  EXPECT_FALSE(ctl->inputVolumeCheck(40000));
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  const int asked = static_cast<int>(q.asked.size());
  EXPECT_TRUE(ctl->inputVolumeCheck(30000));
  EXPECT_GT(ctl->defaultRecord().GetCalTime(), 0.0) << "a running measurement keeps its calibration";
  EXPECT_EQ(q.asked.size(), asked);
  EXPECT_EQ(ctl->recordingRecord().GetSmsList().back().meldung, texts::MainText(texts::id::kVolumeChangedSinceCalibration));
  ctl->StopMessung(kStopForced);
  int told = 0;
  ctl->hooks.inputVolumeInvalid = [&] { ++told; };
  EXPECT_TRUE(ctl->inputVolumeCheck(30000));
  EXPECT_EQ(told, 1);
  EXPECT_LE(ctl->defaultRecord().GetCalTime(), 0.0);
  EXPECT_EQ(q.asked.back().title, texts::MainText(texts::id::kInputVolumeChanged));
  // Without a calibration there is nothing to invalidate.
  EXPECT_FALSE(ctl->inputVolumeCheck(20000));
}

TEST_F(ControllerFixture, StartUpAndShutDown) {
  settings->setBool("IOStart", true);
  settings->setInt("IOMode", 2);
  settings->setBool("AutoStart", true);
  record::TRVPresetHandler presets(folders.programPresetPfad, folders.userPresetPfad, &clock);
  QSettings previous(dir.filePath("old.ini"), QSettings::IniFormat);
  const auto r = startUp(*ctl, *settings, folders, presets, q, {"prog", "/x/Messung.RVM", "/x/mine.rvo"}, &previous);
  EXPECT_FALSE(r.previousSettingsTaken);
  EXPECT_TRUE(r.audioStartCrashed);
  EXPECT_EQ(settings->getInt("IOMode"), 0);
  EXPECT_EQ(r.fileToOpen, "/x/Messung.RVM");
  EXPECT_EQ(r.presetFile, "/x/mine.rvo");
  EXPECT_TRUE(r.autoStart);
  EXPECT_FALSE(r.interrupted.found);
  EXPECT_TRUE(settings->getBool("IamRunning"));
  // No Default.rvm: a fresh default record with the built-in preset.
  EXPECT_EQ(ctl->defaultRecord().GetMaxLEQ(), 99);
  EXPECT_EQ(ctl->defaultRecord().GetMaxPeak(), 135);
  EXPECT_EQ(ctl->activePreset().vor, record::DinPreset().vor);
  // An empty store: automatic file names in the user folder.
  EXPECT_TRUE(ctl->DoAutoFileName);
  EXPECT_FALSE(ctl->DoFileName);
  EXPECT_EQ(ctl->sRecDir, folders.userPfad);
  ctl->defaultRecord().SetVeranstaltung("Open Air");
  shutDown(*ctl, *settings, presets);
  EXPECT_FALSE(settings->getBool("IamRunning"));
  record::TDaten reread;
  ASSERT_EQ(reread.LoadFromFile(folders.defaultRecordPath(), record::kLoadHeaderSilent), record::kLoadOk);
  EXPECT_EQ(reread.GetVeranstaltung(), "Open Air");
}

// The time stamps of the start and the end belong to the measurement, although the start's stamp is
// taken before the measuring flag is up and the end's after it is down again.
TEST_F(ControllerFixture, TimeServerStampsGoIntoTheRecordAtStartAndEnd) {
  struct Case {
    const char* host;
    bool answers;
    int textId;  // 0: no stamp at all
  };
  const Case cases[] = {{"ntp.example.test", true, 1202}, {"ntp.example.test", false, 1201}, {"", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textId);
    settings->setString("tsHost", c.host);
    ctl->tsUse = ctl->tsStart = ctl->tsEnd = true;
    ctl->sRecFileName = dir.filePath(QString("ts%1.rvm").arg(c.textId));
    const engine::TDateTime serverTime = clock.nowLocal() + 3.0 / 86400.0;
    // Held by the hook itself: a failing check must not leave the hook pointing at this loop.
    auto askedHosts = std::make_shared<QStringList>();
    ctl->hooks.timeServer = [askedHosts, answers = c.answers, serverTime](const QString& host)
        -> std::optional<engine::TDateTime> {
      *askedHosts << host;
      if (!answers) return std::nullopt;
      return serverTime;
    };
    ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
    const QString stamp = c.textId ? texts::fillText(texts::MainText(c.textId), {c.host}) : QString();
    const auto atStart = ctl->recordingRecord().GetSmsList();
    if (c.textId) {
      ASSERT_EQ(atStart.size(), 1u);
      EXPECT_TRUE(atStart[0].meldung.startsWith(stamp)) << atStart[0].meldung.toStdString();
      ASSERT_FALSE(ctl->mEventLines.isEmpty());
      EXPECT_TRUE(ctl->mEventLines.first().endsWith(atStart[0].meldung));
    } else {
      EXPECT_TRUE(atStart.empty());
    }
    clock.advance(5'000);
    ASSERT_TRUE(ctl->StopMessung(kStopEndTime));
    record::TDaten saved;
    ASSERT_EQ(saved.LoadFromFile(ctl->sRecFileName, record::kLoadFull), record::kLoadOk);
    const auto sms = saved.GetSmsList();
    ASSERT_EQ(sms.size(), c.textId ? 2u : 0u);
    for (const auto& e : sms) EXPECT_TRUE(e.meldung.startsWith(stamp)) << e.meldung.toStdString();
    EXPECT_EQ(askedHosts->size(), c.textId ? 2 : 0) << "without a server nobody is asked";
  }
}

TEST_F(ControllerFixture, StatusLineNamesTheNextPeriodUntilAPeriodEnds) {
  ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
  ASSERT_TRUE(ctl->defaultRecord().GetIsInterval());
  EXPECT_TRUE(ctl->aStatusInfo[0].startsWith(texts::MainText(61))) << ctl->aStatusInfo[0].toStdString();
  // The calculator announces the first period after its reset: still the next period.
  queue.post(engine::kCodeNewBlock, 0);
  drain();
  EXPECT_TRUE(ctl->aStatusInfo[0].startsWith(texts::MainText(61))) << ctl->aStatusInfo[0].toStdString();
  // A period ended: measuring since, and the next period.
  clock.advance(60'000);
  queue.post(engine::kCodeNewBlock, 1);
  drain();
  EXPECT_TRUE(ctl->aStatusInfo[0].startsWith(texts::MainText(73))) << ctl->aStatusInfo[0].toStdString();
  EXPECT_TRUE(ctl->aStatusInfo[0].contains(texts::MainText(74)));
  ctl->StopMessung(kStopForced);
}

TEST_F(ControllerFixture, AudioFailureQuestionOffersTheAnswersItNames) {
  // The question says: select YES to change the audio device, NO to end the program.
  q.answers = {record::kAnswerRight, record::kAnswerLeft};
  EXPECT_TRUE(ctl->audioDeviceFailed("USB Mic"));
  const record::MessageQuestion asked = q.asked.back();
  EXPECT_TRUE(asked.text.contains("YES") && asked.text.contains("NO"));
  EXPECT_EQ(asked.right.toUpper(), "YES");
  EXPECT_EQ(asked.left.toUpper(), "NO");
  EXPECT_TRUE(asked.centre.size() <= 1) << "no third button";
  EXPECT_FALSE(ctl->audioDeviceFailed("USB Mic"));
  texts::SetCurrentLangId(texts::kGerman);
  q.answers = {record::kAnswerRight};
  EXPECT_TRUE(ctl->audioDeviceFailed("USB Mic"));
  EXPECT_EQ(q.asked.back().right, "Ja");
  EXPECT_EQ(q.asked.back().left, "Nein");
  texts::SetCurrentLangId(texts::kEnglish);
}

// --- the start-up continuation --------------------------------------------------------------------

// Questions that write what they are asked into the same log as the start-up's steps.
struct LoggedQuestions : record::ScriptedQuestions {
  QStringList& log;
  explicit LoggedQuestions(QStringList& l) : log(l) {}
  int ask(const record::MessageQuestion& m) override {
    if (m.text == texts::MainText(266)) log << "corrections?";
    else if (m.title == texts::MainText(1088)) log << "reminder";
    else if (m.title == texts::MainText(1204)) log << "time check";
    else if (m.text.startsWith(texts::MainText(105))) log << "calibration invalid";
    else log << "ask " + m.title;
    return ScriptedQuestions::ask(m);
  }
};

struct StartUpFixture : ControllerFixture {
  QStringList log;
  LoggedQuestions lq{log};
  // Every step of the program writes itself into the log.
  StartupSteps loggingSteps(bool inputOpens) {
    StartupSteps s;
    s.restoreWindow = [this](const QString& folder) {
      log << "restore " + QFileInfo(folder).fileName();
      return dir.filePath("restored.rvm");
    };
    s.openInput = [this, inputOpens] {
      log << "input";
      return inputOpens;
    };
    s.audioConfiguration = [this] {
      log << "audio configuration";
      return true;
    };
    s.basicSetup = [this] { log << "basic setup"; };
    s.powerSupplyCheck = [this] { log << "power"; };
    s.startMeasurement = [this] { log << "start"; };
    s.openMeasurementFile = [this](const QString& f) { log << "open " + QFileInfo(f).fileName(); };
    return s;
  }
  // A measurement that runs when the program dies: its backups lie in the data folder.
  void crashWhileMeasuring() {
    ASSERT_EQ(ctl->StartMessung(true, false), StartResult::Started);
    for (int i = 1; i <= 3; ++i) {
      clock.advance(61'000);
      addValue(i, 95);
      queue.post(engine::kCodeSaveClosed, i);
      drain();
    }
  }
  // The default record as a calibration 40 days ago left it: valid, and due for the reminder.
  void calibratedLongAgo(MeasurementController& c) {
    c.defaultRecord().SetCalVal(120.0);
    c.defaultRecord().SetCalTime(clock.nowLocal() - 40.0);
  }
};

TEST_F(StartUpFixture, ContinuationRunsItsStepsInOrder) {
  crashWhileMeasuring();
  // The next start of the program: a station of its own on the same folders and settings.
  MeasurementStation nextStation(stationConfig());
  MeasurementController& next = nextStation.controller();
  record::TRVPresetHandler presets(folders.programPresetPfad, folders.userPresetPfad, &clock);
  settings->setBool("tsStartUp", true);
  settings->setString("tsHost", "ntp.example.test");
  StartupResult r = startUp(next, *settings, folders, presets, lq, {"prog", dir.filePath("show.rvm")});
  ASSERT_TRUE(r.interrupted.found);
  EXPECT_FALSE(QFile::exists(folders.basisPfad + "/werteBackup1.rvb")) << "moved before anything else runs";
  next.hooks.timeServer = [&](const QString&) -> std::optional<engine::TDateTime> { return clock.nowLocal(); };
  next.defaultRecord().SetKorrVal(record::kFilterA, 1.5);
  calibratedLongAgo(next);
  settings->setBool("Laeuft", false);  // the session before ended normally
  lq.answers = {record::kAnswerRight};  // the corrections stay
  continueStartUp(next, *settings, lq, r, loggingSteps(false));
  const QStringList expected = {"restore " + QFileInfo(r.interrupted.restorePfad).fileName(),
                                "corrections?",
                                "input",
                                "audio configuration",
                                "basic setup",
                                "power",
                                "open restored.rvm",
                                "open show.rvm",
                                "time check",
                                "reminder"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(r.restoredFile, dir.filePath("restored.rvm"));
  EXPECT_TRUE(r.inputRuns);
  EXPECT_FALSE(r.correctionsCleared);
  EXPECT_DOUBLE_EQ(next.defaultRecord().GetKorrVal(record::kFilterA), 1.5);
  EXPECT_TRUE(r.calibrationValid);
  EXPECT_FALSE(r.reminder.isEmpty());
}

// AutoStart: nobody is waited for. The backups are still moved out of reach before the start.
TEST_F(StartUpFixture, AutomaticStartAsksNothingBeforeItStarts) {
  crashWhileMeasuring();
  MeasurementStation nextStation(stationConfig());
  MeasurementController& next = nextStation.controller();
  record::TRVPresetHandler presets(folders.programPresetPfad, folders.userPresetPfad, &clock);
  settings->setBool("AutoStart", true);
  settings->setBool("Laeuft", false);
  settings->setBool("Grundeinstellung", true);
  StartupResult r = startUp(next, *settings, folders, presets, lq, {"prog", dir.filePath("show.rvm")});
  ASSERT_TRUE(r.autoStart);
  ASSERT_TRUE(r.interrupted.found);
  EXPECT_TRUE(QFile::exists(r.interrupted.restorePfad + "/werteBackup1.rvb"));
  next.defaultRecord().SetKorrVal(record::kFilterA, 1.5);
  calibratedLongAgo(next);
  continueStartUp(next, *settings, lq, r, loggingSteps(true));
  EXPECT_EQ(log, QStringList({"input", "power", "start", "reminder"}));
}

// An audio file named on the command line is the input: the audio configuration is never offered
// for it, not even when the file does not open. Otherwise it takes the place of a missing device.
TEST_F(StartUpFixture, AudioConfigurationOnlyWhenNoDeviceRunsAndNoFileWasGiven) {
  struct Case {
    bool inputGiven, inputOpens, offered;
  };
  const Case cases[] = {{true, true, false}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inputGiven << c.inputOpens);
    log.clear();
    StartupResult r;
    StartupSteps steps = loggingSteps(c.inputOpens);
    steps.inputGiven = c.inputGiven;
    continueStartUp(*ctl, *settings, lq, r, steps);
    EXPECT_EQ(r.audioConfigurationOffered, c.offered);
    EXPECT_EQ(log.contains("audio configuration"), c.offered);
    EXPECT_EQ(r.inputRuns, c.inputOpens || c.offered);
  }
}

TEST_F(StartUpFixture, CorrectionQuestion) {
  struct Case {
    double korrA;
    bool locations, checkStart, laeuft, autoStart;
    int answer;
    bool asked, cleared;
  };
  const Case cases[] = {
      {1.5, false, true, false, false, record::kAnswerLeft, true, true},    // "Löschen"
      {1.5, false, true, false, false, record::kAnswerRight, true, false},  // "Verwenden"
      {0.0, true, true, false, false, record::kAnswerLeft, true, true},     // only stored locations
      {0.0, false, true, false, false, record::kAnswerLeft, false, false},  // nothing to clear
      {1.5, false, false, false, false, record::kAnswerLeft, false, false}, // CheckStart off
      {1.5, false, true, true, false, record::kAnswerLeft, false, false},   // ended while measuring
      {1.5, false, true, false, true, record::kAnswerLeft, false, false},   // automatic start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.korrA << c.locations << c.checkStart << c.laeuft << c.autoStart);
    log.clear();
    auto& d = ctl->defaultRecord();
    d.SetKorrVal(record::kFilterA, c.korrA);
    d.SetKorrText(1, "Korrektur A am FOH");
    settings->setBool("CheckStart", c.checkStart);
    settings->setBool("Laeuft", c.laeuft);
    bool locationsCleared = false;
    StartupSteps steps = loggingSteps(true);
    steps.hasMeasurementLocations = [&] { return c.locations; };
    steps.clearMeasurementLocations = [&] { locationsCleared = true; };
    lq.answers = {c.answer};
    StartupResult r;
    r.autoStart = c.autoStart;
    continueStartUp(*ctl, *settings, lq, r, steps);
    lq.answers.clear();
    EXPECT_EQ(log.contains("corrections?"), c.asked);
    EXPECT_EQ(r.correctionsCleared, c.cleared);
    EXPECT_EQ(locationsCleared, c.cleared);
    EXPECT_DOUBLE_EQ(d.GetKorrVal(record::kFilterA), c.cleared ? 0.0 : c.korrA);
    EXPECT_EQ(d.GetKorrText(1).isEmpty(), c.cleared);
  }
  const record::MessageQuestion& q266 = *std::find_if(lq.asked.begin(), lq.asked.end(),
                                                       [](const auto& m) { return m.text == texts::MainText(266); });
  EXPECT_EQ(q266.left, texts::MainText(1012));
  EXPECT_EQ(q266.right, texts::MainText(939));
}

TEST_F(StartUpFixture, TimeServerCheckAtStartUp) {
  struct Case {
    bool answers;
    double offsetSeconds;
    QString expected;
  };
  const QString host = "127.0.0.1:1";
  const Case cases[] = {{true, 0.2, texts::fillText(texts::MainText(1211), {host})},
                        {true, -7.0, texts::fillText(texts::MainText(1210), {host, "7"})},
                        {false, 0.0, texts::fillText(texts::MainText(1201), {host})}};
  settings->setBool("tsStartUp", true);
  settings->setString("tsHost", host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    ctl->hooks.timeServer = [&](const QString&) -> std::optional<engine::TDateTime> {
      if (!c.answers) return std::nullopt;
      return clock.nowLocal() + c.offsetSeconds / 86400.0;
    };
    StartupResult r;
    continueStartUp(*ctl, *settings, lq, r, loggingSteps(true));
    ASSERT_TRUE(log.contains("time check"));
    const auto it = std::find_if(lq.asked.begin(), lq.asked.end(),
                                 [](const auto& m) { return m.title == texts::MainText(1204); });
    ASSERT_NE(it, lq.asked.end());
    EXPECT_EQ(it->text, c.expected);
    lq.asked.clear();
    log.clear();
  }
  // Not asked without tsUse.
  settings->setBool("tsUse", false);
  StartupResult r;
  continueStartUp(*ctl, *settings, lq, r, loggingSteps(true));
  EXPECT_FALSE(log.contains("time check"));
}

TEST(DeviceText, ByDriverKind) {
  texts::SetCurrentLangId(texts::kEnglish);
  EXPECT_EQ(MeasurementController::waveDeviceText("USB Mic", true, true, true),
            "USB Mic" + texts::MainText(texts::id::kRightChannel) + ", 32Bit, EXT");
  EXPECT_EQ(MeasurementController::waveDeviceText("", false, false, false), "");
  EXPECT_EQ(MeasurementController::asioDeviceText("jack", "capture_1"),
            "jack" + texts::MainText(texts::id::kInputChannelMic) + "capture_1 (" + texts::MainText(texts::id::kAsio) + ")");
  EXPECT_EQ(MeasurementController::sessionDeviceText("Mic", true, false, true), texts::MainText(texts::id::kCoreAudio) + ": Mic (mono)");
  EXPECT_EQ(MeasurementController::sessionDeviceText("Mic", false, false, false), texts::MainText(texts::id::kAudioNotRunning));
}

}  // namespace

namespace {

// The peak every level display shows when the calculator reports closed 125 ms blocks: the station
// takes it once for all of them, reading leaves the hold, and taking it ends the hold.
TEST_F(ControllerFixture, TheStationTakesTheClosedBlocksPeakAndEndsItsHold) {
  std::vector<double> tone(1200);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5 * std::sin(2 * std::numbers::pi * 1000.0 * i / 48'000.0);
  for (int t = 0; t < 12; ++t) {  // the reset, then 275 ms of a 1 kHz tone: two blocks closed
    station->ring().write(tone.data(), nullptr, static_cast<std::int32_t>(tone.size()));
    clock.advance(25);
    station->tick();
  }
  double p1 = 0, p2 = 0, again1 = 0, again2 = 0;
  storePtr->GetPeak(p1, p2);
  storePtr->GetPeak(again1, again2);
  ASSERT_GT(p1, 0.3);  // the tone (its RMS over the preset's peak window)
  EXPECT_EQ(again1, p1);

  const auto peaks = station->takeBlockPeaks();
  EXPECT_EQ(peaks.peak1, p1);
  EXPECT_EQ(peaks.peak2, p2);
  ASSERT_TRUE(peaks.peakDb.has_value());
  EXPECT_DOUBLE_EQ(*peaks.peakDb, 20.0 * std::log10(p1) + storePtr->GetLevelKorr(2));

  // No tick since: the hold starts from nothing.
  const auto next = station->takeBlockPeaks();
  EXPECT_EQ(next.peak1, 0.0);
  EXPECT_FALSE(next.peakDb.has_value());
}

}  // namespace
