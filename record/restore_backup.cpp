#include "record/restore_backup.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "record/daten.h"
#include "record/file_io.h"
#include "record/interval_backup.h"
#include "record/questions.h"
#include "record/wall_clock.h"
#include "texts/text_ids.h"
#include "texts/dates.h"
#include "texts/texts.h"

namespace record {

namespace {

const QString kTargetTitle = QStringLiteral("Speicherort für die Wiederherstellung wählen");

QDateTime writeTime(const QString& file) {
  const QFileInfo fi(file);
  return fi.exists() ? fi.lastModified() : QDateTime();
}

// "Newer" as the dialog compares: a missing file is older than any present one.
bool newer(const QDateTime& a, const QDateTime& b) {
  if (!a.isValid()) return false;
  if (!b.isValid()) return true;
  return a > b;
}

QString headerBackupOf(const QString& folder) {
  const QString d1 = QDir(folder).filePath(QStringLiteral("DatenBackup1.rvb"));
  const QString d2 = QDir(folder).filePath(QStringLiteral("DatenBackup2.rvb"));
  const QDateTime t1 = writeTime(d1), t2 = writeTime(d2);
  if (!t1.isValid() && !t2.isValid()) return {};
  return newer(t2, t1) ? d2 : d1;
}

// The 29 texts take at most this many bytes; whatever follows them in the text backup is not read.
constexpr qint64 kMaxTextBackupBytes = kTextCount * (4 + fileio::kMaxTextBytes);

// Reads the first `limit` bytes of a backup file. Only regular files are read (a FIFO would block).
bool readStart(const QString& file, qint64 limit, QByteArray& out) {
  return fileio::readFileStart(file, limit, out).ok();
}

// Reads the header backup and the texts; false when there is no usable header.
bool readHeader(const QString& folder, TsaveItHeader13& h) {
  const QString file = headerBackupOf(folder);
  QByteArray bytes;
  if (file.isEmpty() || !readStart(file, kHeaderBytes, bytes) || bytes.size() < kHeaderBytes) return false;
  std::memcpy(&h.theData, bytes.constData(), kHeaderBytes);
  QByteArray textBytes;
  if (readStart(QDir(folder).filePath(QStringLiteral("SBU1.rvb")), kMaxTextBackupBytes, textBytes)) {
    try {
      fileio::ByteReader r(textBytes);
      for (const auto& t : kTextsInFileOrder) h.*(t.member) = r.streamText();
    } catch (const fileio::DamagedFile&) {
      // Texts cut off by the crash stay as far as they were read.
    }
  }
  return true;
}

QString formatWall(engine::TDateTime t, int langId) { return texts::dateTimeText(wallClock(t), langId); }

// The first backup file of the folder that is larger than any measurement, if there is one.
QString oversizedBackup(const QString& folder) {
  for (const QString& name : TRestoreBackup::BackupFileNames()) {
    const QFileInfo fi(QDir(folder).filePath(name));
    if (fi.exists() && fi.size() > fileio::kMaxMeasurementBytes) return name;
  }
  return {};
}

// --- what a measurement can have written ------------------------------------------------------------

// No sound in air and no sample a sound card or a sound file delivers comes near these levels.
constexpr double kLowestLevel = -400.0;
constexpr double kHighestLevel = 400.0;
// Dates a measurement can bear: 1990-01-01 to 2200-01-01.
constexpr engine::TDateTime kEarliestDate = 32874.0;
constexpr engine::TDateTime kLatestDate = 109575.0;
// The local clock may step back once (the end of summer time) and values may lag their planned time
// by as much (a clock set by the time server, the calculator catching up).
constexpr double kClockStepDays = 2.0 / 24.0;
constexpr double kSecond = 1.0 / 86'400.0;
// The longest save interval the program offers is far below this.
constexpr std::int32_t kMaxIntervalSec = 86'400;

bool plausibleLevel(double v) { return std::isfinite(v) && v >= kLowestLevel && v <= kHighestLevel; }
bool plausibleDate(engine::TDateTime t) { return std::isfinite(t) && t >= kEarliestDate && t <= kLatestDate; }

// %s and %d of a text filled in order.
QString fill(QString text, const QStringList& args) {
  qsizetype from = 0;
  for (const QString& a : args) {
    const qsizetype s = text.indexOf(QStringLiteral("%s"), from);
    const qsizetype d = text.indexOf(QStringLiteral("%d"), from);
    qsizetype at = s < 0 ? d : (d < 0 ? s : std::min(s, d));
    if (at < 0) break;
    text.replace(at, 2, a);
    from = at + a.size();
  }
  return text;
}

struct Checker {
  int langId;
  engine::TDateTime start = 0.0;
  std::int32_t intervalSec = 10;

  QString t(int id) const { return texts::MainText(id, langId); }
  QString level(double v) const {
    return QLocale(langId == texts::kGerman ? QLocale::German : QLocale::English).toString(v, 'f', 2);
  }
  QString time(engine::TDateTime v) const {
    if (plausibleDate(v)) return texts::dateTimeText(wallClock(v), langId);
    return QString::number(v, 'g', 12);
  }
  QString valueAt(const QString& file, qsizetype n) const {
    return fill(t(texts::id::kBackupValueAt), {QFileInfo(file).fileName(), QString::number(n)});
  }
  QString blockAt(const QString& file, qsizetype n) const {
    return fill(t(texts::id::kBackupBlockAt), {QFileInfo(file).fileName(), QString::number(n)});
  }
  QString badLevel(const QString& where, double v) const {
    if (!std::isfinite(v)) return fill(t(texts::id::kBackupLevelNaN), {where});
    return fill(t(texts::id::kBackupImpossibleLevel), {where, level(v)});
  }
  QString outside(const QString& where, engine::TDateTime v) const {
    if (!std::isfinite(v)) return fill(t(texts::id::kBackupTimeNaN), {where});
    return fill(t(texts::id::kBackupTimeOutside), {where, time(v), time(start), QString::number(intervalSec)});
  }

  // The header: a measurement of this layout with a start and a save interval it can have.
  QString header(const QString& file, const TSaveData13& d) const {
    const QString name = QFileInfo(file).fileName();
    if (d.Version != kCurrentVersion) return fill(t(texts::id::kBackupHeaderVersion), {name, QString::number(d.Version)});
    if (!std::isfinite(d.start)) return fill(t(texts::id::kBackupTimeNaN), {name});
    if (!plausibleDate(d.start)) return fill(t(texts::id::kBackupHeaderStart), {name, time(d.start)});
    if (d.INTERVAL > kMaxIntervalSec) return fill(t(texts::id::kBackupHeaderInterval), {name, QString::number(d.INTERVAL)});
    return {};
  }

  // One save interval after the one numbered `prevId` at `prevTime` (0 and the start for the first):
  // its levels, its number and its time, which follows the one before by about the save intervals
  // between them; the clock may step back once (`stepped`).
  QString value(const QString& where, const TSaveIT6& v, std::int32_t prevId, engine::TDateTime prevTime,
                bool& stepped) const {
    for (double l : {+v.Peak, +v.LeqK, +v.leq})
      if (!plausibleLevel(l)) return badLevel(where, l);
    if (v.clipCount < 0) return fill(t(texts::id::kBackupClipCount), {where, QString::number(v.clipCount)});
    if (v.id <= prevId)
      return fill(t(texts::id::kBackupNumberOrder), {where, QString::number(v.id), QString::number(prevId)});
    const engine::TDateTime ts = v.TimeStamp;
    if (!plausibleDate(ts)) return outside(where, ts);
    const double planned = static_cast<double>(v.id - prevId) * intervalSec * kSecond;
    if (ts - prevTime > planned + kClockStepDays || ts < start - kClockStepDays) return outside(where, ts);
    if (ts <= prevTime) {
      if (stepped || prevTime - ts > kClockStepDays)
        return fill(t(texts::id::kBackupTimeBackwards), {where, time(ts), time(prevTime)});
      stepped = true;
    }
    return {};
  }

  // One block after the block ending at `prevEnde` (the start for the first).
  QString block(const QString& where, const TBlockDaten7& b, std::int32_t prevId, engine::TDateTime prevEnde) const {
    for (double l : {+b.dBCMax, +b.leq, +b.leqK})
      if (!plausibleLevel(l)) return badLevel(where, l);
    if (b.clipCount < 0) return fill(t(texts::id::kBackupClipCount), {where, QString::number(b.clipCount)});
    if (b.id <= prevId)
      return fill(t(texts::id::kBackupNumberOrder), {where, QString::number(b.id), QString::number(prevId)});
    const engine::TDateTime from = b.start, to = b.ende;
    for (engine::TDateTime x : {from, to})
      if (!plausibleDate(x) || x < start - kClockStepDays) return outside(where, x);
    if (from < prevEnde - kClockStepDays) return fill(t(texts::id::kBackupTimeBackwards), {where, time(from), time(prevEnde)});
    if (to < from - kClockStepDays) return fill(t(texts::id::kBackupBlockEnds), {where, time(to), time(from)});
    for (engine::TDateTime x : {+b.PeakHighTime, +b.LeqHighTime, +b.LeqKHighTime})
      if (x != 0.0 && (!plausibleDate(x) || x < from - kClockStepDays || x > to + kClockStepDays)) return outside(where, x);
    return {};
  }
};

bool allZero(const char* p, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

// The records of a backup file. A power loss can leave the last appends as zeros, or a record cut
// short: those are no records and are left out. Anything else is what the file holds.
template <typename Record>
std::vector<Record> recordsIn(const QByteArray& bytes) {
  constexpr auto size = static_cast<qsizetype>(sizeof(Record));
  qsizetype count = bytes.size() / size;
  while (count > 0 && allZero(bytes.constData() + (count - 1) * size, size)) --count;
  std::vector<Record> out(static_cast<size_t>(count));
  if (count > 0) std::memcpy(out.data(), bytes.constData(), static_cast<size_t>(count * size));
  return out;
}

// The records of a backup file, read whole only when its first record can be one the recorder wrote:
// a file of anything else is judged by its first record and not read beyond it.
template <typename Record>
std::vector<Record> recordsInFile(const QString& file) {
  constexpr auto size = static_cast<qsizetype>(sizeof(Record));
  QByteArray bytes;
  if (file.isEmpty() || !readStart(file, size, bytes) || bytes.size() < size || allZero(bytes.constData(), size))
    return {};
  Record first;
  std::memcpy(&first, bytes.constData(), sizeof(Record));
  if (first.id < 1) return recordsIn<Record>(bytes);
  if (!readStart(file, fileio::kMaxMeasurementBytes, bytes)) return {};
  return recordsIn<Record>(bytes);
}

// One of the two files of a pair, read and checked.
template <typename Record>
struct Candidate {
  QString file;
  bool present = false;
  std::vector<Record> records;
  QString problem;
};

// Everything of a backup folder that a restore can use, checked.
struct Contents {
  bool headerFound = false;
  bool currentVersion = false;
  TsaveItHeader13 h;
  QString problem;  // the damage that forbids a restore
  bool headerDamaged = false;
  QString note;     // a part left out
  std::vector<TSaveIT6> values;
  QString valueFile;
  std::vector<TBlockDaten7> blocks;
  QString blockFile;
  bool haveIntervalFile = false;
  bool haveMaxima = false;
  TTMPData maxPeak, maxLeqK, maxLeq;
  bool haveOpenBlock = false;
  TBlockDaten7 openBlock;
  engine::TDateTime backedUpUntil = 0.0;  // the last time the backups hold
};

// Of two checked files, the sound one with more records (the newer one when both hold as many);
// when neither is sound, the problem of the newer one that is there.
template <typename Record>
const Candidate<Record>* choose(const Candidate<Record>& newer, const Candidate<Record>& older, QString& problem) {
  const Candidate<Record>* best = nullptr;
  for (const auto* c : {&newer, &older})
    if (c->present && c->problem.isEmpty() && (!best || c->records.size() > best->records.size())) best = c;
  if (best) return best;
  problem = newer.present ? newer.problem : older.problem;
  return nullptr;
}

// Each of the two value files receives every value, at every second save.
Candidate<TSaveIT6> readValueFile(const QString& file, const Checker& check) {
  Candidate<TSaveIT6> cand;
  cand.file = file;
  cand.present = QFileInfo(file).isFile();
  if (!cand.present) return cand;
  cand.records = recordsInFile<TSaveIT6>(file);
  std::int32_t prevId = 0;
  engine::TDateTime prevTime = check.start;
  bool stepped = false;
  for (size_t i = 0; i < cand.records.size() && cand.problem.isEmpty(); ++i) {
    const TSaveIT6& v = cand.records[i];
    cand.problem = check.value(check.valueAt(file, static_cast<qsizetype>(i) + 1), v, prevId, prevTime, stepped);
    prevId = v.id;
    prevTime = v.TimeStamp;
  }
  return cand;
}

Candidate<TBlockDaten7> readBlockFile(const QString& file, const Checker& check) {
  Candidate<TBlockDaten7> cand;
  cand.file = file;
  cand.present = QFileInfo(file).isFile();
  if (!cand.present) return cand;
  cand.records = recordsInFile<TBlockDaten7>(file);
  std::int32_t prevId = 0;
  engine::TDateTime prevEnde = check.start;
  for (size_t i = 0; i < cand.records.size() && cand.problem.isEmpty(); ++i) {
    const TBlockDaten7& b = cand.records[i];
    cand.problem = check.block(check.blockAt(file, static_cast<qsizetype>(i) + 1), b, prevId, prevEnde);
    prevId = b.id;
    prevEnde = b.ende;
  }
  return cand;
}

// The better of a pair of backup files (`first` and `second` in the folder) into `records` and
// `usedFile`; false when the pair is there but neither file is sound (the problem is in `c`).
template <typename Record, typename Read>
bool takeBetterOfPair(const QString& folder, const QString& first, const QString& second, Read read,
                      std::vector<Record>& records, QString& usedFile, Contents& c) {
  const QString f1 = QDir(folder).filePath(first);
  const QString f2 = QDir(folder).filePath(second);
  const bool f1Newer = newer(writeTime(f1), writeTime(f2));
  const Candidate<Record> c1 = read(f1), c2 = read(f2);
  if (!c1.present && !c2.present) return true;
  const Candidate<Record>* best = f1Newer ? choose(c1, c2, c.problem) : choose(c2, c1, c.problem);
  if (!best) return false;
  records = best->records;
  usedFile = best->file;
  return true;
}

// Whether the folder holds any value backup at all.
bool anyValueBackup(const QString& folder) {
  return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("werteBackup1.rvb"))) ||
         QFileInfo::exists(QDir(folder).filePath(QStringLiteral("werteBackup2.rvb"))) ||
         QFileInfo::exists(QDir(folder).filePath(kIntervalBackupName));
}

// What the interval backup adds after the value and block backups, checked against them: the values
// after them (`more`) and the interval still open, the maxima with their times and the block still
// open. Answers the first problem found, empty when everything fits.
QString checkIntervalBackup(const QString& file, const OpenInterval& o, const Checker& check, const TSaveData13& d,
                            const Contents& c, std::vector<TSaveIT6>& more) {
  const QString name = QFileInfo(file).fileName();
  std::int32_t prevId = c.values.empty() ? 0 : c.values.back().id;
  engine::TDateTime prevTime = c.values.empty() ? d.start : +c.values.back().TimeStamp;
  bool stepped = false;
  QString problem;
  qsizetype n = 0;
  for (const TSaveIT6& v : o.pending) {
    ++n;
    if (v.id <= prevId) continue;  // already in the value backup
    problem = check.value(check.valueAt(file, n), v, prevId, prevTime, stepped);
    if (!problem.isEmpty()) break;
    more.push_back(v);
    prevId = v.id;
    prevTime = v.TimeStamp;
  }
  // The open interval counts once it has run for a second.
  if (problem.isEmpty() && o.open.id > prevId && o.open.TimeStamp - prevTime >= kSecond) {
    problem = check.value(check.valueAt(file, n + 1), o.open, prevId, prevTime, stepped);
    if (problem.isEmpty()) more.push_back(o.open);
  }
  const engine::TDateTime until = more.empty() ? prevTime : +more.back().TimeStamp;
  if (problem.isEmpty()) {
    for (const TTMPData& m : {o.maxPeak, o.maxLeqK, o.maxLeq}) {
      if (!plausibleLevel(m.val)) problem = check.badLevel(name, m.val);
      else if (m.time != 0.0 && (!plausibleDate(m.time) || m.time < d.start - kClockStepDays || m.time > until + kSecond))
        problem = check.outside(name, m.time);
      if (!problem.isEmpty()) break;
    }
  }
  if (problem.isEmpty() && o.hasBlock && d.DAUERLEQ > 0) {
    const std::int32_t prevBlock = c.blocks.empty() ? 0 : c.blocks.back().id;
    const engine::TDateTime prevEnde = c.blocks.empty() ? d.start : +c.blocks.back().ende;
    problem = check.block(check.blockAt(file, 1), o.block, prevBlock, prevEnde);
  }
  return problem;
}

// What the value and block backups do not hold yet, from the interval backup. When it is damaged, the
// restore goes as far as the other backups reach, and says so.
void takeIntervalBackup(const QString& folder, const Checker& check, const TSaveData13& d, Contents& c) {
  const QString intervalFile = QDir(folder).filePath(kIntervalBackupName);
  if (!QFileInfo(intervalFile).isFile()) return;
  QByteArray bytes;
  OpenInterval o;
  const QString name = QFileInfo(intervalFile).fileName();
  if (!readStart(intervalFile, fileio::kMaxMeasurementBytes, bytes) || !parseIntervalBackup(bytes, o)) {
    c.note = fill(check.t(texts::id::kBackupLeftOut), {fill(check.t(texts::id::kBackupFileDamaged), {name})});
    return;
  }
  std::vector<TSaveIT6> more;
  if (const QString problem = checkIntervalBackup(intervalFile, o, check, d, c, more); !problem.isEmpty()) {
    c.note = fill(check.t(texts::id::kBackupLeftOut), {problem});
    return;
  }
  c.haveIntervalFile = true;
  c.values.insert(c.values.end(), more.begin(), more.end());
  c.haveMaxima = true;
  c.maxPeak = o.maxPeak;
  c.maxLeqK = o.maxLeqK;
  c.maxLeq = o.maxLeq;
  c.haveOpenBlock = o.hasBlock && d.DAUERLEQ > 0;
  c.openBlock = o.block;
}

Contents readBackups(const QString& folder, int langId) {
  Contents c;
  Checker check{langId};
  const QString headerFile = headerBackupOf(folder);
  if (!readHeader(folder, c.h)) return c;
  c.headerFound = true;
  const TSaveData13& d = c.h.theData;
  // Layouts the program wrote before are named as such; any other number is a damaged header.
  const bool olderLayout = d.Version >= 2 && d.Version < kCurrentVersion && d.Version != 6;
  if (olderLayout) return c;
  c.currentVersion = d.Version == kCurrentVersion;
  // Without any value backup there is nothing to restore, whatever the header holds.
  if (c.currentVersion && !anyValueBackup(folder)) return c;
  if (const QString p = check.header(headerFile, d); !p.isEmpty()) {
    c.problem = p;
    c.headerDamaged = true;
    return c;
  }
  check.start = d.start;
  check.intervalSec = d.INTERVAL > 0 ? d.INTERVAL : 10;

  auto readValues = [&check](const QString& file) { return readValueFile(file, check); };
  if (!takeBetterOfPair<TSaveIT6>(folder, QStringLiteral("werteBackup1.rvb"), QStringLiteral("werteBackup2.rvb"),
                                  readValues, c.values, c.valueFile, c))
    return c;
  // Blocks of a fixed raster.
  auto readBlocks = [&check](const QString& file) { return readBlockFile(file, check); };
  if (d.DAUERLEQ > 0 &&
      !takeBetterOfPair<TBlockDaten7>(folder, QStringLiteral("BlockBackup1.rvb"), QStringLiteral("BlockBackup2.rvb"),
                                      readBlocks, c.blocks, c.blockFile, c))
    return c;
  takeIntervalBackup(folder, check, d, c);
  for (const auto& v : c.values) c.backedUpUntil = std::max(c.backedUpUntil, +v.TimeStamp);
  return c;
}

// The values, and the maxima and the end time they give (first occurrence of each maximum wins). The
// interval backup knows the moment of each maximum; a value above it (written after it) wins.
void addValuesAndMaxima(TDaten& rec, const Contents& c) {
  TTMPData maxPeak{0.0, 0.0}, maxLeqK{0.0, 0.0}, maxLeq{0.0, 0.0};
  bool first = true;
  engine::TDateTime stop = 0.0;
  for (const auto& v : c.values) {
    rec.AddWert(v);
    if (first || v.Peak > maxPeak.val) maxPeak = {v.Peak, v.TimeStamp};
    if (first || v.LeqK > maxLeqK.val) maxLeqK = {v.LeqK, v.TimeStamp};
    if (first || v.leq > maxLeq.val) maxLeq = {v.leq, v.TimeStamp};
    stop = first ? +v.TimeStamp : std::max(stop, +v.TimeStamp);
    first = false;
  }
  if (c.haveMaxima) {
    // Levels written in the file and the ones kept in memory differ only in their last digits.
    constexpr double kSame = 1e-6;
    auto exact = [&](TTMPData& m, const TTMPData& known) {
      if (known.time != 0.0 && known.val >= m.val - kSame) m = known;
    };
    exact(maxPeak, c.maxPeak);
    exact(maxLeqK, c.maxLeqK);
    exact(maxLeq, c.maxLeq);
  }
  rec.SetPeakMax(maxPeak.val, maxPeak.time);
  rec.SetLEQKmax(maxLeqK.val, maxLeqK.time);
  rec.SetLEQmax(maxLeq.val, maxLeq.time);
  rec.SetStopTime(stop);
}

// The closing block: the values after the last complete block.
void addClosingBlock(TDaten& rec, const Contents& c) {
  const int numBlocks = rec.GetNumBlocks();
  TBlockDaten7 lastBlock;
  const bool haveBlock = numBlocks > 0 && rec.GetBlock(numBlocks - 1, lastBlock);
  TBlockDaten7 closing;
  closing.id = numBlocks;
  closing.valDif = 0;
  closing.dBCMax = closing.leq = closing.leqK = 0.0;
  closing.PeakHighTime = closing.LeqHighTime = closing.LeqKHighTime = 0.0;
  closing.clipCount = 0;
  closing.remark.assign("");
  bool any = false;
  for (const auto& v : c.values) {
    if (haveBlock && v.TimeStamp < lastBlock.ende) continue;
    if (!any || v.Peak > closing.dBCMax) { closing.dBCMax = v.Peak; closing.PeakHighTime = v.TimeStamp; }
    if (!any || v.leq > closing.leq) { closing.leq = v.leq; closing.LeqHighTime = v.TimeStamp; }
    if (!any || v.LeqK > closing.leqK) { closing.leqK = v.LeqK; closing.LeqKHighTime = v.TimeStamp; }
    closing.clipCount += v.clipCount;
    any = true;
  }
  closing.start = haveBlock ? lastBlock.ende : rec.GetStartTime();
  closing.ende = rec.GetStopTime();
  closing.next = closing.ende;
  // The block still open at the last backup has the moments of its maxima and of its first
  // exceedance, when it is the one that follows the last complete block.
  const engine::TDateTime openStart = c.openBlock.start;
  if (any && c.haveOpenBlock && std::fabs(openStart - closing.start) <= 1.0 / 86'400.0) {
    closing.dBCMax = c.openBlock.dBCMax;
    closing.PeakHighTime = c.openBlock.PeakHighTime;
    closing.leq = c.openBlock.leq;
    closing.LeqHighTime = c.openBlock.LeqHighTime;
    closing.leqK = c.openBlock.leqK;
    closing.LeqKHighTime = c.openBlock.LeqKHighTime;
    closing.currentCount = c.openBlock.currentCount;
    closing.next = c.openBlock.next;
  }
  // Without values after the last block there is nothing to close; an empty block would only show
  // up as a block of silence in the protocol.
  if (any && c.h.theData.INTERVAL > 0) rec.AddBlock(closing);
}

}  // namespace

TRestoreBackup::TRestoreBackup(Questions* questions, const engine::Clock* clock)
    : questions_(questions), clock_(clock) {}

QStringList TRestoreBackup::BackupFileNames() {
  return {QStringLiteral("werteBackup1.rvb"), QStringLiteral("werteBackup2.rvb"),
          QStringLiteral("BlockBackup1.rvb"), QStringLiteral("BlockBackup2.rvb"),
          QStringLiteral("DatenBackup1.rvb"), QStringLiteral("DatenBackup2.rvb"),
          QStringLiteral("SBU1.rvb"), kIntervalBackupName};
}

RestoreInfo TRestoreBackup::Evaluate(const QString& folder, int langId) const {
  RestoreInfo r;
  const Contents c = readBackups(folder, langId);
  if (!c.headerFound) {
    r.info = texts::MainText(texts::id::kSelectBackupFolder, langId);
    return r;
  }
  r.headerFound = true;
  if (!c.currentVersion && c.problem.isEmpty()) {
    r.info = texts::MainText(texts::id::kOlderVersion, langId);
    return r;
  }
  const QString damaged = texts::MainText(texts::id::kBackupDamaged, langId) + QStringLiteral("\n") + c.problem;
  r.problem = c.problem;
  if (!c.currentVersion || c.headerDamaged) {
    r.damaged = true;
    r.info = damaged;
    return r;
  }
  r.currentVersion = true;
  const TsaveItHeader13& h = c.h;
  QString info;
  if (!h.Veranstaltung.isEmpty()) info += h.Veranstaltung + QStringLiteral("\n\n");
  if (!h.LocationText.isEmpty()) info += h.LocationText + QStringLiteral("\n");
  info += texts::MainText(texts::id::kMeasurementStarted, langId) + QStringLiteral(":") + formatWall(h.theData.start, langId) +
          QStringLiteral("\n");
  if (!c.problem.isEmpty()) {
    r.damaged = true;
    info += damaged;
  } else if (c.values.empty()) {
    info += texts::MainText(texts::id::kNoRestorableData, langId);
  } else {
    // What the backups hold reaches as far as their last value, whenever the files were touched.
    r.lastValueWrite = wallClock(c.backedUpUntil);
    info += texts::MainText(texts::id::kLastValidData, langId) + formatWall(c.backedUpUntil, langId) + QStringLiteral("\n") +
            texts::MainText(texts::id::kNothingAfterBackedUp, langId);
    if (!c.note.isEmpty()) info += QStringLiteral("\n") + c.note;
    r.canRestore = true;
  }
  if (h.theData.INTERVAL > 0) {
    r.blockWrite1 = writeTime(QDir(folder).filePath(QStringLiteral("BlockBackup1.rvb")));
    r.blockWrite2 = writeTime(QDir(folder).filePath(QStringLiteral("BlockBackup2.rvb")));
  }
  r.info = info;
  return r;
}

bool TRestoreBackup::RestoreWithDialog(const QString& folder) {
  if (!questions_) return false;
  FileQuestion fq;
  fq.title = kTargetTitle;
  fq.folder = folder;
  fq.filters = {QStringLiteral("*.rvm")};
  const auto target = questions_->saveFile(fq);
  if (!target) return false;
  return Restore(folder, *target);
}

bool TRestoreBackup::Restore(const QString& folder, const QString& target) {
  error_.clear();
  damaged_ = false;
  if (const QString big = oversizedBackup(folder); !big.isEmpty()) {
    error_ = QStringLiteral("%1 in %2 is larger than any measurement").arg(big, folder);
    return false;
  }
  const int langId = texts::CurrentLangId();
  const Contents c = readBackups(folder, langId);
  if (!c.problem.isEmpty()) {
    damaged_ = true;
    error_ = texts::MainText(texts::id::kBackupDamaged, langId) + QLatin1Char(' ') + c.problem;
    return false;
  }
  if (!c.headerFound || !c.currentVersion) {
    error_ = QStringLiteral("no usable header backup in %1").arg(folder);
    return false;
  }
  if (c.values.empty()) {
    error_ = QStringLiteral("no value backup in %1").arg(folder);
    return false;
  }
  const TsaveItHeader13& h = c.h;
  TDaten rec(h, clock_);
  QString lastRead = c.haveIntervalFile ? QDir(folder).filePath(kIntervalBackupName) : c.valueFile;
  addValuesAndMaxima(rec, c);
  // Blocks of a fixed raster.
  if (h.theData.DAUERLEQ > 0 && !c.blocks.empty()) {
    for (const auto& b : c.blocks) rec.AddBlock(b);
    lastRead = c.haveIntervalFile ? lastRead : c.blockFile;
  }
  addClosingBlock(rec, c);

  rec.AddSms(texts::MainText(texts::id::kRestoredEvent) + QLatin1Char(' ') + QDir::toNativeSeparators(lastRead));
  rec.SetSaveName(target);
  if (!rec.SaveToFile(target, QString())) {
    error_ = QStringLiteral("cannot write %1").arg(target);
    return false;
  }
  // Finished like every other measurement: read-only.
  QFile f(target);
  f.setPermissions(f.permissions() & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup |
                                       QFileDevice::WriteOther));
  restoreFile_ = target;
  if (questions_) {
    MessageQuestion m;
    m.text = texts::MainText(texts::id::kRestored).replace(QStringLiteral("%s"), target);
    m.title = texts::MainText(texts::id::kRestoredTitle);
    m.left = texts::MainText(texts::id::kOk);
    questions_->ask(m);
  }
  return true;
}

bool TRestoreBackup::AskAndClear(const QString& folder) {
  if (!questions_) return false;
  MessageQuestion m;
  m.text = texts::MainText(texts::id::kRestoreCancelQuestion);
  m.title = texts::MainText(texts::id::kRestoreCancelTitle);
  m.left = texts::MainText(texts::id::kClear);
  m.right = texts::MainText(texts::id::kCancel);
  if (questions_->ask(m) != kAnswerLeft) return false;
  ClearBackups(folder);
  return true;
}

void TRestoreBackup::ClearBackups(const QString& folder) {
  for (const QString& name : BackupFileNames()) QFile::remove(QDir(folder).filePath(name));
}

}  // namespace record
