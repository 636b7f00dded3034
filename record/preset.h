#pragma once
// TRVPreset, TRVPresetHandler, TPresetMessung: regulations ("Messvorschrift") and the presets that carry them: the built-in DIN 15905-5 preset,
// presets read from files (enciphered program presets and plain user presets) and the current and
// user presets kept in the settings store.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/clock.h"

class QSettings;

namespace record {

class Questions;
class TDaten;

// How an entry of a preset is evaluated. Files and the settings store keep it as its number, and a
// number read from them is kept as it was, also one outside these three.
enum class PresetStatus : std::int32_t { NotEvaluated = 0, ForInformation = 1, Binding = 2 };
constexpr int StatusNumber(PresetStatus s) { return static_cast<int>(s); }

struct TPresetMessung {
  int ART = 1;         // 1 equivalent level, 2 peak
  int Filter = 1;      // 1 A, 2 C, 4 Z
  int Dauer = 1800;    // Leq window in s (sign rules of the record), short Leq in s, peak in samples
  double Gelb = 95.0;  // warning level, dB
  double Rot = 99.0;   // limit, dB
  PresetStatus Status = PresetStatus::Binding;
};

struct TRVPreset {
  std::array<TPresetMessung, 3> messungen;  // Leq, short Leq, peak
  QString vor;
  QString InfoD, InfoE;
  QString fn;
  bool offCheck = true;
  bool kalAb = true;
  int naKoS = 0;
  bool checkH = true;
  bool isUser = false;
  bool endDirect = false;
  bool linkLeqK = true;
  engine::TDateTime lastModDate = 0.0;
  int leqColorMode = 1;
};

// The built-in DIN 15905-5 preset.
TRVPreset DinPreset();

// Parses the INI text of a preset file; missing keys take the defaults of the file format.
// `fileTime` replaces a missing date.
TRVPreset ParsePresetText(const QString& iniText, engine::TDateTime fileTime);
// A preset file (.lup plain, .rvl enciphered) whose text holds at least one section of a preset;
// nothing for a missing or unreadable file and for any other file, so that a measurement never runs
// with defaults in place of the preset that was named.
std::optional<TRVPreset> ReadPresetFile(const QString& fileName);
// The INI text written for a user preset.
QString PresetToText(const TRVPreset& p);
// Decodes the bytes of a preset text (byte-order marks, UTF-8, or the old 8-bit code page).
QString DecodePresetBytes(const QByteArray& bytes);

// The description line of one entry of a preset (0 Leq, 1 short Leq, 2 peak).
QString GetInfo(const TRVPreset& p, int entry, int langId);
// The label of one entry without the moving/fixed suffix (import summary).
QString EntryLabel(const TRVPreset& p, int entry, int langId);

// Copies the limits, durations, filters and decimals of a preset into a record.
void ApplyPreset(const TRVPreset& p, TDaten& d);

// Whole years (of 365.25 days) by which a preset is older than `now` when that is more than 2;
// 0 when the date is unknown or recent. The selection dialog shows a warning line for it.
int PresetAgeYears(const TRVPreset& p, engine::TDateTime now);

class TRVPresetHandler {
 public:
  static constexpr int kCurrentId = -1;
  static constexpr int kUserId = -2;
  static constexpr int kDinId = -3;

  TRVPresetHandler(const QString& programPresetDir, const QString& userPresetDir,
                   const engine::Clock* clock = nullptr);

  bool ScanForData();
  TRVPreset LoadPreset(const QString& fileName) const;
  bool SavePresetToFile(const QString& fileName, int id) const;

  TRVPreset GetPreset(int id) const;
  void SetPreset(int id, const TRVPreset& preset);
  void SetDinPreset(int id) { SetPreset(id, dinPreset); }
  void SetCurrent(int id);
  int GetPresetCount() const { return static_cast<int>(aPreset.size()); }
  void LoadUserPreset(const QString& fileName);
  QString GetPresetDir() const { return dirLaU; }
  QString GetProgramPresetDir() const { return dirLa; }

  QString GetPresetText(int id, int langId) const;
  // The choices of the selection dialog: every file preset by its display name, then the user
  // preset under text 826, each with its id.
  std::vector<std::pair<QString, int>> SelectionEntries(int langId) const;
  QString GetVorschrift(int id) const;

  // The current and user presets in the settings store (in the group `settings` is in).
  void GetPresetIntern(QSettings& settings);
  void SavePresetIntern(QSettings& settings) const;

  // The import of the selection dialog: choose a file, show its summary, copy it into the user
  // preset folder (asking before replacing or renaming), rescan. Returns the display name of the
  // imported preset in `langId`, or an empty text when nothing was imported.
  QString Import(Questions& q, int langId, int decimals);
  // The summary shown before an import.
  static QString ImportSummary(const TRVPreset& p, int langId, int decimals);
  // Steps 3 and 4 of the import for a chosen file; the name of the copy, or empty.
  QString CopyIntoUserFolder(const QString& source, Questions& q);

 private:
  bool validFileId(int id) const { return id >= 0 && id < static_cast<int>(aPreset.size()); }
  TRVPreset readIntern(QSettings& settings, const QString& prefix) const;
  void writeIntern(QSettings& settings, const QString& prefix, const TRVPreset& p) const;

  const engine::Clock* clock_;
  std::vector<TRVPreset> aPreset;
  QString dirLa, dirLaU;
  TRVPreset FreshUserPreset() const;
  TRVPreset currentPreset, userPreset, dinPreset;
};

}  // namespace record
