#pragma once
// TKorrLocation (with TLocInfo), the measurement-location store: the immission places the correction-value wizard measured, together
// with the settings they were measured under, kept in locInfo.lld in the program's data folder so that
// a later run may take them up again instead of walking the venue once more.
//
// File (little-endian, no padding): int32 count-1, double time of writing, int32 internal noise used,
// int32 duration s, int32 render volume, int32 noise level dB, int32 capture volume, int32 mode,
// double calibration M, double calibration R; then per place seven doubles (kFA kFC kFZ kTime splA
// splC splZ), an int32 byte count and that many bytes of UTF-16LE description.

#include <QString>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/clock.h"
#include "engine/volume.h"

namespace control {

struct TLocInfo {
  QString locText;
  double kFA = 0, kFC = 0, kFZ = 0;  // two microphones: correction dB; one microphone: the RMS values
  engine::TDateTime kTime = 0;
  double splA = 0, splC = 0, splZ = 0;  // RMS of the measurement microphone (full scale 1.0)
};

class TKorrLocation {
 public:
  static constexpr std::int32_t kDefaultDauer = 15;
  static constexpr std::int32_t kDefaultSeVol = -60;
  static constexpr std::int32_t kModeOneMic = 1;
  static constexpr std::int32_t kModeTwoMics = 2;
  static constexpr const char* kFileName = "locInfo.lld";
  // A description the reader accepts: 1 to 1 250 characters (2 to 2 500 bytes).
  static constexpr std::int32_t kMaxTextBytes = 2'500;
  static constexpr std::int32_t kHeaderBytes = 52;
  static constexpr std::int32_t kPlaceBytes = 56;

  // `outputRunning` tells Clear whether the internal noise generator can be the one used.
  TKorrLocation(const QString& userDirName, const engine::Clock& clock, bool outputRunning = false);
  ~TKorrLocation();  // saves (always)
  TKorrLocation(const TKorrLocation&) = delete;
  TKorrLocation& operator=(const TKorrLocation&) = delete;

  void LoadValues();
  // Saves when changed since the last save; false when the file could not be written.
  bool CheckAndSave();
  bool Save();
  void Clear();
  void SetOutputRunning(bool running);

  int Add(double refA, double refC, double refF, engine::TDateTime wann, double spA, double spC, double spZ,
          const QString& info);
  int RemoveEntry(int entryId);
  int GetLocCount() const;
  QString GetLocText(int id, bool addDate) const;
  TLocInfo GetEntry(int id) const;
  engine::TDateTime GetDateTime(int id) const;
  int GetIdKFA() const;
  int GetIdKFC() const;
  int GetIdKFZ() const;
  double GetARef() const;
  double GetCRef() const;
  double GetZRef() const;
  double GetASpl() const;
  double GetCSpl() const;
  double GetZSpl() const;
  int GetNumDifLoc() const;
  bool IsDualKorr() const;
  void SetKorrConfig(double mCal, double rCal, int mode);
  bool DoesCalFit(double calM, double calR) const;
  int GetMode() const;
  double GetCalM() const;
  double GetCalR() const;

  void SetInVal(std::int32_t v);
  void SetOutVal(std::int32_t v);
  void InVolInvalid();
  void SetUseTg(bool v);
  void SetSeTgVol(std::int32_t v);
  void SetDauer(std::int32_t v);
  std::int32_t GetInVol() const;
  std::int32_t GetOutVol() const;
  bool GetUseTg() const;
  std::int32_t GetSeV() const;
  std::int32_t GetDauer() const;
  engine::TDateTime GetLastSave() const;
  bool NeedsSave() const;
  // The file found at loading could not be read (it stays until places are stored over it).
  bool LoadedDamaged() const;
  QString path() const { return savePath; }

  static QString PatternToLabel(int pattern, bool showFull);
  QString GetValueInfoString(int entryId) const;

  // The whole file as written (empty for an empty list) and the reading of it; exposed for the tests
  // of damaged files. Read returns false (and leaves an empty store) for anything that does not fit.
  QByteArray Serialise() const;
  bool Parse(const QByteArray& bytes);

 private:
  void clearLocked();
  int idOfMax(int which) const;  // 0 A, 1 C, 2 Z; lock held
  double refOf(int which) const;
  double splOf(int which) const;

  const engine::Clock& clock_;
  mutable std::recursive_mutex myCs;
  std::vector<TLocInfo> aLocs;
  QString savePath;
  engine::TDateTime lastSave = 0;
  bool outputRunning_ = false;
  bool mUseTg = false;
  std::int32_t mDauer = kDefaultDauer;
  std::int32_t mSeVol = kDefaultSeVol;
  std::int32_t mInVol = engine::kNoVolume;
  std::int32_t mOutVol = engine::kNoVolume;
  double myCalM = 0, myCalR = 0;
  bool needSave = false;
  bool damagedFile_ = false;  // the file on disk could not be read
  std::int32_t myMode = 1;
};

}  // namespace control
