// Measurement file: writing, reading (current and older layouts, plain and enciphered) and the
// backups of a running measurement.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/file_convert.h"
#include "record/file_io.h"
#include "record/header_check.h"
#include "record/file_layout.h"
#include "record/questions.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace record {

using fileio::ByteReader;
using fileio::DamagedFile;
using fileio::DamageLog;

namespace {

using ReadLock = std::shared_lock<std::shared_mutex>;
using WriteLock = std::unique_lock<std::shared_mutex>;

constexpr int kHeaderBackupBytes = 484;  // the header padded as the backup files have always been
constexpr int kMaxPasswordMessages = 5;

QString valueBackupName(int id) { return QStringLiteral("werteBackup%1.rvb").arg(id); }
QString blockBackupName(int id) { return QStringLiteral("BlockBackup%1.rvb").arg(id); }
QString headerBackupName(int id) { return QStringLiteral("DatenBackup%1.rvb").arg(id); }
const QString kTextBackupName = QStringLiteral("SBU1.rvb");

QString inFolder(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

QByteArray headerBackupImage(const TSaveData13& d) {
  QByteArray out(reinterpret_cast<const char*>(&d), kHeaderBytes);
  out.append(QByteArray(kHeaderBackupBytes - kHeaderBytes, '\0'));
  return out;
}

QByteArray textsImage(const TsaveItHeader13& h) {
  QByteArray out;
  for (const auto& t : kTextsInFileOrder) fileio::appendStreamText(out, h.*(t.member));
  return out;
}

// One message box with an action on the left and Cancel on the right.
bool confirm(Questions* q, const QString& text, const QString& title, int actionText) {
  if (!q) return false;
  MessageQuestion m;
  m.text = text;
  m.title = title;
  m.left = texts::MainText(actionText);
  m.right = texts::MainText(texts::id::kCancel);
  return q->ask(m) == kAnswerLeft;
}

// The current layout: header, texts, the three lists and the end mark. Everything has to add up: the
// stored size with the counts, the counts with the bytes, and the end mark has to close the bytes
// right after the last event, so that a text length or a count that shifts the rest shows. Counts
// are checked against the bytes that are actually there before anything is allocated.
void parseCurrent(const QByteArray& image, DamageLog& log, convert::Parsed& p) {
  ByteReader r(image);
  auto& d = p.header.theData;
  r.enter(FilePart::Header);
  r.read(&d, kHeaderBytes);
  if (d.NumBlock >= 0 && d.NumWerte >= 0 && d.DataSize != layout::storedSize(d.NumBlock, d.NumWerte))
    log.note({FileDefect::SizeMismatch, FilePart::Header, 4, d.DataSize, layout::storedSize(d.NumBlock, d.NumWerte)});
  if (!layout::readTexts(r, log, p.header)) return;
  r.enter(FilePart::Blocks);
  const std::int64_t blocks = log.records(r, d.NumBlock, sizeof(TBlockDaten7));
  p.blocks.resize(static_cast<size_t>(blocks));
  if (blocks > 0) r.read(p.blocks.data(), static_cast<qsizetype>(blocks * sizeof(TBlockDaten7)));
  if (blocks != d.NumBlock) return;
  r.enter(FilePart::Values);
  const std::int64_t values = log.records(r, d.NumWerte, sizeof(TSaveIT6));
  p.values.resize(static_cast<size_t>(values));
  if (values > 0) r.read(p.values.data(), static_cast<qsizetype>(values * sizeof(TSaveIT6)));
  if (values != d.NumWerte) return;
  if (!layout::readEvents(r, log, d.NumSMS, p.events)) return;
  layout::readEndMark(r, log);
}

// A header that adds up may still hold values no measurement has; when salvaging they become those of
// an empty record, so that no protocol shows them.
void noteImpossibleValues(DamageLog& log, convert::Parsed& p, bool currentLayout) {
  const FileDamage d = checkHeaderValues(p.header.theData, currentLayout, log.salvaging());
  if (d.damaged()) log.note(d);
}

// Reads the plain image of any layout into `p`; the first defect goes to `log`. A file whose bytes
// have the current layout under another version number was changed: salvaging reads it as what it
// is. False when the version is not one this program reads.
bool parseImage(const QByteArray& image, DamageLog& log, convert::Parsed& p, bool& converted) {
  std::int32_t version = 0;
  if (image.size() < 4) {
    log.note({FileDefect::NoVersion, FilePart::Header, 0, image.size()});
    return false;
  }
  std::memcpy(&version, image.constData(), 4);
  if (version != kCurrentVersion && layout::laidOutAsCurrent(image)) {
    log.note({FileDefect::VersionChanged, FilePart::Header, 0, version, kCurrentVersion});
    version = kCurrentVersion;
  }
  if (version == kCurrentVersion) {
    parseCurrent(image, log, p);
    noteImpossibleValues(log, p, true);
    return true;
  }
  if (convert::IsConvertible(version)) {
    convert::ConvertOldVersion(version, image, log, p);
    converted = true;
    noteImpossibleValues(log, p, false);
    return true;
  }
  log.note({FileDefect::UnknownVersion, FilePart::Header, 0, version});
  return false;
}

}  // namespace

// --- writing -------------------------------------------------------------------------------------------

QByteArray TDaten::buildImageLocked() const {
  TSaveData13 d = DatenLatch.theData;
  // A record without a fixed raster carries no blocks.
  const bool withBlocks = d.DAUERLEQ > 0;
  const auto numBlock = withBlocks ? static_cast<std::int32_t>(aB7.size()) : 0;
  d.Version = kCurrentVersion;
  d.NumBlock = numBlock;
  d.NumWerte = static_cast<std::int32_t>(aW6.size());
  d.NumSMS = static_cast<std::int32_t>(aSms.size());
  d.DataSize = kHeaderBytes + 192LL * d.NumBlock + 44LL * d.NumWerte + 8;

  QByteArray out;
  out.reserve(static_cast<qsizetype>(d.DataSize) + 64 * kTextCount + 64 * static_cast<qsizetype>(aSms.size()));
  fileio::append(out, d);
  out.append(textsImage(DatenLatch));
  if (numBlock > 0) out.append(reinterpret_cast<const char*>(aB7.data()), numBlock * sizeof(TBlockDaten7));
  if (!aW6.empty()) out.append(reinterpret_cast<const char*>(aW6.data()), aW6.size() * sizeof(TSaveIT6));
  for (const auto& e : aSms) {
    fileio::append(out, e.zeitpunkt);
    fileio::appendStreamText(out, e.meldung);
  }
  fileio::append(out, layout::kEndMark);
  fileio::append(out, std::int32_t{0});
  return out;
}

QByteArray TDaten::BuildFileImage() const {
  ReadLock lock(DataSync);
  return buildImageLocked();
}

bool TDaten::SaveToFile(const QString& fileName, const QString& password) const {
  if (fileName.isEmpty()) return false;
  QString ownName;
  QByteArray image;
  {
    ReadLock lock(DataSync);
    ownName = DatenLatch.myOwnName;
    image = buildImageLocked();
  }
  // The record's own file may have been locked against changes at the end of a measurement; written
  // again under its own name it is open to changes again. Any other file it came from stays as it is.
  if (!ownName.isEmpty() && QFileInfo(ownName).absoluteFilePath() == QFileInfo(fileName).absoluteFilePath() &&
      fileio::kindOf(ownName) == fileio::PathKind::Regular) {
    QFile own(ownName);
    own.setPermissions(own.permissions() | QFileDevice::WriteOwner);
  }
  if (password.size() >= 2) {
    image = EncipherMeasurement(image, password);
    if (image.isEmpty()) return false;
  }
  return fileio::writeFileAtomically(fileName, image);
}

TDaten::NewFileSave TDaten::SaveAsNewFile(const QString& fileName, const QString& password) const {
  if (fileName.isEmpty()) return NewFileSave::Failed;
  QByteArray image = BuildFileImage();
  if (password.size() >= 2) {
    image = EncipherMeasurement(image, password);
    if (image.isEmpty()) return NewFileSave::Failed;
  }
  switch (fileio::writeNewFile(fileName, image)) {
    case fileio::NewFile::Written: return NewFileSave::Written;
    case fileio::NewFile::Taken: return NewFileSave::Taken;
    case fileio::NewFile::Failed: break;
  }
  return NewFileSave::Failed;
}

// --- reading -------------------------------------------------------------------------------------------

namespace {

// Whether the first bytes of a file can begin a measurement (or an enciphered one): a known version,
// or a header laid out as the current one. A file of another kind is judged by these bytes alone.
bool canBeMeasurement(const QByteArray& start) {
  if (start.size() < 4) return true;  // too short for a version: the reader names that
  quint32 first = 0;
  std::memcpy(&first, start.constData(), 4);
  const auto version = static_cast<std::int32_t>(first);
  if (first == kCipherMarker || version == kCurrentVersion || convert::IsConvertible(version)) return true;
  if (start.size() < kHeaderBytes) return false;
  TSaveData13 d;
  std::memcpy(&d, start.constData(), sizeof d);
  return d.NumBlock >= 0 && d.NumWerte >= 0 && d.DataSize == layout::storedSize(d.NumBlock, d.NumWerte);
}

// An enciphered file: the password is asked for until one opens the file (its plain image and the
// password go to `image` and `usedPassword`) or the user gives up (false). A wrong one is named and the
// user asked whether to try again, from the second on after `wait`; after the last message the prompt
// only comes again.
bool decipherAsking(const QByteArray& bytes, const QString& shortName, Questions* questions,
                    const std::function<void(int)>& wait, QByteArray& image, QString& usedPassword) {
  int failures = 0;
  for (;;) {
    const std::optional<QString> password =
        questions ? questions->password(texts::MainText(texts::id::kEncryptionTitle), shortName) : std::nullopt;
    if (!password) return false;
    bool ok = false;
    QByteArray plain = DecipherMeasurement(bytes, *password, &ok);
    if (ok) {
      image = std::move(plain);
      usedPassword = *password;
      return true;
    }
    ++failures;
    if (failures <= kMaxPasswordMessages) {
      const QString text = texts::MainText(texts::id::kWrongPassword).replace(QStringLiteral("%s"), shortName);
      if (!confirm(questions, text, texts::MainText(texts::id::kEncryptionTitle), texts::id::kRepeat)) return false;
      if (failures >= 2 && wait) wait(failures);
    }
  }
}

// The whole file image parsed into `p`; false when it cannot be. `damage` tells the first defect
// found, also of a file salvaged in part.
bool parseWhole(const QByteArray& image, OnDamage onDamage, convert::Parsed& p, bool& converted, FileDamage& damage) {
  DamageLog log(onDamage);
  try {
    const bool parsed = parseImage(image, log, p, converted);
    damage = log.first();
    return parsed;
  } catch (const DamagedFile& e) {
    damage = e.damage;
  } catch (const std::bad_alloc&) {
    damage = {FileDefect::TooLarge, FilePart::Whole, -1, image.size()};
  }
  return false;
}

}  // namespace

int TDaten::LoadFromFile(const QString& fileName, int loadMode, Questions* questions, OnDamage onDamage) {
  QByteArray bytes;
  FileDamage refused;
  // The header first: a file that cannot be a measurement is refused without reading the rest of it.
  QByteArray start;
  const fileio::ReadResult head = fileio::readFileStart(fileName, kHeaderBytes, start);
  if (!head.ok())
    refused = {FileDefect::Unreadable};
  else if (head.size > fileio::kMaxMeasurementBytes)
    refused = {FileDefect::TooLarge, FilePart::Whole, -1, head.size, fileio::kMaxMeasurementBytes};
  else if (!canBeMeasurement(start))
    return LoadFromBytes(start, fileName, loadMode, questions, onDamage);
  else if (const fileio::ReadResult whole = fileio::readRegularFile(fileName, bytes, fileio::kMaxMeasurementBytes); !whole.ok())
    refused = whole.status == fileio::ReadStatus::TooLarge
                  ? FileDamage{FileDefect::TooLarge, FilePart::Whole, -1, whole.size, fileio::kMaxMeasurementBytes}
                  : FileDamage{FileDefect::Unreadable};
  if (refused.damaged()) {
    WriteLock lock(DataSync);
    status = kStatusEmpty;
    loadDamage_ = refused;
    initValuesLocked();
    checkValuesLocked();
    return kLoadFailed;
  }
  return LoadFromBytes(bytes, fileName, loadMode, questions, onDamage);
}

int TDaten::LoadFromBytes(const QByteArray& bytes, const QString& fileName, int loadMode, Questions* questions,
                          OnDamage onDamage) {
  const bool full = loadMode == kLoadFull;
  const QString shortName = QFileInfo(fileName).fileName();
  ClearWerte();

  convert::Parsed p;
  p.header = GetHeader();
  QByteArray image = bytes;
  bool cancelled = false;
  bool parsed = false;
  bool converted = false;
  QString usedPassword;  // an old enciphered file converted on load is saved enciphered again

  quint32 first = 0;
  if (image.size() >= 4) std::memcpy(&first, image.constData(), 4);

  if (first == kCipherMarker && loadMode != kLoadHeaderSilent) {
    std::function<void(int)> wait;
    {
      ReadLock lock(DataSync);
      wait = retryWait_;
    }
    cancelled = !decipherAsking(bytes, shortName, questions, wait, image, usedPassword);
  }

  // Every mode reads the whole structure: a header is only taken from a file that adds up.
  FileDamage damage;
  if (!cancelled) parsed = parseWhole(image, onDamage, p, converted, damage);
  if (parsed && !full) {
    p.values.clear();
    p.blocks.clear();
    p.events.clear();
  }

  int result = kLoadOk;
  if (parsed) {
    WriteLock lock(DataSync);
    DatenLatch = std::move(p.header);
    aW6 = std::move(p.values);
    aB7 = std::move(p.blocks);
    aSms = std::move(p.events);
    auto& d = DatenLatch.theData;
    d.Version = kCurrentVersion;
    d.NumWerte = static_cast<std::int32_t>(aW6.size());
    d.NumBlock = static_cast<std::int32_t>(aB7.size());
    d.NumSMS = static_cast<std::int32_t>(aSms.size());
    noData = !full;
    loadDamage_ = damage;
    if (loadMode == kLoadFull) status = kStatusComplete;
    else if (loadMode == kLoadHeaderSilent) status = kStatusHeader;
  } else {
    // A damaged file, an unknown layout or a cancelled prompt: nothing of the file is taken over.
    bool reset = false;
    if (full && !cancelled) {
      reset = confirm(questions, texts::MainText(texts::id::kInvalidVersion), texts::MainText(texts::id::kProgramName),
                      texts::id::kReset);
    }
    WriteLock lock(DataSync);
    initValuesLocked();
    noData = false;
    loadDamage_ = damage;
    if (reset) {
      status = kStatusComplete;
      result = kLoadOk;
    } else {
      // Nothing of a file is in the record any more, whatever it held before.
      status = kStatusEmpty;
      result = cancelled ? kLoadCancelled : kLoadFailed;
    }
  }

  {
    WriteLock lock(DataSync);
    auto& g = DatenLatch.theData.GRANGE;
    if ((g & 0x700) == 0) g |= 0x700;
    checkValuesLocked();
  }

  // What was salvaged from a damaged file never replaces the file it came from.
  if (parsed && converted && full && !damage.damaged()) {
    const QString text = texts::MainText(texts::id::kFileUpdated).replace(QStringLiteral("%s"), fileName);
    if (confirm(questions, text, texts::MainText(texts::id::kProgramName), texts::id::kSave)) SaveToFile(fileName, usedPassword);
  }
  return result;
}

FileDamage TDaten::GetLoadDamage() const {
  ReadLock lock(DataSync);
  return loadDamage_;
}

// --- backups -------------------------------------------------------------------------------------------

bool TDaten::StartMessung(const QString& backupFolder) {
  QByteArray headerImage, textImage;
  {
    WriteLock lock(DataSync);
    aW6.clear();
    aB7.clear();
    aSms.clear();
    auto& d = DatenLatch.theData;
    d.NumWerte = d.NumBlock = d.NumSMS = 0;
    saveDaten = false;
    BUP = backupFolder;
    blockSaveID = werteSaveID = datenSaveId = 1;
    lastSavedBlock = -1;
    firstWertToSave[0] = firstWertToSave[1] = 0;
    headerImage = headerBackupImage(DatenLatch.theData);
    textImage = textsImage(DatenLatch);
  }
  QDir().mkpath(backupFolder);
  for (int id : {1, 2}) {
    QFile::remove(inFolder(backupFolder, valueBackupName(id)));
    QFile::remove(inFolder(backupFolder, blockBackupName(id)));
  }
  QFile::remove(inFolder(backupFolder, kIntervalBackupName));
  bool ok = true;
  for (int id : {1, 2}) ok = fileio::writeFileAtomically(inFolder(backupFolder, headerBackupName(id)), headerImage) && ok;
  ok = fileio::writeFileAtomically(inFolder(backupFolder, kTextBackupName), textImage) && ok;
  return ok;
}

bool TDaten::SecSave(bool saveLists) {
  bool ok = true;
  bool wrote = false;
  QString folder;
  {
    ReadLock lock(DataSync);
    folder = BUP;
  }
  if (folder.isEmpty()) return false;

  if (saveLists) {
    // Values: each of the two files catches up with every value, at every second call.
    QByteArray chunk;
    QString file;
    int id = 0, count = 0;
    {
      ReadLock lock(DataSync);
      count = static_cast<int>(aW6.size());
      id = werteSaveID;
      const int from = std::min(firstWertToSave[id - 1], count);
      if (count > 0 && from < count)
        chunk = QByteArray(reinterpret_cast<const char*>(aW6.data() + from), (count - from) * sizeof(TSaveIT6));
    }
    if (count > 0) {
      if (!chunk.isEmpty()) {
        if (fileio::appendAndSync(inFolder(folder, valueBackupName(id)), chunk)) {
          wrote = true;
        } else {
          ok = false;
        }
      }
      WriteLock lock(DataSync);
      if (ok) firstWertToSave[id - 1] = count;
      werteSaveID = id == 1 ? 2 : 1;
    }

    // Blocks.
    std::vector<TBlockDaten7> blocks;
    int lastSaved;
    {
      ReadLock lock(DataSync);
      blocks = aB7;
      id = blockSaveID;
      lastSaved = lastSavedBlock;
    }
    const int last = static_cast<int>(blocks.size()) - 1;
    if (!blocks.empty() && lastSaved < last) {
      const QString name = inFolder(folder, blockBackupName(id));
      QFileInfo info(name);
      bool blockOk;
      bool created = false;
      if (info.exists()) {
        const qint64 whole = info.size() / static_cast<qint64>(sizeof(TBlockDaten7));
        // A record cut short by a power failure is dropped, so the next one starts in step.
        if (whole * static_cast<qint64>(sizeof(TBlockDaten7)) != info.size()) QFile::resize(name, whole * 192);
        blockOk = true;
        if (whole <= last) {
          const auto from = static_cast<size_t>(whole);
          blockOk = fileio::appendAndSync(
              name, QByteArray(reinterpret_cast<const char*>(blocks.data() + from),
                               static_cast<qsizetype>((blocks.size() - from) * sizeof(TBlockDaten7))));
          wrote = wrote || blockOk;
        }
      } else {
        blockOk = fileio::appendAndSync(
            name, QByteArray(reinterpret_cast<const char*>(blocks.data()),
                             static_cast<qsizetype>(blocks.size() * sizeof(TBlockDaten7))));
        created = blockOk;
        wrote = wrote || blockOk;
      }
      ok = ok && blockOk;
      WriteLock lock(DataSync);
      if (created) lastSavedBlock = last;
      blockSaveID = id == 1 ? 2 : 1;
    }
  }

  // Header, whenever it changed.
  QByteArray headerImage;
  int hid = 0;
  {
    ReadLock lock(DataSync);
    if (saveDaten) {
      headerImage = headerBackupImage(DatenLatch.theData);
      hid = datenSaveId;
    }
  }
  if (hid != 0) {
    if (fileio::overwriteStartAndSync(inFolder(folder, headerBackupName(hid)), headerImage)) {
      wrote = true;
      WriteLock lock(DataSync);
      datenSaveId = hid == 1 ? 2 : 1;
      saveDaten = false;
    } else {
      ok = false;
    }
  }
  return ok && wrote;
}

bool TDaten::SaveOpenInterval(OpenInterval open) {
  QString folder;
  {
    ReadLock lock(DataSync);
    folder = BUP;
    // Every value that one of the two value backups still lacks.
    const int count = static_cast<int>(aW6.size());
    const int from = std::clamp(std::min(firstWertToSave[0], firstWertToSave[1]), 0, count);
    open.pending.assign(aW6.begin() + from, aW6.end());
  }
  if (folder.isEmpty()) return false;
  return fileio::writeFileAtomically(inFolder(folder, kIntervalBackupName), intervalBackupImage(open));
}

bool TDaten::EndMessung(const QString& password, bool lockFile) {
  const QString name = GetSaveName();
  if (!SaveToFile(name, password)) return false;
  if (lockFile) {
    QFile f(name);
    f.setPermissions(f.permissions() & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                         QFileDevice::WriteGroup | QFileDevice::WriteOther));
  }
  return true;
}

}  // namespace record
