#pragma once
// TCalLog (with TCalInfo, TCalLogData), the calibration log: every calibration and function check made with an acoustic calibrator, kept
// across measurements in CalLog.RVL. It gives the reference for the next calibration (how far a new
// one lies from the previous), holds a remark per entry and feeds the list window and the web display.
//
// Entry ids are positions in the order of creation, from 0. Every operation takes the log's lock.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/clock.h"
#include "engine/volume.h"

namespace record {

class TDaten;

// Entry kinds, and the filters over them.
inline constexpr int kCalKindCalibration = 1;
inline constexpr int kCalKindCheckBefore = 8;
inline constexpr int kCalKindCheckAfter = 16;
inline constexpr int kCalFilterCalibrations = 3;
inline constexpr int kCalFilterChecks = 24;
inline constexpr int kCalFilterAll = 27;
// The longest text the file keeps (UTF-16 code units); a longer stored count reads as empty.
inline constexpr int kCalLogMaxTextUnits = 1250;

struct TCalInfo {
  engine::TDateTime Zeit = 0.0;
  double RefVal = 0.0;  // calibration value, or a check's deviation from the calibration (dB)
  std::int32_t cMode = 0;
  double RefVol = engine::kNoVolume;  // input volume at the calibration
};

struct TCalLogData {
  TCalInfo TheInfo;
  QString calibrator;
  QString Remark;
  QString Device;
};

// How a file read went.
enum class CalLogLoad {
  Missing,  // no file: the log is empty
  Read,     // every entry read
  Damaged,  // the bytes ended or contradicted themselves: the whole entries before the damage kept
};

class TCalLog {
 public:
  explicit TCalLog(const engine::Clock& clock = engine::SystemClock::instance());
  // The clock new entries are dated by (the list prints its time with it too).
  const engine::Clock& clock() const { return *clock_; }

  // Appends a calibration; returns its value minus the last calibration of kind `cModeL` before it
  // (kinds 1 and 2 are looked up as the calibration group), 0 when there is none. `daLa` <= 0: now.
  double AddKal(double rw, const QString& cName, const QString& rString, const QString& device, int cModeL,
                double refVolume, engine::TDateTime daLa = 0.0);
  // Appends a function check; returns its id.
  int AddOff(double rw, const QString& cName, const QString& rString, const QString& device, int cModeL,
             double refVolume, engine::TDateTime daLa = 0.0);

  double GetDifference(int modL, double vWert) const;
  int GetLastCalId(int cModeL) const;
  int GetLastOffId() const;
  engine::TDateTime GetLastCalDate(int modL) const;

  int NumEntries() const;
  int NumEntriesF(int theFilter) const;
  // Ids of the entries that pass the filter, oldest first.
  std::vector<int> EntryIds(int theFilter) const;
  engine::TDateTime GetEntryDateTime(int eId) const;
  double GetEntryVal(int eId) const;
  int GetEntryMode(int eId) const;
  double GetEntryVolume(int eId) const;
  QString GetEntryCalStr(int eId) const;
  QString GetEntryRemark(int eId) const;
  QString GetEntryDevice(int eId) const;
  bool GetEntryIsPre(int eId) const;
  bool GetEntryIsOff(int eId) const;
  // "date time • 114.30 dB" of the entry, the newest when eId < 0; "No valid data found" without one.
  QString GetEntryStr(int eId, int langId) const;
  QString GetStrings(int eId) const;
  // The entry's value minus the nearest older entry of its group; kNoDelta when there is none.
  static constexpr double kNoDelta = -1000.0;
  double GetDelta(int eId) const;
  // Mean and population standard deviation (0 below two entries) of the values of the entries in `group`.
  // A calibration value and a check's deviation do not average into anything meaningful: whoever shows a
  // figure for the log as a whole asks for the calibrations.
  double GetAverage(int group = kCalFilterAll) const;
  double GetSD(int group = kCalFilterAll) const;
  QStringList GetDevicesList() const;

  void SetEntryRemark(int eId, const QString& remark);
  void RemoveEntry(int eId);
  void ClearAll();

  // Whether the remark editor opens after a calibration or check: 1 always, 2 above 0.5 dB,
  // 3 above 1.0 dB, otherwise never.
  static bool ShowEdit(double delta, int mode);
  // The remark-preset setting: bit 12 builds the remark from the record, bits 0..2 choose its parts.
  static bool IsUsePreset(int pId) { return (pId & (1 << 12)) != 0; }
  static bool IsPresetVA(int pId) { return (pId & 1) != 0; }
  static bool IsPresetLocation(int pId) { return (pId & 2) != 0; }
  static bool IsPresetSigner(int pId) { return (pId & 4) != 0; }
  // The remark of a new entry from the record (event • location • signatory) when the setting asks.
  static QString PresetRemark(const TDaten* record, int presetSetting);

  // Writes the log so that a crash leaves either the old or the new file; an empty log removes the
  // file. False when it could not be written (the old file then stays as it was).
  bool SaveData(const QString& fn) const;
  // Reads the file, replacing the entries. Only a regular file is read (anything else counts as
  // damaged, at once). A damaged file is copied aside (`<fn>.damaged`, numbered when that name holds
  // other bytes) once: a copy with the same bytes from an earlier reading is kept as the copy. The
  // whole entries before the damage stay.
  CalLogLoad LoadData(const QString& fn);
  // The file the last LoadData could not read whole (unreadable, not a regular file, too large or
  // damaged): it is the history and is never replaced; SaveData refuses to write while it is set.
  // Empty when none.
  QString keptFile() const;
  // Where a damaged file was copied by the last LoadData; empty when none.
  QString damagedCopy() const;

  // The bytes of the current format, and the reader over bytes (also used by tests and tools).
  QByteArray toBytes() const;
  CalLogLoad fromBytes(const QByteArray& bytes);

 private:
  void copyAside(const QString& fn, const QByteArray& bytes);
  bool validId(int eId) const { return eId >= 0 && eId < static_cast<int>(log_.size()); }
  int lastOfLocked(int modL) const;
  int append(double rw, const QString& cName, const QString& rString, const QString& device, int kind,
             double refVolume, engine::TDateTime daLa);

  const engine::Clock* clock_;
  mutable std::recursive_mutex csDam;
  std::vector<TCalLogData> log_;
  QString damagedCopy_;
  QString keptFile_;
};

}  // namespace record
