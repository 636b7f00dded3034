/*
 * Loads, saves and holds measurement presets: the filter, window, warning (Gelb) and maximum (Rot)
 * limits and status of the Leq, short Leq and peak measurements, plus calibration and display
 * flags. Preset files are INI text, plain as .lup or .rvo and enciphered as .rvl. They are decoded
 * by byte-order mark, or as UTF-8 with a CP1252 fallback, then parsed by a case-insensitive Ini
 * reader, with kFileDefaults filling missing keys. TRVPresetHandler keeps a current, a user and a
 * built-in DIN preset beside the list aPreset scanned from the program and user folders. The ids
 * kCurrentId, kUserId and kDinId, or an index into aPreset, choose among them. The current and
 * user presets also persist in QSettings under the prefixes Current and User.
 */
#include "record/preset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStringConverter>
#include <cmath>

#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/file_io.h"
#include "record/questions.h"
#include "record/wall_clock.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/dates.h"
#include "texts/texts.h"

namespace record {

namespace {

// 2022-07-01, the date of the built-in preset.
constexpr engine::TDateTime kDinPresetDate = 44743.0;

TPresetMessung entry(int art, int filter, int dauer, double gelb, double rot, PresetStatus status) {
  return TPresetMessung{art, filter, dauer, gelb, rot, status};
}

constexpr PresetStatus kBinding = PresetStatus::Binding, kForInformation = PresetStatus::ForInformation;

// The values used for each key that a preset file or the settings store lacks; they match the
// measurements of DinPreset.
const std::array<TPresetMessung, 3> kFileDefaults = {entry(1, kFilterA, 1800, 95, 99, kBinding),
                                                     entry(1, kFilterA, 10, 95, 99, kForInformation),
                                                     entry(2, kFilterC, 2, 130, 135, kBinding)};

// A small INI reader: sections and keys compared without regard to case, as the platform's INI
// readers on the original system did.
class Ini {
 public:
  // Lines are split on CRLF, CR or LF alike. Lines starting with ';' are skipped. Keys before the
  // first section fall into the empty section.
  explicit Ini(const QString& text) {
    QString section;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
      line = line.trimmed();
      if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
      if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
        // Section and key are lower-cased here and in id(), which makes every lookup
        // case-insensitive.
        section = line.mid(1, line.size() - 2).trimmed().toLower();
        continue;
      }
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      // Skips lines without '=' and lines whose key would be empty (an '=' in the first column).
      if (eq <= 0) continue;
      // No part can hold a newline once the text is split into lines, so joining with '\n' cannot
      // make two section/key pairs collide.
      const QString key = section + QLatin1Char('\n') + line.left(eq).trimmed().toLower();
      // When a key repeats within a section, the first value is kept.
      if (!values_.contains(key)) values_.insert(key, line.mid(eq + 1).trimmed());
    }
  }
  bool has(const QString& s, const QString& k) const { return values_.contains(id(s, k)); }
  QString str(const QString& s, const QString& k, const QString& def) const { return values_.value(id(s, k), def); }
  int integer(const QString& s, const QString& k, int def) const {
    bool ok = false;
    // A missing key or a value such as "x" fails toInt and yields the default.
    const int v = str(s, k, QString()).toInt(&ok);
    return ok ? v : def;
  }
  double number(const QString& s, const QString& k, double def) const {
    QString t = str(s, k, QString());
    // Accepts a decimal comma: "95,5" reads as 95.5. Infinite and NaN values fall back to the
    // default.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
  }
  // Reads "true" or "false" in any case, or else an integer, where any non-zero value is true ("2"
  // gives true). Anything else, such as "yes", yields the default.
  bool boolean(const QString& s, const QString& k, bool def) const {
    const QString t = str(s, k, QString()).toLower();
    if (t == QLatin1String("true")) return true;
    if (t == QLatin1String("false")) return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v != 0 : def;
  }
  // Whether any key lies in one of `sections` (given in lower case).
  bool hasAnySection(std::initializer_list<const char*> sections) const {
    // Keys are stored as section + '\n' + key, so a prefix test on the section plus newline finds
    // any key in it.
    for (auto it = values_.keyBegin(); it != values_.keyEnd(); ++it)
      for (const char* s : sections)
        if (it->startsWith(QLatin1String(s) + QLatin1Char('\n'))) return true;
    return false;
  }

 private:
  static QString id(const QString& s, const QString& k) { return s.toLower() + QLatin1Char('\n') + k.toLower(); }
  QHash<QString, QString> values_;
};

// The text of a preset file, deciphered for a program preset (empty when that fails); nothing when
// the name is not a preset's or the file cannot be read.
std::optional<QString> presetFileText(const QString& fileName) {
  // Returns nullopt for an extension other than rvl, lup or rvo, for a path that is no file, or
  // when reading fails.
  const QFileInfo info(fileName);
  const QString ext = info.suffix().toLower();
  QByteArray bytes;
  // A definition saved under the older extension .rvo is the same plain text as a .lup file.
  const bool plain = ext == QLatin1String("lup") || ext == QLatin1String("rvo");
  if ((ext != QLatin1String("rvl") && !plain) || !info.isFile() ||
      !fileio::readWholeFile(fileName, bytes))
    return std::nullopt;
  if (ext == QLatin1String("rvl")) {
    bool ok = false;
    bytes = DecipherCbc(BlockCipher::Blowfish, TigerKey(PresetKey()), bytes, &ok);
    // A failed deciphering gives empty bytes and so an empty text, not nullopt. LoadPreset then
    // parses it into the defaults, while ReadPresetFile refuses it because it has no section.
    if (!ok) bytes.clear();
  }
  return DecodePresetBytes(bytes);
}

// Written as 1 and 0, which Ini::boolean reads back through its integer branch.
QString boolText(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
QString numberText(double v) { return QString::number(v, 'g', 15); }

// NaN and infinity give 0. Clamping to ±1e6 keeps the rounded value within int. lround rounds
// halves away from zero, so 94.5 becomes 95.
int roundDb(double v) { return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6))) : 0; }

}  // namespace

TRVPreset DinPreset() {
  TRVPreset p;
  p.messungen = {entry(1, kFilterA, 1800, 95.0, 99.0, kBinding), entry(1, kFilterA, 10, 95.0, 99.0, kForInformation),
                 entry(2, kFilterC, 2, 130.0, 135.0, kBinding)};
  p.vor = QStringLiteral("DIN 15905-5");
  p.InfoD = QStringLiteral("Deutschland (DIN 15905-5)");
  p.InfoE = QStringLiteral("Germany (DIN 15905-5)");
  p.offCheck = p.kalAb = p.checkH = p.linkLeqK = true;
  p.endDirect = p.isUser = false;
  p.naKoS = 0;
  p.leqColorMode = 1;
  p.lastModDate = kDinPresetDate;
  return p;
}

// The byte-order marks are tested first and stripped before decoding.
QString DecodePresetBytes(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE")) {
    auto dec = QStringDecoder(QStringDecoder::Utf16LE);
    return dec(bytes.mid(2));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    auto dec = QStringDecoder(QStringDecoder::Utf16BE);
    return dec(bytes.mid(2));
  }
  // Without a mark the bytes are tried as strict UTF-8; if any sequence is invalid, the whole text
  // is decoded as CP1252 instead. Empty bytes give an empty string.
  auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString s = utf8(bytes);
  if (!utf8.hasError()) return s;
  return fileio::decodeCp1252(bytes.constData(), bytes.size());
}

TRVPreset ParsePresetText(const QString& iniText, engine::TDateTime fileTime) {
  const Ini ini(iniText);
  TRVPreset p;
  for (int i = 0; i < 3; ++i) {
    const QString s = QStringLiteral("Messung %1").arg(i + 1);
    const TPresetMessung& d = kFileDefaults[static_cast<size_t>(i)];
    TPresetMessung& m = p.messungen[static_cast<size_t>(i)];
    m.ART = ini.integer(s, QStringLiteral("ART"), d.ART);
    m.Filter = ini.integer(s, QStringLiteral("Filter"), d.Filter);
    m.Dauer = ini.integer(s, QStringLiteral("Dauer"), d.Dauer);
    m.Gelb = ini.number(s, QStringLiteral("Gelb"), d.Gelb);
    m.Rot = ini.number(s, QStringLiteral("Rot"), d.Rot);
    // The status is read by its number and cast directly to PresetStatus.
    m.Status = static_cast<PresetStatus>(ini.integer(s, QStringLiteral("Status"), StatusNumber(d.Status)));
  }
  const QString info = QStringLiteral("Info");
  p.vor = ini.str(info, QStringLiteral("Vorschrift"), QStringLiteral("DIN 15905-5"));
  p.InfoD = ini.str(info, QStringLiteral("InfoD"), QStringLiteral("Deutsche Info"));
  p.InfoE = ini.str(info, QStringLiteral("InfoE"), QStringLiteral("Information in English Language"));
  // A missing or unreadable LastModDate reads as -1 and is then replaced by the file's
  // modification time; a stored -1 is replaced as well.
  p.lastModDate = ini.number(info, QStringLiteral("LastModDate"), -1.0);
  if (p.lastModDate == -1.0) p.lastModDate = fileTime;
  p.offCheck = ini.boolean(QStringLiteral("Kalibrierung"), QStringLiteral("Nach"), true);
  p.kalAb = ini.boolean(QStringLiteral("Kalibrierung"), QStringLiteral("Ab"), true);
  // EndDirect counts only when the check after the measurement (Nach) is off; PresetToText writes
  // it under the same rule.
  p.endDirect = !p.offCheck && ini.boolean(QStringLiteral("Ende"), QStringLiteral("EndDirect"), false);
  p.naKoS = ini.integer(QStringLiteral("Nachkomma"), QStringLiteral("Stellen"), 0);
  p.checkH = ini.boolean(QStringLiteral("Headroom"), QStringLiteral("Check"), true);
  p.isUser = ini.boolean(QStringLiteral("User"), QStringLiteral("Preset"), false);
  p.linkLeqK = ini.boolean(QStringLiteral("LeqK"), QStringLiteral("Link"), true);
  p.leqColorMode = ini.integer(QStringLiteral("Leq"), QStringLiteral("ColorMode"), 1);
  return p;
}

// Builds the INI text with CRLF line ends, in the section and key names that ParsePresetText
// reads.
QString PresetToText(const TRVPreset& p) {
  QString t;
  for (int i = 0; i < 3; ++i) {
    const auto& m = p.messungen[static_cast<size_t>(i)];
    t += QStringLiteral("[Messung %1]\r\n").arg(i + 1);
    t += QStringLiteral("ART=%1\r\nFilter=%2\r\nDauer=%3\r\nGelb=%4\r\nRot=%5\r\nStatus=%6\r\n\r\n")
             .arg(m.ART)
             .arg(m.Filter)
             .arg(m.Dauer)
             .arg(numberText(m.Gelb), numberText(m.Rot))
             .arg(StatusNumber(m.Status));
  }
  // Line breaks inside the texts become spaces, since the Ini reader would otherwise split such a
  // value into separate lines.
  auto oneLine = [](QString s) { return s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
  t += QStringLiteral("[Info]\r\nVorschrift=%1\r\nInfoD=%2\r\nInfoE=%3\r\nLastModDate=%4\r\n\r\n")
           .arg(oneLine(p.vor), oneLine(p.InfoD), oneLine(p.InfoE), numberText(p.lastModDate));
  t += QStringLiteral("[Kalibrierung]\r\nNach=%1\r\nAb=%2\r\n\r\n").arg(boolText(p.offCheck), boolText(p.kalAb));
  t += QStringLiteral("[Ende]\r\nEndDirect=%1\r\n\r\n").arg(boolText(p.endDirect && !p.offCheck));
  t += QStringLiteral("[Nachkomma]\r\nStellen=%1\r\n\r\n").arg(p.naKoS);
  t += QStringLiteral("[Headroom]\r\nCheck=%1\r\n\r\n").arg(boolText(p.checkH));
  // Preset=1 is always written, so any saved file reads back with isUser set.
  t += QStringLiteral("[User]\r\nPreset=1\r\n\r\n");
  t += QStringLiteral("[LeqK]\r\nLink=%1\r\n\r\n").arg(boolText(p.linkLeqK));
  t += QStringLiteral("[Leq]\r\nColorMode=%1\r\n").arg(p.leqColorMode);
  return t;
}

// For entry 0 the window is |Dauer|/60 whole minutes, fixed when Dauer > 0 and moving otherwise.
// For example, 1800 gives "30min" with the fixed-window text, and -900 gives "15min" with the
// moving-window text. Entry 1 shows |Dauer| in seconds, and entry 2 goes to levelLabel.
QString GetInfo(const TRVPreset& p, int entry, int langId) {
  if (entry < 0 || entry > 2) return QStringLiteral("Invalid Preset: ") + QString::number(entry);
  const auto& m = p.messungen[static_cast<size_t>(entry)];
  const long long magnitude = std::llabs(static_cast<long long>(m.Dauer));
  switch (entry) {
    case 0: {
      QString s = texts::weightingName(m.Filter);
      if (m.Dauer == texts::kWholeMeasurementSeconds)
        return s + QLatin1Char(' ') + texts::MainText(texts::id::kWholeMeasurement, langId);
      // Integer division drops any seconds below a full minute: 90 s shows as 1min.
      s += QString::number(magnitude / 60) + QStringLiteral("min");
      return s + QLatin1Char(' ') + texts::MainText(m.Dauer <= 0 ? texts::id::kMovingWindow : texts::id::kFixedWindow, langId);
    }
    case 1: return texts::weightingName(m.Filter) + QString::number(magnitude) + QStringLiteral("s");
    default: return texts::levelLabel(m.Filter, m.Dauer, langId);
  }
}

QString EntryLabel(const TRVPreset& p, int entry, int langId) {
  if (entry < 0 || entry > 2) return GetInfo(p, entry, langId);
  const auto& m = p.messungen[static_cast<size_t>(entry)];
  // An entry whose ART is 2 is labelled as a level whatever its index.
  if (m.ART == 2) return texts::levelLabel(m.Filter, m.Dauer, langId);
  if (entry == 0) {
    if (m.Dauer == texts::kWholeMeasurementSeconds)
      return texts::weightingName(m.Filter) + QLatin1Char(' ') + texts::MainText(texts::id::kWholeMeasurement, langId);
    return texts::weightingName(m.Filter) +
           QString::number(std::llabs(static_cast<long long>(m.Dauer)) / 60) + QStringLiteral("min");
  }
  // Labels every other entry through GetInfo's case for entry 1, which reads messungen[1].
  return GetInfo(p, 1, langId);
}

// Measurement 0 sets the Leq, 1 the short Leq and 2 the peak settings. Gelb becomes the warning
// and Rot the maximum, each rounded to whole dB by roundDb.
void ApplyPreset(const TRVPreset& p, TDaten& d) {
  const auto& leq = p.messungen[0];
  const auto& leqK = p.messungen[1];
  const auto& peak = p.messungen[2];
  d.SetWarnLEQ(roundDb(leq.Gelb));
  d.SetMaxLEQ(roundDb(leq.Rot));
  d.SetWarnLeqK(roundDb(leqK.Gelb));
  d.SetMaxLeqK(roundDb(leqK.Rot));
  d.SetWarnPeak(roundDb(peak.Gelb));
  d.SetMaxPeak(roundDb(peak.Rot));
  d.SetLEQDauer(leq.Dauer);
  d.SetLEQKurzDauer(leqK.Dauer);
  d.SetPeakWerte(peak.Dauer);
  d.SetFilter(kMessLeq, leq.Filter);
  d.SetFilter(kMessLeqK, leqK.Filter);
  d.SetFilter(kMessPeak, peak.Filter);
  d.SetNKS(p.naKoS);
  d.SetVorschrift(p.vor);
  // Binding limits are forced into the protocol, informational ones listed for information.
  d.SetProtStatus(StatusNumber(leq.Status), StatusNumber(leqK.Status), StatusNumber(peak.Status));
}

int PresetAgeYears(const TRVPreset& p, engine::TDateTime now) {
  // The negated comparison also catches a NaN date, as well as -1, 0 and other dates at or below
  // 10.
  if (!(p.lastModDate > 10.0) || !std::isfinite(now)) return 0;
  // Counts whole years of 365.25 days and reports only 3 or more: 1000 days gives floor(2.74) = 2
  // and so 0, while 1100 days gives 3.
  const double years = std::floor((now - p.lastModDate) / 365.25);
  return years > 2 ? static_cast<int>(years) : 0;
}

// ---------------------------------------------------------------------------------------------------

TRVPresetHandler::TRVPresetHandler(const QString& programPresetDir, const QString& userPresetDir,
                                   const engine::Clock* clock)
    : clock_(clock ? clock : &engine::SystemClock::instance()),
      dirLa(programPresetDir),
      dirLaU(userPresetDir),
      currentPreset(DinPreset()),
      userPreset(DinPreset()),
      dinPreset(DinPreset()) {
  // Called in the body because FreshUserPreset reads dinPreset and clock_, which the initialiser
  // list has set by then.
  userPreset = FreshUserPreset();
  // Fills aPreset, so file ids are usable as soon as the handler exists.
  ScanForData();
}

// The user's own definition before the user made one: the DIN values to start from, but under a name
// of its own and dated today, so that it is neither taken for the DIN preset nor reported as old.
TRVPreset TRVPresetHandler::FreshUserPreset() const {
  TRVPreset p = dinPreset;
  p.vor = texts::MainText(texts::id::kOwnSetting);
  p.InfoD = texts::MainText(texts::id::kOwnSetting, texts::kGerman);
  p.InfoE = texts::MainText(texts::id::kOwnSetting, texts::kEnglish);
  // Dated now, so PresetAgeYears reports it as 0 years old.
  p.lastModDate = clock_->nowLocal();
  p.isUser = true;
  return p;
}

// Program presets (*.rvl) come first and user presets (*.lup) after, each sorted by name; an empty
// folder path is skipped. The position in aPreset is the file id. Files that fail to read still
// take a slot as DIN copies through LoadPreset.
bool TRVPresetHandler::ScanForData() {
  aPreset.clear();
  QStringList files;
  auto scan = [&files](const QString& dir, const QString& pattern) {
    if (dir.isEmpty()) return;
    const QDir d(dir);
    for (const QString& name : d.entryList({pattern}, QDir::Files | QDir::Readable, QDir::Name))
      files.append(d.filePath(name));
  };
  scan(dirLa, QStringLiteral("*.rvl"));
  scan(dirLaU, QStringLiteral("*.lup"));
  for (const QString& f : files) aPreset.push_back(LoadPreset(f));
  // With no files, aPreset holds the DIN preset alone, so the list is never empty; the result
  // still reports that nothing was found.
  if (files.isEmpty()) aPreset.push_back(dinPreset);
  return !files.isEmpty();
}

std::optional<TRVPreset> ReadPresetFile(const QString& fileName) {
  const std::optional<QString> text = presetFileText(fileName);
  // Unlike LoadPreset, it refuses any text with no known section, including the empty text left by
  // a failed deciphering.
  if (!text || !Ini(*text).hasAnySection({"messung 1", "messung 2", "messung 3", "info", "kalibrierung", "ende",
                                          "nachkomma", "headroom", "user", "leqk", "leq"}))
    return std::nullopt;
  TRVPreset p = ParsePresetText(*text, toDateTime(QFileInfo(fileName).lastModified()));
  p.fn = fileName;
  return p;
}

TRVPreset TRVPresetHandler::LoadPreset(const QString& fileName) const {
  const std::optional<QString> text = presetFileText(fileName);
  if (!text) {
    // Unreadable files fall back to the DIN values but keep their own name in fn.
    TRVPreset p = dinPreset;
    p.fn = fileName;
    return p;
  }
  TRVPreset p = ParsePresetText(*text, toDateTime(QFileInfo(fileName).lastModified()));
  p.fn = fileName;
  return p;
}

bool TRVPresetHandler::SavePresetToFile(const QString& fileName, int id) const {
  const QString text = PresetToText(GetPreset(id));
  // Always writes UTF-8 without a byte-order mark, as plain text whatever the extension;
  // DecodePresetBytes reads it back through its UTF-8 branch.
  return fileio::writeFileAtomically(fileName, text.toUtf8());
}

TRVPreset TRVPresetHandler::GetPreset(int id) const {
  switch (id) {
    case kCurrentId: return currentPreset;
    case kUserId: return userPreset;
    case kDinId: return dinPreset;
    // Ids that validFileId accepts index aPreset; any other id gives the DIN preset.
    default: return validFileId(id) ? aPreset[static_cast<size_t>(id)] : dinPreset;
  }
}

void TRVPresetHandler::SetPreset(int id, const TRVPreset& preset) {
  switch (id) {
    case kCurrentId: currentPreset = preset; break;
    case kUserId: userPreset = preset; break;
    default:
      // kDinId and ids that validFileId refuses leave everything unchanged.
      if (validFileId(id)) aPreset[static_cast<size_t>(id)] = preset;
      break;
  }
}

void TRVPresetHandler::SetCurrent(int id) {
  // Copies the chosen preset by value, so later changes to its source do not reach currentPreset;
  // kCurrentId and unknown ids are ignored.
  if (id == kUserId || id == kDinId || validFileId(id)) currentPreset = GetPreset(id);
}

void TRVPresetHandler::LoadUserPreset(const QString& fileName) {
  // A path that is no file leaves userPreset unchanged.
  if (QFileInfo(fileName).isFile()) userPreset = LoadPreset(fileName);
}

QString TRVPresetHandler::GetPresetText(int id, int langId) const {
  if (!(id == kCurrentId || id == kUserId || id == kDinId || validFileId(id)))
    return QStringLiteral("Invalid Preset Id: ") + QString::number(id);
  const TRVPreset p = GetPreset(id);
  if (langId == texts::kGerman) return p.InfoD;
  if (langId == texts::kEnglish) return p.InfoE;
  // Only German and English carry a text of their own; other language ids yield an error text.
  return QStringLiteral("Invalid Language Id: ") + QString::number(langId);
}

std::vector<std::pair<QString, int>> TRVPresetHandler::SelectionEntries(int langId) const {
  std::vector<std::pair<QString, int>> entries;
  // One entry per file id with its id as value, then the user's own setting under kUserId.
  for (int i = 0; i < GetPresetCount(); ++i) entries.emplace_back(GetPresetText(i, langId), i);
  entries.emplace_back(texts::MainText(texts::id::kOwnSetting, langId), kUserId);
  return entries;
}

QString TRVPresetHandler::GetVorschrift(int id) const {
  if (!(id == kCurrentId || id == kUserId || id == kDinId || validFileId(id)))
    return QStringLiteral("Invalid Preset Id: ") + QString::number(id);
  return GetPreset(id).vor;
}

// --- settings store ------------------------------------------------------------------------------------

namespace {

// Value names are compared without regard to case.
class CaseInsensitiveKeys {
 public:
  // Maps each lower-cased name to its stored spelling. When two spellings differ only in case, the
  // one inserted last stays.
  explicit CaseInsensitiveKeys(QSettings& s) : s_(s) {
    for (const QString& k : s.childKeys()) keys_.insert(k.toLower(), k);
  }
  bool any(const QString& prefix) const {
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it)
      if (it.key().startsWith(prefix.toLower())) return true;
    return false;
  }
  QVariant value(const QString& name) const {
    const auto it = keys_.constFind(name.toLower());
    return it == keys_.cend() ? QVariant() : s_.value(*it);
  }
  int integer(const QString& n, int def) const {
    bool ok = false;
    const int v = value(n).toInt(&ok);
    return ok ? v : def;
  }
  double number(const QString& n, double def) const {
    QString t = value(n).toString();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
  }
  bool boolean(const QString& n, bool def) const {
    const QVariant v = value(n);
    // A missing value gives the default. Stored values are accepted as "true"/"false" or as
    // integers, where any non-zero integer is true.
    if (!v.isValid()) return def;
    const QString t = v.toString().toLower();
    if (t == QLatin1String("true")) return true;
    if (t == QLatin1String("false")) return false;
    bool ok = false;
    const int i = t.toInt(&ok);
    return ok ? i != 0 : def;
  }
  QString text(const QString& n, const QString& def) const {
    const QVariant v = value(n);
    return v.isValid() ? v.toString() : def;
  }

 private:
  QSettings& s_;
  QHash<QString, QString> keys_;
};

}  // namespace

// Names are the prefix plus fields, such as "Current1ART" or "User3Ro". A missing value takes the
// file default, or the current time for LastModDate.
TRVPreset TRVPresetHandler::readIntern(QSettings& settings, const QString& prefix) const {
  const CaseInsensitiveKeys k(settings);
  TRVPreset p;
  for (int i = 0; i < 3; ++i) {
    const QString e = prefix + QString::number(i + 1);
    const auto& d = kFileDefaults[static_cast<size_t>(i)];
    auto& m = p.messungen[static_cast<size_t>(i)];
    m.ART = k.integer(e + QStringLiteral("ART"), d.ART);
    m.Filter = k.integer(e + QStringLiteral("Filter"), d.Filter);
    m.Dauer = k.integer(e + QStringLiteral("Dauer"), d.Dauer);
    m.Gelb = k.number(e + QStringLiteral("Ge"), d.Gelb);
    m.Rot = k.number(e + QStringLiteral("Ro"), d.Rot);
    m.Status = static_cast<PresetStatus>(k.integer(e + QStringLiteral("S"), StatusNumber(d.Status)));
  }
  p.vor = k.text(prefix + QStringLiteral("Vor"), texts::MainText(texts::id::kOwnSetting));
  p.InfoD = k.text(prefix + QStringLiteral("infoD"), texts::MainText(texts::id::kOwnSetting, texts::kGerman));
  p.InfoE = k.text(prefix + QStringLiteral("infoE"), texts::MainText(texts::id::kOwnSetting, texts::kEnglish));
  p.offCheck = k.boolean(prefix + QStringLiteral("KalNach"), true);
  p.kalAb = k.boolean(prefix + QStringLiteral("KalAb"), true);
  p.endDirect = k.boolean(prefix + QStringLiteral("EndDirect"), false);
  p.naKoS = k.integer(prefix + QStringLiteral("NaKoS"), 0);
  p.checkH = k.boolean(prefix + QStringLiteral("CheckH"), true);
  p.lastModDate = k.number(prefix + QStringLiteral("LastModDate"), clock_->nowLocal());
  p.leqColorMode = k.integer(prefix + QStringLiteral("LeqColorMode"), 1);
  p.linkLeqK = k.boolean(prefix + QStringLiteral("LeqK"), true);
  // Every preset read from the store counts as a user preset.
  p.isUser = true;
  return p;
}

void TRVPresetHandler::writeIntern(QSettings& settings, const QString& prefix, const TRVPreset& p) const {
  // Remove spellings that differ only in case, so that the store holds one value per name.
  auto put = [&](const QString& name, const QVariant& v) {
    // Removes, for example, "current1art" before "Current1ART" is written, so the store keeps one
    // value per name.
    for (const QString& k : settings.childKeys())
      if (k != name && k.compare(name, Qt::CaseInsensitive) == 0) settings.remove(k);
    settings.setValue(name, v);
  };
  for (int i = 0; i < 3; ++i) {
    const QString e = prefix + QString::number(i + 1);
    const auto& m = p.messungen[static_cast<size_t>(i)];
    put(e + QStringLiteral("ART"), m.ART);
    put(e + QStringLiteral("Filter"), m.Filter);
    put(e + QStringLiteral("Dauer"), m.Dauer);
    put(e + QStringLiteral("Ge"), m.Gelb);
    put(e + QStringLiteral("Ro"), m.Rot);
    put(e + QStringLiteral("S"), StatusNumber(m.Status));
  }
  put(prefix + QStringLiteral("Vor"), p.vor);
  put(prefix + QStringLiteral("infoD"), p.InfoD);
  put(prefix + QStringLiteral("infoE"), p.InfoE);
  put(prefix + QStringLiteral("KalNach"), p.offCheck);
  put(prefix + QStringLiteral("KalAb"), p.kalAb);
  put(prefix + QStringLiteral("EndDirect"), p.endDirect);
  put(prefix + QStringLiteral("NaKoS"), p.naKoS);
  put(prefix + QStringLiteral("CheckH"), p.checkH);
  put(prefix + QStringLiteral("LastModDate"), p.lastModDate);
  put(prefix + QStringLiteral("LeqColorMode"), p.leqColorMode);
  put(prefix + QStringLiteral("LeqK"), p.linkLeqK);
}

void TRVPresetHandler::GetPresetIntern(QSettings& settings) {
  const CaseInsensitiveKeys k(settings);
  // Only when no name starts with Current or User, in any case, are the DIN and a fresh user
  // preset used. Otherwise both are read, and each missing value takes its default.
  if (!k.any(QStringLiteral("Current")) && !k.any(QStringLiteral("User"))) {
    currentPreset = dinPreset;
    userPreset = FreshUserPreset();
    return;
  }
  currentPreset = readIntern(settings, QStringLiteral("Current"));
  userPreset = readIntern(settings, QStringLiteral("User"));
}

void TRVPresetHandler::SavePresetIntern(QSettings& settings) const {
  writeIntern(settings, QStringLiteral("Current"), currentPreset);
  writeIntern(settings, QStringLiteral("User"), userPreset);
}

// --- import --------------------------------------------------------------------------------------------

QString TRVPresetHandler::ImportSummary(const TRVPreset& p, int langId, int decimals) {
  // The summary starts with the info text in the chosen language and the preset's date.
  QString s = langId == texts::kGerman ? p.InfoD : p.InfoE;
  s += QStringLiteral(" (") + texts::dateText(wallClock(p.lastModDate).date(), langId) +
       QStringLiteral(")\n\n");
  s += texts::MainText(texts::id::kLimits, langId) + QStringLiteral(":\n");
  int binding = 0;
  for (int i = 0; i < 3; ++i) {
    const auto& m = p.messungen[static_cast<size_t>(i)];
    if (m.Status != PresetStatus::Binding) continue;
    ++binding;
    // Decimals are clamped to 0..3 before the maximum (Rot) of each binding entry is printed.
    s += EntryLabel(p, i, langId) + QLatin1Char(' ') + texts::numberText(m.Rot, std::clamp(decimals, 0, 3), langId) +
         QStringLiteral(" dB");
    // Only the Leq entry with a positive Dauer has a fixed window worth noting.
    if (i == 0 && m.Dauer > 0) s += QLatin1Char(' ') + texts::MainText(texts::id::kFixedWindow, langId);
    s += QLatin1Char('\n');
  }
  // With fewer than three binding entries, a section follows that lists the informational ones by
  // label only.
  if (binding < 3) {
    s += QLatin1Char('\n') + texts::MainText(texts::id::kInformationOnly, langId) + QLatin1Char('\n');
    for (int i = 0; i < 3; ++i)
      if (p.messungen[static_cast<size_t>(i)].Status == PresetStatus::ForInformation) s += EntryLabel(p, i, langId) + QLatin1Char('\n');
  }
  return s;
}

QString TRVPresetHandler::CopyIntoUserFolder(const QString& source, Questions& q) {
  // Without a user folder nothing is copied, and the empty result means failure.
  if (dirLaU.isEmpty()) return {};
  QDir().mkpath(dirLaU);
  const QFileInfo src(source);
  QString name = src.fileName();
  QString target = QDir(dirLaU).filePath(name);
  // A source already in the user folder is returned as it is, without asking or copying.
  if (QFileInfo(target).absoluteFilePath() == src.absoluteFilePath()) return target;  // already there
  while (QFileInfo::exists(target)) {
    MessageQuestion m;
    m.text = texts::MainText(texts::id::kFileExists).replace(QStringLiteral("%s"), name);
    m.title = texts::MainText(texts::id::kLoadPreset);
    m.left = texts::MainText(texts::id::kReplace);
    m.centre = texts::MainText(texts::id::kRenameFile);
    m.right = texts::MainText(texts::id::kCancel);
    const int a = q.ask(m);
    // Replace removes the existing file and leaves the loop; if removal fails the import stops.
    if (a == kAnswerLeft) {
      if (!QFile::remove(target)) return {};
      break;
    }
    // Any answer but Rename, such as Cancel, ends with an empty result.
    if (a != kAnswerCentre) return {};
    // A new name in the same folder; the extension stays that of the original.
    const QString caption = texts::MainText(texts::id::kRenameFile);
    for (;;) {
      const auto entered = q.text(caption, caption, name);
      if (!entered) return {};
      // Only the base of the entered name is used: "Club.txt" becomes "Club" plus the source's
      // extension. An empty base asks again, and a name already taken asks again.
      const QString base = QFileInfo(entered->trimmed()).completeBaseName();
      if (base.isEmpty()) continue;
      name = base + QLatin1Char('.') + src.suffix();
      target = QDir(dirLaU).filePath(name);
      if (!QFileInfo::exists(target)) break;
    }
  }
  // A preset is a few kilobytes; only a regular file is copied, and only under a free name (the one
  // agreed to be replaced was removed above).
  constexpr qint64 kMaxPresetBytes = qint64{1} << 20;
  // A copy that fails or exceeds the size limit yields an empty result.
  if (!fileio::copyRegularFile(source, target, kMaxPresetBytes, fileio::CopyTo::NewName)) return {};
  return target;
}

QString TRVPresetHandler::Import(Questions& q, int langId, int decimals) {
  FileQuestion fq;
  fq.title = texts::MainText(texts::id::kLoadPreset, langId);
  fq.folder = dirLaU;
  fq.filters = {texts::MainText(texts::id::kUserPresetFiles, langId), texts::MainText(texts::id::kProgramPresetFiles, langId)};
  const auto file = q.openFile(fq);
  if (!file) return {};
  // The summary is built from LoadPreset, so an unreadable file is shown with the DIN values.
  const TRVPreset p = LoadPreset(*file);
  MessageQuestion m;
  m.text = ImportSummary(p, langId, decimals);
  m.title = texts::MainText(texts::id::kLoadPreset, langId);
  m.left = texts::MainText(texts::id::kStartImport, langId);
  m.right = texts::MainText(texts::id::kCancel, langId);
  if (q.ask(m) != kAnswerLeft) return {};
  // The list is rescanned only after the copy succeeded, so the new file gets a file id.
  if (CopyIntoUserFolder(*file, q).isEmpty()) return {};
  ScanForData();
  // Returns the German info text for German and the English one for every other language; every
  // cancel or failure returns an empty string.
  return langId == texts::kGerman ? p.InfoD : p.InfoE;
}

}  // namespace record
