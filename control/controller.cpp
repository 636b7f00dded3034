/*
 * Runs one measurement from start to end on three records. The default record holds the settings
 * and calibration a start takes from; the recording record collects values, blocks and events and
 * writes the backups and the file; the display record gets the newest value and each block.
 * StartMessung checks input, preset, calibration, headroom, correction, file name and the
 * pre-start answer before beginMeasurement and writeStartLines raise the measuring flag.
 * handleMessage then turns posted codes into values, blocks, backups and events; StopMessung takes
 * over the last values under the block lock and saves, and EndMeasurement finishes the file.
 */
#include "control/controller.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <cmath>

#include "control/given_values.h"
#include "control/power_guard.h"
#include "record/file_io.h"
#include "record/zone_line.h"
#include "texts/text_ids.h"
#include "texts/dates.h"
#include "texts/texts.h"

namespace control {
namespace {

using engine::TBlockDaten7;
using engine::TDateTime;
using engine::TSaveIT6;
using texts::MainText;

constexpr double kSecondsPerDay = 86'400.0;
// Below this many free megabytes on the target's drive, testFile answers 1 and startRecording
// refuses to write.
constexpr qint64 kMinFreeMb = 300;

// Interpreted as UTC, so the date and time fields printed below do not pass through the machine's
// time zone.
QDateTime toQt(TDateTime t) { return QDateTime::fromMSecsSinceEpoch(engine::dateTimeToMs(t), Qt::UTC); }

// The interface language decides the form of a date, not the machine's locale.
QString dateText(TDateTime t) { return texts::dateText(toQt(t).date(), texts::CurrentLangId()); }
QString timeText(TDateTime t) { return toQt(t).time().toString(QStringLiteral("hh:mm:ss")); }
QString dateTimeText(TDateTime t) { return dateText(t) + ' ' + timeText(t); }

bool finiteNumber(double v) { return std::isfinite(v); }

// Filter of each measured quantity in the record's numbering.
constexpr int kQuantity[3] = {record::kMessLeq, record::kMessLeqK, record::kMessPeak};

}  // namespace

StartRefusal StartRefusalText(StartResult result) {
  // A too-low input was already asked about (the user chose not to measure), a headroom too small
  // for a binding limit was already explained, and the pre-start window was answered by the user.
  switch (result) {
    case StartResult::Started: return {0, QStringLiteral("started")};
    case StartResult::Running: return {texts::id::kAlreadyMeasuring, QStringLiteral("a measurement runs already")};
    case StartResult::NoInput: return {0, QStringLiteral("the input level does not suffice")};
    case StartResult::InvalidHeadroom:
      return {0, QStringLiteral("a binding limit lies above the highest measurable level")};
    case StartResult::NoCorrection:
      return {texts::id::kCorrectionMissing, QStringLiteral("no correction values (give --korr A,C,Z)")};
    case StartResult::NoFile: return {texts::id::kNoFileAssigned, QStringLiteral("no file name")};
    case StartResult::OtherDialog: return {0, QStringLiteral("another dialog was chosen")};
    case StartResult::Cancelled: return {0, QStringLiteral("cancelled")};
  }
  // Reached only for a value outside the enumeration, which gives a default-built refusal.
  return {};
}

// The highest level is rounded to whole decibels (131.6 is printed as 132); below
// kLeqMonitorableDb the text says that the Leq, and not only the peak, cannot be monitored.
QString HeadroomText(double maxLevelDb) {
  using texts::MainText;
  namespace tid = texts::id;
  return MainText(tid::kMaxSplPossible) + QString::number(std::lround(maxLevelDb)) + QStringLiteral(" dB.\n") +
         MainText(maxLevelDb < kLeqMonitorableDb ? tid::kLeqAndPeakNotMonitored : tid::kPeakNotMonitored) +
         QStringLiteral("\n") + MainText(tid::kClippingMonitored) + QStringLiteral("\n") +
         MainText(tid::kReduceInputGain) + QStringLiteral("\n\n") + MainText(tid::kDescribePrecautions);
}

// The three records share the environment's clock. Without a waitCalcerStopped hook, a default one
// waits on the calculator's WaitStopped, and answers true at once when there is no calculator.
MeasurementController::MeasurementController(ControllerEnv env) : env_(std::move(env)) {
  default_ = std::make_unique<record::TDaten>(env_.clock);
  recording_ = std::make_unique<record::TDaten>(env_.clock);
  display_ = std::make_unique<record::TDaten>(env_.clock);
  if (!env_.waitCalcerStopped) {
    engine::TCalcer* c = env_.calcer;
    env_.waitCalcerStopped = [c](int ms) { return c ? c->WaitStopped(ms) : true; };
  }
  RestorePfad = env_.folders.userPfad;
  sRecDir = env_.folders.userPfad;
}

// An exceedance recording that is still running is stopped and joined before the records go away.
MeasurementController::~MeasurementController() {
  if (recorder_) {
    recorder_->StopRec();
    recorder_->Join();
  }
}

// --- settings and records --------------------------------------------------------------------------

void MeasurementController::readSettings() {
  // Reads every start option and the exceedance recording settings from the store; the directory
  // falls back to the user folder when none is stored.
  Settings& s = *env_.settings;
  DoAutoFileName = s.get(key::AutoFileName);
  DoFileName = s.get(key::FileName);
  sRecFileName = s.get(key::Dateiname);
  sRecDir = s.get(key::Verzeichnis, env_.folders.userPfad);
  OverWritePrompt = s.get(key::OverWritePrompt);
  makeReadOnly = s.get(key::MakeReadOnly);
  autoStart = s.get(key::AutoStart);
  tsUse = s.get(key::tsUse);
  tsStart = s.get(key::tsStart);
  tsEnd = s.get(key::tsEnd);
  recVor = s.get(key::recVor);
  recNach = s.get(key::recNach);
  recMax = s.get(key::recMax);
  recRecordP = s.get(key::recRecordP);
  AELimit = s.get(key::AELimit);
  AEMode = static_cast<AutoPopupMode>(s.get(key::AEMode));
}

void MeasurementController::writeStartSettings() {
  Settings& s = *env_.settings;
  // Nothing is written unless persistStartSettings is set, so a start can run with options of its
  // own without changing the stored ones.
  if (!persistStartSettings) return;
  s.set(key::AutoFileName, DoAutoFileName);
  s.set(key::FileName, DoFileName);
  s.set(key::Dateiname, sRecFileName);
  s.set(key::Verzeichnis, sRecDir);
  s.set(key::OverWritePrompt, OverWritePrompt);
  s.set(key::recVor, recVor);
  s.set(key::recNach, recNach);
  s.set(key::recMax, recMax);
  s.set(key::recRecordP, recRecordP);
  s.set(key::Lang, texts::CurrentLangId());
  s.sync();
}

void MeasurementController::loadDefaultRecord() {
  const QString path = env_.folders.defaultRecordPath();
  // A default record that loads is kept as it is, without the preset; a missing or unreadable file
  // is replaced by initial values with the active preset applied.
  if (QFileInfo::exists(path) && default_->LoadFromFile(path, record::kLoadHeaderSilent) == record::kLoadOk) return;
  default_->InitValues();
  ApplyActivePreset();
}

bool MeasurementController::saveDefaultRecord() {
  QDir().mkpath(env_.folders.basisPfad);
  // While given values are active, a copy of the header with the stored values restored is written
  // instead of the record in use.
  if (!given_.active()) return default_->SaveToFile(env_.folders.defaultRecordPath(), QString());
  record::TDaten toStore(default_->GetHeader(), env_.clock);
  given_.restoreStored(toStore);
  return toStore.SaveToFile(env_.folders.defaultRecordPath(), QString());
}

void MeasurementController::giveValues(const std::optional<double>& calibration,
                                       const std::optional<std::array<double, 3>>& corrections) {
  given_.apply(*default_, calibration, corrections, now());
}

void MeasurementController::ApplyActivePreset() {
  // With linkLeqK the short Leq takes the Leq's filter; the calculator is then reset with the time
  // offset, so it runs on the new settings.
  record::ApplyPreset(activePreset_, *default_);
  const auto& m = activePreset_.messungen;
  if (activePreset_.linkLeqK) default_->SetFilter(record::kMessLeqK, m[0].Filter);
  default_->SetProtStatus(StatusNumber(m[0].Status), StatusNumber(m[1].Status), StatusNumber(m[2].Status));
  if (env_.calcer) env_.calcer->ResetCalculation(timeOffsetMs);
}

// --- answers to the calculator ------------------------------------------------------------------------

std::int32_t MeasurementController::GetLeqSamples() {
  const int d = default_->GetLEQDauer();
  // -2 passes through unchanged; any other duration is multiplied by 8, so a duration of 30 gives
  // 240.
  return d == -2 ? -2 : d * 8;
}
std::int32_t MeasurementController::GetSamplesLeqKurz() {
  // During calibration the short Leq always uses 10, that is 80, whatever the record holds.
  return calibrationSettings_ ? 10 * 8 : default_->GetLEQKurzDauer() * 8;
}
std::int32_t MeasurementController::GetPeakSamples() {
  return calibrationSettings_ ? engine::kPeakWindowPeakSamples : default_->GetPeakWerte();
}
std::int32_t MeasurementController::GetFilter(int index) {
  return index >= 0 && index < 3 ? default_->GetFilter(kQuantity[index]) : record::kFilterZ;
}
double MeasurementController::GetKorr(int index) {
  // During calibration neither calibration nor correction is added. Any filter other than A and C
  // reads the Z correction, and a correction of -333 or less counts as not determined and adds
  // nothing. Example: calibration 120 and correction -3.5 give 116.5.
  if (calibrationSettings_) return 0.0;
  int f = GetFilter(index);
  if (f != record::kFilterA && f != record::kFilterC) f = record::kFilterZ;
  const double k = default_->GetKorr(f);
  // The calibration gives the level of full scale; the correction moves it to the loudest place.
  return default_->GetCalVal() + (k <= -333.0 ? 0.0 : k);
}
double MeasurementController::GetLimitCorrected(int index) {
  // Index 0 is the Leq, 1 the short Leq, 2 the peak; any other index answers 0.
  switch (index) {
    case 0: return default_->GetRealLeqLimit();
    case 1: return default_->GetRealLeqKLimit();
    case 2: return default_->GetRealPeakLimit();
    default: return 0.0;
  }
}
double MeasurementController::GetWarnCorrected(int index) {
  switch (index) {
    case 0: return default_->GetRealLeqWarn();
    case 1: return default_->GetRealLeqKWarn();
    case 2: return default_->GetRealPeakWarn();
    default: return 0.0;
  }
}
std::int32_t MeasurementController::GetSaveIntervalSec() {
  const int i = default_->GetDrawInterval();
  // A draw interval of 0 or less falls back to 10.
  return i > 0 ? i : 10;
}
double MeasurementController::GetMessDauerMin() { return default_->GetMessDauer(); }
// The capture paths put the chosen measurement channel into the first ring; the second ring is only
// read in the two-microphone configuration.
bool MeasurementController::UseSecondIn() { return false; }
// Only InputAssign 3 reports the configuration with a second input; every other value reports 1.
std::int32_t MeasurementController::MicConfig() { return env_.settings->get(key::InputAssign) == 3 ? 3 : 1; }

// --- helpers ------------------------------------------------------------------------------------------

int MeasurementController::ask(const QString& text, const QString& title, const QString& left,
                               const QString& centre, const QString& right, int defaultAnswer) {
  record::MessageQuestion q{text, title, left, centre, right, defaultAnswer};
  return env_.questions->ask(q);
}

QString MeasurementController::label(int quantity) const {
  const int lang = texts::CurrentLangId();
  switch (quantity) {
    case 0: return default_->GetLEQLabel(lang);
    case 1: return default_->GetLEQKLabel(lang);
    default: return default_->GetPeakLabel(lang);
  }
}

QString MeasurementController::fmt(double v, bool grouping) const {
  // Decimal places come from the record, clamped to 0 to 3; with grouping off the thousands
  // separator is left out.
  const int nk = std::clamp(default_->GetNKS(), 0, 3);
  // As the interface language writes numbers, whatever the system's locale.
  QLocale loc(texts::CurrentLangId() == texts::kGerman ? QLocale::German : QLocale::English);
  if (!grouping) loc.setNumberOptions(QLocale::OmitGroupSeparator);
  return loc.toString(v, 'f', nk);
}

void MeasurementController::setStatusInfo(int i, const QString& text) {
  // The hook fires only when the text really changes, so repeated equal updates cause no redraw.
  if (aStatusInfo[i] == text) return;
  aStatusInfo[i] = text;
  if (hooks.statusInfoChanged) hooks.statusInfoChanged(i);
}

int MeasurementController::testFile(const QString& name) {
  // Answers 3 for a name under six characters, 2 for a path that is neither free nor a regular
  // file or cannot be opened for reading and writing, 1 when less than kMinFreeMb megabytes are
  // left, and 0 otherwise. A file created only for this test is removed again.
  if (name.size() < 6) return 3;
  // Only a regular file (or a free name) takes a measurement: a device or FIFO is not even opened.
  const record::fileio::PathKind kind = record::fileio::kindOf(name);
  if (kind != record::fileio::PathKind::Absent && kind != record::fileio::PathKind::Regular) return 2;
  const bool existed = kind == record::fileio::PathKind::Regular;
  QFile f(name);
  if (!f.open(QIODevice::ReadWrite)) return 2;
  f.close();
  if (!existed) QFile::remove(name);
  const QStorageInfo st(QFileInfo(name).absolutePath());
  // When the drive cannot be queried, the space check is skipped and the name passes.
  if (st.isValid() && st.bytesAvailable() / 1024 / 1024 < kMinFreeMb) return 1;
  return 0;
}

QString MeasurementController::waveDeviceText(const QString& device, bool rightChannel, bool bits32, bool extensible) {
  // An empty device name gives an empty text, with no channel or format.
  if (device.isEmpty()) return {};
  QString t = device + MainText(rightChannel ? texts::id::kRightChannel : texts::id::kLeftChannel);
  if (bits32) t += QStringLiteral(", 32Bit");
  if (extensible) t += QStringLiteral(", EXT");
  return t;
}

QString MeasurementController::asioDeviceText(const QString& driver, const QString& inputName) {
  return driver + MainText(texts::id::kInputChannelMic) + inputName + QStringLiteral(" (") + MainText(texts::id::kAsio) + ')';
}

QString MeasurementController::sessionDeviceText(const QString& endpoint, bool mono, bool rightChannel, bool open) {
  // A session that is not open gives only the not-running text.
  if (!open) return MainText(texts::id::kAudioNotRunning);
  QString t = MainText(texts::id::kCoreAudio) + QStringLiteral(": ") + endpoint;
  t += mono ? QStringLiteral(" (mono)") : QStringLiteral(",") + MainText(rightChannel ? texts::id::kRightChannel : texts::id::kLeftChannel);
  return t;
}

// --- calibration validation -----------------------------------------------------------------------------

bool MeasurementController::validateCalibration(bool showMessages) {
  record::TDaten& d = *default_;
  bool calOk = true;
  const double cal = d.GetCalVal();
  // A calibration that is not finite or lies outside 40 to 200 dB is reset to 120 with time 0, and
  // the answer becomes false.
  if (!finiteNumber(cal) || cal < 40.0 || cal > 200.0) {
    d.SetCalVal(120.0);
    d.SetCalTime(0.0);
    calOk = false;
    if (showMessages)
      ask(MainText(texts::id::kCalibrationInvalid) + QStringLiteral("\n") + MainText(texts::id::kCalibrateNow), MainText(texts::id::kProgramName), {}, {}, MainText(texts::id::kOk));
  }
  // Written as a negated comparison so that a NaN offset is cleared too; offsets beyond plus or
  // minus 30 dB are reset with their times.
  if (!(std::fabs(d.GetOffValVor()) <= 30.0)) {
    d.SetOffValVor(0.0);
    d.SetOffTimeVor(0.0);
  }
  if (!(std::fabs(d.GetOffValNach()) <= 30.0)) {
    d.SetOffValNach(0.0);
    d.SetOffTimeNach(0.0);
  }
  bool korrOk = true;
  for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) {
    // Not determined (-333 and below), or a value no correction can have.
    const double k = d.GetKorr(f);
    // Each correction that is undetermined or out of range is zeroed with time -1; only the
    // calibration decides the answer, while the corrections show up in the message and the status
    // line.
    if (k <= -333.0 || !CorrectionInRange(k)) {
      d.SetKorrVal(f, 0.0);
      d.SetKorrTime(f, -1.0);
      korrOk = false;
    }
  }
  if (!korrOk && showMessages)
    ask(MainText(texts::id::kCalibrationDataInvalid) + QStringLiteral("\n") + MainText(texts::id::kSetCorrectionNow), MainText(texts::id::kProgramName), {}, {}, MainText(texts::id::kOk));
  const int lang = texts::CurrentLangId();
  // The status line shows the A correction as the Leq one and the C correction as the peak one.
  setStatusInfo(1, MainText(texts::id::kCorrectionLeq) + texts::numberText(d.GetKorr(record::kFilterA), 1, lang) + QStringLiteral(" dB, ") +
                       MainText(texts::id::kCorrectionPeak) + texts::numberText(d.GetKorr(record::kFilterC), 1, lang) + QStringLiteral(" dB"));
  return calOk;
}

// --- start ---------------------------------------------------------------------------------------------

QString MeasurementController::chooseFileName(bool& cancelled) {
  // Sets cancelled only when the save dialog gives nothing.
  cancelled = false;
  if (DoFileName && !sRecFileName.isEmpty()) {
    // A fixed name is used at once when it is free or when replacing needs no question.
    if (!QFileInfo::exists(sRecFileName) || !OverWritePrompt) return sRecFileName;
    const QString text = MainText(texts::id::kTheFile) + sRecFileName + ' ' + MainText(texts::id::kStillExists) + QStringLiteral("\n") + MainText(texts::id::kReplaceQuestion);
    if (ask(text, MainText(texts::id::kExistingFileName), MainText(texts::id::kCancel), {}, MainText(texts::id::kReplace)) == record::kAnswerRight) return sRecFileName;
    // Cancel falls through to the save dialog.
  } else if (DoAutoFileName && QFileInfo(sRecDir).isDir()) {
    const QDateTime t = toQt(now());
    const QString stamp = t.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
    QString name = sRecDir + '/' + stamp;
    while (QFileInfo::exists(name + QStringLiteral(".rvm"))) name += '_' + stamp;
    return name + QStringLiteral(".rvm");
  }
  // Reached when a fixed name was refused, when no fixed name is set, or when the automatic folder
  // does not exist.
  record::FileQuestion q;
  q.title = MainText(texts::id::kSaveReportAt);
  q.folder = env_.folders.userPfad;
  q.filters = QStringList{MainText(texts::id::kReportFileFilter)};
  auto chosen = env_.questions->saveFile(q);
  if (!chosen || chosen->isEmpty()) {
    cancelled = true;
    return {};
  }
  QString name = *chosen;
  // A name without a suffix gets .rvm; a name with any other suffix keeps it.
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".rvm");
  return name;
}

StartResult MeasurementController::StartMessung(bool dinPreset, bool automatic) {
  if (GetMessungLaeuft()) return StartResult::Running;
  if (hooks.inputLevelSuffices && !hooks.inputLevelSuffices()) return StartResult::NoInput;
  // The DIN preset replaces the active one before anything is checked against it.
  if (dinPreset) activePreset_ = record::DinPreset();
  // The power supply is checked only for a start by hand.
  if (!automatic && env_.power) env_.power->powerSupplyCheck();
  ApplyActivePreset();
  // Shows its messages; the start goes on with whatever values the check left in the record.
  validateCalibration(true);
  const double cal = default_->GetCalVal();
  if (!leqHeadroomSuffices(cal)) return StartResult::InvalidHeadroom;
  prepareStartRecord(automatic);
  record::TDaten& d = *default_;
  // A record without a correction kind gets one chance through the correction assistant; the kind
  // is read again afterwards, since an assistant that answers true may still have set none.
  if (d.GetKorrArt() < 0) {
    if (!hooks.openCorrectionAssistant || !hooks.openCorrectionAssistant() || d.GetKorrArt() < 0)
      return StartResult::NoCorrection;
  }
  bool cancelled = false;
  const QString name = chooseFileName(cancelled);
  if (cancelled || name.isEmpty()) return StartResult::NoFile;
  // Read before testFile, which briefly creates a free name: a path that existed here means the
  // user agreed to replace it, so the first save may overwrite.
  const bool replaceAgreed = record::fileio::kindOf(name) != record::fileio::PathKind::Absent;
  const int fileStatus = testFile(name);
  if (!automatic) {
    if (const StartResult r = askPreStart(fileStatus); r != StartResult::Started) return r;
  }
  if (!peakHeadroomAccepted(cal, automatic)) return StartResult::Cancelled;
  // When the backups of an unsaved measurement cannot be moved aside, the start is cancelled with
  // a message.
  if (!setAsideUnsavedBackups()) {
    ask(MainText(texts::id::kUnsavedBackupsInTheWay), MainText(texts::id::kProgramName), {}, {}, MainText(texts::id::kOk));
    return StartResult::Cancelled;
  }
  beginMeasurement(name, replaceAgreed);
  writeStartLines();
  // The flag goes up last with release order, so a reader that loads it with acquire order also
  // sees the prepared records and the file name.
  measuring_.store(true, std::memory_order_release);
  return StartResult::Started;
}

// The highest level the chain can measure for the quantity `q` (0 Leq, 1 short Leq, 2 peak): full
// scale at the calibration value `cal`, with the correction of the quantity's weighting.
double MeasurementController::highestMeasurable(int q, double cal) const {
  const record::TDaten& d = *default_;
  int f = d.GetFilter(kQuantity[q]);
  if (f != record::kFilterA && f != record::kFilterC) f = record::kFilterZ;
  // Example: calibration 120 with an A correction of -2 gives 118 dB for an A-weighted quantity.
  return cal + d.GetKorr(f);
}

// A binding Leq limit above what the chain can measure cannot be monitored: explained, and no start.
bool MeasurementController::leqHeadroomSuffices(double cal) {
  const record::TDaten& d = *default_;
  const auto& m = activePreset_.messungen;
  // Only binding limits are checked; when both are over, the message names the Leq.
  const bool leqOver = m[0].Status == record::PresetStatus::Binding && d.GetRealLeqLimit() > highestMeasurable(0, cal);
  const bool leqKOver = m[1].Status == record::PresetStatus::Binding && d.GetRealLeqKLimit() > highestMeasurable(1, cal);
  if (!leqOver && !leqKOver) return true;
  const QString text = texts::fillText(MainText(texts::id::kHeadroomTooLow), {leqOver ? label(0) : label(1)});
  ask(text, MainText(texts::id::kInsufficientHeadroom), {}, {}, MainText(texts::id::kOk));
  return false;
}

// What the record carries from the start: the regulation, the function check before the
// measurement, the quantities and their protocol states, the program version and the precision.
void MeasurementController::prepareStartRecord(bool automatic) {
  record::TDaten& d = *default_;
  const auto& m = activePreset_.messungen;
  QString vor = activePreset_.vor;
  // An automatic start is marked in the regulation text.
  if (automatic) vor += QStringLiteral(" (") + MainText(texts::id::kAutoStart) + ')';
  d.SetVorschrift(vor);
  if (d.GetCalTime() > d.GetLastOffTime()) {
    // A calibration made since the last check stands for the check before the measurement; a value
    // given for the run was never checked, so there is none.
    const bool given = d.GetCalArt() == record::kCalArtGiven;
    d.SetOffTimeVor(given ? 0.0 : d.GetCalTime());
    d.SetOffValVor(0.0);
    if (!given) d.SetOffDeviceText(d.GetCalText());
  } else {
    d.SetOffTimeVor(d.GetLastOffTime());
    d.SetOffValVor(d.GetLastOffValue());
  }
  d.SetOffTimeNach(0.0);
  d.SetOffValNach(0.0);
  constexpr record::PresetStatus kOff = record::PresetStatus::NotEvaluated;
  // A quantity counts as evaluated when its status lies above NotEvaluated.
  d.SetFlags(m[0].Status > kOff, m[1].Status > kOff, m[2].Status > kOff);
  d.SetProtStatus(StatusNumber(m[0].Status), StatusNumber(m[1].Status), StatusNumber(m[2].Status));
  d.SetRVVersion(record::ProgramVersionId());
  d.SetPrecision(env_.settings->get(key::Precision));
}

// The pre-start status window: Started when the user starts; the other choices open their window
// instead of the measurement.
StartResult MeasurementController::askPreStart(int fileStatus) {
  const record::TDaten& d = *default_;
  record::PreStartQuestion q;
  q.event = d.GetVeranstaltung();
  q.address = d.GetAdresse();
  q.preset = activePreset_.vor;
  q.calibration = dateTimeText(d.GetCalTime());
  q.fileStatus = fileStatus;
  // Any answer besides the four listed, such as closing the window, cancels the start.
  switch (env_.questions->preStart(q)) {
    case record::kPreStartStart: return StartResult::Started;
    case record::kPreStartCalibrate:
      if (hooks.openCalibration) hooks.openCalibration();
      return StartResult::OtherDialog;
    case record::kPreStartEditPreset:
      if (hooks.openPresetEditor) hooks.openPresetEditor();
      return StartResult::OtherDialog;
    case record::kPreStartEnterData:
      if (hooks.openProtocolEntry) hooks.openProtocolEntry();
      return StartResult::OtherDialog;
    default: return StartResult::Cancelled;
  }
}

// A binding peak limit above what the chain can measure, where the regulation asks for the check:
// the user confirms it with a text for the protocol, or the start is cancelled.
bool MeasurementController::peakHeadroomAccepted(double cal, bool automatic) {
  record::TDaten& d = *default_;
  const auto& m = activePreset_.messungen;
  // Only when all three conditions hold is the question asked; no answer cancels, and an answer
  // becomes the record's limit text.
  if (!(m[2].Status == record::PresetStatus::Binding && activePreset_.checkH && d.GetRealPeakLimit() > highestMeasurable(2, cal))) return true;
  record::HeadroomQuestion q;
  q.maxLevelDb = highestMeasurable(2, cal);
  q.text = HeadroomText(q.maxLevelDb);
  q.automatic = automatic;
  q.limitText = d.GetLimitText();
  auto answer = env_.questions->headroom(q);
  if (!answer) return false;
  d.SetLimitText(*answer);
  return true;
}

// The start proper: the state, the settings of the start, the power guard and the menus, the file,
// the measurement's own time base, the records and the calculator from zero.
void MeasurementController::beginMeasurement(const QString& name, bool replaceAgreed) {
  record::TDaten& d = *default_;
  // The event and memo lines are cleared and the state is set before the power guard and the menus
  // hear of the start.
  mEventLines.clear();
  mMemoLines.clear();
  startLineIndex_ = -1;
  // The backup lists start counting from now, so their first write comes one interval later.
  lastBackup_ = now();
  statusMessung = engine::kStateMeasuring;
  writeStartSettings();
  if (env_.power) env_.power->measurementStarted(env_.settings->get(key::BlockWinExit));
  if (hooks.menusMeasuring) hooks.menusMeasuring(true);
  {
    // The check runs under the block lock, which blockEnded, autoPopup and StopMessung take as
    // well.
    std::lock_guard lock(blockLock_);
    validateCalibration(false);
  }
  checkDisplaySlots();
  fileName_ = name;
  replaceOnSave_ = replaceAgreed;
  // From here on the measurement's time runs on the monotonic count taken now.
  if (env_.timeBase) env_.timeBase->hold();
  watchUtc_ = env_.clock->nowUtcMs();
  measureStartUtc_ = watchUtc_;
  // The zone offset and the drift are sampled now, so that watchClock reports only changes made
  // during the measurement.
  watchOffset_ = env_.clock->localOffsetMs(watchUtc_);
  watchDrift_ = 0;
  zoneChanged_ = false;
  d.SetStartTime(now());
  // Runs after the start time is set, since it copies the default record into the recording one.
  prepareRecords();
  if (env_.calcer) env_.calcer->ResetCalculation(timeOffsetMs);
  // -1 means no value has been taken over yet, so takeOverValues begins at id 0.
  lastStoredValue_ = -1;
  display_->SetStartTime(d.GetStartTime());
  // A cleared latch lets the first level near a limit raise the pop-up again.
  aeLatch_ = 0;
  lastDiagArg_ = 0;
}

// The memo's start lines, the status line with the file and the next period, and the settings that
// let a later start find a measurement that did not end.
void MeasurementController::writeStartLines() {
  const TDateTime start = default_->GetStartTime();
  mMemoLines << dateTimeText(start) + MainText(texts::id::kMemoStart) << QString() << fileName_ << QStringLiteral("***");
  // For interval measurements a start line is added and its index kept, so that blockLines can
  // replace it when the first block ends.
  if (default_->GetIsInterval()) {
    mMemoLines << dateText(start) + QStringLiteral(", ") + timeText(start) + ' ' + MainText(texts::id::kStart);
    startLineIndex_ = static_cast<int>(mMemoLines.size()) - 1;
  }
  if (hooks.memoChanged) hooks.memoChanged();
  setStatusInfo(2, fileName_);
  nextPeriodLine();
  Settings& s = *env_.settings;
  s.set(key::Laeuft, true);
  s.set(key::Start, start);
  s.sync();
  // Both clip latches start at the current count, so the first value and the first block count
  // only clips from now on.
  werteClipLatch_ = blockClipLatch_ = clips();
  // The input volume at the start is the reference inputVolumeCheck compares with while measuring.
  kalWasVolAtStart_ = s.get(key::KalWasVol);
  stoppedNotEnded_ = false;
  fileWritten_ = false;
}

// A measurement whose file could not be written lives only in its backups, and this start is about
// to empty them: they go into a "Backup_" folder first, as at the start of the program.
bool MeasurementController::setAsideUnsavedBackups() {
  // Messung 0 or below means the last file was written (EndMeasurement stores 0 after a successful
  // write); otherwise the detection moves the backups, and the start may go on only when it
  // reports no error.
  if (env_.settings->get(key::Messung, 0) <= 0) return true;
  return detectInterrupted().error.isEmpty();
}

void MeasurementController::prepareRecords() {
  record::TDaten& r = *recording_;
  // The maxima are zeroed before the default record's data is copied in.
  r.SetLEQmax(0.0, 0.0);
  r.SetPeakMax(0.0, 0.0);
  r.SetLEQKmax(0.0, 0.0);
  r.SetDaten(*default_);
  r.SetNKS(default_->GetNKS());
  r.SetSaveName(fileName_);
  Settings& s = *env_.settings;
  // Messung 1 is stored before the recording starts its backups, so a crash from here on is found
  // by the next start.
  s.set(key::Messung, 1);
  s.sync();
  // The backups go to the data folder, where the next start looks for an interrupted measurement.
  QDir().mkpath(env_.folders.basisPfad);
  r.StartMessung(env_.folders.basisPfad);
  default_->SetSaveName(env_.folders.defaultRecordPath());
  // The time server is asked at the start only when both the general switch and the start switch
  // are on.
  if (tsStart && tsUse) timeServerEvent();
  // The display record starts as a copy of the fresh recording.
  recording_->CopyTo(*display_);
}

void MeasurementController::checkDisplaySlots() {
  // Display slots: 1 "Oben", 2 "Mitte"; type 1 short Leq, 2 Leq.
  Settings& s = *env_.settings;
  auto shows = [&](int type) {
    for (const IntKey* slot : kDisplaySlotKeys)
      if (s.get(*slot) == type) return true;
    return false;
  };
  bool changed = false;
  const auto& m = activePreset_.messungen;
  // An evaluated Leq that no slot shows goes into the upper slot, or into the middle one when the
  // upper slot shows the short Leq; the short Leq is placed the same way.
  if (m[0].Status > record::PresetStatus::NotEvaluated && !shows(2)) {
    s.set(s.get(key::Oben) == 1 ? key::Mitte : key::Oben, 2);
    changed = true;
  }
  if (m[1].Status > record::PresetStatus::NotEvaluated && !shows(1)) {
    s.set(s.get(key::Oben) == 2 ? key::Mitte : key::Oben, 1);
    changed = true;
  }
  if (changed && hooks.displaysChanged) hooks.displaysChanged();
}

QString MeasurementController::chosenTimeServer() const {
  const Settings& s = *env_.settings;
  // Only an explicitly stored host counts, with blanks trimmed; the default the settings would
  // give for a missing key is never used.
  return s.contains(QLatin1String(key::tsHost.name)) ? s.get(key::tsHost).trimmed() : QString();
}

void MeasurementController::timeServerEvent() {
  if (!hooks.timeServer) return;
  // Only a server the user named is asked: a default setting never sends anything off the machine.
  const QString host = chosenTimeServer();
  if (host.isEmpty()) return;
  const QString text = [&] {
    // The hook answers no time when the server could not be reached; either way a line goes into
    // the record and the event list.
    if (auto t = hooks.timeServer(host))
      return texts::fillText(MainText(texts::id::kTimeServerStamp), {host}) + ' ' + dateTimeText(*t);
    return texts::fillText(MainText(texts::id::kTimeServerUnavailable), {host});
  }();
  // The stamps are taken while the recording record opens (the measuring flag is not up yet) and
  // after it closed (the flag is down again); they belong to this measurement all the same.
  recording_->AddSms(text);
  const QString line = timeText(now()) + QStringLiteral(": ") + text;
  mEventLines.prepend(line);
  if (hooks.eventAdded) hooks.eventAdded(line);
}

// A change of the zone offset (summer time begins or ends) and a system clock that was set are noted
// in the event list; the measurement's own time runs on untouched.
void MeasurementController::watchClock() {
  if (!GetMessungLaeuft()) return;
  const engine::Clock& clock = *env_.clock;
  const std::int64_t utc = clock.nowUtcMs();
  const std::int64_t offset = clock.localOffsetMs(utc);
  // The search runs only when time moved forward, so a clock set back never searches an empty
  // range.
  if (offset != watchOffset_ && utc > watchUtc_) {
    // The moment of the change, to the millisecond, between the last look and now.
    std::int64_t lo = watchUtc_, hi = utc;
    // Binary search: lo keeps the old offset and hi the new one, so after the loop hi is the first
    // millisecond of the new offset; a gap of ten minutes takes about 20 steps.
    while (hi - lo > 1) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      (clock.localOffsetMs(mid) == watchOffset_ ? lo : hi) = mid;
    }
    zoneChanged_ = true;
    SpecialEvent(record::zoneChangeText(hi, watchOffset_, clock.localOffsetMs(hi), texts::CurrentLangId()), false, false);
  }
  // Never moves back, so a clock set back does not reopen a range already searched.
  watchUtc_ = std::max(watchUtc_, utc);
  watchOffset_ = offset;
  if (env_.timeBase) {
    const std::int64_t drift = env_.timeBase->sourceDriftMs();
    // Only a change of drift beyond kClockJumpEventMs is reported, and the reference then moves to
    // the new drift, so the same jump is not reported twice. Example: a jump of -3725000 ms prints
    // -01:02:05.
    if (std::llabs(drift - watchDrift_) > engine::kClockJumpEventMs) {
      const std::int64_t systemUtc = env_.timeBase->source().nowUtcMs();
      const std::int64_t d = drift - watchDrift_;
      const std::int64_t secs = std::llabs(d) / 1000;
      const QString by = QStringLiteral("%1%2:%3:%4")
                             .arg(d < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(secs / 3600, 2, 10, QLatin1Char('0'))
                             .arg(secs / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(secs % 60, 2, 10, QLatin1Char('0'));
      SpecialEvent(MainText(texts::id::kSystemTimeChanged) + QStringLiteral(": ") +
                       dateTimeText(clock.utcToLocal(systemUtc)) + QStringLiteral(" (") +
                       texts::fillText(MainText(texts::id::kClockDeviation), {by}) + QLatin1Char(')'),
                   false, false);
      watchDrift_ = drift;
    }
  }
}

void MeasurementController::nextPeriodLine(bool blockEnded) {
  if (!env_.store) return;
  periodLineAfterBlock_ = blockEnded;
  const TDateTime next = env_.store->GetNextBlockTimeLocal();
  // Also counts the state set by beginMeasurement, because the flag is still down when
  // writeStartLines calls this.
  const bool measuring = GetMessungLaeuft() || statusMessung == engine::kStateMeasuring;
  if (measuring && !default_->GetIsInterval()) {
    setStatusInfo(0, MainText(texts::id::kMeasuringSince) + dateTimeText(recording_->GetStartTime()));
  } else if (measuring && blockEnded) {
    setStatusInfo(0, MainText(texts::id::kMeasuringStarted) + dateTimeText(recording_->GetStartTime()) +
                         MainText(texts::id::kAndNextPeriod) + dateTimeText(next));
  } else {
    // Idle, and from the start until the first period ends: when the next period begins.
    setStatusInfo(0, MainText(texts::id::kNextPeriod) + dateTimeText(next));
  }
}

// --- input volume ------------------------------------------------------------------------------------

bool MeasurementController::inputVolumeCheck(int currentVolume) {
  // While measuring, the volume is compared with the one taken at the start; otherwise with the
  // one stored at the calibration.
  const int ref = GetMessungLaeuft() ? kalWasVolAtStart_ : env_.settings->get(key::KalWasVol);
  if (currentVolume == ref) return false;
  record::TDaten& d = *default_;
  // With neither a calibration time nor a microphone calibration date there is nothing to
  // invalidate, and nothing is reported.
  if (!(d.GetCalTime() > 0 || d.GetVMicCalDate() > 0)) return false;
  SpecialEvent(MainText(texts::id::kVolumeChangedSinceCalibration), true, true);
  // While measuring the change only becomes an event; when idle the calibration is also cleared
  // and the user is asked to repeat it. Answers whether a change was reported.
  if (GetMessungLaeuft()) return true;
  if (hooks.inputVolumeInvalid) hooks.inputVolumeInvalid();
  d.ClearCal();
  ask(MainText(texts::id::kVolumeChangedSinceCalibration) + QStringLiteral("\n\n") + MainText(texts::id::kRepeatCalibration), MainText(texts::id::kInputVolumeChanged), {}, {}, MainText(texts::id::kGotIt));
  return true;
}

// --- messages ------------------------------------------------------------------------------------------

void MeasurementController::handleMessage(int code, std::int64_t arg) {
  // Nothing that goes wrong in one message may take down the program or the measurement.
  try {
    switch (code) {
      case engine::kCodeSaveClosed:
        watchClock();
        takeOverValues(static_cast<std::int32_t>(arg));
        break;
      case engine::kCodeBackup: backup(); break;
      case engine::kCodeNewBlock:
        // Arg 0 only refreshes the status line; any other arg closes a block first.
        if (arg != 0) blockEnded();
        nextPeriodLine(arg != 0);
        break;
      case engine::kCodePeakState:
      case engine::kCodeLeqKState:
      case engine::kCodeLeqState: levelState(code, static_cast<int>(arg)); break;
      case engine::kCodeLeqFirstOver: leqEvent(static_cast<int>(arg)); break;
      case engine::kCodeDiagnostic: diagnostic(arg); break;
      case engine::kCodeBlocksClosed:
        watchClock();
        // Only arg 15 runs the pop-up check and the open-interval backup.
        if (arg == 15) {
          autoPopup();
          // What the value backups do not hold yet is written once a second.
          if (GetMessungLaeuft() && std::llround((now() - lastIntervalBackup_) * kSecondsPerDay * 1000.0) >= 1000)
            backupOpenInterval();
        }
        break;
      // A new Leq maximum is not drawn here; it comes back through the queue as a refresh of the
      // maxima.
      case engine::kCodeNewMaxLeq: env_.sink->post(engine::kCodeRefreshMaxima, 0); break;
      case engine::kCodeRefreshMaxima: maximaLines(); break;
      case engine::kCodeStop:
        if (GetMessungLaeuft()) StopMessung(static_cast<StopMode>(arg));
        break;
      case engine::kCodeRecordDone:
        // A finished recorder is joined and released; one that is still running is left alone.
        if (recorder_ && !recorder_->Running()) {
          recorder_->Join();
          recorder_.reset();
        }
        break;
      default: break;
    }
  } catch (...) {
  }
}

void MeasurementController::takeOverValues(std::int32_t upTo) {
  if (!GetMessungLaeuft() || !env_.store) return;
  TSaveIT6 last;
  bool any = false;
  // Takes every value after the last one taken over, up to upTo, in order: with the last at 4 and
  // upTo 7, ids 5, 6 and 7 are read. Each value gets the clips counted since the value before.
  for (std::int32_t i = lastStoredValue_ + 1; i <= upTo; ++i) {
    TSaveIT6 v = env_.store->GetSaveData(i);
    // A value the store no longer holds is skipped; a low level is a value like any other.
    if (!engine::TWertCreate::Found(v)) continue;
    const std::int32_t c = clips();
    v.clipCount = c - werteClipLatch_;
    werteClipLatch_ = c;
    recording_->AddWert(v);
    last = v;
    any = true;
    if (hooks.valueAdded) hooks.valueAdded(v);
  }
  // Ids the store no longer held count as taken over too, so they are not asked for again.
  if (upTo > lastStoredValue_) lastStoredValue_ = upTo;
  // A backup is posted even when nothing new was found; only the newest value goes to the display
  // record.
  env_.sink->post(engine::kCodeBackup, 0);
  if (any) {
    display_->AddWert(last);
    env_.sink->post(engine::kCodeRedrawGraph, 0);
  }
}

void MeasurementController::backup() {
  if (!GetMessungLaeuft()) return;
  if (env_.store) {
    recording_->SetLEQ120(env_.store->GetLeq120());
    recording_->SetLeqFull(env_.store->GetLeqFull());
  }
  // The full lists are written at most once per interval; every other call writes only the seconds
  // backup.
  const int interval = default_->GetDrawInterval() > 0 ? default_->GetDrawInterval() : 10;
  const TDateTime t = now();
  // Compared in whole milliseconds: values that arrive exactly one interval apart must not count as
  // "more than" one interval through the rounding of day fractions.
  const bool lists = std::llround((t - lastBackup_) * kSecondsPerDay * 1000.0) > interval * 1000LL;
  if (lists) lastBackup_ = t;
  recording_->SecSave(lists);
  backupOpenInterval();
}

// The interval backup: the values the value backups still lack, the interval and block still open
// and the maxima with their times, so that a restore loses no more than the last second.
void MeasurementController::backupOpenInterval() {
  if (!GetMessungLaeuft() || !env_.store) return;
  lastIntervalBackup_ = now();
  record::OpenInterval o;
  o.open = env_.store->GetOpenSaveData();
  // Only an open interval with an id above 0 gets the clips counted since the last value.
  if (o.open.id > 0) o.open.clipCount = clips() - werteClipLatch_;
  o.maxPeak = {env_.store->GetMaxPeak(), env_.store->GetMaxPeakTime()};
  o.maxLeqK = {env_.store->GetMaxLeqK(), env_.store->GetMaxLeqKTime()};
  o.maxLeq = {env_.store->GetMaxLeq(), env_.store->GetMaxLeqTime()};
  // Blocks exist only when the recording has a Leq duration above zero.
  if (recording_->GetLEQDauer() > 0) {
    o.block = env_.store->GetOpenBlockData();
    o.hasBlock = o.block.id > 0;
    if (o.hasBlock) o.block.clipCount = clips() - blockClipLatch_;
  }
  recording_->SaveOpenInterval(std::move(o));
}

void MeasurementController::blockEnded() {
  if (!GetMessungLaeuft() || !env_.store) return;
  TBlockDaten7 b;
  {
    // The block is read and added to both records under the block lock; the hook and the memo
    // lines follow outside it.
    std::lock_guard lock(blockLock_);
    b = env_.store->GetBlockData();
    const std::int32_t c = clips();
    b.clipCount = c - blockClipLatch_;
    blockClipLatch_ = c;
    recording_->AddBlock(b);
    display_->AddBlock(b);
  }
  if (hooks.blockAdded) hooks.blockAdded(b);
  blockLines(b, true);
}

QString MeasurementController::notstopName() const {
  // The first free name among Notstop0.rvm, Notstop1.rvm and so on in the user folder.
  for (int n = 0;; ++n) {
    const QString name = env_.folders.userPfad + QStringLiteral("/Notstop") + QString::number(n) + QStringLiteral(".rvm");
    if (record::fileio::kindOf(name) == record::fileio::PathKind::Absent) return name;
  }
}

void MeasurementController::levelState(int code, int state) {
  std::atomic<int>* stored = nullptr;
  int q = 0;
  switch (code) {
    case engine::kCodePeakState: stored = &statusPeak; q = 2; break;
    case engine::kCodeLeqKState: stored = &statusLeqK; q = 1; break;
    default: stored = &statusLeq; q = 0; break;
  }
  // The new state is stored even when not measuring, since the level states are read from these
  // fields as well; events follow only on a change during a measurement.
  const int old = stored->exchange(state);
  if (old == state || !GetMessungLaeuft()) return;
  const bool binding = default_->ForceProt(q);
  // Leaving state 2 retriggers the recorder and, for a binding quantity, lists the fall below.
  if (old == 2 && state < 2) {
    if (binding) SpecialEvent(MainText(texts::id::kFallBelow) + ' ' + label(q), false, false);
    retrigger();
  }
  // Entering state 2 lists the exceedance and, with recRecordP, starts a recording; both only for
  // a binding quantity.
  if (state == 2) {
    if (binding) SpecialEvent(MainText(texts::id::kExceed) + ' ' + label(q), true, false);
    if (binding && recRecordP) startRecording();
  }
}

void MeasurementController::leqEvent(int arg) {
  if (!GetMessungLaeuft()) return;
  const bool binding = default_->ForceProt(0);
  // Arg 0 ends an exceedance (listed only outside interval mode), 1 begins one, and 2 adds the
  // time the Leq went over as a memo line in interval mode or refreshes the maxima otherwise.
  switch (arg) {
    case 0:
      retrigger();
      if (!default_->GetIsInterval() && binding) SpecialEvent(MainText(texts::id::kFallBelow) + ' ' + label(0), false, false);
      break;
    case 1:
      if (binding) {
        SpecialEvent(MainText(texts::id::kExceed) + ' ' + label(0), true, false);
        if (recRecordP) startRecording();
      }
      break;
    case 2:
      if (default_->GetIsInterval()) {
        const TDateTime t = env_.calcer ? env_.calcer->GetLeqHighTime() : now();
        mMemoLines << label(0) + QStringLiteral(" > ") + QString::number(recording_->GetMaxLEQ()) + QStringLiteral(" dB ") +
                          MainText(texts::id::kStartingAt) + ' ' + dateTimeText(t);
        if (hooks.memoChanged) hooks.memoChanged();
      } else {
        env_.sink->post(engine::kCodeRefreshMaxima, 0);
      }
      break;
    default: break;
  }
}

void MeasurementController::diagnostic(std::int64_t arg) {
  // Args 0 to 2 name fixed problems, and 0 restarts the calculator between its two events. Any
  // other arg is listed as its difference from the previous such arg: 50 then 80 list 50 and 30.
  if (arg == 0) {
    SpecialEvent(QStringLiteral("Calcer Global Crash"), false, false);
    if (env_.restartCalcer) env_.restartCalcer();
    SpecialEvent(QStringLiteral("Calcer Global Restart"), false, false);
  } else if (arg == 1) {
    SpecialEvent(QStringLiteral("Record Data Problem"), false, false);
  } else if (arg == 2) {
    SpecialEvent(QStringLiteral("Record First Assign Crash"), false, false);
  } else {
    SpecialEvent(QString::number(arg - lastDiagArg_), false, false);
    lastDiagArg_ = arg;
  }
}

void MeasurementController::autoPopup() {
  if (!env_.store) return;
  double level[3] = {0, 0, 0};
  {
    // The levels are read under the block lock.
    std::lock_guard block(blockLock_);
    double leq = 0, factor = 0;
    env_.store->GetLeq(leq, factor);
    std::int32_t count = 0;
    double leqk = 0;
    env_.store->GetLeqk(leqk, count);
    level[0] = leq;
    level[1] = leqk;
    level[2] = env_.store->GetPeakHoldDb();
  }
  const double limit[3] = {default_->GetRealLeqLimit(), default_->GetRealLeqKLimit(), default_->GetRealPeakLimit()};
  for (int q = 0; q < 3; ++q) {
    const int bit = 1 << q;
    if (activePreset_.messungen[q].Status != record::PresetStatus::Binding) continue;
    // Example: limit 100, level 97 and AELimit 5 give 3, which is under 5. A pop-up is posted only
    // while no bit is set, so at most one bit is ever set, and a new pop-up waits until the
    // quantity that raised the last one leaves the margin or the measurement stops.
    if (GetMessungLaeuft() && limit[q] - level[q] < AELimit) {
      if (aeLatch_ == 0) {
        aeLatch_ |= bit;
        env_.sink->post(engine::kCodeAutoPopup, 0);
      }
    } else {
      aeLatch_ &= ~bit;
    }
  }
}

void MeasurementController::maximaLines() {
  // Not for interval measurements, where blockLines writes the memo; here the memo is rebuilt from
  // scratch with each evaluated quantity's maximum and its time.
  if (!GetMessungLaeuft() || default_->GetIsInterval() || !env_.store) return;
  const TDateTime start = recording_->GetStartTime();
  mMemoLines.clear();
  mMemoLines << MainText(texts::id::kStart) + QStringLiteral(": ") + dateTimeText(start) << QString();
  struct Max {
    double v;
    TDateTime t;
  };
  const Max maxima[3] = {{env_.store->GetMaxLeq(), env_.store->GetMaxLeqTime()},
                         {env_.store->GetMaxLeqK(), env_.store->GetMaxLeqKTime()},
                         {env_.store->GetMaxPeak(), env_.store->GetMaxPeakTime()}};
  for (int q = 0; q < 3; ++q)
    if (activePreset_.messungen[q].Status > record::PresetStatus::NotEvaluated)
      mMemoLines << label(q) + MainText(texts::id::kMaxInline) + fmt(maxima[q].v, false) + QStringLiteral(" dB ") + dateTimeText(maxima[q].t);
  if (hooks.memoChanged) hooks.memoChanged();
}

void MeasurementController::blockLines(const TBlockDaten7& b, bool measuring) {
  if (!default_->GetIsInterval()) return;
  // The pending start line and every line after it are removed before the block is written.
  if (startLineIndex_ > 0 && startLineIndex_ < mMemoLines.size())
    while (mMemoLines.size() > startLineIndex_) mMemoLines.removeLast();
  const record::TDaten& r = *recording_;
  mMemoLines << MainText(texts::id::kStart) + QStringLiteral(": ") + dateTimeText(b.start);
  // Zero or below is printed as ---.
  auto valueText = [&](double v) { return v > 0 ? fmt(v, true) + QStringLiteral(" dB") : QStringLiteral("---"); };
  const double values[2] = {b.leq, b.leqK};
  const TDateTime over[2] = {b.LeqHighTime, b.LeqKHighTime};
  const int limits[2] = {r.GetMaxLEQ(), r.GetMaxLeqK()};
  for (int q = 0; q < 2; ++q) {
    if (!r.InsProtokoll(q)) continue;
    mMemoLines << label(q) + QStringLiteral(": ") + valueText(values[q]);
    if (over[q] > 0 && r.ForceProt(q))
      mMemoLines << label(q) + QStringLiteral(" > ") + QString::number(limits[q]) + QStringLiteral(" dB ") + MainText(texts::id::kStartingAt) +
                        ' ' + dateTimeText(over[q]);
  }
  if (r.InsProtokoll(2)) {
    QString line = label(2) + QStringLiteral(": ");
    if (b.dBCMax > 0) {
      line += fmt(b.dBCMax, true) + QStringLiteral(" dB, ") + dateTimeText(b.PeakHighTime);
      if (r.ForceProt(2) && b.dBCMax > r.GetRealPeakLimit())
        line += QStringLiteral(" > ") + QString::number(r.GetMaxPeak()) + QStringLiteral(" dB");
    } else {
      line += QStringLiteral("---");
    }
    mMemoLines << line;
  }
  mMemoLines << MainText(texts::id::kEnd) + QStringLiteral(": ") + dateTimeText(b.ende) << QStringLiteral("***");
  startLineIndex_ = -1;
  // While measuring, a new start line is added for the next block; at the stop no start line
  // follows.
  if (measuring) {
    mMemoLines << dateText(b.ende) + QStringLiteral(", ") + timeText(b.ende) + ' ' + MainText(texts::id::kStart);
    startLineIndex_ = static_cast<int>(mMemoLines.size()) - 1;
  }
  if (hooks.memoChanged) hooks.memoChanged();
}

// --- events --------------------------------------------------------------------------------------------

void MeasurementController::SpecialEvent(const QString& text, bool balloon, bool showWhenIdle) {
  const TDateTime t = now();
  // While measuring the event goes into the record first, and a repeat that the record dropped
  // ends here with no line. When idle it is only listed, after a message box when showWhenIdle is
  // set.
  if (GetMessungLaeuft()) {
    const int before = recording_->GetSmsCount();
    recording_->AddSms(text);
    // The record drops the same event repeated within 2 seconds; the list shown does the same.
    if (recording_->GetSmsCount() == before) return;
  } else if (showWhenIdle) {
    ask(text, MainText(texts::id::kSpecialEvents), {}, {}, MainText(texts::id::kOk));
  }
  QString stamp = timeText(t);
  // Once the zone changed during the measurement, the list says which zone a time belongs to.
  if (zoneChanged_ && GetMessungLaeuft()) {
    const std::int64_t utc = env_.clock->nowUtcMs();
    const std::int64_t offset = env_.clock->localOffsetMs(utc);
    const QString name = record::systemZoneName(utc, offset, texts::CurrentLangId());
    stamp += QLatin1Char(' ') + (name.isEmpty() ? record::utcOffsetText(offset) : name);
  }
  const QString line = stamp + QStringLiteral(": ") + text;
  mEventLines.prepend(line);
  if (hooks.eventAdded) hooks.eventAdded(line);
  // The balloon appears only during a measurement.
  if (balloon && GetMessungLaeuft() && hooks.balloon) hooks.balloon(text, t);
}

// --- exceedance recording ------------------------------------------------------------------------------

void MeasurementController::startRecording() {
  if (!GetMessungLaeuft() || !env_.recRing) return;
  // A running recorder is only retriggered; a finished one is joined and dropped before a new one
  // is made.
  if (recorder_ && recorder_->Running()) {
    recorder_->ReTrigger();
    return;
  }
  if (recorder_) {
    recorder_->Join();
    recorder_.reset();
  }
  ++trackCounter_;
  QString base;
  // The track is named after the measurement file without its four-character suffix; a file name
  // shorter than that gets a random dummy base.
  if (fileName_.size() < 4)
    base = QStringLiteral("Dummy_Save") + QString::number(QRandomGenerator::global()->bounded(6009));
  else
    base = fileName_.left(fileName_.size() - 4);
  // Example: Hall.rvm with track 3 gives Hall_REC_3.WAV; the counter rises past every name already
  // in use.
  auto trackName = [&] { return base + QStringLiteral("_REC_") + QString::number(trackCounter_) + QStringLiteral(".WAV"); };
  QString name = trackName();
  // A file of that name stays what it is (an earlier measurement's track, the recording measured).
  while (record::fileio::kindOf(name) != record::fileio::PathKind::Absent) {
    ++trackCounter_;
    name = trackName();
  }
  if (name.size() < 6) return;
  {
    // Opening the file for writing creates it, so a folder that cannot be written is reported
    // before the recorder starts.
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly)) {
      SpecialEvent(texts::fillText(MainText(texts::id::kCannotWriteFile), {name}), false, false);
      return;
    }
  }
  const QStorageInfo st(QFileInfo(name).absolutePath());
  if (st.isValid() && st.bytesAvailable() / 1024 / 1024 < kMinFreeMb) {
    SpecialEvent(MainText(texts::id::kDiskFull), false, false);
    return;
  }
  try {
    recorder_ = std::make_unique<engine::TRecordIt>(*env_.recRing, *env_.sink);
    // recVor is multiplied by 48000; recNach and recMax are passed as they are.
    recorder_->Init(QFile::encodeName(name).toStdString(), recVor * 48'000, recNach, trackCounter_, recMax);
    recorder_->SetTitle(default_->GetVeranstaltung().toLatin1().toStdString());
    // With manual ticks the recorder is advanced by tickRecorder instead of running on its own.
    if (env_.manualRecorderTicks)
      recorder_->Begin();
    else
      recorder_->Start();
    SpecialEvent(name.left(100), false, false);
  } catch (...) {
    SpecialEvent(QStringLiteral("Start Record failed: ") + name, false, false);
  }
}

void MeasurementController::retrigger() {
  if (recorder_ && recorder_->Running()) recorder_->ReTrigger();
}

void MeasurementController::stopRecording() {
  if (!recorder_) return;
  recorder_->StopRec();
  // With manual ticks one last tick and Finish run here; otherwise the recorder's own run is
  // joined.
  if (env_.manualRecorderTicks) {
    if (recorder_->Running()) {
      recorder_->Tick();
      recorder_->Finish();
    }
  } else {
    recorder_->Join();
  }
  recorder_.reset();
}

void MeasurementController::audioStopped() {
  // Only outside a measurement; a running measurement stops its recording in StopMessung.
  if (!GetMessungLaeuft()) stopRecording();
}

void MeasurementController::tickRecorder() {
  if (!recorder_ || !env_.manualRecorderTicks || !recorder_->Running()) return;
  if (!recorder_->Tick()) recorder_->Finish();
}

// --- stop ----------------------------------------------------------------------------------------------

// The first write of the measurement's file at the stop: a file that appeared under its name while
// the measurement ran stays, and the measurement takes the next free name beside it.
bool MeasurementController::saveFirstTime(QString& notice) {
  const QString wanted = recording_->GetSaveName();
  // When replacing was agreed at the start, the file is simply written over.
  if (replaceOnSave_) return recording_->SaveToFile(wanted, QString());
  QString name = wanted;
  const QString stamp = toQt(now()).toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
  const QString suffix = QFileInfo(wanted).suffix();
  const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
  QString stem = wanted.left(wanted.size() - extension.size());
  // Otherwise the save must create the file: each time the name is taken, an underscore and the
  // stop time's stamp are appended to the stem, and a new name then replaces the measurement's
  // name everywhere and is reported in notice. Answers false only when writing fails.
  for (;;) {
    switch (recording_->SaveAsNewFile(name, QString())) {
      case record::TDaten::NewFileSave::Written:
        replaceOnSave_ = true;
        if (name != wanted) {
          recording_->SetSaveName(name);
          default_->SetSaveName(name);
          fileName_ = name;
          notice = texts::fillText(MainText(texts::id::kFileAppearedMeanwhile), {wanted, name});
        }
        return true;
      case record::TDaten::NewFileSave::Taken:
        stem += QLatin1Char('_') + stamp;
        name = stem + extension;
        continue;
      case record::TDaten::NewFileSave::Failed: return false;
    }
  }
}

bool MeasurementController::saveWithRenaming() {
  QString name = recording_->GetSaveName();
  if (recording_->SaveToFile(name, QString())) return true;
  // After the first try, up to nine rounds explain the failure and offer the save dialog; a cancel
  // or an answer under four characters uses up a round.
  for (int attempt = 0; attempt < 9; ++attempt) {
    ask(texts::fillText(MainText(texts::id::kCannotSaveUseOtherName), {name}), MainText(texts::id::kCouldNotSave), {}, {}, MainText(texts::id::kOk));
    record::FileQuestion q;
    q.title = MainText(texts::id::kSaveReportAt);
    q.folder = env_.folders.userPfad;
    q.fileName = QFileInfo(name).fileName();
    q.filters = QStringList{MainText(texts::id::kReportFileFilter)};
    auto chosen = env_.questions->saveFile(q);
    if (!chosen || chosen->size() < 4) continue;
    // The file must also exist afterwards to count as saved; the chosen name then becomes the
    // measurement's name.
    if (recording_->SaveToFile(*chosen, QString()) && QFileInfo::exists(*chosen)) {
      recording_->SetSaveName(*chosen);
      default_->SetSaveName(*chosen);
      fileName_ = *chosen;
      return true;
    }
    name = *chosen;
  }
  return false;
}

bool MeasurementController::StopMessung(StopMode mode) {
  if (!GetMessungLaeuft()) return false;
  // 1.
  recording_->SetOffTimeNach(0.0);
  // 2.
  if (mode == kStopUser &&
      ask(MainText(texts::id::kConfirmStopMeasurement), MainText(texts::id::kSecurityCheck),
          MainText(texts::id::kContinueMeasurement), {}, MainText(texts::id::kExit),
          record::kAnswerLeft) != record::kAnswerRight)  // Return keeps measuring
    return false;
  // 3.
  stopRecording();
  TBlockDaten7 b;
  QString movedNotice;
  {
    // Under the block lock the flag goes down first, so the message handlers stop adding values;
    // then the calculator is stopped and given up to 2500 ms to finish.
    std::lock_guard lock(blockLock_);
    measuring_.store(false, std::memory_order_release);
    if (tsEnd && tsUse) timeServerEvent();
    if (env_.calcer) {
      env_.calcer->StopIt();
      env_.waitCalcerStopped(2500);
    }
    if (env_.store) {
      // The calculator closed the last interval at the stop; its value belongs to the measurement.
      const TSaveIT6 newest = env_.store->GetSaveData(-1);
      if (newest.id > lastStoredValue_) {
        // The flag is raised for a moment because takeOverValues does nothing without it.
        measuring_.store(true, std::memory_order_release);
        takeOverValues(newest.id);
        measuring_.store(false, std::memory_order_release);
      }
      b = env_.store->GetBlockData();
      // A block without an end time is not added, and the stop time is then now.
      recording_->SetStopTime(b.ende > 0 ? b.ende : now());
      const std::int32_t c = clips();
      b.clipCount = c - blockClipLatch_;
      blockClipLatch_ = c;
      if (b.ende > 0) recording_->AddBlock(b);
      recording_->SetPeakMax(env_.store->GetMaxPeak(), env_.store->GetMaxPeakTime());
      recording_->SetLEQmax(env_.store->GetMaxLeq(), env_.store->GetMaxLeqTime());
      recording_->SetLEQKmax(env_.store->GetMaxLeqK(), env_.store->GetMaxLeqKTime());
      recording_->SetLEQ120(env_.store->GetLeq120());
      recording_->SetLeqFull(env_.store->GetLeqFull());
    } else {
      recording_->SetStopTime(now());
    }
    // This first write comes before the memo end line; saveWithRenaming below writes again with it
    // and lets the user choose another name when that fails.
    saveFirstTime(movedNotice);
    if (b.ende > 0) {
      display_->AddBlock(b);
      if (hooks.blockAdded) hooks.blockAdded(b);
    }
  }
  if (b.ende > 0) blockLines(b, false);
  if (!movedNotice.isEmpty()) {
    mMemoLines << movedNotice;
    // A forced stop shows no box, only the memo line.
    if (mode != kStopForced) ask(movedNotice, MainText(texts::id::kProgramName), {}, {}, MainText(texts::id::kOk));
  }
  if (env_.timeBase) env_.timeBase->release();
  // 4.
  Settings& s = *env_.settings;
  s.set(key::Laeuft, false);
  // Messung 2 means stopped but not yet ended; EndMeasurement stores 0 once the file is written.
  s.set(key::Messung, 2);
  s.sync();
  mMemoLines << dateTimeText(recording_->GetStopTime()) + MainText(texts::id::kMemoEnd);
  if (hooks.memoChanged) hooks.memoChanged();
  saveWithRenaming();
  // 5.
  statusMessung = engine::kStateIdle;
  stoppedNotEnded_ = true;
  lastStopMode_ = mode;
  if (env_.power) env_.power->canSetForeGround = false;
  // The end is direct when the preset asks for it, needs no check after the measurement and no
  // password length is set.
  const bool direct = activePreset_.endDirect && !activePreset_.offCheck && s.get(key::pwLength) <= 0;
  // A forced stop, or no end dialog to open, also ends at once with endPassword.
  if (mode == kStopForced || direct || !hooks.openEndDialog) {
    EndMeasurement(endPassword);
  } else {
    hooks.openEndDialog();
  }
  return true;
}

void MeasurementController::EndMeasurement(const QString& password) {
  // Runs once per stop: the flag set by StopMessung is cleared on entry, so a second call does
  // nothing.
  if (!stoppedNotEnded_) return;
  stoppedNotEnded_ = false;
  if (lastStopMode_ == kStopForced) {
    // The emergency copy first: whatever happens to the named file, this one exists.
    recording_->SaveToFile(notstopName(), password);
    fileWritten_ = recording_->EndMessung(password, makeReadOnly);
  } else {
    fileWritten_ = recording_->EndMessung(password, makeReadOnly);
  }
  // Only a written file clears Messung to 0.
  if (fileWritten_) {
    env_.settings->set(key::Messung, 0);
    env_.settings->sync();
  } else {
    // The flag stays up, so that the next start moves the backups aside and offers the restore
    // instead of emptying them.
    ask(MainText(texts::id::kNotSavedBackupsKept), MainText(texts::id::kCouldNotSave), {}, {}, MainText(texts::id::kOk));
  }
  // 6.
  if (env_.power) {
    // The power guard, the menus and the graph hear of the end whether or not the file was
    // written.
    env_.power->measurementStopped();
    env_.power->canSetForeGround = true;
  }
  if (hooks.menusMeasuring) hooks.menusMeasuring(false);
  env_.sink->post(engine::kCodeRedrawGraph, 0);
  if (hooks.measurementEnded) hooks.measurementEnded();
}

// --- failures ----------------------------------------------------------------------------------------

bool MeasurementController::audioDeviceFailed(const QString& device) {
  QString text = MainText(texts::id::kSelectedDevice) + ' ' + device + ' ' + MainText(texts::id::kDoesNotRespond);
  // A running measurement is stopped by force first, so its file is written before the user is
  // asked. Answers true when the user picks yes.
  if (GetMessungLaeuft()) {
    StopMessung(kStopForced);
    text += QStringLiteral("\n") + MainText(texts::id::kMeasurementStopped);
  }
  text += QStringLiteral("\n\n") + MainText(texts::id::kChangeDeviceOrExit);
  // The question names its answers YES and NO: those are the buttons, the right one is "yes".
  return ask(text, MainText(texts::id::kProgramName), MainText(texts::id::kNo), {}, MainText(texts::id::kYes)) ==
         record::kAnswerRight;
}

void MeasurementController::sessionEnds() {
  // A shutdown during a measurement is listed as an event and forces the stop, which ends the file
  // without the end dialog.
  if (!GetMessungLaeuft()) return;
  SpecialEvent(MainText(texts::id::kShutdownEndsMeasurement), false, false);
  StopMessung(kStopForced);
}

// --- start-up ------------------------------------------------------------------------------------------

InterruptedMeasurement MeasurementController::detectInterrupted() {
  InterruptedMeasurement r = detectInterruptedMeasurement(env_.folders, *env_.settings, *env_.clock);
  // RestorePfad follows the result of each detection.
  RestorePfad = r.restorePfad;
  return r;
}

}  // namespace control
