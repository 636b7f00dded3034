/*
 * Implements TDaten, the in-memory measurement record. It holds a header, DatenLatch, made of the
 * numeric block theData and its texts, plus three lists: the level values aW6, the blocks aB7 and
 * the messages aSms. Each public accessor takes DataSync itself, shared for reads and exclusive
 * for writes. The ...Locked helpers expect the caller to hold the lock and call only each other,
 * because std::shared_mutex is not recursive. The list operations keep NumWerte, NumBlock and
 * NumSMS equal to the list sizes. Limits, warnings, references and labels are derived from theData
 * on request, with fallbacks for unset or out-of-range values.
 */
#include "record/daten.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/peak_window.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

// The peak label names the calculator's windows by their length.
static_assert(texts::kTimeConstPeakSamples == engine::kPeakWindowPeakSamples &&
              texts::kTimeConstImpulseSamples == engine::kPeakWindowImpulseSamples &&
              texts::kTimeConstFastSamples == engine::kPeakWindowFastSamples &&
              texts::kTimeConstSlowSamples == engine::kPeakWindowSlowSamples);

#ifndef AURALON_VERSION_MAJOR
#define AURALON_VERSION_MAJOR 0
#define AURALON_VERSION_MINOR 0
#define AURALON_VERSION_PATCH 0
#define AURALON_VERSION_TWEAK 0
#endif

namespace record {

namespace {

using ReadLock = std::shared_lock<std::shared_mutex>;
using WriteLock = std::unique_lock<std::shared_mutex>;

bool finite(double v) { return std::isfinite(v); }

// Milliseconds within the day of a TDateTime, the way times of day are compared.
std::int64_t timeOfDayMs(TDateTime t) {
  // A non-finite time maps to -1, which no real time of day produces. The floor keeps negative
  // times in the day's range: -0.25 gives a fraction of 0.75, three quarters of kMsPerDay. The
  // modulo folds a fraction that rounds up to a full day back to 0.
  if (!finite(t)) return -1;
  const double ms = std::round((t - std::floor(t)) * static_cast<double>(engine::kMsPerDay));
  return static_cast<std::int64_t>(ms) % engine::kMsPerDay;
}

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

// Name, byte offset within TSaveData13 and kind for each of the 60 numeric header fields. The
// macro F builds each entry from one identifier, so the name string and the offset cannot
// disagree.
const std::array<HeaderField, 60> kHeaderFields{{
#define F(name, kind) HeaderField{#name, offsetof(TSaveData13, name), FieldKind::kind}
    F(Version, Int32),       F(DataSize, Int64),       F(start, DateTime),      F(GEWICHTUNG, Int32),
    F(LIMITLEQ, Int32),      F(LIMITPEAK, Int32),      F(STOP, DateTime),       F(KALTIME, DateTime),
    F(kalVal, Double),       F(kalRefSpl, Double),     F(offValNach, Double),   F(offVRefSpl, Double),
    F(offValVor, Double),    F(offNRefSpl, Double),    F(KALART, Int32),        F(korrTimeA, DateTime),
    F(korrTimeC, DateTime),  F(korrTimeZ, DateTime),   F(offTimeVor, DateTime), F(offTimeNach, DateTime),
    F(korrEMess, DateTime),  F(korrA, Double),         F(korrC, Double),        F(KORRF, Double),
    F(KORRTYP, Int32),       F(MAXVAL, Double),        F(WARNPEAK, Int32),      F(WARNLEQ, Int32),
    F(INTERVAL, Int32),      F(MODUSID, Int32),        F(PRECISION, Int32),     F(LEQMaxVal, Double),
    F(LEQMaxTime, DateTime), F(PEAKMaxVal, Double),    F(PEAKMaxTime, DateTime), F(LEQKMaxVal, Double),
    F(LEQKMaxTime, DateTime), F(GRANGE, Int32),        F(GTOP, Int32),          F(DAUERLEQ, Int32),
    F(DAUERLEQKURZ, Int32),  F(PEAKWERTE, Int32),      F(NumBlock, Int32),      F(NumWerte, Int32),
    F(COPYSTATE, Int32),     F(RVVERSION, Int64),      F(CalTimeVMic, DateTime), F(CalValVMic, Double),
    F(LEQ120, Double),       F(NachKomma, Int32),      F(MessDauerFree, Int32), F(LEQFull, Double),
    F(LimitLeqK, Double),    F(ProtokollStatus, Int32), F(NumSMS, Int32),       F(KalGain, Int32),
    F(statusInfo, Int32),    F(minSPLKorr, Int32),     F(options, UInt32),      F(leqKWarn, UInt32),
#undef F
}};

std::int64_t ProgramVersionId() {
  return (static_cast<std::int64_t>(AURALON_VERSION_MAJOR & 0xFFFF) << 48) |
         (static_cast<std::int64_t>(AURALON_VERSION_MINOR & 0xFFFF) << 32) |
         (static_cast<std::int64_t>(AURALON_VERSION_PATCH & 0xFFFF) << 16) |
         static_cast<std::int64_t>(AURALON_VERSION_TWEAK & 0xFFFF);
}

QString VersionIdToText(std::int64_t id) {
  // Works on an unsigned copy, so an id with a major part of 0x8000 or more (a negative int64)
  // shifts down without sign extension.
  const auto u = static_cast<std::uint64_t>(id);
  return QStringLiteral("%1.%2.%3.%4")
      .arg((u >> 48) & 0xFFFF)
      .arg((u >> 32) & 0xFFFF)
      .arg((u >> 16) & 0xFFFF)
      .arg(u & 0xFFFF);
}

// ---------------------------------------------------------------------------------------------------

TDaten::TDaten(const engine::Clock* clock) : clock_(clock ? clock : &engine::SystemClock::instance()) {
  // By default the retry wait really sleeps for the given number of seconds; setRetryWait replaces
  // it, and the command line installs a no-op.
  retryWait_ = [](int seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); };
  // initValuesLocked expects DataSync to be held, so the constructor takes the lock too.
  WriteLock lock(DataSync);
  initValuesLocked();
  BUP.clear();
  status = kStatusEmpty;
}

// Starts from a default record, whose lock is released again, then takes the header alone. The
// lists stay empty, and the counts copied in from the header are reset to 0 to match them.
TDaten::TDaten(const TsaveItHeader13& header, const engine::Clock* clock) : TDaten(clock) {
  WriteLock lock(DataSync);
  DatenLatch = header;
  aW6.clear();
  aB7.clear();
  aSms.clear();
  DatenLatch.theData.NumWerte = 0;
  DatenLatch.theData.NumBlock = 0;
  DatenLatch.theData.NumSMS = 0;
  status = kStatusHeader;
}

void TDaten::setClock(const engine::Clock* clock) {
  WriteLock lock(DataSync);
  // A null clock falls back to the system clock, as in the constructor.
  clock_ = clock ? clock : &engine::SystemClock::instance();
}

void TDaten::setRetryWait(std::function<void(int)> wait) {
  WriteLock lock(DataSync);
  retryWait_ = std::move(wait);
}

void TDaten::clearCalLocked() {
  auto& d = DatenLatch.theData;
  d.kalVal = 0.0;
  d.offValVor = 0.0;
  d.offValNach = 0.0;
  d.CalValVMic = 0.0;
  // A time of -1 marks the calibration or check as never done. checkValuesLocked turns any time
  // below 2.0 into 0 together with its value.
  d.KALTIME = -1.0;
  d.offTimeVor = -1.0;
  d.offTimeNach = -1.0;
  d.CalTimeVMic = -1.0;
}

void TDaten::initValuesLocked() {
  auto& d = DatenLatch.theData;
  d.Version = kCurrentVersion;
  d.start = 0.0;
  // GEWICHTUNG holds a 4-bit filter per quantity: bits 0-3 peak, 4-7 Leq, 8-11 LeqK, read back by
  // filterLocked. The default is C for peak and A for both Leqs.
  d.GEWICHTUNG = kFilterC | (kFilterA << 4) | (kFilterA << 8);
  d.LIMITLEQ = 99;
  d.LIMITPEAK = 134;
  d.STOP = 0.0;
  d.kalRefSpl = -1.0;
  d.offVRefSpl = -1.0;
  d.offNRefSpl = -1.0;
  d.korrTimeA = d.korrTimeC = d.korrTimeZ = d.korrEMess = 0.0;
  d.korrA = d.korrC = d.KORRF = 0.0;
  d.KORRTYP = -1;
  d.MAXVAL = 100.0;
  d.WARNPEAK = 128;
  d.WARNLEQ = 94;
  d.INTERVAL = 60;
  d.MODUSID = 1;
  d.PRECISION = 2;
  d.LEQMaxVal = d.PEAKMaxVal = d.LEQKMaxVal = 0.0;
  // GRANGE holds the graph range in its low byte and the shown-quantity flags in bits 8-10. 7 << 8
  // shows Leq, LeqK and peak, as GetFlags reads it.
  d.GRANGE = 100 | (7 << 8);
  d.GTOP = 140;
  d.DAUERLEQ = 1800;
  d.DAUERLEQKURZ = 10;
  d.PEAKWERTE = engine::kPeakWindowImpulseSamples;
  d.NumBlock = d.NumWerte = d.NumSMS = 0;
  d.COPYSTATE = 0;
  d.RVVERSION = ProgramVersionId();
  d.LEQ120 = 0.0;
  d.statusInfo = 0;
  d.minSPLKorr = -60;
  d.options = 0;
  clearCalLocked();

  auto& h = DatenLatch;
  const QString notDone = texts::MainText(texts::id::kNotDone);
  const QString none = texts::kPlaceholder;
  // Verordnung and LimitText are saved before the loop blanks every text, and restored after it,
  // so they survive a reset.
  const QString verordnung = h.Verordnung;
  const QString limitText = h.LimitText;
  for (const auto& t : kTextsInMemoryOrder) h.*(t.member) = QString();
  h.KALTEXT = notDone;
  h.KALOFF = notDone;
  h.Soundkarte = h.Ort = h.Veranstalter = h.Verantwortlicher = h.ZEITRAUM = h.PAFIRMA = h.PA = none;
  h.Verordnung = verordnung;
  h.LimitText = limitText;

  aW6.clear();
  aB7.clear();
  aSms.clear();
}

void TDaten::InitValues() {
  WriteLock lock(DataSync);
  initValuesLocked();
}

void TDaten::ClearCal() {
  WriteLock lock(DataSync);
  clearCalLocked();
}

// Repairs a header that came from outside. Each out-of-range field gets a fallback, and several
// fallbacks differ from the initValuesLocked defaults (LIMITLEQ becomes 100 here, against 99
// there).
void TDaten::checkValuesLocked() {
  auto& d = DatenLatch.theData;
  auto inRange = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; };
  if (!inRange(d.LIMITLEQ, 30, 150)) d.LIMITLEQ = 100;
  if (!inRange(d.LIMITPEAK, 30, 150)) d.LIMITPEAK = 135;
  // A time below 2.0, or a non-finite time or value, clears both the time and the value. The !(x
  // >= 2.0) form also catches NaN, which every comparison rejects.
  if (!(d.KALTIME >= 2.0) || !finite(d.KALTIME) || !finite(d.kalVal)) {
    d.KALTIME = 0.0;
    d.kalVal = 0.0;
  }
  if (!(d.offTimeVor >= 2.0) || !finite(d.offTimeVor) || !finite(d.offValVor)) {
    d.offTimeVor = 0.0;
    d.offValVor = 0.0;
  }
  if (!(d.offTimeNach >= 2.0) || !finite(d.offTimeNach) || !finite(d.offValNach)) {
    d.offTimeNach = 0.0;
    d.offValNach = 0.0;
  }
  if (!inRange(d.WARNPEAK, 30, 160)) d.WARNPEAK = 130;
  if (!inRange(d.WARNLEQ, 30, 150)) d.WARNLEQ = 95;
  // Only the range byte is checked and replaced; the flag bits above it are kept.
  if (!inRange(d.GRANGE & 0xFF, 60, 100)) d.GRANGE = (d.GRANGE & ~0xFF) | 100;
  if (!inRange(d.GTOP, 80, 160)) d.GTOP = 120;
  // A DAUERLEQ of magnitude 60 or more passes: positive is interval mode (GetIsInterval), negative
  // the free duration in seconds (GetMessDauer). -2 is the full-measurement Leq (IsLeqFull). Any
  // other value from -59 to 59 becomes 1800.
  if (std::llabs(static_cast<long long>(d.DAUERLEQ)) < 60 && d.DAUERLEQ != -2) d.DAUERLEQ = 1800;
  if (!inRange(d.DAUERLEQKURZ, 2, 1800)) d.DAUERLEQKURZ = 10;
  // The peak window must lie between the peak and the slow window lengths; otherwise it becomes
  // the impulse window.
  if (!inRange(d.PEAKWERTE, engine::kPeakWindowPeakSamples, engine::kPeakWindowSlowSamples)) d.PEAKWERTE = engine::kPeakWindowImpulseSamples;
  if (!finite(d.LimitLeqK) || d.LimitLeqK < 30.0 || d.LimitLeqK > 150.0) d.LimitLeqK = 100.0;
  if (!inRange(d.minSPLKorr, -100, -40)) d.minSPLKorr = -60;
  // NachKomma, the number of decimals shown, is kept between 0 and 3.
  d.NachKomma = std::clamp(d.NachKomma, 0, 3);
}

TsaveItHeader13 TDaten::GetHeader() const {
  ReadLock lock(DataSync);
  return DatenLatch;
}

void TDaten::SetHeader(const TsaveItHeader13& header) {
  WriteLock lock(DataSync);
  auto& d = DatenLatch.theData;
  // The counts describe this record's own lists and stay with them.
  const auto numBlock = d.NumBlock, numWerte = d.NumWerte, numSms = d.NumSMS;
  DatenLatch = header;
  d.NumBlock = numBlock;
  d.NumWerte = numWerte;
  d.NumSMS = numSms;
  // Any out-of-range value in the incoming header is repaired here, after the counts are restored.
  checkValuesLocked();
}

// Only the header is taken, through SetHeader, so this record keeps its own lists and counts. The
// two locks are taken one after the other, never together.
void TDaten::SetDaten(const TDaten& other) {
  if (&other == this) return;
  SetHeader(other.GetHeader());
}

// Snapshots the header and lists under this record's shared lock, releases it, and only then locks
// the target. Holding one lock at a time lets two records copy into each other without deadlock.
void TDaten::CopyTo(TDaten& target) const {
  if (&target == this) return;
  TsaveItHeader13 header;
  std::vector<TSaveIT6> values;
  std::vector<TBlockDaten7> blocks;
  {
    ReadLock lock(DataSync);
    header = DatenLatch;
    values = aW6;
    blocks = aB7;
  }
  {
    WriteLock lock(target.DataSync);
    target.DatenLatch = header;
    target.aW6.clear();
    target.aB7.clear();
    target.DatenLatch.theData.NumWerte = 0;
    target.DatenLatch.theData.NumBlock = 0;
    // The target keeps its own messages, so NumSMS is set to the target's message count, not the
    // source's.
    target.DatenLatch.theData.NumSMS = static_cast<std::int32_t>(target.aSms.size());
  }
  // Values go through AddWert, which recounts NumWerte and skips negative ids. If the copied
  // header has value continuation set, AddWert also fills zero levels from the previous value.
  for (const auto& v : values) target.AddWert(v);
  for (const auto& b : blocks) target.AddBlock(b);
  target.SetStatus(kStatusComplete);
}

int TDaten::GetStatus() const { ReadLock l(DataSync); return status; }
void TDaten::SetStatus(int s) { WriteLock l(DataSync); status = s; }
// Marks the record complete; it has the same effect as SetStatus(kStatusComplete).
void TDaten::Loaded() { SetStatus(kStatusComplete); }
bool TDaten::IsCurrentVersion() const { ReadLock l(DataSync); return DatenLatch.theData.Version == kCurrentVersion; }
bool TDaten::GetNoData() const { ReadLock l(DataSync); return noData; }
QString TDaten::GetBUP() const { ReadLock l(DataSync); return BUP; }

// --- texts ---------------------------------------------------------------------------------------------

QString TDaten::text(HeaderText m) const {
  // Every Get/Set text pair below reads or writes its header text through a pointer to member,
  // under the lock.
  ReadLock lock(DataSync);
  return DatenLatch.*m;
}

void TDaten::setText(HeaderText m, const QString& s) {
  WriteLock lock(DataSync);
  DatenLatch.*m = s;
}

// Each line defines GetName and SetName over the header member named second. The public name and
// the member often differ, as with MessFirma and Verantwortlicher, or Unterzeichner and
// UNTERSCHREIB.
#define TEXT_ACCESS(Name, member)                                                  \
  QString TDaten::Get##Name() const { return text(&TsaveItHeader13::member); }     \
  void TDaten::Set##Name(const QString& s) { setText(&TsaveItHeader13::member, s); }

TEXT_ACCESS(SoundCard, Soundkarte)
TEXT_ACCESS(ORT, Ort)
TEXT_ACCESS(PLZ, Plz)
TEXT_ACCESS(Adresse, Adresse)
TEXT_ACCESS(Veranstaltung, Veranstaltung)
TEXT_ACCESS(Veranstalter, Veranstalter)
TEXT_ACCESS(MessFirma, Verantwortlicher)
TEXT_ACCESS(Unterzeichner, UNTERSCHREIB)
TEXT_ACCESS(PATeam, PAFIRMA)
TEXT_ACCESS(PAKontakt, PAKONTAKT)
TEXT_ACCESS(Zeitraum, ZEITRAUM)
TEXT_ACCESS(Vorschrift, Verordnung)
TEXT_ACCESS(CalText, KALTEXT)
TEXT_ACCESS(OffDeviceText, KALOFF)
TEXT_ACCESS(LocationText, LocationText)
TEXT_ACCESS(LimitText, LimitText)
TEXT_ACCESS(HinweisText, HINWEIS)
TEXT_ACCESS(PAText, PA)
TEXT_ACCESS(KorrCalcText, KORRCALC)
TEXT_ACCESS(SaveName, myOwnName)
TEXT_ACCESS(CopyKalFrom, COPYKALFROM)
TEXT_ACCESS(CopyKorFrom, COPYKORFROM)
TEXT_ACCESS(CopyDataFrom, COPYDATAFROM)
TEXT_ACCESS(KorMaxPos, KORMAXPos)
TEXT_ACCESS(KorMessPos, KORMESSPos)
#undef TEXT_ACCESS

namespace {
// Maps a filter id to its correction text, and kKorrSubstitute to KORRE. Any other id gives
// nullptr, so GetKorrText returns an empty string and SetKorrText does nothing.
HeaderText korrTextMember(int id) {
  switch (id) {
    case kFilterA: return &TsaveItHeader13::textKorrIA;
    case kFilterC: return &TsaveItHeader13::textKorrIC;
    case kFilterZ: return &TsaveItHeader13::textKorrIF;
    case kKorrSubstitute: return &TsaveItHeader13::KORRE;
    default: return nullptr;
  }
}
}  // namespace

QString TDaten::GetKorrText(int id) const {
  const HeaderText m = korrTextMember(id);
  return m ? text(m) : QString();
}

void TDaten::SetKorrText(int id, const QString& s) {
  if (const HeaderText m = korrTextMember(id)) setText(m, s);
}

// --- numbers -------------------------------------------------------------------------------------------

#define NUM_ACCESS(Type, Name, field)                                              \
  Type TDaten::Get##Name() const {                                                 \
    ReadLock l(DataSync);                                                          \
    return DatenLatch.theData.field;                                               \
  }                                                                                \
  void TDaten::Set##Name(Type v) {                                                 \
    WriteLock l(DataSync);                                                         \
    DatenLatch.theData.field = v;                                                  \
  }

// Plain getter/setter pairs under the lock. The setters store values unchecked; only SetHeader
// runs checkValuesLocked.
NUM_ACCESS(int, MaxLEQ, LIMITLEQ)
NUM_ACCESS(int, MaxPeak, LIMITPEAK)
NUM_ACCESS(int, WarnLEQ, WARNLEQ)
NUM_ACCESS(int, WarnPeak, WARNPEAK)
NUM_ACCESS(int, LEQDauer, DAUERLEQ)
NUM_ACCESS(int, LEQKurzDauer, DAUERLEQKURZ)
NUM_ACCESS(int, DrawInterval, INTERVAL)
NUM_ACCESS(int, GraGap, GTOP)
NUM_ACCESS(int, CalArt, KALART)
NUM_ACCESS(int, KorrArt, KORRTYP)
NUM_ACCESS(double, RechMax, MAXVAL)
NUM_ACCESS(int, Precision, PRECISION)
NUM_ACCESS(int, ModusId, MODUSID)
NUM_ACCESS(TDateTime, CalTime, KALTIME)
NUM_ACCESS(double, CalVal, kalVal)
NUM_ACCESS(TDateTime, OffTimeVor, offTimeVor)
NUM_ACCESS(TDateTime, OffTimeNach, offTimeNach)
NUM_ACCESS(double, OffValVor, offValVor)
NUM_ACCESS(double, OffValNach, offValNach)
NUM_ACCESS(int, CopyMode, COPYSTATE)
NUM_ACCESS(std::int64_t, RVVersion, RVVERSION)
NUM_ACCESS(int, StatusInfo, statusInfo)
NUM_ACCESS(int, Gewichtung, GEWICHTUNG)
#undef NUM_ACCESS

// Setters whose change the header backup must pick up.
#define NUM_ACCESS_MARK(Type, Name, field)                                         \
  void TDaten::Set##Name(Type v) {                                                 \
    WriteLock l(DataSync);                                                         \
    DatenLatch.theData.field = v;                                                  \
    saveDaten = true;                                                              \
  }

NUM_ACCESS_MARK(int, PeakWerte, PEAKWERTE)
NUM_ACCESS_MARK(TDateTime, StartTime, start)
NUM_ACCESS_MARK(TDateTime, StopTime, STOP)
NUM_ACCESS_MARK(double, LEQ120, LEQ120)
NUM_ACCESS_MARK(double, LeqFull, LEQFull)
#undef NUM_ACCESS_MARK

int TDaten::GetPeakWerte() const { ReadLock l(DataSync); return DatenLatch.theData.PEAKWERTE; }
double TDaten::GetLEQ120() const { ReadLock l(DataSync); return DatenLatch.theData.LEQ120; }
double TDaten::GetLeqFull() const { ReadLock l(DataSync); return DatenLatch.theData.LEQFull; }

// The LeqK limit is stored as a double. This rounds half away from zero (99.5 gives 100) and
// returns 0 for NaN or infinity.
int TDaten::GetMaxLeqK() const {
  ReadLock l(DataSync);
  const double v = DatenLatch.theData.LimitLeqK;
  return finite(v) ? static_cast<int>(std::lround(v)) : 0;
}
double TDaten::GetMaxLeqKExact() const { ReadLock l(DataSync); return DatenLatch.theData.LimitLeqK; }
void TDaten::SetMaxLeqK(double v) { WriteLock l(DataSync); DatenLatch.theData.LimitLeqK = v; }
int TDaten::GetWarnLeqK() const { ReadLock l(DataSync); return static_cast<int>(DatenLatch.theData.leqKWarn); }
void TDaten::SetWarnLeqK(int v) { WriteLock l(DataSync); DatenLatch.theData.leqKWarn = static_cast<std::uint32_t>(v); }

int TDaten::GetGraRange() const { ReadLock l(DataSync); return DatenLatch.theData.GRANGE & 0xFF; }
// Only the low byte changes, so the flag bits 8-10 stay. v is cut to 8 bits: 300 stores 44.
void TDaten::SetGraRange(int v) {
  WriteLock l(DataSync);
  auto& g = DatenLatch.theData.GRANGE;
  g = (g & ~0xFF) | (v & 0xFF);
}

// An unset start (0 or below) reads as the current local time, so a record not yet started appears
// to start now.
TDateTime TDaten::startTimeLocked() const {
  const TDateTime s = DatenLatch.theData.start;
  return s > 0.0 ? s : clock_->nowLocal();
}

TDateTime TDaten::GetStartTime() const { ReadLock l(DataSync); return startTimeLocked(); }

// A stop below 0.1 counts as unset. The time of the last value then stands in, and the raw stop is
// returned only when there are no values.
TDateTime TDaten::GetStopTime() const {
  ReadLock l(DataSync);
  const TDateTime stop = DatenLatch.theData.STOP;
  if (stop >= 0.1) return stop;
  if (!aW6.empty()) return aW6.back().TimeStamp;
  return stop;
}

TDateTime TDaten::GetKorrTime(int id) const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  switch (id) {
    case kFilterA: return d.korrTimeA;
    case kFilterC: return d.korrTimeC;
    case kFilterZ: return d.korrTimeZ;
    case kKorrSubstitute: return d.korrEMess;
    // An unknown id gives 0, the time that initValuesLocked stores for every correction.
    default: return 0.0;
  }
}

void TDaten::SetKorrTime(int id, TDateTime v) {
  WriteLock l(DataSync);
  auto& d = DatenLatch.theData;
  switch (id) {
    case kFilterA: d.korrTimeA = v; break;
    case kFilterC: d.korrTimeC = v; break;
    case kFilterZ: d.korrTimeZ = v; break;
    case kKorrSubstitute: d.korrEMess = v; break;
    default: break;
  }
}

// -333 means no correction. It is returned for an id without a value field, including
// kKorrSubstitute, and for a non-finite stored value.
double TDaten::GetKorr(int id) const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  double v;
  switch (id) {
    case kFilterA: v = d.korrA; break;
    case kFilterC: v = d.korrC; break;
    case kFilterZ: v = d.KORRF; break;
    default: return -333.0;
  }
  return finite(v) ? v : -333.0;
}

double TDaten::GetKorrVal(int id) const { return GetKorr(id); }

void TDaten::SetKorrVal(int id, double v) {
  WriteLock l(DataSync);
  auto& d = DatenLatch.theData;
  switch (id) {
    case kFilterA: d.korrA = v; break;
    case kFilterC: d.korrC = v; break;
    case kFilterZ: d.KORRF = v; break;
    default: break;
  }
}

// Returns 0 in interval mode (DAUERLEQ > 0). A MessDauerFree of 99 means the minutes come from
// DAUERLEQ in negated seconds: -5400 gives 90. Otherwise MessDauerFree itself is the minutes.
int TDaten::GetMessDauer() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  if (d.DAUERLEQ > 0) return 0;
  if (d.MessDauerFree == 99) return d.DAUERLEQ / -60;
  return d.MessDauerFree;
}
void TDaten::SetMessDauer(int minutes) { WriteLock l(DataSync); DatenLatch.theData.MessDauerFree = minutes; }

int TDaten::GetTioGain() const { ReadLock l(DataSync); return DatenLatch.theData.KalGain; }
bool TDaten::SetTioGain(int v) {
  WriteLock l(DataSync);
  // Returns whether the value changed: std::exchange stores v and hands back the old value to
  // compare. SetMinKorrSpl and SetNKS follow the same pattern.
  return std::exchange(DatenLatch.theData.KalGain, v) != v;
}

int TDaten::GetMinKorrSpl() const {
  ReadLock l(DataSync);
  const int v = DatenLatch.theData.minSPLKorr;
  // A stored value outside -100..-40 reads as -60 but is left as stored.
  return (v >= -100 && v <= -40) ? v : -60;
}
bool TDaten::SetMinKorrSpl(int v) {
  WriteLock l(DataSync);
  return std::exchange(DatenLatch.theData.minSPLKorr, v) != v;
}

// Bit 0 of options holds the music correction; SetMusicKorr changes only that bit.
bool TDaten::GetMusicKorr() const { ReadLock l(DataSync); return DatenLatch.theData.options & 1u; }
void TDaten::SetMusicKorr(bool v) {
  WriteLock l(DataSync);
  auto& o = DatenLatch.theData.options;
  o = v ? (o | 1u) : (o & ~1u);
}

// Clamped again on every read because SetNKS stores any value unchecked.
int TDaten::nksLocked() const { return std::clamp(DatenLatch.theData.NachKomma, 0, 3); }
int TDaten::GetNKS() const { ReadLock l(DataSync); return nksLocked(); }
bool TDaten::SetNKS(int v) {
  WriteLock l(DataSync);
  return std::exchange(DatenLatch.theData.NachKomma, v) != v;
}

int TDaten::getLastReferenceLocked() const {
  const auto& d = DatenLatch.theData;
  const TDateTime lastOff = d.offTimeVor >= d.offTimeNach ? d.offTimeVor : d.offTimeNach;
  // The calibration is the reference only when both check times lie strictly before KALTIME; a
  // check at the same time as the calibration wins.
  if (lastOff < d.KALTIME) return kRefCalibration;
  return d.offTimeVor > d.offTimeNach ? kRefCheckAfter : kRefCheckBefore;
}

double TDaten::GetSplRef(int id) const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  // kRefLast is first resolved to the newest reference. An unknown id gives -1, the same value a
  // reset stores in all three references.
  if (id == kRefLast) id = getLastReferenceLocked();
  switch (id) {
    case kRefCalibration: return d.kalRefSpl;
    case kRefCheckBefore: return d.offVRefSpl;
    case kRefCheckAfter: return d.offNRefSpl;
    default: return -1.0;
  }
}

void TDaten::SetSplRef(int id, double v) {
  WriteLock l(DataSync);
  auto& d = DatenLatch.theData;
  switch (id) {
    case kRefCalibration: d.kalRefSpl = v; break;
    case kRefCheckBefore: d.offVRefSpl = v; break;
    case kRefCheckAfter: d.offNRefSpl = v; break;
    default: break;
  }
}

bool TDaten::GetIsValCont() const { ReadLock l(DataSync); return DatenLatch.theData.statusInfo & 2; }
void TDaten::SetIsValCont(bool v) {
  WriteLock l(DataSync);
  auto& s = DatenLatch.theData.statusInfo;
  s = v ? (s | 2) : (s & ~2);
}

int TDaten::GetProtStatus() const { ReadLock l(DataSync); return DatenLatch.theData.ProtokollStatus; }

// For each quantity i (0 Leq, 1 LeqK, 2 peak), a 2 sets bit i and a 1 sets bit 4+i; other values
// set neither. Example: (2, 1, 0) gives 1 | 32 = 33. ForceProt reads the low bits and ProtInfo the
// high ones.
void TDaten::SetProtStatus(int leq, int leqK, int peak) {
  int status = 0;
  const int args[3] = {leq, leqK, peak};
  for (int i = 0; i < 3; ++i) {
    if (args[i] == 2) status |= 1 << i;
    else if (args[i] == 1) status |= 16 << i;
  }
  WriteLock l(DataSync);
  DatenLatch.theData.ProtokollStatus = status;
}

bool TDaten::ForceProt(int id) const {
  // Ids outside 0..2 give false without taking the lock.
  if (id < 0 || id > 2) return false;
  ReadLock l(DataSync);
  return DatenLatch.theData.ProtokollStatus & (1 << id);
}
bool TDaten::ProtInfo(int id) const {
  if (id < 0 || id > 2) return false;
  ReadLock l(DataSync);
  return DatenLatch.theData.ProtokollStatus & (16 << id);
}
bool TDaten::InsProtokoll(int id) const { return ForceProt(id) || ProtInfo(id); }

void TDaten::SetVMicCal(double value) {
  WriteLock l(DataSync);
  DatenLatch.theData.CalValVMic = value;
  // Each new value is stamped with the current local time. GetVMicCalVal reports 130 until such a
  // time above 0 exists.
  DatenLatch.theData.CalTimeVMic = clock_->nowLocal();
}
double TDaten::GetVMicCalVal() const {
  ReadLock l(DataSync);
  return DatenLatch.theData.CalTimeVMic > 0.0 ? DatenLatch.theData.CalValVMic : 130.0;
}
TDateTime TDaten::GetVMicCalDate() const { ReadLock l(DataSync); return DatenLatch.theData.CalTimeVMic; }
void TDaten::SetVMicCalTime(TDateTime t) { WriteLock l(DataSync); DatenLatch.theData.CalTimeVMic = t; }

void TDaten::SetLEQmax(double val, TDateTime t) {
  WriteLock l(DataSync);
  DatenLatch.theData.LEQMaxVal = val;
  DatenLatch.theData.LEQMaxTime = t;
  // Like the other maximum setters, this marks the header as changed for the backup.
  saveDaten = true;
}
void TDaten::SetPeakMax(double val, TDateTime t) {
  WriteLock l(DataSync);
  DatenLatch.theData.PEAKMaxVal = val;
  DatenLatch.theData.PEAKMaxTime = t;
  saveDaten = true;
}
void TDaten::SetLEQKmax(double val, TDateTime t) {
  WriteLock l(DataSync);
  DatenLatch.theData.LEQKMaxVal = val;
  DatenLatch.theData.LEQKMaxTime = t;
  saveDaten = true;
}

TMaxInfo TDaten::GetMaxData() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  TMaxInfo m;
  m.maxLeqVal = d.LEQMaxVal;
  m.maxLeqTime = d.LEQMaxTime;
  m.maxLeqKVal = d.LEQKMaxVal;
  m.maxLeqKTime = d.LEQKMaxTime;
  m.maxPeakVal = d.PEAKMaxVal;
  m.maxPeakTime = d.PEAKMaxTime;
  return m;
}

// --- rules ---------------------------------------------------------------------------------------------

int TDaten::GetDauerInMinuten() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  // Returns -1 unless start lies before stop; this also covers NaN.
  if (!(d.start < d.STOP)) return -1;
  const double minutes = (d.STOP - d.start) * 1440.0;
  // The epsilon keeps a span stored slightly under a whole minute from losing that minute:
  // 0.04166666666 days × 1440 = 59.9999999904, plus 1e-7 gives 60.
  return static_cast<int>(std::floor(minutes + 1e-7));
}

bool TDaten::GetIsInterval() const { ReadLock l(DataSync); return DatenLatch.theData.DAUERLEQ > 0; }
bool TDaten::IsLeqFull() const { ReadLock l(DataSync); return DatenLatch.theData.DAUERLEQ == -2; }

double TDaten::GetOffDif() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  // Before-check value minus after-check value, returned only when both checks have a positive
  // time and a positive value; -200 otherwise.
  if (d.offTimeVor > 0 && d.offTimeNach > 0 && d.offValVor > 0 && d.offValNach > 0)
    return d.offValVor - d.offValNach;
  return -200.0;
}

bool TDaten::IsValidCal() const {
  ReadLock l(DataSync);
  // Counts whole days between now and KALTIME in either direction, so a calibration dated in the
  // future also counts. A NaN difference is invalid.
  const double days = std::fabs(clock_->nowLocal() - DatenLatch.theData.KALTIME);
  return finite(days) && std::floor(days) < 360.0;
}

// Half a step of the last shown decimal: 0.5 for none, 0.05 for one, 0.005 for two. The real
// limits lie that far above the stored ones: LIMITLEQ 99 at one decimal gives 99.05.
double TDaten::roundingOffsetLocked() const {
  switch (nksLocked()) {
    case 1: return 0.05;
    case 2: return 0.005;
    default: return 0.5;
  }
}

double TDaten::GetRoundingOffset() const { ReadLock l(DataSync); return roundingOffsetLocked(); }

double TDaten::GetRealLeqLimit() const {
  ReadLock l(DataSync);
  return DatenLatch.theData.LIMITLEQ + roundingOffsetLocked();
}
double TDaten::GetRealLeqKLimit() const {
  ReadLock l(DataSync);
  const double v = DatenLatch.theData.LimitLeqK;
  // The stored double is rounded first: 99.6 at no decimals gives 100.5. A non-finite limit gives
  // the offset alone.
  return (finite(v) ? std::round(v) : 0.0) + roundingOffsetLocked();
}
double TDaten::GetRealPeakLimit() const {
  ReadLock l(DataSync);
  return DatenLatch.theData.LIMITPEAK + roundingOffsetLocked();
}
double TDaten::GetRealLeqWarn() const {
  ReadLock l(DataSync);
  return DatenLatch.theData.WARNLEQ + roundingOffsetLocked();
}
double TDaten::GetRealLeqKWarn() const {
  ReadLock l(DataSync);
  return static_cast<double>(DatenLatch.theData.leqKWarn) + roundingOffsetLocked();
}
double TDaten::GetRealPeakWarn() const {
  ReadLock l(DataSync);
  return DatenLatch.theData.WARNPEAK + roundingOffsetLocked();
}

int TDaten::filterLocked(int messId) const {
  const int g = DatenLatch.theData.GEWICHTUNG;
  switch (messId) {
    case kMessPeak: return g & 0xF;
    case kMessLeq: return (g >> 4) & 0xF;
    case kMessLeqK: return (g >> 8) & 0xF;
    // An unknown quantity id reads as kFilterZ.
    default: return kFilterZ;
  }
}

int TDaten::GetFilter(int messId) const { ReadLock l(DataSync); return filterLocked(messId); }

void TDaten::SetFilter(int messId, int filter) {
  int shift;
  switch (messId) {
    case kMessPeak: shift = 0; break;
    case kMessLeq: shift = 4; break;
    case kMessLeqK: shift = 8; break;
    default: return;
  }
  WriteLock l(DataSync);
  auto& g = DatenLatch.theData.GEWICHTUNG;
  // An unknown quantity is ignored, and the filter is cut to 4 bits so it cannot spill into a
  // neighbouring field.
  g = (g & ~(0xF << shift)) | ((filter & 0xF) << shift);
}

void TDaten::GetFlags(bool& leq, bool& leqK, bool& peak) const {
  ReadLock l(DataSync);
  const int g = DatenLatch.theData.GRANGE;
  // The flags are bits 8-10 of GRANGE. When none is set, all three are reported on, so a record
  // without a choice shows every quantity.
  leq = g & 0x100;
  leqK = g & 0x200;
  peak = g & 0x400;
  if (!leq && !leqK && !peak) leq = leqK = peak = true;
}

// Leq 1, LeqK 2, peak 4. Shifted left by 8, these are the GRANGE bits GetFlags reads.
int TDaten::FlagsToByte(bool leq, bool leqK, bool peak) { return (leq ? 1 : 0) | (leqK ? 2 : 0) | (peak ? 4 : 0); }

void TDaten::SetFlags(bool leq, bool leqK, bool peak) {
  WriteLock l(DataSync);
  auto& g = DatenLatch.theData.GRANGE;
  // Storing all three as false writes 0, which GetFlags reads back as all true.
  g = (g & ~0x700) | (FlagsToByte(leq, leqK, peak) << 8);
}

QString TDaten::GetLEQLabel(int langId) const {
  int filter, seconds;
  {
    ReadLock l(DataSync);
    filter = filterLocked(kMessLeq);
    seconds = DatenLatch.theData.DAUERLEQ;
  }
  return texts::leqLabel(filter, seconds, true, langId);
}

QString TDaten::GetLEQKLabel(int langId) const {
  int filter, seconds;
  {
    ReadLock l(DataSync);
    filter = filterLocked(kMessLeqK);
    seconds = DatenLatch.theData.DAUERLEQKURZ;
  }
  return texts::leqLabel(filter, seconds, false, langId);
}

QString TDaten::GetPeakLabel(int langId) const {
  int filter, samples;
  {
    ReadLock l(DataSync);
    filter = filterLocked(kMessPeak);
    samples = DatenLatch.theData.PEAKWERTE;
  }
  return texts::levelLabel(filter, samples, langId);
}

QString TDaten::GetPeakLabel() const { return GetPeakLabel(texts::CurrentLangId()); }

TDateTime TDaten::GetLastOffTime() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  // When both check times are equal, the before-check wins, as in GetLastOffValue.
  return d.offTimeVor >= d.offTimeNach ? d.offTimeVor : d.offTimeNach;
}

double TDaten::GetLastOffValue() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  return d.offTimeVor < d.offTimeNach ? d.offValNach : d.offValVor;
}

int TDaten::GetLastReference() const { ReadLock l(DataSync); return getLastReferenceLocked(); }

double TDaten::GetPreviousValue() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  switch (getLastReferenceLocked()) {
    case kRefCheckBefore: return d.offValVor;
    case kRefCheckAfter: return d.offValNach;
    default: return d.kalVal;
  }
}

// Returns the filter with the newest correction time among A, C and Z. Ties go to the earlier one
// in that order, A over C over Z. The substitute time is not looked at.
int TDaten::GetLastKorrId() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  int id = kFilterA;
  TDateTime best = d.korrTimeA;
  if (d.korrTimeC > best) { id = kFilterC; best = d.korrTimeC; }
  if (d.korrTimeZ > best) { id = kFilterZ; }
  return id;
}

QString TDaten::GetLastKorrText() const { return GetKorrText(GetLastKorrId()); }

// Counts distinct correction times among A, C and Z by exact equality. All equal gives 1, all
// different gives 3, and A = C ≠ Z gives 2.
int TDaten::numDifLocLocked() const {
  const auto& d = DatenLatch.theData;
  int n = 1;
  if (d.korrTimeC != d.korrTimeA) ++n;
  if (d.korrTimeZ != d.korrTimeA && d.korrTimeZ != d.korrTimeC) ++n;
  return n;
}

int TDaten::GetNumDifLoc() const { ReadLock l(DataSync); return numDifLocLocked(); }

int TDaten::GetKorrPattern(int pID) const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  // These comparisons use only the millisecond time of day, while the location count above
  // compares the full values.
  const auto a = timeOfDayMs(d.korrTimeA), c = timeOfDayMs(d.korrTimeC), z = timeOfDayMs(d.korrTimeZ);
  const int locations = numDifLocLocked();
  switch (pID) {
    // Pattern 1 is A plus every filter whose correction shares A's time of day. Pattern 2 is the
    // filters measured at another time than A, and is 0 with a single location. Pattern 3 is Z,
    // and only when all three times differ.
    case 1: return kFilterA | (c == a ? kFilterC : 0) | (z == a ? kFilterZ : 0);
    case 2:
      if (locations <= 1) return 0;
      if (z == a) return kFilterC;
      if (c == a) return kFilterZ;
      return kFilterC | kFilterZ;
    case 3: return locations == 3 ? kFilterZ : 0;
    default: return 0;
  }
}

TFilterStatus TDaten::GetFilterStatus() const {
  ReadLock l(DataSync);
  const auto& d = DatenLatch.theData;
  TFilterStatus s;
  const int prot = d.ProtokollStatus;
  for (int messId : {kMessLeq, kMessLeqK, kMessPeak}) {
    const int f = filterLocked(messId);
    // The force bit tested is 1 << messId, the same layout that SetProtStatus writes and ForceProt
    // reads. A filter counts as forced if any quantity using it is forced.
    const bool force = prot & (1 << messId);
    switch (f) {
      case kFilterA: s.useA = true; s.forceA = s.forceA || force; break;
      case kFilterC: s.useC = true; s.forceC = s.forceC || force; break;
      case kFilterZ: s.useF = true; s.forceF = s.forceF || force; break;
      default: break;
    }
  }
  const auto a = timeOfDayMs(d.korrTimeA), c = timeOfDayMs(d.korrTimeC), z = timeOfDayMs(d.korrTimeZ);
  s.af = a == z;
  s.ac = a == c;
  s.cf = c == z;
  // Counts distinct times of day. Only A = Z gives 2; only C = Z gives 3 then 2; all equal gives 2
  // then 1, with the C = Z step skipped.
  s.timeCount = 3;
  if (s.af) s.timeCount = 2;
  if (s.ac) --s.timeCount;
  if (s.cf && s.timeCount > 1) --s.timeCount;
  return s;
}

// --- lists ---------------------------------------------------------------------------------------------

int TDaten::AddWert(const TSaveIT6& value) {
  // A negative id is rejected before the lock is taken, and nothing changes.
  if (value.id < 0) return -1;
  WriteLock l(DataSync);
  TSaveIT6 v = value;
  if ((DatenLatch.theData.statusInfo & 2) && !aW6.empty()) {
    // Value continuation: an interval without signal repeats the level before it instead of
    // dropping the graph and the evaluation to zero. Only a missing level (exactly 0, the value store's
    // "no energy") is continued; a low or negative level, as a dBFS analysis gives, is a measured one.
    const TSaveIT6& prev = aW6.back();
    // Each level is continued on its own: a value with leq 0 but peak 85 keeps peak 85 and takes
    // only leq from the previous value.
    if (v.leq == 0.0) v.leq = prev.leq;
    if (v.LeqK == 0.0) v.LeqK = prev.LeqK;
    if (v.Peak == 0.0) v.Peak = prev.Peak;
  }
  aW6.push_back(v);
  DatenLatch.theData.NumWerte = static_cast<std::int32_t>(aW6.size());
  saveDaten = true;
  // Returns the index of the new value, which equals NumWerte minus one.
  return static_cast<int>(aW6.size()) - 1;
}

int TDaten::AddBlock(const TBlockDaten7& block) {
  WriteLock l(DataSync);
  saveDaten = true;
  // Returns the new block's index, or -1 for a negative id.
  if (block.id < 0) return -1;
  aB7.push_back(block);
  DatenLatch.theData.NumBlock = static_cast<std::int32_t>(aB7.size());
  return static_cast<int>(aB7.size()) - 1;
}

TSaveIT6 TDaten::GetWert(int i) const {
  ReadLock l(DataSync);
  if (i >= 0 && static_cast<std::size_t>(i) < aW6.size()) return aW6[static_cast<std::size_t>(i)];
  // An out-of-range index gives a placeholder with id -1 and TimeStamp -1. GetValueAtTime takes
  // that time stamp as no value.
  TSaveIT6 none;
  none.id = -1;
  none.valDif = 0;
  none.TimeStamp = -1.0;
  none.clipCount = 0;
  none.Peak = none.LeqK = none.leq = 0.0;
  return none;
}

bool TDaten::GetBlock(int i, TBlockDaten7& block) const {
  ReadLock l(DataSync);
  if (i < 0 || static_cast<std::size_t>(i) >= aB7.size()) return false;
  block = aB7[static_cast<std::size_t>(i)];
  return true;
}

int TDaten::GetWerteAnzahl() const { ReadLock l(DataSync); return static_cast<int>(aW6.size()); }
int TDaten::GetNumBlocks() const { ReadLock l(DataSync); return static_cast<int>(aB7.size()); }

TDateTime TDaten::GetRefTime() const {
  ReadLock l(DataSync);
  // Returns the time of the slot before the second value: the second time stamp minus one
  // interval. Example: aW6[1] at 12:01:00 with INTERVAL 60 gives 12:00:00. With fewer than two
  // values it returns the start time.
  if (aW6.size() < 2) return startTimeLocked();
  return aW6[1].TimeStamp - DatenLatch.theData.INTERVAL / kSecondsPerDay;
}

bool TDaten::GetValueAtTime(TSaveIT6& value, TDateTime t) const {
  const TDateTime ref = GetRefTime();
  int interval;
  {
    ReadLock l(DataSync);
    interval = DatenLatch.theData.INTERVAL;
  }
  // Maps t to an interval slot counted from GetRefTime. With ref 12:00:00 and INTERVAL 60, t =
  // 12:02:29 gives 149 s, and 149/60 = 2.48 rounds to index 2. t must be positive, finite and not
  // before ref.
  if (t > 0 && interval > 0 && t >= ref && finite(t)) {
    // The epsilon keeps a time stored a hair under a whole second from dropping that second.
    const double seconds = std::floor((t - ref) * kSecondsPerDay + 1e-6);
    const double index = std::round(seconds / interval);
    const int count = GetWerteAnzahl();
    // An index equal to the count finds no value; GetWert then gives the placeholder, and the
    // check below returns false.
    if (index >= 0 && index <= count) {
      value = GetWert(static_cast<int>(index));
      return value.TimeStamp > 0;
    }
  }
  // On failure only the three levels are cleared; the other fields of value are left as the caller
  // passed them.
  value.Peak = value.LeqK = value.leq = 0.0;
  return false;
}

void TDaten::AddSms(const QString& text) {
  WriteLock l(DataSync);
  const TDateTime now = clock_->nowLocal();
  if (!aSms.empty()) {
    const TSMS& last = aSms.back();
    // A message equal to the last one, ignoring case, within 2 seconds of it is dropped. "Limit"
    // followed by "LIMIT" one second later keeps only the first.
    if ((now - last.zeitpunkt) * kSecondsPerDay < 2.0 &&
        last.meldung.compare(text, Qt::CaseInsensitive) == 0)
      return;
  }
  aSms.push_back(TSMS{now, text});
  DatenLatch.theData.NumSMS = static_cast<std::int32_t>(aSms.size());
}

TSMS TDaten::GetSms(int i) const {
  ReadLock l(DataSync);
  if (i >= 0 && static_cast<std::size_t>(i) < aSms.size()) return aSms[static_cast<std::size_t>(i)];
  // An invalid index gives a message dated now with the text "Invalid Id: " and the index.
  return TSMS{clock_->nowLocal(), QStringLiteral("Invalid Id: ") + QString::number(i)};
}

int TDaten::GetSmsCount() const { ReadLock l(DataSync); return static_cast<int>(aSms.size()); }

void TDaten::ClearSms() {
  WriteLock l(DataSync);
  aSms.clear();
  DatenLatch.theData.NumSMS = 0;
}

void TDaten::ClearWerte() {
  WriteLock l(DataSync);
  // Clears only the values and their count; blocks and messages stay.
  aW6.clear();
  DatenLatch.theData.NumWerte = 0;
}

void TDaten::ClearBlock() {
  WriteLock l(DataSync);
  aB7.clear();
  DatenLatch.theData.NumBlock = 0;
}

std::vector<TSaveIT6> TDaten::GetWerte(int from) const {
  ReadLock l(DataSync);
  // A negative start counts from 0, and a start at or past the end gives an empty list.
  if (from < 0) from = 0;
  if (static_cast<std::size_t>(from) >= aW6.size()) return {};
  return std::vector<TSaveIT6>(aW6.begin() + from, aW6.end());
}

std::vector<TBlockDaten7> TDaten::GetBlocks() const { ReadLock l(DataSync); return aB7; }
std::vector<TSMS> TDaten::GetSmsList() const { ReadLock l(DataSync); return aSms; }

}  // namespace record
