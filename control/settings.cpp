#include "control/settings.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace control {
namespace {

using T = SettingType;

QVariant b(bool v) { return QVariant(v); }
QVariant i(int v) { return QVariant(v); }
QVariant f(double v) { return QVariant(v); }
QVariant s(const char* v) { return QVariant(QString::fromUtf8(v)); }
QVariant c(quint32 v) { return QVariant(v); }
const QVariant none;

// Every value of the program key. Aliases (another capitalisation) are the same entry, because names
// are compared without regard to case; the spelling here is the one written.
const std::vector<SettingDef>& table() {
  static const std::vector<SettingDef> t = {
      // run state
      {"IamRunning", T::Bool, b(false)},
      {"Laeuft", T::Bool, b(false)},
      {"Start", T::DateTime, f(0.0)},
      {"Messung", T::Int, none},  // missing is meaningful: the interrupted-measurement check
      {"IOStart", T::Bool, b(false)},
      // program entry
      {"DisplayLayout", T::Int, i(1)},
      {"Lang", T::Int, none},
      // window and display
      {"IsMaxi", T::Bool, b(false)},
      {"ShowMenu", T::Bool, b(true)},
      {"ShowCmd", T::Int, i(1)},
      {"Left", T::Int, none},
      {"Top", T::Int, none},
      {"Right", T::Int, none},
      {"Bottom", T::Int, none},
      {"showProgress", T::Bool, b(true)},
      {"LineWidth", T::Int, i(2)},
      {"ShowInfo", T::Bool, b(true)},
      {"dLeq", T::Bool, b(true)},
      {"dLeqk", T::Bool, b(true)},
      {"dPeak", T::Bool, b(true)},
      {"dLeqP", T::Bool, b(false)},
      {"Leq", T::Colour, c(0x00FF00)},
      {"LeqP", T::Colour, c(0x008000)},
      {"Label", T::Colour, c(0x808080)},
      {"Peak", T::Colour, c(0xFFFFFF)},
      {"LEQKurz", T::Colour, c(0xFF0000)},
      {"DruckLeq", T::Colour, c(0x800000)},
      {"DruckLeqK", T::Colour, c(0x00FF00)},
      {"DruckPeak", T::Colour, c(0x0000FF)},
      {"DruckGitter", T::Colour, c(0x808080)},
      {"DrawMark", T::Bool, b(false)},
      {"BoldLabel", T::Bool, none},
      {"Oben", T::Int, i(2)},
      {"Mitte", T::Int, i(1)},
      {"UntenL", T::Int, i(3)},
      {"UntenR", T::Int, i(4)},
      {"Zeitanzeige", T::Int, i(1)},
      {"RLZ", T::Float, f(1.0)},
      {"bLogoOnStop", T::Bool, b(false)},
      {"BlinkMode", T::Int, i(0)},
      {"useMyDocuments", T::Bool, b(false)},
      {"protPosX", T::Int, none},
      {"protPosY", T::Int, none},
      {"KalPosX", T::Int, none},
      {"KalPosY", T::Int, none},
      {"PosEditKorrX", T::Int, none},
      {"PosEditKorrY", T::Int, none},
      {"ZoomWindowX", T::Int, none},
      {"ZoomWindowY", T::Int, none},
      // audio
      {"WaveID", T::Int, i(-1)},
      {"WaveOutID", T::Int, i(-1)},
      {"WaveInName", T::String, s("")},
      {"WaveOutName", T::String, s("")},
      {"HighRes", T::Bool, b(true)},
      {"InputAssign", T::Int, i(1)},
      {"vuAssign", T::Int, i(2)},
      {"IOMode", T::Int, i(0)},
      {"ASIODeviceName", T::String, s("")},
      {"AsioGuid", T::String, s("")},
      {"ASIOInputID", T::Int, i(0)},
      {"ASIOInputIDV", T::Int, i(0)},
      {"ASIOOutputID", T::Int, i(0)},
      {"Kanal", T::Bool, b(false)},
      {"WasKanal", T::Bool, b(false)},
      {"wasIn", T::String, s("")},
      {"wasOut", T::String, s("")},
      {"SoundEXT", T::Bool, b(true)},
      {"AELimit", T::Int, i(0)},
      {"AEMode", T::Int, i(2)},
      {"AEMini", T::Bool, b(false)},
      {"amb", T::Int, i(1024)},
      {"asio96", T::Bool, b(false)},
      {"arar", T::Bool, b(false)},
      {"cbm1", T::Bool, b(false)},
      {"KalIOMode", T::Int, i(-1)},
      {"KalIOID", T::Int, i(-1)},
      {"KalIOIn", T::Int, i(-1)},
      {"KalIODev", T::String, s("")},
      {"KalAsioIn", T::String, s("")},
      {"KalWasIn", T::String, s("")},
      {"KalAsioGuid", T::String, s("{00000000-0000-0000-0000-000000000000}")},
      {"KalC1", T::Bool, b(false)},
      {"KalWasVol", T::Int, i(65551)},
      {"KorrWasVol", T::Int, i(65551)},
      {"meVolOut", T::Int, none},
      {"meVolIn", T::Int, none},
      {"meTgVol", T::Int, none},
      {"meUseTg", T::Bool, none},
      // calibration and checks
      {"kalErinnern", T::Bool, b(true)},
      {"offErinnern", T::Bool, b(true)},
      {"kalIntervall", T::Int, i(30)},
      {"offIntervall", T::Int, i(7)},
      {"kalOnStart", T::Bool, b(true)},
      {"offOnStart", T::Bool, b(true)},
      {"CheckCal", T::Bool, b(true)},
      {"CheckMax", T::Bool, b(true)},
      {"CalStop", T::Bool, b(true)},
      {"CheckSetup", T::Bool, b(true)},
      {"CheckStart", T::Bool, b(true)},
      {"AllowKorrCalc", T::Bool, b(false)},
      {"clModePre", T::Int, i(0)},
      {"clModePost", T::Int, i(3)},
      {"clModePreset", T::Int, i(4099)},
      {"RefVal", T::Float, f(94.0)},
      // measurement and files
      {"LastProt", T::String, s("")},
      {"LastPresetId", T::Int, i(-2)},
      {"AutoFileName", T::Bool, b(true)},
      {"FileName", T::Bool, b(false)},
      {"Dateiname", T::String, s("")},
      {"Verzeichnis", T::String, none},  // the user folder, which only the folders know
      {"OverWritePrompt", T::Bool, b(true)},
      {"MakeReadOnly", T::Bool, b(true)},
      {"AutoStart", T::Bool, b(false)},
      {"allowPW", T::Bool, b(true)},
      {"forcePW", T::Bool, b(false)},
      {"pwLength", T::Int, i(0)},
      {"Precision", T::Int, i(0)},
      {"MobileMode", T::Bool, b(true)},
      {"BlockWinExit", T::Bool, b(false)},
      {"RunMode", T::Int, i(0)},
      {"Grundeinstellung", T::Bool, b(false)},
      {"recVor", T::Int, i(1)},
      {"recNach", T::Int, i(4)},
      {"recMax", T::Int, i(60)},
      {"recRecordP", T::Bool, b(false)},
      {"SyncWebTime", T::Bool, b(true)},
      {"tsHost", T::String, s("pool.ntp.org")},
      {"tsUse", T::Bool, b(true)},
      {"tsStartUp", T::Bool, b(false)},
      {"tsStart", T::Bool, b(true)},
      {"tsEnd", T::Bool, b(false)},
      {"IpPort", T::Int, i(80)},
      {"UseIps", T::Int, i(0)},
      {"UseSSL", T::Bool, b(false)},
      {"Certfile", T::String, s("")},
      {"KeyData", T::String, s("")},
  };
  return t;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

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
  long long n = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n != 0;
}

std::optional<qint64> toInteger(const QVariant& v) {
  bool ok = false;
  qint64 n = v.toString().trimmed().toLongLong(&ok);
  if (ok) return n;
  if (auto d = toDouble(v); d && std::floor(*d) == *d) return static_cast<qint64>(*d);
  return std::nullopt;
}

}  // namespace

const SettingDef* findSetting(const QString& name) {
  for (const auto& d : table())
    if (sameName(name, QLatin1String(d.name))) return &d;
  return nullptr;
}
int settingCount() { return static_cast<int>(table().size()); }
const SettingDef& settingAt(int i) { return table()[static_cast<size_t>(i)]; }

Settings::Settings() : store_(std::make_unique<QSettings>(kOrganisation, kApplication)) {}
Settings::Settings(std::unique_ptr<QSettings> store) : store_(std::move(store)) {}
Settings::~Settings() { store_->sync(); }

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

QVariant Settings::defaultOf(const QString& name, const QVariant& fallback) const {
  const SettingDef* d = findSetting(name);
  return d && d->defaultValue.isValid() ? d->defaultValue : fallback;
}

bool Settings::getBool(const QString& name, bool fallback) const {
  if (auto v = stored(name))
    if (auto r = toBool(*v)) return *r;
  return defaultOf(name, fallback).toBool();
}

int Settings::getInt(const QString& name, int fallback) const {
  if (auto v = stored(name))
    if (auto r = toInteger(*v); r && *r >= INT32_MIN && *r <= INT32_MAX) return static_cast<int>(*r);
  return defaultOf(name, fallback).toInt();
}

double Settings::getFloat(const QString& name, double fallback) const {
  if (auto v = stored(name))
    if (auto r = toDouble(*v)) return *r;
  return defaultOf(name, fallback).toDouble();
}

engine::TDateTime Settings::getDateTime(const QString& name, engine::TDateTime fallback) const {
  return getFloat(name, fallback);
}

QString Settings::getString(const QString& name, const QString& fallback) const {
  if (auto v = stored(name)) return v->toString();
  return defaultOf(name, fallback).toString();
}

quint32 Settings::getColour(const QString& name, quint32 fallback) const {
  if (auto v = stored(name))
    if (auto r = toInteger(*v); r && *r >= 0 && *r <= 0xFFFFFFFFLL) return static_cast<quint32>(*r);
  return defaultOf(name, fallback).toUInt();
}

void Settings::write(const QString& name, const QVariant& v) {
  const SettingDef* d = findSetting(name);
  const QString canonical = d ? QString::fromLatin1(d->name) : name;
  for (const QString& k : store_->childKeys())
    if (sameName(k, canonical) && k != canonical) store_->remove(k);
  store_->setValue(canonical, v);
}

void Settings::setBool(const QString& name, bool v) { write(name, v ? 1 : 0); }
void Settings::setInt(const QString& name, int v) { write(name, v); }
void Settings::setFloat(const QString& name, double v) { write(name, v); }
void Settings::setDateTime(const QString& name, engine::TDateTime v) { write(name, v); }
void Settings::setString(const QString& name, const QString& v) { write(name, v); }
void Settings::setColour(const QString& name, quint32 v) { write(name, v); }

void Settings::remove(const QString& name) {
  for (const QString& k : store_->childKeys())
    if (sameName(k, name)) store_->remove(k);
}

bool Settings::sync() {
  store_->sync();
  return store_->status() == QSettings::NoError;
}

int Settings::langAtEntry() const {
  const int lang = getInt(QStringLiteral("Lang"), 0);
  if (lang == 1 || lang == 2) return lang;
  return QLocale::system().language() == QLocale::German ? 1 : 2;
}

bool Settings::recoverFromCrashedAudioStart() {
  if (!getBool(QStringLiteral("IOStart"))) return false;
  setInt(QStringLiteral("IOMode"), 0);
  setInt(QStringLiteral("WaveID"), -1);
  setString(QStringLiteral("WaveInName"), QString());
  setBool(QStringLiteral("IOStart"), false);
  return true;
}

bool takeOverPreviousSettings(QSettings& from, Settings& to) {
  const QStringList keys = from.allKeys();
  if (keys.isEmpty() || !to.isEmpty()) return false;
  for (const QString& k : keys) to.store().setValue(k, from.value(k));
  to.sync();
  from.clear();
  from.sync();
  return true;
}

WindowRect defaultWindowRect(int workLeft, int workTop, int workWidth, int workHeight) {
  constexpr int kWidth = 990, kHeight = 720;
  const int left = workLeft + std::max(0, (workWidth - kWidth) / 2);
  const int top = workTop + std::max(0, (workHeight - kHeight) / 2);
  return {left, top, left + kWidth, top + kHeight};
}

}  // namespace control
