#include "record/restore_backup.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <cstring>

#include "record/daten.h"
#include "record/file_io.h"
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

QString newerValueBackup(const QString& folder) {
  const QString w1 = QDir(folder).filePath(QStringLiteral("werteBackup1.rvb"));
  const QString w2 = QDir(folder).filePath(QStringLiteral("werteBackup2.rvb"));
  const QDateTime t1 = writeTime(w1), t2 = writeTime(w2);
  if (newer(t1, t2)) return w1;
  if (t2.isValid()) return w2;
  return {};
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

// A time stamp the recorder can have written: a finite date after 1899-12-30.
bool realTime(engine::TDateTime t) { return std::isfinite(t) && t > 0; }

// The records of a backup file that the recorder wrote. A power loss can leave the last append as
// zeros, and a record cut short by it is no record: both are left out, so that nothing dated
// 1899-12-30 is restored as a level.
template <typename Record, typename IsReal>
std::vector<Record> recordsIn(const QByteArray& bytes, IsReal isReal) {
  const qsizetype count = bytes.size() / static_cast<qsizetype>(sizeof(Record));
  std::vector<Record> out;
  out.reserve(static_cast<size_t>(count));
  for (qsizetype i = 0; i < count; ++i) {
    Record r;
    std::memcpy(&r, bytes.constData() + i * static_cast<qsizetype>(sizeof(Record)), sizeof r);
    if (isReal(r)) out.push_back(r);
  }
  return out;
}

// The records of a backup file, read whole only when its first record is one the recorder wrote: a
// file of anything else is not read beyond its first record.
template <typename Record, typename IsReal>
std::vector<Record> backupRecords(const QString& file, IsReal isReal) {
  QByteArray bytes;
  if (file.isEmpty() || !readStart(file, sizeof(Record), bytes)) return {};
  if (bytes.size() < static_cast<qsizetype>(sizeof(Record)) || recordsIn<Record>(bytes, isReal).empty()) return {};
  if (!readStart(file, fileio::kMaxMeasurementBytes, bytes)) return {};
  return recordsIn<Record>(bytes, isReal);
}

std::vector<TSaveIT6> valuesIn(const QString& file) {
  return backupRecords<TSaveIT6>(file, [](const TSaveIT6& v) { return v.id >= 1 && realTime(v.TimeStamp); });
}

std::vector<TBlockDaten7> blocksIn(const QString& file) {
  return backupRecords<TBlockDaten7>(file, [](const TBlockDaten7& b) { return b.id >= 1 && realTime(b.ende); });
}

}  // namespace

TRestoreBackup::TRestoreBackup(Questions* questions, const engine::Clock* clock)
    : questions_(questions), clock_(clock) {}

QStringList TRestoreBackup::BackupFileNames() {
  return {QStringLiteral("werteBackup1.rvb"), QStringLiteral("werteBackup2.rvb"),
          QStringLiteral("BlockBackup1.rvb"), QStringLiteral("BlockBackup2.rvb"),
          QStringLiteral("DatenBackup1.rvb"), QStringLiteral("DatenBackup2.rvb"),
          QStringLiteral("SBU1.rvb")};
}

RestoreInfo TRestoreBackup::Evaluate(const QString& folder, int langId) const {
  RestoreInfo r;
  TsaveItHeader13 h;
  if (!readHeader(folder, h)) {
    r.info = texts::MainText(texts::id::kSelectBackupFolder, langId);
    return r;
  }
  r.headerFound = true;
  if (h.theData.Version != kCurrentVersion) {
    r.info = texts::MainText(texts::id::kOlderVersion, langId);
    return r;
  }
  r.currentVersion = true;
  QString info;
  if (!h.Veranstaltung.isEmpty()) info += h.Veranstaltung + QStringLiteral("\n\n");
  if (!h.LocationText.isEmpty()) info += h.LocationText + QStringLiteral("\n");
  info += texts::MainText(texts::id::kMeasurementStarted, langId) + QStringLiteral(":") + formatWall(h.theData.start, langId) +
          QStringLiteral("\n");
  const QString values = newerValueBackup(folder);
  if (values.isEmpty()) {
    info += texts::MainText(texts::id::kNoRestorableData, langId);
  } else {
    r.lastValueWrite = writeTime(values);
    info += texts::MainText(texts::id::kLastValidData, langId) + texts::dateTimeText(r.lastValueWrite, langId);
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
  if (const QString big = oversizedBackup(folder); !big.isEmpty()) {
    error_ = QStringLiteral("%1 in %2 is larger than any measurement").arg(big, folder);
    return false;
  }
  TsaveItHeader13 h;
  if (!readHeader(folder, h) || h.theData.Version != kCurrentVersion) {
    error_ = QStringLiteral("no usable header backup in %1").arg(folder);
    return false;
  }
  QString valueFile = newerValueBackup(folder);
  if (valueFile.isEmpty()) {
    error_ = QStringLiteral("no value backup in %1").arg(folder);
    return false;
  }
  if (!QFileInfo(valueFile).isFile()) {
    error_ = QStringLiteral("cannot read %1").arg(valueFile);
    return false;
  }
  std::vector<TSaveIT6> values = valuesIn(valueFile);
  // Each value file receives every value at every second save. Only a power loss that took the newer
  // file's last append leaves the other one holding more: then that one has the measurement.
  const QString other = QDir(folder).filePath(valueFile.endsWith(QStringLiteral("1.rvb")) ? QStringLiteral("werteBackup2.rvb")
                                                                                          : QStringLiteral("werteBackup1.rvb"));
  if (QFileInfo(other).isFile()) {
    std::vector<TSaveIT6> more = valuesIn(other);
    if (more.size() > values.size()) {
      values = std::move(more);
      valueFile = other;
    }
  }

  TDaten rec(h, clock_);
  QString lastRead = valueFile;

  // Values, and the maxima and the end time they give (first occurrence of each maximum wins).
  const TSaveIT6* maxPeak = nullptr;
  const TSaveIT6* maxLeqK = nullptr;
  const TSaveIT6* maxLeq = nullptr;
  for (const auto& v : values) {
    rec.AddWert(v);
    if (!maxPeak || v.Peak > maxPeak->Peak) maxPeak = &v;
    if (!maxLeqK || v.LeqK > maxLeqK->LeqK) maxLeqK = &v;
    if (!maxLeq || v.leq > maxLeq->leq) maxLeq = &v;
  }
  if (!values.empty()) {
    rec.SetPeakMax(maxPeak->Peak, maxPeak->TimeStamp);
    rec.SetLEQKmax(maxLeqK->LeqK, maxLeqK->TimeStamp);
    rec.SetLEQmax(maxLeq->leq, maxLeq->TimeStamp);
    rec.SetStopTime(values.back().TimeStamp);
  }

  // Blocks of a fixed raster.
  if (h.theData.DAUERLEQ > 0) {
    const QString b1 = QDir(folder).filePath(QStringLiteral("BlockBackup1.rvb"));
    const QString b2 = QDir(folder).filePath(QStringLiteral("BlockBackup2.rvb"));
    QString blockFile = newer(writeTime(b1), writeTime(b2)) ? b1 : b2;
    std::vector<TBlockDaten7> blocks = blocksIn(blockFile);
    // As with the values, the other file has the blocks when the newer one lost its last append.
    const QString otherBlocks = blockFile == b1 ? b2 : b1;
    if (std::vector<TBlockDaten7> more = blocksIn(otherBlocks); more.size() > blocks.size()) {
      blocks = std::move(more);
      blockFile = otherBlocks;
    }
    if (QFileInfo(blockFile).isFile()) {
      for (const auto& b : blocks) rec.AddBlock(b);
      lastRead = blockFile;
    }
  }

  // The closing block: the values after the last complete block.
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
  for (const auto& v : values) {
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
  // Without values after the last block there is nothing to close; an empty block would only show
  // up as a block of silence in the protocol.
  if (any && h.theData.INTERVAL > 0) rec.AddBlock(closing);

  rec.AddSms(texts::MainText(texts::id::kRestoredEvent) + QLatin1Char(' ') + QDir::toNativeSeparators(lastRead));
  rec.SetSaveName(target);
  if (!rec.SaveToFile(target, QString())) {
    error_ = QStringLiteral("cannot write %1").arg(target);
    return false;
  }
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
