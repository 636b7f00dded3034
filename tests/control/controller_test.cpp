#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

#include "control/controller.h"
#include "control/lifecycle.h"
#include "control/message_queue.h"
#include "control/station.h"
#include "engine/level_share.h"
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
    MeasurementStation::Config sc;
    sc.clock = &clock;
    sc.settings = settings.get();
    sc.folders = folders;
    sc.questions = &q;
    sc.sink = &queue;
    sc.exceedanceRecording = false;
    sc.liveThreads = false;
    sc.powerSource = std::make_unique<NoPowerSource>();
    sc.inhibitor = std::make_unique<NoInhibitor>();
    return sc;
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
  {
    std::lock_guard lock(storePtr->valuesLock);
    storePtr->share.leqE = std::pow(10.0, 100.0 / engine::kQ);
  }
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
  {
    std::lock_guard lock(storePtr->valuesLock);
    storePtr->share.leqE = std::pow(10.0, 90.0 / engine::kQ);
  }
  ctl->handleMessage(engine::kCodeBlocksClosed, 15);
  {
    std::lock_guard lock(storePtr->valuesLock);
    storePtr->share.leqE = std::pow(10.0, 100.0 / engine::kQ);
  }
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
  for (int mode : {kStopEndTime, kStopForced}) {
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
