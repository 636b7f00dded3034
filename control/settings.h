#pragma once
// The settings store: every named value of the program with its type and default, kept in QSettings
// under "Velt Soft" / "Auralon2026" (a settings file under the user's config folder on Linux).
//
// Value names are compared without regard to case, as they were in the registry the names come from:
// `LEQP` and `LeqP` are one value, `IOMode` and `IoMode` too. A value is always written under the
// name of the table, and every other spelling of it is removed then, so the store never holds two
// diverging copies. A missing value yields its default; a missing store leaves every default in place.

#include <QSettings>
#include <QTemporaryDir>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "control/setting_keys.h"
#include "engine/clock.h"

namespace control {

struct SettingDef {
  const char* name;     // the name written
  SettingType type;
  QVariant defaultValue;  // invalid: no default of its own (the owning part gives the initial value)
};

// The table of known values, made from the keys; unknown names are still read and written, with the
// caller's default.
const SettingDef* findSetting(const QString& name);
int settingCount();
const SettingDef& settingAt(int i);

class Settings {
 public:
  // The program's own store.
  static constexpr const char* kOrganisation = "Velt Soft";
  static constexpr const char* kApplication = "Auralon2026";
  // The store of the previous program generation, offered for take-over at start-up.
  static constexpr const char* kPreviousApplication = "Auralon2023";

  // The program's store ("Velt Soft"/"Auralon2026"). When its file is not a regular file of a sane
  // size (a device, a FIFO, a link to nothing, megabytes of something else) it is neither read nor
  // written: the program runs on the defaults in a store of its own and storeProblem() says why.
  Settings();
  // Another store, e.g. an ini file in a test folder.
  explicit Settings(std::unique_ptr<QSettings> store);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // True when a value of that name (any case) is stored.
  bool contains(const QString& name) const;
  // Whether the store holds anything at all (a missing key leaves every default in place).
  bool isEmpty() const;

  // Reads: the stored value converted to the type, or the table's default, or `fallback` for names
  // without a default. A stored value that cannot be converted counts as missing.
  bool getBool(const QString& name, bool fallback = false) const;
  int getInt(const QString& name, int fallback = 0) const;
  double getFloat(const QString& name, double fallback = 0.0) const;
  engine::TDateTime getDateTime(const QString& name, engine::TDateTime fallback = 0.0) const;
  QString getString(const QString& name, const QString& fallback = {}) const;
  // A Windows colour value 0x00BBGGRR.
  quint32 getColour(const QString& name, quint32 fallback = 0) const;
  // The raw stored value, if any.
  std::optional<QVariant> stored(const QString& name) const;
  // A binary value (the registry's REG_BINARY); empty when missing.
  QByteArray getBytes(const QString& name) const;

  // Typed access: the stored value converted to the key's kind, else the key's default (or, for a key
  // without a default, `fallback`). Writes go under the key's spelling.
  template <SettingType K>
  typename SettingKind<K>::Value get(const SettingKey<K>& key) const;
  template <SettingType K>
  typename SettingKind<K>::Value get(const SettingKeyNoDefault<K>& key, typename SettingKind<K>::Value fallback) const;
  template <SettingType K>
  void set(const SettingKey<K>& key, const typename SettingKind<K>::Value& v) {
    put<K>(QLatin1String(key.name), v);
  }
  template <SettingType K>
  void set(const SettingKeyNoDefault<K>& key, const typename SettingKind<K>::Value& v) {
    put<K>(QLatin1String(key.name), v);
  }
  template <SettingType K>
  bool contains(const SettingKeyNoDefault<K>& key) const {
    return contains(QLatin1String(key.name));
  }
  template <SettingType K>
  void remove(const SettingKeyNoDefault<K>& key) {
    remove(QLatin1String(key.name));
  }

  // Writes; booleans are stored as integers 0/1 as the registry kept them.
  void setBool(const QString& name, bool v);
  void setInt(const QString& name, int v);
  void setFloat(const QString& name, double v);
  void setDateTime(const QString& name, engine::TDateTime v);
  void setString(const QString& name, const QString& v);
  void setColour(const QString& name, quint32 v);
  void setBytes(const QString& name, const QByteArray& v);
  void remove(const QString& name);

  // Writes pending changes to disk; false when the store cannot be written.
  bool sync();
  // Why the program's settings file is not used, as a message for the user; empty when it is.
  QString storeProblem() const;
  QSettings& store() { return *store_; }
  QString fileName() const { return store_->fileName(); }

  // Language at program entry: `Lang` when stored and valid, else 1 on a German system, else 2.
  int langAtEntry() const;

  // Run-state values ----------------------------------------------------------------------------
  // `IOStart` found true at start-up means the last opening of the audio input crashed: the audio mode
  // falls back to the wave driver and the device to none. Answers whether that happened.
  bool recoverFromCrashedAudioStart();

 private:
  // The key as stored (any case) for `name`, or empty.
  QString storedKey(const QString& name) const;
  void write(const QString& name, const QVariant& v);
  QVariant defaultOf(const QString& name, const QVariant& fallback) const;

  // The stored value converted to a kind; nothing when missing or not convertible.
  std::optional<bool> storedBool(const QString& name) const;
  std::optional<int> storedInt(const QString& name) const;
  std::optional<double> storedFloat(const QString& name) const;
  std::optional<QString> storedString(const QString& name) const;
  std::optional<quint32> storedColour(const QString& name) const;
  template <SettingType K>
  std::optional<typename SettingKind<K>::Value> read(const QString& name) const;
  template <SettingType K>
  void put(const QString& name, const typename SettingKind<K>::Value& v);

  // The stand-in store's folder when the program's settings file is not used (outlives the store).
  std::unique_ptr<QTemporaryDir> scratch_;
  QString problemFile_;
  bool problemTooLarge_ = false;
  std::unique_ptr<QSettings> store_;
};

// Takes over the previous generation's settings: every value of `from` is copied into `to` and
// `from` is cleared (the registry's "move key"). Does nothing when `from` is empty or `to` is not.
bool takeOverPreviousSettings(QSettings& from, Settings& to);

// Window placement default: 990 x 720 centred in the work area.
struct WindowRect {
  int left, top, right, bottom;
};
WindowRect defaultWindowRect(int workLeft, int workTop, int workWidth, int workHeight);

// --- typed access ------------------------------------------------------------------------------------

// A key's default as the value it is read as.
template <SettingType K>
typename SettingKind<K>::Value defaultValueOf(const SettingKey<K>& key) {
  if constexpr (K == SettingType::String)
    return QString::fromUtf8(key.defaultValue);
  else
    return key.defaultValue;
}

template <SettingType K>
std::optional<typename SettingKind<K>::Value> Settings::read(const QString& name) const {
  if constexpr (K == SettingType::Bool)
    return storedBool(name);
  else if constexpr (K == SettingType::Int)
    return storedInt(name);
  else if constexpr (K == SettingType::Float || K == SettingType::DateTime)
    return storedFloat(name);
  else if constexpr (K == SettingType::String)
    return storedString(name);
  else
    return storedColour(name);
}

template <SettingType K>
void Settings::put(const QString& name, const typename SettingKind<K>::Value& v) {
  if constexpr (K == SettingType::Bool)
    setBool(name, v);
  else if constexpr (K == SettingType::Int)
    setInt(name, v);
  else if constexpr (K == SettingType::Float)
    setFloat(name, v);
  else if constexpr (K == SettingType::DateTime)
    setDateTime(name, v);
  else if constexpr (K == SettingType::String)
    setString(name, v);
  else
    setColour(name, v);
}

template <SettingType K>
typename SettingKind<K>::Value Settings::get(const SettingKey<K>& key) const {
  if (auto v = read<K>(QLatin1String(key.name))) return *v;
  return defaultValueOf(key);
}

template <SettingType K>
typename SettingKind<K>::Value Settings::get(const SettingKeyNoDefault<K>& key,
                                             typename SettingKind<K>::Value fallback) const {
  if (auto v = read<K>(QLatin1String(key.name))) return *v;
  return fallback;
}

}  // namespace control
