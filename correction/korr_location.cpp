/*
 * Keeps the measured places, with the settings they were taken under, behind one recursive mutex,
 * and carries them to and from a single little-endian file. The constructor resets to defaults,
 * builds the path and loads. Serialise and Parse are the two halves of the file format, built on a
 * small Writer and a bounds-checked Reader. Each setter, Add, RemoveEntry and Clear set needSave,
 * which CheckAndSave and the destructor turn into a call to Save. The reference getters pick, for
 * each weighting A, C and Z, the place with the largest value: the correction values in
 * two-microphone mode, the SPL RMS values otherwise.
 */
#include "correction/korr_location.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTimeZone>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "record/file_io.h"
#include "texts/dates.h"
#include "texts/texts.h"

namespace control {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Little-endian writer and a reader that never reads past the bytes it was given.
struct Writer {
  // Grows by appending only, so the bytes come out in the order the calls are made.
  QByteArray b;
  void i32(std::int32_t v) {
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
  }
  // The double's bit pattern is moved into an integer with memcpy so that its byte order can be
  // swapped without breaking aliasing rules.
  void f64(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    char raw[8];
    qToLittleEndian(u, raw);
    b.append(raw, 8);
  }
};

// Holds a reference, so the byte array must outlive the reader; pos moves only when a read
// succeeds.
struct Reader {
  const QByteArray& b;
  qsizetype pos = 0;
  qsizetype left() const { return b.size() - pos; }
  // With fewer than 4 bytes left it returns false and leaves both v and pos untouched.
  bool i32(std::int32_t& v) {
    if (left() < 4) return false;
    v = qFromLittleEndian<std::int32_t>(b.constData() + pos);
    pos += 4;
    return true;
  }
  bool f64(double& v) {
    if (left() < 8) return false;
    const std::uint64_t u = qFromLittleEndian<std::uint64_t>(b.constData() + pos);
    std::memcpy(&v, &u, 8);
    pos += 8;
    return true;
  }
};

QString dateTimeText(engine::TDateTime t) {
  // The stored time is local wall-clock time: shown as it stands.
  const QDateTime dt = QDateTime::fromMSecsSinceEpoch(engine::dateTimeToMs(t), QTimeZone::utc());
  return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

}  // namespace

// mUseTg takes outputRunning_ from the initialiser list before Clear runs; LoadValues then resets
// needSave, so a fresh store with no file does not count as changed.
TKorrLocation::TKorrLocation(const QString& userDirName, const engine::Clock& clock, bool outputRunning)
    : clock_(clock), outputRunning_(outputRunning) {
  Clear();
  savePath = userDirName + QLatin1Char('/') + QLatin1String(kFileName);
  LoadValues();
}

// With an empty list Save deletes the file, unless the file found at loading could not be read.
TKorrLocation::~TKorrLocation() { Save(); }

// Affects only later clears, which take the noise-generator flag from this value.
void TKorrLocation::SetOutputRunning(bool running) {
  Lock l(myCs);
  outputRunning_ = running;
}

// The caller must hold myCs. lastSave is not reset. needSave is set so the next CheckAndSave
// rewrites or removes the file.
void TKorrLocation::clearLocked() {
  aLocs.clear();
  mUseTg = outputRunning_;
  mDauer = kDefaultDauer;
  mOutVol = engine::kNoVolume;
  mSeVol = kDefaultSeVol;
  mInVol = engine::kNoVolume;
  myCalM = 0;
  myCalR = 0;
  myMode = 1;
  needSave = true;
}

void TKorrLocation::Clear() {
  Lock l(myCs);
  clearLocked();
}

// A missing file is not damage: the list is left empty and the header settings keep their current
// values.
void TKorrLocation::LoadValues() {
  Lock l(myCs);
  aLocs.clear();
  damagedFile_ = false;
  // A store of every place a working life visits is a few kilobytes: a larger file is not a store.
  constexpr qint64 kMaxStoreBytes = qint64{16} << 20;
  QByteArray bytes;
  const record::fileio::ReadResult read = record::fileio::readRegularFile(savePath, bytes, kMaxStoreBytes);
  // Any read error, a file above the size limit, or bytes Parse rejects reset everything and mark
  // the file as damaged, so that Save keeps it on disk.
  if (read.status != record::fileio::ReadStatus::Missing && (!read.ok() || !Parse(bytes))) {
    clearLocked();
    damagedFile_ = true;
  }
  // Set even after a damaged load, so loading by itself never writes to disk.
  needSave = false;
}

// The header is 52 bytes (one int32 and one double, six int32, two doubles), matching
// kHeaderBytes. The count is stored minus one: 3 places write 2. The time written is the clock's
// current time, not lastSave. An empty list gives an empty array, which Save never writes.
QByteArray TKorrLocation::Serialise() const {
  Lock l(myCs);
  if (aLocs.empty()) return {};
  Writer w;
  w.i32(static_cast<std::int32_t>(aLocs.size()) - 1);
  w.f64(clock_.nowLocal());
  w.i32(mUseTg ? 1 : 0);
  w.i32(mDauer);
  w.i32(mOutVol);
  w.i32(mSeVol);
  w.i32(mInVol);
  w.i32(myMode);
  w.f64(myCalM);
  w.f64(myCalR);
  for (const TLocInfo& p : aLocs) {
    for (double v : {p.kFA, p.kFC, p.kFZ, p.kTime, p.splA, p.splC, p.splZ}) w.f64(v);
    // A longer description would not be read back: it is kept to what the reader accepts.
    const QString text = p.locText.left(kMaxTextBytes / 2);
    // The byte count is twice the character count; an empty description writes 0, which Parse
    // reads back as no text.
    w.i32(static_cast<std::int32_t>(text.size() * 2));
    for (QChar c : text) {
      char raw[2];
      qToLittleEndian(c.unicode(), raw);
      w.b.append(raw, 2);
    }
  }
  return w.b;
}

// Values go into locals and are committed only after every place has been read, so any failure
// returns with clearLocked's defaults and an empty list.
bool TKorrLocation::Parse(const QByteArray& bytes) {
  Lock l(myCs);
  aLocs.clear();
  Reader r{bytes};
  std::int32_t count = 0, useTg = 0, dauer = 0, outVol = 0, seVol = 0, inVol = 0, mode = 0;
  double saved = 0, calM = 0, calR = 0;
  const bool header = r.i32(count) && r.f64(saved) && r.i32(useTg) && r.i32(dauer) && r.i32(outVol) &&
                      r.i32(seVol) && r.i32(inVol) && r.i32(mode) && r.f64(calM) && r.f64(calR);
  // The count is believed only as far as the bytes present can hold that many places.
  if (!header || count < 0 || static_cast<qsizetype>(count) + 1 > r.left() / kPlaceBytes) {
    clearLocked();
    return false;
  }
  std::vector<TLocInfo> places;
  for (std::int32_t i = 0; i <= count; ++i) {
    TLocInfo p;
    for (double* v : {&p.kFA, &p.kFC, &p.kFZ, &p.kTime, &p.splA, &p.splC, &p.splZ}) {
      if (!r.f64(*v)) {
        clearLocked();
        return false;
      }
    }
    // A place whose seven doubles end exactly at the end of the data may omit its text count. Only
    // the last place can do this, because a later place would fail on its first double.
    if (r.left() > 0) {
      std::int32_t n = 0;
      if (!r.i32(n)) {
        clearLocked();
        return false;
      }
      if (n >= 2 && n <= kMaxTextBytes) {
        if (n > r.left()) {
          clearLocked();
          return false;
        }
        QString text(n / 2, Qt::Uninitialized);
        for (int c = 0; c < n / 2; ++c)
          text[c] = QChar(qFromLittleEndian<std::uint16_t>(bytes.constData() + r.pos + 2 * c));
        r.pos += n;
        // Surrounding whitespace is dropped, so a description of spaces becomes empty.
        p.locText = text.trimmed();
      } else if (n != 0) {
        // A count the reader does not accept: the description stays empty, and the text itself is
        // stepped over when it is there, so that the next place is read from its own start.
        if (n < 0 || n > r.left()) {
          clearLocked();
          return false;
        }
        r.pos += n;
      }
    }
    places.push_back(std::move(p));
  }
  // lastSave takes the time stored in the file, not the time of loading.
  aLocs = std::move(places);
  lastSave = saved;
  mUseTg = useTg != 0;
  mDauer = dauer;
  mOutVol = outVol;
  mSeVol = seVol;
  mInVol = inVol;
  myMode = mode;
  myCalM = calM;
  myCalR = calR;
  return true;
}

// needSave is cleared first and set again on each failure path, so a later CheckAndSave tries
// again.
bool TKorrLocation::Save() {
  Lock l(myCs);
  needSave = false;
  if (aLocs.empty()) {
    // A file that could not be read stays for a look at it, until places are stored over it.
    if (damagedFile_) return true;
    const record::fileio::PathKind kind = record::fileio::kindOf(savePath);
    // An absent path counts as success. A path that is not a regular file, or whose removal fails,
    // leaves the store marked as changed.
    if (kind != record::fileio::PathKind::Absent && (kind != record::fileio::PathKind::Regular || !QFile::remove(savePath))) {
      needSave = true;
      return false;
    }
    return true;
  }
  // Written whole to a file beside it and then put in place: a crash never leaves half a store.
  if (!record::fileio::writeFileAtomically(savePath, Serialise())) {
    needSave = true;
    return false;
  }
  // From here on an emptied list deletes the file again.
  damagedFile_ = false;
  return true;
}

bool TKorrLocation::CheckAndSave() {
  Lock l(myCs);
  return needSave ? Save() : true;
}

// The arguments map in order onto the TLocInfo fields: refA, refC and refF to kFA, kFC and kFZ,
// and wann to kTime. It returns the new index and does not write to disk.
int TKorrLocation::Add(double refA, double refC, double refF, engine::TDateTime wann, double spA, double spC,
                       double spZ, const QString& info) {
  Lock l(myCs);
  aLocs.push_back(TLocInfo{info, refA, refC, refF, wann, spA, spC, spZ});
  needSave = true;
  return static_cast<int>(aLocs.size()) - 1;
}

// An index out of range changes nothing. Removing an entry shifts every later id down by one, so
// ids kept by callers must be looked up again.
int TKorrLocation::RemoveEntry(int entryId) {
  Lock l(myCs);
  if (entryId >= 0 && entryId < static_cast<int>(aLocs.size())) {
    aLocs.erase(aLocs.begin() + entryId);
    needSave = true;
  }
  return static_cast<int>(aLocs.size());
}

int TKorrLocation::GetLocCount() const {
  Lock l(myCs);
  return static_cast<int>(aLocs.size());
}

QString TKorrLocation::GetLocText(int id, bool addDate) const {
  Lock l(myCs);
  // Invalid ids give the placeholder text rather than an empty string.
  if (id < 0 || id >= static_cast<int>(aLocs.size())) return QStringLiteral("---");
  const TLocInfo& p = aLocs[static_cast<size_t>(id)];
  return addDate ? dateTimeText(p.kTime) + QLatin1Char(' ') + p.locText : p.locText;
}

TLocInfo TKorrLocation::GetEntry(int id) const {
  Lock l(myCs);
  if (id < 0 || id >= static_cast<int>(aLocs.size())) return {};
  return aLocs[static_cast<size_t>(id)];
}

engine::TDateTime TKorrLocation::GetDateTime(int id) const {
  Lock l(myCs);
  // -1.0 marks an invalid id; real times are never negative.
  if (id < 0 || id >= static_cast<int>(aLocs.size())) return -1.0;
  return aLocs[static_cast<size_t>(id)].kTime;
}

// The caller must hold myCs. The start value of -5000 lies below any value held. A tie keeps the
// lower index: splA values 0.1, 0.3, 0.3 give id 1. An empty list gives -1. A which other than 0
// or 1 selects Z.
int TKorrLocation::idOfMax(int which) const {
  const bool dual = myMode == kModeTwoMics;
  double best = -5'000.0;
  int id = -1;
  for (size_t i = 0; i < aLocs.size(); ++i) {
    const TLocInfo& p = aLocs[i];
    const double v = which == 0 ? (dual ? p.kFA : p.splA) : which == 1 ? (dual ? p.kFC : p.splC) : (dual ? p.kFZ : p.splZ);
    if (v > best) {
      best = v;
      id = static_cast<int>(i);
    }
  }
  return id;
}

int TKorrLocation::GetIdKFA() const { Lock l(myCs); return idOfMax(0); }
int TKorrLocation::GetIdKFC() const { Lock l(myCs); return idOfMax(1); }
int TKorrLocation::GetIdKFZ() const { Lock l(myCs); return idOfMax(2); }

double TKorrLocation::refOf(int which) const {
  Lock l(myCs);
  const int id = idOfMax(which);
  // -1000 tells callers there are no places.
  if (id < 0) return -1'000.0;
  const TLocInfo& p = aLocs[static_cast<size_t>(id)];
  if (myMode == kModeTwoMics) return which == 0 ? p.kFA : which == 1 ? p.kFC : p.kFZ;
  return which == 0 ? p.splA : which == 1 ? p.splC : p.splZ;
}

// The place is the one idOfMax picks. In two-microphone mode that is the place with the largest
// correction, whose SPL need not be the largest.
double TKorrLocation::splOf(int which) const {
  Lock l(myCs);
  const int id = idOfMax(which);
  if (id < 0) return -1'000.0;
  const TLocInfo& p = aLocs[static_cast<size_t>(id)];
  return which == 0 ? p.splA : which == 1 ? p.splC : p.splZ;
}

double TKorrLocation::GetARef() const { return refOf(0); }
double TKorrLocation::GetCRef() const { return refOf(1); }
double TKorrLocation::GetZRef() const { return refOf(2); }
double TKorrLocation::GetASpl() const { return splOf(0); }
double TKorrLocation::GetCSpl() const { return splOf(1); }
double TKorrLocation::GetZSpl() const { return splOf(2); }

// Example: A and C at place 0 and Z at place 2 give 2. An empty list gives -1 for all three and so
// counts as 1.
int TKorrLocation::GetNumDifLoc() const {
  Lock l(myCs);
  const int a = idOfMax(0), c = idOfMax(1), z = idOfMax(2);
  if (a == c && c == z) return 1;
  if (a == c || a == z || c == z) return 2;
  return 3;
}

bool TKorrLocation::IsDualKorr() const {
  Lock l(myCs);
  return !aLocs.empty() && myMode == kModeTwoMics;
}

void TKorrLocation::SetKorrConfig(double mCal, double rCal, int mode) {
  Lock l(myCs);
  myMode = mode;
  myCalM = mCal;
  // R is zeroed outside two-microphone mode, and callers then pass 0 to DoesCalFit to match it.
  myCalR = mode == kModeTwoMics ? rCal : 0.0;
  needSave = true;
}

bool TKorrLocation::DoesCalFit(double calM, double calR) const {
  Lock l(myCs);
  // A negative calM is taken as no calibration, and nothing fits it.
  if (aLocs.empty() || calM < 0) return false;
  // Exact double equality: the values must be the same ones handed to SetKorrConfig or read from
  // the file.
  if (calM != myCalM) return false;
  return myMode != kModeTwoMics || calR == myCalR;
}

int TKorrLocation::GetMode() const { Lock l(myCs); return myMode; }
double TKorrLocation::GetCalM() const { Lock l(myCs); return myCalM; }
double TKorrLocation::GetCalR() const { Lock l(myCs); return myCalR; }

// Each setter marks the store as changed, even when the value does not differ.
void TKorrLocation::SetInVal(std::int32_t v) { Lock l(myCs); mInVol = v; needSave = true; }
void TKorrLocation::SetOutVal(std::int32_t v) { Lock l(myCs); mOutVol = v; needSave = true; }
void TKorrLocation::InVolInvalid() { Lock l(myCs); mInVol = engine::kNoVolume; needSave = true; }
void TKorrLocation::SetUseTg(bool v) { Lock l(myCs); mUseTg = v; needSave = true; }
void TKorrLocation::SetSeTgVol(std::int32_t v) { Lock l(myCs); mSeVol = v; needSave = true; }
void TKorrLocation::SetDauer(std::int32_t v) { Lock l(myCs); mDauer = v; needSave = true; }
std::int32_t TKorrLocation::GetInVol() const { Lock l(myCs); return mInVol; }
std::int32_t TKorrLocation::GetOutVol() const { Lock l(myCs); return mOutVol; }
bool TKorrLocation::GetUseTg() const { Lock l(myCs); return mUseTg; }
std::int32_t TKorrLocation::GetSeV() const { Lock l(myCs); return mSeVol; }
std::int32_t TKorrLocation::GetDauer() const { Lock l(myCs); return mDauer; }
engine::TDateTime TKorrLocation::GetLastSave() const { Lock l(myCs); return lastSave; }
bool TKorrLocation::NeedsSave() const { Lock l(myCs); return needSave; }
bool TKorrLocation::LoadedDamaged() const { Lock l(myCs); return damagedFile_; }

// Bits 1, 2 and 4 stand for A, C and Z: pattern 5 gives "A + Z". Without showFull only the full
// set is returned; every other pattern, 0 included, gives an empty string.
QString TKorrLocation::PatternToLabel(int pattern, bool showFull) {
  QStringList parts;
  if (pattern & 1) parts << QStringLiteral("A");
  if (pattern & 2) parts << QStringLiteral("C");
  if (pattern & 4) parts << QStringLiteral("Z");
  const QString label = parts.join(QStringLiteral(" + "));
  if (!showFull && label != QStringLiteral("A + C + Z")) return {};
  return label;
}

QString TKorrLocation::GetValueInfoString(int entryId) const {
  Lock l(myCs);
  if (entryId < 0 || entryId >= static_cast<int>(aLocs.size())) return {};
  const TLocInfo& p = aLocs[static_cast<size_t>(entryId)];
  // Numbers as the interface language writes them (a decimal comma in German).
  const int lang = texts::CurrentLangId();
  // RMS relative to full scale becomes dB plus calibration M: RMS 0.1 with calM 94 gives -20 + 94
  // = 74.0.
  auto level = [this, lang](double rms) { return texts::numberText(20.0 * std::log10(rms) + myCalM, 1, lang); };
  QString s = QStringLiteral("Spl A: ") + level(p.splA) + QStringLiteral(" dB, Spl C: ") + level(p.splC) +
              QStringLiteral(" dB, Spl Z: ") + level(p.splZ) + QStringLiteral(" dB");
  // In two-microphone mode a line with the correction values, at three decimals, goes before the
  // SPL line.
  if (myMode == kModeTwoMics) {
    s = QStringLiteral("KF A: ") + texts::numberText(p.kFA, 3, lang) + QStringLiteral(" dB, KF C: ") +
        texts::numberText(p.kFC, 3, lang) + QStringLiteral(" dB, KF Z: ") + texts::numberText(p.kFZ, 3, lang) +
        QStringLiteral(" dB\r\n") + s;
  }
  return s;
}

}  // namespace control
