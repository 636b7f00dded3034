/*
 * Holds the calibration and check entries in memory, guarded by the mutex csDam, along with their
 * binary file format. AddKal and AddOff append entries, and the getters reach them by index or,
 * through lastOfLocked and EntryIds, by a bit mask of kinds. toBytes writes a version, a count and
 * the entries in little-endian. fromBytes reads that format, or else an older one with neither
 * version nor count, and stops at the first entry it cannot accept. When LoadData finds damage it
 * keeps the file's name and copies the bytes aside once, and SaveData then refuses to write, so a
 * log read only in part never replaces the file.
 */
#include "record/cal_log.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "engine/date_range.h"
#include "record/daten.h"
#include "record/file_io.h"
#include "record/wall_clock.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace record {

namespace {

// Written first; any other first value makes fromBytes read the older format.
constexpr std::int32_t kCalLogVersion = 1;
// 8 + 8 + 4 + 4 + 4 bytes: time, value, kind and the two text sizes of an older record.
constexpr qsizetype kInfoBytes = 28;  // TCalInfo and TCalInfoOld, packed
constexpr std::int32_t kMinTextBytes = 2;
// Counts are in bytes, and each UTF-16 unit takes two, so the limit is twice the unit limit. A
// count below 2 holds no unit.
constexpr std::int32_t kMaxTextBytes = 2 * kCalLogMaxTextUnits;
const QString kNoDevice = QStringLiteral("---");

// A kind matches a lookup kind or filter; kinds 1 and 2 look up the whole calibration group.
bool kindMatches(int kind, int modL) {
  // Other values are tested as bit masks, so an entry matches when it shares any bit with them.
  const int group = (modL == 1 || modL == 2) ? kCalFilterCalibrations : modL;
  return (kind & group) != 0;
}

bool isCheck(int kind) { return (kind & kCalFilterChecks) != 0; }

// Trimmed before it is cut to the unit limit that putText also keeps.
QString clipped(const QString& s) { return s.trimmed().left(kCalLogMaxTextUnits); }

// A bounds-checked little-endian cursor; `ok` turns false at the first read past the end and stays so.
struct Cursor {
  // A reference to the caller's bytes, so the cursor must not outlive them.
  const QByteArray& b;
  qsizetype pos = 0;
  bool ok = true;
  qsizetype remaining() const { return b.size() - pos; }
  bool take(void* dst, qsizetype n) {
    // On failure nothing is copied, so a failed i32 or f64 returns the zero it started from.
    if (!ok || n < 0 || n > remaining()) return ok = false;
    std::memcpy(dst, b.constData() + pos, static_cast<size_t>(n));
    pos += n;
    return true;
  }
  std::int32_t i32() {
    std::int32_t v = 0;
    take(&v, 4);
    return qFromLittleEndian(v);
  }
  double f64() {
    quint64 raw = 0;
    take(&raw, 8);
    raw = qFromLittleEndian(raw);
    double v;
    std::memcpy(&v, &raw, 8);
    return v;
  }
  // `n` bytes of UTF-16LE text; an odd last byte belongs to nothing and is stepped over with the rest.
  QString utf16(qsizetype n) {
    if (!ok || n < 0 || n > remaining()) {
      ok = false;
      return {};
    }
    // An n of 5 gives two units, and pos still moves on by all 5 bytes.
    QString s(static_cast<qsizetype>(n / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < n / 2; ++i)
      s[i] = QChar(qFromLittleEndian<quint16>(b.constData() + pos + 2 * i));
    pos += n;
    return s;
  }
  // A text of the current format: a count outside 2..2500 reads as empty, but its bytes are stepped
  // over all the same, so that the entries after it stay where they are.
  QString text() {
    const std::int32_t n = i32();
    if (!ok) return {};
    // A negative count cannot be stepped over, so the rest of the stream is given up.
    if (n < 0) {
      ok = false;
      return {};
    }
    // The bytes are read before the range check, so that pos moves past them either way. A count
    // of 6000 with 6000 bytes present gives an empty text, while a count larger than what remains
    // sets ok to false.
    QString s = utf16(n);
    if (n < kMinTextBytes || n > kMaxTextBytes) return {};
    return s.trimmed();
  }
};

void putI32(QByteArray& out, std::int32_t v) {
  const std::int32_t le = qToLittleEndian(v);
  out.append(reinterpret_cast<const char*>(&le), 4);
}
void putF64(QByteArray& out, double v) {
  quint64 raw;
  std::memcpy(&raw, &v, 8);
  raw = qToLittleEndian(raw);
  out.append(reinterpret_cast<const char*>(&raw), 8);
}
void putText(QByteArray& out, const QString& s) {
  // Cut to the limit, so the written count never exceeds kMaxTextBytes: three units are written as
  // a count of 6.
  const QString t = s.left(kCalLogMaxTextUnits);
  putI32(out, static_cast<std::int32_t>(t.size() * 2));
  for (QChar c : t) {
    const quint16 le = qToLittleEndian(c.unicode());
    out.append(reinterpret_cast<const char*>(&le), 2);
  }
}

}  // namespace

// The log keeps a pointer to the clock, so the clock must outlive it.
TCalLog::TCalLog(const engine::Clock& clock) : clock_(&clock) {}

int TCalLog::append(double rw, const QString& cName, const QString& rString, const QString& device, int kind,
                    double refVolume, engine::TDateTime daLa) {
  TCalLogData e;
  // A time of 0 or less means now, by the local clock.
  e.TheInfo.Zeit = daLa > 0.0 ? daLa : clock_->nowLocal();
  e.TheInfo.RefVal = rw;
  e.TheInfo.cMode = kind;
  e.TheInfo.RefVol = refVolume;
  e.calibrator = clipped(cName);
  e.Remark = clipped(rString);
  // A blank device is stored as the "---" placeholder.
  e.Device = device.trimmed().isEmpty() ? kNoDevice : clipped(device);
  log_.push_back(std::move(e));
  // The new entry's index, which stays valid until an entry before it is removed.
  return static_cast<int>(log_.size()) - 1;
}

double TCalLog::AddKal(double rw, const QString& cName, const QString& rString, const QString& device, int cModeL,
                       double refVolume, engine::TDateTime daLa) {
  std::lock_guard lock(csDam);
  // Taken before the append, so the new value is compared with the previous matching entry, not
  // with itself: an earlier 94.0 and rw 94.3 return 0.3. With no earlier match it returns 0.
  const double dif = GetDifference(cModeL, rw);
  append(rw, cName, rString, device, cModeL, refVolume, daLa);
  return dif;
}

int TCalLog::AddOff(double rw, const QString& cName, const QString& rString, const QString& device, int cModeL,
                    double refVolume, engine::TDateTime daLa) {
  std::lock_guard lock(csDam);
  return append(rw, cName, rString, device, cModeL, refVolume, daLa);
}

// The caller must hold csDam. It scans from the newest entry backwards and returns -1 when nothing
// matches.
int TCalLog::lastOfLocked(int modL) const {
  for (int i = static_cast<int>(log_.size()) - 1; i >= 0; --i)
    if (kindMatches(log_[static_cast<size_t>(i)].TheInfo.cMode, modL)) return i;
  return -1;
}

double TCalLog::GetDifference(int modL, double vWert) const {
  std::lock_guard lock(csDam);
  const int id = lastOfLocked(modL);
  return id < 0 ? 0.0 : vWert - log_[static_cast<size_t>(id)].TheInfo.RefVal;
}

int TCalLog::GetLastCalId(int cModeL) const {
  std::lock_guard lock(csDam);
  return lastOfLocked(cModeL);
}

int TCalLog::GetLastOffId() const {
  std::lock_guard lock(csDam);
  return lastOfLocked(kCalFilterChecks);
}

// 0.0 when no entry matches.
engine::TDateTime TCalLog::GetLastCalDate(int modL) const {
  std::lock_guard lock(csDam);
  const int id = lastOfLocked(modL);
  return id < 0 ? 0.0 : log_[static_cast<size_t>(id)].TheInfo.Zeit;
}

int TCalLog::NumEntries() const {
  std::lock_guard lock(csDam);
  return static_cast<int>(log_.size());
}

int TCalLog::NumEntriesF(int theFilter) const { return static_cast<int>(EntryIds(theFilter).size()); }

// Ids of the entries that share any bit with the filter, in ascending order.
std::vector<int> TCalLog::EntryIds(int theFilter) const {
  std::lock_guard lock(csDam);
  std::vector<int> ids;
  for (size_t i = 0; i < log_.size(); ++i)
    if ((log_[i].TheInfo.cMode & theFilter) != 0) ids.push_back(static_cast<int>(i));
  return ids;
}

// The body of each getter: it locks, returns the fallback for an id out of range, and otherwise
// evaluates the expression on entry e.
#define CAL_LOG_FIELD(expr, fallback)              \
  std::lock_guard lock(csDam);                     \
  if (!validId(eId)) return fallback;              \
  const TCalLogData& e = log_[static_cast<size_t>(eId)]; \
  return expr;

engine::TDateTime TCalLog::GetEntryDateTime(int eId) const { CAL_LOG_FIELD(e.TheInfo.Zeit, 0.0) }
double TCalLog::GetEntryVal(int eId) const { CAL_LOG_FIELD(e.TheInfo.RefVal, 0.0) }
int TCalLog::GetEntryMode(int eId) const { CAL_LOG_FIELD(e.TheInfo.cMode, 0) }
double TCalLog::GetEntryVolume(int eId) const { CAL_LOG_FIELD(e.TheInfo.RefVol, 0.0) }
QString TCalLog::GetEntryCalStr(int eId) const { CAL_LOG_FIELD(e.calibrator, kNoDevice) }
QString TCalLog::GetEntryRemark(int eId) const { CAL_LOG_FIELD(e.Remark, kNoDevice) }
QString TCalLog::GetEntryDevice(int eId) const { CAL_LOG_FIELD(e.Device, kNoDevice) }
// Compares for equality with the two kinds rather than testing bits.
bool TCalLog::GetEntryIsPre(int eId) const {
  CAL_LOG_FIELD(e.TheInfo.cMode == kCalKindCalibration || e.TheInfo.cMode == kCalKindCheckBefore, false)
}
bool TCalLog::GetEntryIsOff(int eId) const { CAL_LOG_FIELD(isCheck(e.TheInfo.cMode), false) }

#undef CAL_LOG_FIELD

QString TCalLog::GetEntryStr(int eId, int langId) const {
  std::lock_guard lock(csDam);
  // A negative id means the newest entry. In an empty log the text for no data is returned.
  if (eId < 0) eId = static_cast<int>(log_.size()) - 1;
  if (!validId(eId)) return texts::MainText(texts::id::kNoRestorableData, langId);
  const TCalInfo& i = log_[static_cast<size_t>(eId)].TheInfo;
  // For example, the date and time, a bullet, then "94.00 dB" for a value of 94.
  return texts::dateTimeText(wallClock(i.Zeit), langId) + QStringLiteral(" \u2022 ") +
         QString::number(i.RefVal, 'f', 2) + QStringLiteral(" dB");
}

QString TCalLog::GetStrings(int eId) const {
  std::lock_guard lock(csDam);
  if (!validId(eId)) return kNoDevice;
  const TCalLogData& e = log_[static_cast<size_t>(eId)];
  return e.calibrator + QLatin1Char(' ') + e.Remark + QLatin1Char(' ') + e.Device;
}

// The step from the nearest earlier entry of the same group, where checks are compared only with
// checks and calibrations only with calibrations. For calibration 93.8, check 94.0 and calibration
// 94.1, the third entry gives 0.3.
double TCalLog::GetDelta(int eId) const {
  std::lock_guard lock(csDam);
  if (!validId(eId)) return kNoDelta;
  const TCalInfo& me = log_[static_cast<size_t>(eId)].TheInfo;
  const int group = isCheck(me.cMode) ? kCalFilterChecks : kCalFilterCalibrations;
  for (int i = eId - 1; i >= 0; --i) {
    const TCalInfo& o = log_[static_cast<size_t>(i)].TheInfo;
    if ((o.cMode & group) != 0) return me.RefVal - o.RefVal;
  }
  return kNoDelta;
}

double TCalLog::GetAverage(int group) const {
  std::lock_guard lock(csDam);
  double sum = 0.0;
  int n = 0;
  for (const auto& e : log_)
    if ((e.TheInfo.cMode & group) != 0) sum += e.TheInfo.RefVal, ++n;
  return n > 0 ? sum / n : 0.0;
}

double TCalLog::GetSD(int group) const {
  // Takes the mean before locking, since GetAverage takes the lock itself.
  const double mean = GetAverage(group);
  std::lock_guard lock(csDam);
  double sq = 0.0;
  int n = 0;
  for (const auto& e : log_)
    if ((e.TheInfo.cMode & group) != 0) sq += (e.TheInfo.RefVal - mean) * (e.TheInfo.RefVal - mean), ++n;
  // Divides by n: values 94 and 95 give a mean of 94.5, a sum of squares of 0.5 and a result of
  // 0.5. With fewer than two entries the result is 0.
  return n < 2 ? 0.0 : std::sqrt(sq / n);
}

// Each device once, in the order first seen; "---" is included if present.
QStringList TCalLog::GetDevicesList() const {
  std::lock_guard lock(csDam);
  QStringList list;
  for (const auto& e : log_)
    if (!list.contains(e.Device)) list.append(e.Device);
  return list;
}

void TCalLog::SetEntryRemark(int eId, const QString& remark) {
  std::lock_guard lock(csDam);
  if (validId(eId)) log_[static_cast<size_t>(eId)].Remark = clipped(remark);
}

void TCalLog::RemoveEntry(int eId) {
  std::lock_guard lock(csDam);
  // The ids of all later entries move down by one.
  if (validId(eId)) log_.erase(log_.begin() + eId);
}

void TCalLog::ClearAll() {
  std::lock_guard lock(csDam);
  log_.clear();
}

// Mode 1 always shows the editor, mode 2 above 0.5 dB, mode 3 above 1.0 dB, and any other mode
// never. A delta of 0.7 shows it in mode 2 but not in mode 3.
bool TCalLog::ShowEdit(double delta, int mode) {
  switch (mode) {
    case 1: return true;
    case 2: return std::abs(delta) > 0.5;
    case 3: return std::abs(delta) > 1.0;
    default: return false;
  }
}

// Empty without a record or when presets are off. Otherwise it joins the chosen non-blank texts
// with bullets.
QString TCalLog::PresetRemark(const TDaten* record, int presetSetting) {
  if (!record || !IsUsePreset(presetSetting)) return {};
  QStringList parts;
  auto add = [&](bool wanted, const QString& s) {
    if (wanted && !s.trimmed().isEmpty()) parts.append(s.trimmed());
  };
  add(IsPresetVA(presetSetting), record->GetVeranstaltung());
  add(IsPresetLocation(presetSetting), record->GetLocationText());
  add(IsPresetSigner(presetSetting), record->GetUnterzeichner());
  return parts.join(QStringLiteral(" \u2022 "));
}

// The field order must match the reading loop in fromBytes.
QByteArray TCalLog::toBytes() const {
  std::lock_guard lock(csDam);
  QByteArray out;
  putI32(out, kCalLogVersion);
  putI32(out, static_cast<std::int32_t>(log_.size()));
  for (const auto& e : log_) {
    putF64(out, e.TheInfo.Zeit);
    putF64(out, e.TheInfo.RefVal);
    putI32(out, e.TheInfo.cMode);
    putF64(out, e.TheInfo.RefVol);
    putText(out, e.calibrator);
    putText(out, e.Remark);
    putText(out, e.Device);
  }
  return out;
}

namespace {

// An entry no calibration can have written: a time that is no date, or a value that is no level.
bool possibleEntry(const TCalInfo& i) {
  constexpr double kMaxLevelDb = 400.0;
  // A NaN value fails the comparison and is rejected, like any level beyond 400 dB.
  return engine::dateTimeInRange(i.Zeit) && std::fabs(i.RefVal) <= kMaxLevelDb && std::isfinite(i.RefVol);
}

}  // namespace

CalLogLoad TCalLog::fromBytes(const QByteArray& bytes) {
  std::vector<TCalLogData> read;
  Cursor c{bytes};
  // Empty bytes fail this read without counting as damage, and load as an empty log.
  const std::int32_t version = c.i32();
  bool damaged = !c.ok && !bytes.isEmpty();
  if (c.ok && version == kCalLogVersion) {
    const std::int32_t count = c.i32();
    if (!c.ok || count < 0) damaged = true;
    // The count is only a promise: each entry must be whole in the bytes that are there.
    for (std::int32_t n = 0; !damaged && n < count; ++n) {
      // Entries read before a bad one are kept, and the log becomes just those.
      TCalLogData e;
      e.TheInfo.Zeit = c.f64();
      e.TheInfo.RefVal = c.f64();
      e.TheInfo.cMode = c.i32();
      e.TheInfo.RefVol = c.f64();
      e.calibrator = c.text();
      e.Remark = c.text();
      e.Device = c.text();
      if (!c.ok || !possibleEntry(e.TheInfo)) damaged = true;
      else read.push_back(std::move(e));
    }
  } else if (c.ok) {
    // The older log: records one after the other to the end of the file, no version, no count.
    c.pos = 0;
    // In the older layout the calibrator's size comes before the remark's, but the remark's text
    // is stored first.
    while (c.remaining() > 0) {
      // Fewer than 28 bytes left cannot hold a record, so the trailing bytes count as damage.
      if (c.remaining() < kInfoBytes) {
        damaged = true;
        break;
      }
      TCalLogData e;
      e.TheInfo.Zeit = c.f64();
      e.TheInfo.RefVal = c.f64();
      e.TheInfo.cMode = c.i32();
      const std::int32_t cSize = c.i32();
      const std::int32_t rSize = c.i32();
      e.Remark = c.utf16(rSize).trimmed();
      e.calibrator = c.utf16(cSize).trimmed();
      if (!c.ok || !possibleEntry(e.TheInfo)) {
        damaged = true;
        break;
      }
      e.Device = kNoDevice;
      // Older records carry no volume or device, so -1 and "---" are stored for them.
      e.TheInfo.RefVol = -1.0;
      read.push_back(std::move(e));
    }
  }
  // Parsing works on a local vector, and the lock is held only for the swap.
  std::lock_guard lock(csDam);
  log_ = std::move(read);
  return damaged ? CalLogLoad::Damaged : CalLogLoad::Read;
}

// Clears the names of the last damaged load first, so the markers describe this load alone.
CalLogLoad TCalLog::LoadData(const QString& fn) {
  {
    std::lock_guard lock(csDam);
    damagedCopy_.clear();
    keptFile_.clear();
  }
  // Far more than any log of a working life: a file this large is not a log.
  constexpr qint64 kMaxLogBytes = qint64{64} << 20;
  QByteArray bytes;
  const fileio::ReadResult read = fileio::readRegularFile(fn, bytes, kMaxLogBytes);
  // A missing file is not damage: the log becomes empty, and saving stays allowed.
  if (read.status == fileio::ReadStatus::Missing) {
    ClearAll();
    return CalLogLoad::Missing;
  }
  // A failed read other than a missing file empties the log and counts as damaged.
  const CalLogLoad result = read.ok() ? fromBytes(bytes) : (ClearAll(), CalLogLoad::Damaged);
  if (result == CalLogLoad::Damaged) {
    {
      std::lock_guard lock(csDam);
      // Once set, this blocks SaveData for the rest of the run, unless a later LoadData clears it.
      keptFile_ = fn;
    }
    // What could not be read stays the history; a damaged file is copied aside for a look at it.
    if (read.ok()) copyAside(fn, bytes);
  }
  return result;
}

// Tries fn.damaged, then fn.damaged2 up to fn.damaged999. A path of another kind, or a file with
// different bytes, moves on to the next name. If the writing fails, damagedCopy_ stays empty.
void TCalLog::copyAside(const QString& fn, const QByteArray& bytes) {
  // Once: a copy with the same bytes from an earlier reading is the copy.
  for (int i = 1; i < 1000; ++i) {
    const QString name = fn + QStringLiteral(".damaged") + (i == 1 ? QString() : QString::number(i));
    const fileio::PathKind kind = fileio::kindOf(name);
    if (kind == fileio::PathKind::Regular) {
      QByteArray earlier;
      if (!fileio::readRegularFile(name, earlier, bytes.size()).ok() || earlier != bytes) continue;
    } else if (kind != fileio::PathKind::Absent) {
      continue;
    } else {
      const fileio::NewFile written = fileio::writeNewFile(name, bytes);
      // Taken means the name was claimed in the meantime, so the next one is tried.
      if (written == fileio::NewFile::Taken) continue;
      if (written == fileio::NewFile::Failed) return;
    }
    std::lock_guard lock(csDam);
    damagedCopy_ = name;
    return;
  }
}

QString TCalLog::keptFile() const {
  std::lock_guard lock(csDam);
  return keptFile_;
}

QString TCalLog::damagedCopy() const {
  std::lock_guard lock(csDam);
  return damagedCopy_;
}

bool TCalLog::SaveData(const QString& fn) const {
  {
    // A log read only in part would replace the history with that part.
    std::lock_guard lock(csDam);
    // Refuses while a damaged load is kept.
    if (!keptFile_.isEmpty()) return false;
  }
  // An empty log removes the file, provided it is a regular file. With no file there it succeeds
  // at once.
  if (NumEntries() == 0) {
    if (fileio::kindOf(fn) == fileio::PathKind::Absent) return true;
    return fileio::kindOf(fn) == fileio::PathKind::Regular && QFile::remove(fn);
  }
  // Written in one step, so an interrupted save leaves the earlier file as it was.
  return fileio::writeFileAtomically(fn, toBytes());
}

}  // namespace record
