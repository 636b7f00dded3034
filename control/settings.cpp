/*
 * Reads and writes the program's named values in a QSettings store, with names matched without
 * regard to case. A table built from the keys of setting_keys.h gives each known name its kind and
 * default. A read asks the store first and converts the stored text leniently. When nothing usable
 * is stored, the read takes the table's default, then the caller's fallback. A write uses the
 * key's own spelling and drops other capitalisations of the name. When the store fails its check
 * at construction, a scratch INI file stands in for it, and storeProblem() reports the file.
 */
#include "control/settings.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "record/file_io.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {
namespace {

// An entry with the key's name, kind and default wrapped in a QVariant; defaultOf hands this
// default out whenever nothing usable is stored.
template <SettingType K>
SettingDef entry(const SettingKey<K>& k) {
  return {k.name, K, QVariant(defaultValueOf(k))};
}
// A key without a default gets an invalid QVariant, so defaultOf passes the caller's fallback
// through instead.
template <SettingType K>
SettingDef entry(const SettingKeyNoDefault<K>& k) {
  return {k.name, K, QVariant()};
}

// Every key of setting_keys.h, for the names given as text. Aliases (another capitalisation) are the
// same entry, because names are compared without regard to case; the spelling of the key is the one
// written.
const std::vector<SettingDef>& table() {
  // Built once, on the first call, as a function-local static; findSetting walks it in order, so
  // the first entry whose name matches wins.
  static const std::vector<SettingDef> t = {
      // run state
      entry(key::IamRunning), entry(key::Laeuft), entry(key::Start), entry(key::Messung), entry(key::IOStart),
      // program entry
      entry(key::DisplayLayout), entry(key::Lang),
      // window and display
      entry(key::IsMaxi), entry(key::ShowMenu), entry(key::ShowCmd), entry(key::Left), entry(key::Top),
      entry(key::Right), entry(key::Bottom), entry(key::showProgress), entry(key::LineWidth),
      entry(key::ShowInfo), entry(key::dLeq), entry(key::dLeqk), entry(key::dPeak), entry(key::dLeqP),
      entry(key::Leq), entry(key::LeqP), entry(key::Label), entry(key::Peak), entry(key::LEQKurz),
      entry(key::DruckLeq), entry(key::DruckLeqK), entry(key::DruckPeak), entry(key::DruckGitter),
      entry(key::DrawMark), entry(key::BoldLabel), entry(key::Oben), entry(key::Mitte), entry(key::UntenL),
      entry(key::UntenR), entry(key::Zeitanzeige), entry(key::RLZ), entry(key::bLogoOnStop),
      entry(key::BlinkMode), entry(key::useMyDocuments), entry(key::protPosX), entry(key::protPosY),
      entry(key::LastProtMode),
      entry(key::KalPosX), entry(key::KalPosY), entry(key::PosEditKorrX), entry(key::PosEditKorrY),
      entry(key::ZoomWindowX), entry(key::ZoomWindowY),
      // audio
      entry(key::WaveID), entry(key::WaveOutID), entry(key::WaveInName), entry(key::WaveOutName),
      entry(key::HighRes), entry(key::InputAssign), entry(key::vuAssign), entry(key::IOMode),
      entry(key::ASIODeviceName), entry(key::AsioGuid), entry(key::ASIOInputID), entry(key::ASIOInputIDV),
      entry(key::ASIOOutputID), entry(key::Kanal), entry(key::WasKanal), entry(key::wasIn),
      entry(key::wasOut), entry(key::SoundEXT), entry(key::AELimit), entry(key::AEMode), entry(key::AEMini),
      entry(key::amb), entry(key::asio96), entry(key::arar), entry(key::cbm1), entry(key::KalIOMode),
      entry(key::KalIOID), entry(key::KalIOIn), entry(key::KalIODev), entry(key::KalAsioIn),
      entry(key::KalWasIn), entry(key::KalAsioGuid), entry(key::KalC1), entry(key::KalWasVol),
      entry(key::KorrWasVol), entry(key::meVolOut), entry(key::meVolIn), entry(key::meTgVol),
      entry(key::meUseTg),
      // calibration and checks
      entry(key::kalErinnern), entry(key::offErinnern), entry(key::kalIntervall), entry(key::offIntervall),
      entry(key::kalOnStart), entry(key::offOnStart), entry(key::CheckCal), entry(key::CheckMax),
      entry(key::CalStop), entry(key::CheckSetup), entry(key::CheckStart), entry(key::AllowKorrCalc),
      entry(key::clModePre), entry(key::clModePost), entry(key::clModePreset), entry(key::RefVal),
      // Art-Net / DMX
      entry(key::DMX_USE), entry(key::DMX_IP), entry(key::DMX_NODE), entry(key::DMX_SUBNODE), entry(key::DMX_UNI),
      entry(key::DMX_SHOW),
      // measurement and files
      entry(key::LastProt), entry(key::LastPresetId), entry(key::AutoFileName), entry(key::FileName),
      entry(key::Dateiname), entry(key::Verzeichnis), entry(key::OverWritePrompt), entry(key::MakeReadOnly),
      entry(key::AutoStart), entry(key::allowPW), entry(key::forcePW), entry(key::pwLength),
      entry(key::Precision), entry(key::MobileMode), entry(key::BlockWinExit), entry(key::RunMode),
      entry(key::Grundeinstellung), entry(key::recVor), entry(key::recNach), entry(key::recMax),
      entry(key::recRecordP), entry(key::SyncWebTime), entry(key::tsHost), entry(key::tsUse),
      entry(key::tsStartUp), entry(key::tsStart), entry(key::tsEnd), entry(key::IpPort), entry(key::UseIps),
      entry(key::UseSSL), entry(key::Certfile), entry(key::KeyData),
      // printing
      entry(key::CurrentPrinter), entry(key::PrintOutLangId), entry(key::InfoPrint), entry(key::EinzelPrint),
      entry(key::GrafikPrint),
  };
  return t;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Rejects text that does not parse and also NaN and infinities, so a stored "nan" reads as absent
// and the default applies.
std::optional<double> toDouble(const QVariant& v) {
  bool ok = false;
  double d = v.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<bool> toBool(const QVariant& v) {
  // Stored as integers; "true"/"false" from a hand-edited file are accepted as well.
  const QString t = v.toString().trimmed().toLower();
  if (t == QLatin1String("true")) return true;
  if (t == QLatin1String("false")) return false;
  bool ok = false;
  // Any other whole number counts: "0" is false, "2" or "-1" true; "1.5" fails to parse and reads
  // as absent.
  long long n = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n != 0;
}

// Tries whole-number text first, then a finite double without a fraction: "42" and "42.0" give 42,
// "42.5" gives nothing.
std::optional<qint64> toInteger(const QVariant& v) {
  bool ok = false;
  qint64 n = v.toString().trimmed().toLongLong(&ok);
  if (ok) return n;
  if (auto d = toDouble(v); d && std::floor(*d) == *d) return static_cast<qint64>(*d);
  return std::nullopt;
}

}  // namespace

// Case-insensitive search of the table; nullptr for a name no key has, which makes readers use the
// caller's fallback and writers keep the given spelling.
const SettingDef* findSetting(const QString& name) {
  for (const auto& d : table())
    if (sameName(name, QLatin1String(d.name))) return &d;
  return nullptr;
}
int settingCount() { return static_cast<int>(table().size()); }
const SettingDef& settingAt(int i) { return table()[static_cast<size_t>(i)]; }

// If the normal store fails its check, this run's values go to settings.conf in a temporary folder
// that is removed with the object; problemFile_ and problemTooLarge_ keep what storeProblem()
// reports.
Settings::Settings() {
  const record::fileio::StoreCheck check =
      record::fileio::checkSettingsStore(QLatin1String(kOrganisation), QLatin1String(kApplication));
  if (check.ok()) {
    store_ = std::make_unique<QSettings>(kOrganisation, kApplication);
    return;
  }
  problemFile_ = check.file;
  problemTooLarge_ = check.status == record::fileio::ReadStatus::TooLarge;
  scratch_ = std::make_unique<QTemporaryDir>();
  store_ = std::make_unique<QSettings>(scratch_->filePath(QStringLiteral("settings.conf")), QSettings::IniFormat);
}
// Takes the given store as it is: no check is made, so storeProblem() stays empty.
Settings::Settings(std::unique_ptr<QSettings> store) : store_(std::move(store)) {}
// Writes pending changes when the object goes away.
Settings::~Settings() { store_->sync(); }

// The exact name is tried first, then the first top-level key equal to it but for case; empty
// means not stored.
QString Settings::storedKey(const QString& name) const {
  if (store_->contains(name)) return name;
  for (const QString& k : store_->childKeys())
    if (sameName(k, name)) return k;
  return {};
}

bool Settings::contains(const QString& name) const { return !storedKey(name).isEmpty(); }
bool Settings::isEmpty() const { return store_->allKeys().isEmpty(); }

std::optional<QVariant> Settings::stored(const QString& name) const {
  const QString k = storedKey(name);
  if (k.isEmpty()) return std::nullopt;
  return store_->value(k);
}

// The table's default wins over fallback; fallback is used only for an unknown name or a key
// without a default.
QVariant Settings::defaultOf(const QString& name, const QVariant& fallback) const {
  const SettingDef* d = findSetting(name);
  return d && d->defaultValue.isValid() ? d->defaultValue : fallback;
}

std::optional<bool> Settings::storedBool(const QString& name) const {
  if (auto v = stored(name)) return toBool(*v);
  return std::nullopt;
}

// A number outside the int range reads as absent rather than wrapped, so the default applies.
std::optional<int> Settings::storedInt(const QString& name) const {
  if (auto v = stored(name))
    if (auto r = toInteger(*v); r && *r >= INT32_MIN && *r <= INT32_MAX) return static_cast<int>(*r);
  return std::nullopt;
}

std::optional<double> Settings::storedFloat(const QString& name) const {
  if (auto v = stored(name)) return toDouble(*v);
  return std::nullopt;
}

std::optional<QString> Settings::storedString(const QString& name) const {
  if (auto v = stored(name)) return v->toString();
  return std::nullopt;
}

// Only 0 to 0xFFFFFFFF is accepted; a negative or larger value reads as absent.
std::optional<quint32> Settings::storedColour(const QString& name) const {
  if (auto v = stored(name))
    if (auto r = toInteger(*v); r && *r >= 0 && *r <= 0xFFFFFFFFLL) return static_cast<quint32>(*r);
  return std::nullopt;
}

// Order for each getter: stored value, then table default, then fallback. A stored value that
// fails to convert counts as missing.
bool Settings::getBool(const QString& name, bool fallback) const {
  if (auto r = storedBool(name)) return *r;
  return defaultOf(name, fallback).toBool();
}

int Settings::getInt(const QString& name, int fallback) const {
  if (auto r = storedInt(name)) return *r;
  return defaultOf(name, fallback).toInt();
}

double Settings::getFloat(const QString& name, double fallback) const {
  if (auto r = storedFloat(name)) return *r;
  return defaultOf(name, fallback).toDouble();
}

// The date-time is kept as a floating value, so it reads like any float.
engine::TDateTime Settings::getDateTime(const QString& name, engine::TDateTime fallback) const {
  return getFloat(name, fallback);
}

QString Settings::getString(const QString& name, const QString& fallback) const {
  if (auto r = storedString(name)) return *r;
  return defaultOf(name, fallback).toString();
}

quint32 Settings::getColour(const QString& name, quint32 fallback) const {
  if (auto r = storedColour(name)) return *r;
  return defaultOf(name, fallback).toUInt();
}

// Every other capitalisation of the name is removed before writing, so one spelling remains. For a
// known key that spelling is the one in setting_keys.h: writing "ioMode" stores "IOMode" and drops
// a stored "IoMode".
void Settings::write(const QString& name, const QVariant& v) {
  const SettingDef* d = findSetting(name);
  const QString canonical = d ? QString::fromLatin1(d->name) : name;
  for (const QString& k : store_->childKeys())
    if (sameName(k, canonical) && k != canonical) store_->remove(k);
  store_->setValue(canonical, v);
}

// Booleans are stored as 1/0, which toBool reads back.
void Settings::setBool(const QString& name, bool v) { write(name, v ? 1 : 0); }
void Settings::setInt(const QString& name, int v) { write(name, v); }
void Settings::setFloat(const QString& name, double v) { write(name, v); }
void Settings::setDateTime(const QString& name, engine::TDateTime v) { write(name, v); }
void Settings::setString(const QString& name, const QString& v) { write(name, v); }
void Settings::setColour(const QString& name, quint32 v) { write(name, v); }
void Settings::setBytes(const QString& name, const QByteArray& v) { write(name, v); }

// Empty when nothing is stored or the stored value cannot be converted to bytes.
QByteArray Settings::getBytes(const QString& name) const {
  if (auto v = stored(name); v && v->canConvert<QByteArray>()) return v->toByteArray();
  return {};
}

// Removes every capitalisation of the name, so the next read falls back to the default.
void Settings::remove(const QString& name) {
  for (const QString& k : store_->childKeys())
    if (sameName(k, name)) store_->remove(k);
}

// False when the store reports an access or format error after writing.
bool Settings::sync() {
  store_->sync();
  return store_->status() == QSettings::NoError;
}

// Empty while the normal store is in use; otherwise the text names the file and says whether it
// was too large or not a regular file.
QString Settings::storeProblem() const {
  if (problemFile_.isEmpty()) return {};
  return texts::fillText(texts::MainText(problemTooLarge_ ? texts::id::kSettingsFileTooLarge : texts::id::kSettingsFileNotRegular),
                         {problemFile_});
}

// Keeps a stored 1 or 2. Anything else, including a missing value (read as 0), follows the system
// language: German gives 1, any other language 2.
int Settings::langAtEntry() const {
  const int lang = get(key::Lang, 0);
  if (lang == 1 || lang == 2) return lang;
  return QLocale::system().language() == QLocale::German ? 1 : 2;
}

// When IOStart is still set, the audio setting falls back to IOMode 0 with WaveID -1 and no input
// name, and the flag is cleared; returns whether this was done.
bool Settings::recoverFromCrashedAudioStart() {
  if (!get(key::IOStart)) return false;
  set(key::IOMode, 0);
  set(key::WaveID, -1);
  set(key::WaveInName, QString());
  set(key::IOStart, false);
  return true;
}

// Copies only into an empty store and only from a non-empty one, with keys spelled as stored.
// Afterwards the old store is cleared, so a second call does nothing.
bool takeOverPreviousSettings(QSettings& from, Settings& to) {
  const QStringList keys = from.allKeys();
  if (keys.isEmpty() || !to.isEmpty()) return false;
  for (const QString& k : keys) to.store().setValue(k, from.value(k));
  to.sync();
  from.clear();
  from.sync();
  return true;
}

// Centres a 990×720 window in the work area, pinned to the area's top-left corner when the area is
// smaller. A 1920×1040 area at 0,0 gives left 465, top 160, right 1455, bottom 880.
WindowRect defaultWindowRect(int workLeft, int workTop, int workWidth, int workHeight) {
  constexpr int kWidth = 990, kHeight = 720;
  const int left = workLeft + std::max(0, (workWidth - kWidth) / 2);
  const int top = workTop + std::max(0, (workHeight - kHeight) / 2);
  return {left, top, left + kWidth, top + kHeight};
}

}  // namespace control
