#pragma once
// TDaten: one measurement. Header (settings, documentation texts, calibration and correction values,
// maxima) and three growing lists (stored level values, interval blocks, events). The recorder
// appends from the main thread while the displays, the web server and the evaluation read from
// theirs, so every operation takes the record's multi-reader/single-writer lock for its own duration
// and never calls out of the record while holding it.

#include <QString>
#include <functional>
#include <shared_mutex>
#include <vector>

#include "engine/clock.h"
#include "record/daten_types.h"
#include "record/interval_backup.h"
#include "record/file_damage.h"

namespace record {

class Questions;

// Results of LoadFromFile.
enum LoadResult : int { kLoadOk = 0, kLoadFailed = 1, kLoadCancelled = 2 };
// Load modes: the complete record with questions; header and texts silently; header and texts with
// the password prompt.
enum LoadMode : int { kLoadFull = 1, kLoadHeaderSilent = 2, kLoadHeaderPrompt = 3 };

// Record status.
enum DatenStatus : int { kStatusEmpty = 0, kStatusHeader = 1, kStatusComplete = 2 };

class TDaten {
 public:
  // A fresh record with the defaults; `clock` is the program clock (nullptr: the system clock).
  explicit TDaten(const engine::Clock* clock = nullptr);
  // A record made from a header: the lists are empty, status 1.
  explicit TDaten(const TsaveItHeader13& header, const engine::Clock* clock = nullptr);
  TDaten(const TDaten&) = delete;
  TDaten& operator=(const TDaten&) = delete;

  void setClock(const engine::Clock* clock);
  const engine::Clock& clock() const { return *clock_; }
  // The pause before the password is asked again after repeated failures (seconds); tests replace it.
  void setRetryWait(std::function<void(int seconds)> wait);

  // --- whole record ---
  void InitValues();
  void ClearCal();
  TsaveItHeader13 GetHeader() const;
  void SetDaten(const TDaten& other);    // header of `other`, then CheckValues; own lists stay
  void SetHeader(const TsaveItHeader13& header);  // same, from a header
  void CopyTo(TDaten& target) const;
  int GetStatus() const;
  void SetStatus(int status);
  void Loaded();
  bool IsCurrentVersion() const;
  bool GetNoData() const;
  QString GetBUP() const;

  // --- texts ---
  QString GetSoundCard() const;        void SetSoundCard(const QString& s);
  QString GetORT() const;              void SetORT(const QString& s);
  QString GetPLZ() const;              void SetPLZ(const QString& s);
  QString GetAdresse() const;          void SetAdresse(const QString& s);
  QString GetVeranstaltung() const;    void SetVeranstaltung(const QString& s);
  QString GetVeranstalter() const;     void SetVeranstalter(const QString& s);
  QString GetMessFirma() const;        void SetMessFirma(const QString& s);
  QString GetUnterzeichner() const;    void SetUnterzeichner(const QString& s);
  QString GetPATeam() const;           void SetPATeam(const QString& s);
  QString GetPAKontakt() const;        void SetPAKontakt(const QString& s);
  QString GetZeitraum() const;         void SetZeitraum(const QString& s);
  QString GetVorschrift() const;       void SetVorschrift(const QString& s);
  QString GetCalText() const;          void SetCalText(const QString& s);
  QString GetOffDeviceText() const;    void SetOffDeviceText(const QString& s);
  QString GetLocationText() const;     void SetLocationText(const QString& s);
  QString GetLimitText() const;        void SetLimitText(const QString& s);
  QString GetHinweisText() const;      void SetHinweisText(const QString& s);
  QString GetPAText() const;           void SetPAText(const QString& s);
  QString GetKorrCalcText() const;     void SetKorrCalcText(const QString& s);
  QString GetKorrText(int id) const;   void SetKorrText(int id, const QString& s);
  QString GetSaveName() const;         void SetSaveName(const QString& s);
  QString GetCopyKalFrom() const;      void SetCopyKalFrom(const QString& s);
  QString GetCopyKorFrom() const;      void SetCopyKorFrom(const QString& s);
  QString GetCopyDataFrom() const;     void SetCopyDataFrom(const QString& s);
  QString GetKorMaxPos() const;        void SetKorMaxPos(const QString& s);
  QString GetKorMessPos() const;       void SetKorMessPos(const QString& s);

  // --- numbers ---
  int GetMaxLEQ() const;               void SetMaxLEQ(int v);
  int GetMaxPeak() const;              void SetMaxPeak(int v);
  int GetMaxLeqK() const;              void SetMaxLeqK(double v);  // getter rounds LimitLeqK
  double GetMaxLeqKExact() const;
  int GetWarnLEQ() const;              void SetWarnLEQ(int v);
  int GetWarnPeak() const;             void SetWarnPeak(int v);
  int GetWarnLeqK() const;             void SetWarnLeqK(int v);
  int GetLEQDauer() const;             void SetLEQDauer(int v);
  int GetLEQKurzDauer() const;         void SetLEQKurzDauer(int v);
  int GetPeakWerte() const;            void SetPeakWerte(int v);
  int GetDrawInterval() const;         void SetDrawInterval(int v);
  int GetGraGap() const;               void SetGraGap(int v);
  int GetGraRange() const;             void SetGraRange(int v);  // keeps the show flags
  int GetCalArt() const;               void SetCalArt(int v);
  int GetKorrArt() const;              void SetKorrArt(int v);
  double GetRechMax() const;           void SetRechMax(double v);
  int GetPrecision() const;            void SetPrecision(int v);
  int GetModusId() const;              void SetModusId(int v);
  TDateTime GetCalTime() const;        void SetCalTime(TDateTime v);
  double GetCalVal() const;            void SetCalVal(double v);
  TDateTime GetOffTimeVor() const;     void SetOffTimeVor(TDateTime v);
  TDateTime GetOffTimeNach() const;    void SetOffTimeNach(TDateTime v);
  double GetOffValVor() const;         void SetOffValVor(double v);
  double GetOffValNach() const;        void SetOffValNach(double v);
  TDateTime GetStartTime() const;      void SetStartTime(TDateTime v);
  TDateTime GetStopTime() const;       void SetStopTime(TDateTime v);
  TDateTime GetKorrTime(int id) const; void SetKorrTime(int id, TDateTime v);
  double GetKorrVal(int id) const;     void SetKorrVal(int id, double v);
  double GetKorr(int id) const;
  double GetLEQ120() const;            void SetLEQ120(double v);
  double GetLeqFull() const;           void SetLeqFull(double v);
  int GetMessDauer() const;            void SetMessDauer(int minutes);  // MessDauerFree
  int GetCopyMode() const;             void SetCopyMode(int v);
  std::int64_t GetRVVersion() const;   void SetRVVersion(std::int64_t v);
  int GetTioGain() const;              bool SetTioGain(int v);
  int GetMinKorrSpl() const;           bool SetMinKorrSpl(int v);
  bool GetMusicKorr() const;           void SetMusicKorr(bool v);
  int GetNKS() const;                  bool SetNKS(int v);
  double GetSplRef(int id) const;      void SetSplRef(int id, double v);
  int GetStatusInfo() const;           void SetStatusInfo(int v);
  bool GetIsValCont() const;           void SetIsValCont(bool v);
  int GetProtStatus() const;
  void SetProtStatus(int leq, int leqK, int peak);
  int GetGewichtung() const;           void SetGewichtung(int v);

  // virtual microphone
  void SetVMicCal(double value);       // stores the value and the current program clock
  double GetVMicCalVal() const;
  TDateTime GetVMicCalDate() const;
  void SetVMicCalTime(TDateTime t);

  // maxima
  void SetLEQmax(double val, TDateTime t);
  void SetPeakMax(double val, TDateTime t);
  void SetLEQKmax(double val, TDateTime t);
  TMaxInfo GetMaxData() const;

  // --- rules ---
  int GetDauerInMinuten() const;
  bool GetIsInterval() const;
  bool IsLeqFull() const;
  double GetOffDif() const;
  bool IsValidCal() const;
  double GetRoundingOffset() const;
  double GetRealLeqLimit() const;
  double GetRealLeqKLimit() const;
  double GetRealPeakLimit() const;
  double GetRealLeqWarn() const;
  double GetRealLeqKWarn() const;
  double GetRealPeakWarn() const;
  int GetFilter(int messId) const;
  void SetFilter(int messId, int filter);
  void GetFlags(bool& leq, bool& leqK, bool& peak) const;
  void SetFlags(bool leq, bool leqK, bool peak);
  static int FlagsToByte(bool leq, bool leqK, bool peak);
  QString GetLEQLabel(int langId) const;
  QString GetLEQKLabel(int langId) const;
  QString GetPeakLabel() const;  // current language
  QString GetPeakLabel(int langId) const;
  TDateTime GetLastOffTime() const;
  double GetLastOffValue() const;
  int GetLastReference() const;
  double GetPreviousValue() const;
  int GetLastKorrId() const;
  QString GetLastKorrText() const;
  int GetNumDifLoc() const;
  int GetKorrPattern(int pID) const;
  TFilterStatus GetFilterStatus() const;
  bool ForceProt(int id) const;
  bool ProtInfo(int id) const;
  bool InsProtokoll(int id) const;

  // --- lists ---
  int AddWert(const TSaveIT6& value);
  int AddBlock(const TBlockDaten7& block);
  TSaveIT6 GetWert(int i) const;
  bool GetBlock(int i, TBlockDaten7& block) const;
  int GetWerteAnzahl() const;
  int GetNumBlocks() const;
  bool GetValueAtTime(TSaveIT6& value, TDateTime t) const;
  TDateTime GetRefTime() const;
  void AddSms(const QString& text);
  TSMS GetSms(int i) const;
  int GetSmsCount() const;
  void ClearSms();
  void ClearWerte();
  void ClearBlock();
  // Copies of whole lists (or of the values from `from` on), for readers that walk every element.
  std::vector<TSaveIT6> GetWerte(int from = 0) const;
  std::vector<TBlockDaten7> GetBlocks() const;
  std::vector<TSMS> GetSmsList() const;

  // --- files ---
  // Writes the measurement file (enciphered when the password has 2 or more characters). The file
  // is written beside the target and renamed over it, so an interrupted save leaves the old file.
  bool SaveToFile(const QString& fileName, const QString& password) const;
  // Writes the measurement file under a name that must not be taken: a file there (also one that
  // appeared a moment ago) stays, nothing is written and Taken comes back.
  enum class NewFileSave { Written, Taken, Failed };
  NewFileSave SaveAsNewFile(const QString& fileName, const QString& password) const;
  // 0 loaded, 1 failed, 2 cancelled at the password prompt. Questions (password, convert, reset) go
  // to `questions`; without one, a needed password counts as cancelled and questions as declined.
  // A file whose structure does not add up fails as one that cannot be parsed, unless `onDamage`
  // asks to salvage it: then what is still whole loads and GetLoadDamage() tells what is wrong.
  int LoadFromFile(const QString& fileName, int loadMode, Questions* questions = nullptr,
                   OnDamage onDamage = OnDamage::Refuse);
  // The same over bytes already in memory (used by tools and by the loader itself).
  int LoadFromBytes(const QByteArray& bytes, const QString& fileName, int loadMode, Questions* questions,
                    OnDamage onDamage = OnDamage::Refuse);
  // What was wrong with the file of the last load (no defect when it was sound).
  FileDamage GetLoadDamage() const;
  // The file image as SaveToFile writes it (before encipherment).
  QByteArray BuildFileImage() const;

  // --- backups of a running measurement ---
  bool StartMessung(const QString& backupFolder);
  bool SecSave(bool saveLists);
  // Writes the interval backup (record/interval_backup.h): `open` with the values not yet in both
  // value backups added. False when there is no backup folder or the file cannot be written.
  bool SaveOpenInterval(OpenInterval open);
  bool EndMessung(const QString& password, bool lockFile);

  // --- CSV export ---
  // Returns false when nothing was written (declined overwrite, no values, write error).
  bool SaveAsCSV(const QString& Datei, QChar Trenner, QChar DezimalPunkt, bool UseHeader, bool wLeq,
                 bool wLeqK, bool wPeak, Questions* questions = nullptr) const;

 private:
  friend class TDatenFileAccess;

  void initValuesLocked();
  void clearCalLocked();
  void checkValuesLocked();
  int filterLocked(int messId) const;
  int nksLocked() const;
  double roundingOffsetLocked() const;
  TDateTime startTimeLocked() const;
  int getLastReferenceLocked() const;
  int numDifLocLocked() const;
  QByteArray buildImageLocked() const;
  QString text(HeaderText m) const;
  void setText(HeaderText m, const QString& s);

  const engine::Clock* clock_;
  std::function<void(int)> retryWait_;

  mutable std::shared_mutex DataSync;
  TsaveItHeader13 DatenLatch;
  QString BUP;
  int status = kStatusEmpty;
  std::vector<TSaveIT6> aW6;
  std::vector<TBlockDaten7> aB7;
  std::vector<TSMS> aSms;
  int blockSaveID = 1;
  int werteSaveID = 1;
  int datenSaveId = 1;
  bool saveDaten = false;
  int firstWertToSave[2] = {0, 0};
  int lastSavedBlock = -1;
  bool noData = false;
  FileDamage loadDamage_;
};

}  // namespace record
