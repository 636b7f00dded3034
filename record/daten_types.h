#pragma once
// The measurement record's header and the small records that travel with it (TsaveItHeader13, TSMS, TMaxInfo, TFilterStatus). TSaveData13 is also the
// byte layout of the measurement file's header, so every offset is pinned down here.

#include <QString>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/clock.h"
#include "engine/level_records.h"

namespace record {

using engine::TDateTime;
using engine::TBlockDaten7;
using engine::TSaveIT6;
using engine::TTMPData;

static_assert(std::endian::native == std::endian::little,
              "the measurement file is little-endian and is read by copying bytes");

#pragma pack(push, 1)
struct TSaveData13 {
  std::int32_t Version = 13;
  std::int64_t DataSize = 0;
  TDateTime start = 0.0;
  std::int32_t GEWICHTUNG = 0;      // bits 0-3 peak, 4-7 Leq, 8-11 short Leq filter codes
  std::int32_t LIMITLEQ = 0;
  std::int32_t LIMITPEAK = 0;
  TDateTime STOP = 0.0;
  TDateTime KALTIME = 0.0;
  double kalVal = 0.0;
  double kalRefSpl = 0.0;
  double offValNach = 0.0;
  double offVRefSpl = 0.0;
  double offValVor = 0.0;
  double offNRefSpl = 0.0;
  std::int32_t KALART = 0;
  TDateTime korrTimeA = 0.0;
  TDateTime korrTimeC = 0.0;
  TDateTime korrTimeZ = 0.0;
  TDateTime offTimeVor = 0.0;
  TDateTime offTimeNach = 0.0;
  TDateTime korrEMess = 0.0;
  double korrA = 0.0;
  double korrC = 0.0;
  double KORRF = 0.0;
  std::int32_t KORRTYP = 0;
  double MAXVAL = 0.0;
  std::int32_t WARNPEAK = 0;
  std::int32_t WARNLEQ = 0;
  std::int32_t INTERVAL = 0;
  std::int32_t MODUSID = 0;
  std::int32_t PRECISION = 0;
  double LEQMaxVal = 0.0;
  TDateTime LEQMaxTime = 0.0;
  double PEAKMaxVal = 0.0;
  TDateTime PEAKMaxTime = 0.0;
  double LEQKMaxVal = 0.0;
  TDateTime LEQKMaxTime = 0.0;
  std::int32_t GRANGE = 0;          // bits 0-7 range in dB; bits 8, 9, 10 show Leq, short Leq, peak
  std::int32_t GTOP = 0;
  std::int32_t DAUERLEQ = 0;
  std::int32_t DAUERLEQKURZ = 0;
  std::int32_t PEAKWERTE = 0;
  std::int32_t NumBlock = 0;
  std::int32_t NumWerte = 0;
  std::int32_t COPYSTATE = 0;
  std::int64_t RVVERSION = 0;
  TDateTime CalTimeVMic = 0.0;
  double CalValVMic = 0.0;
  double LEQ120 = 0.0;
  std::int32_t NachKomma = 0;
  std::int32_t MessDauerFree = 0;
  double LEQFull = 0.0;
  double LimitLeqK = 0.0;
  std::int32_t ProtokollStatus = 0;
  std::int32_t NumSMS = 0;
  std::int32_t KalGain = 0;
  std::int32_t statusInfo = 0;
  std::int32_t minSPLKorr = 0;
  std::uint32_t options = 0;
  std::uint32_t leqKWarn = 0;
};
#pragma pack(pop)

static_assert(sizeof(TSaveData13) == 368);
static_assert(offsetof(TSaveData13, Version) == 0);
static_assert(offsetof(TSaveData13, DataSize) == 4);
static_assert(offsetof(TSaveData13, start) == 12);
static_assert(offsetof(TSaveData13, GEWICHTUNG) == 20);
static_assert(offsetof(TSaveData13, LIMITLEQ) == 24);
static_assert(offsetof(TSaveData13, LIMITPEAK) == 28);
static_assert(offsetof(TSaveData13, STOP) == 32);
static_assert(offsetof(TSaveData13, KALTIME) == 40);
static_assert(offsetof(TSaveData13, kalVal) == 48);
static_assert(offsetof(TSaveData13, kalRefSpl) == 56);
static_assert(offsetof(TSaveData13, offValNach) == 64);
static_assert(offsetof(TSaveData13, offVRefSpl) == 72);
static_assert(offsetof(TSaveData13, offValVor) == 80);
static_assert(offsetof(TSaveData13, offNRefSpl) == 88);
static_assert(offsetof(TSaveData13, KALART) == 96);
static_assert(offsetof(TSaveData13, korrTimeA) == 100);
static_assert(offsetof(TSaveData13, korrTimeC) == 108);
static_assert(offsetof(TSaveData13, korrTimeZ) == 116);
static_assert(offsetof(TSaveData13, offTimeVor) == 124);
static_assert(offsetof(TSaveData13, offTimeNach) == 132);
static_assert(offsetof(TSaveData13, korrEMess) == 140);
static_assert(offsetof(TSaveData13, korrA) == 148);
static_assert(offsetof(TSaveData13, korrC) == 156);
static_assert(offsetof(TSaveData13, KORRF) == 164);
static_assert(offsetof(TSaveData13, KORRTYP) == 172);
static_assert(offsetof(TSaveData13, MAXVAL) == 176);
static_assert(offsetof(TSaveData13, WARNPEAK) == 184);
static_assert(offsetof(TSaveData13, WARNLEQ) == 188);
static_assert(offsetof(TSaveData13, INTERVAL) == 192);
static_assert(offsetof(TSaveData13, MODUSID) == 196);
static_assert(offsetof(TSaveData13, PRECISION) == 200);
static_assert(offsetof(TSaveData13, LEQMaxVal) == 204);
static_assert(offsetof(TSaveData13, LEQMaxTime) == 212);
static_assert(offsetof(TSaveData13, PEAKMaxVal) == 220);
static_assert(offsetof(TSaveData13, PEAKMaxTime) == 228);
static_assert(offsetof(TSaveData13, LEQKMaxVal) == 236);
static_assert(offsetof(TSaveData13, LEQKMaxTime) == 244);
static_assert(offsetof(TSaveData13, GRANGE) == 252);
static_assert(offsetof(TSaveData13, GTOP) == 256);
static_assert(offsetof(TSaveData13, DAUERLEQ) == 260);
static_assert(offsetof(TSaveData13, DAUERLEQKURZ) == 264);
static_assert(offsetof(TSaveData13, PEAKWERTE) == 268);
static_assert(offsetof(TSaveData13, NumBlock) == 272);
static_assert(offsetof(TSaveData13, NumWerte) == 276);
static_assert(offsetof(TSaveData13, COPYSTATE) == 280);
static_assert(offsetof(TSaveData13, RVVERSION) == 284);
static_assert(offsetof(TSaveData13, CalTimeVMic) == 292);
static_assert(offsetof(TSaveData13, CalValVMic) == 300);
static_assert(offsetof(TSaveData13, LEQ120) == 308);
static_assert(offsetof(TSaveData13, NachKomma) == 316);
static_assert(offsetof(TSaveData13, MessDauerFree) == 320);
static_assert(offsetof(TSaveData13, LEQFull) == 324);
static_assert(offsetof(TSaveData13, LimitLeqK) == 332);
static_assert(offsetof(TSaveData13, ProtokollStatus) == 340);
static_assert(offsetof(TSaveData13, NumSMS) == 344);
static_assert(offsetof(TSaveData13, KalGain) == 348);
static_assert(offsetof(TSaveData13, statusInfo) == 352);
static_assert(offsetof(TSaveData13, minSPLKorr) == 356);
static_assert(offsetof(TSaveData13, options) == 360);
static_assert(offsetof(TSaveData13, leqKWarn) == 364);

inline constexpr int kHeaderBytes = 368;
inline constexpr int kCurrentVersion = 13;
inline constexpr int kTextCount = 29;

// The numeric header followed by the 29 documentation texts, in the record's own order.
struct TsaveItHeader13 {
  TSaveData13 theData;
  QString Soundkarte, Ort, Plz, LocationText, Adresse, Veranstaltung, Veranstalter, Verantwortlicher,
      ZEITRAUM, Verordnung, KALTEXT, KALOFF, textKorrIA, textKorrIC, textKorrIF, KORRE, KORRCALC,
      LimitText, PAFIRMA, UNTERSCHREIB, PAKONTAKT, HINWEIS, PA, KORMAXPos, KORMESSPos, myOwnName,
      COPYKALFROM, COPYKORFROM, COPYDATAFROM;
};

using HeaderText = QString TsaveItHeader13::*;

struct NamedText {
  const char* name;
  HeaderText member;
};

// The texts in the record's order (KALOFF after KALTEXT).
inline constexpr std::array<NamedText, kTextCount> kTextsInMemoryOrder{{
    {"Soundkarte", &TsaveItHeader13::Soundkarte},       {"Ort", &TsaveItHeader13::Ort},
    {"Plz", &TsaveItHeader13::Plz},                     {"LocationText", &TsaveItHeader13::LocationText},
    {"Adresse", &TsaveItHeader13::Adresse},             {"Veranstaltung", &TsaveItHeader13::Veranstaltung},
    {"Veranstalter", &TsaveItHeader13::Veranstalter},   {"Verantwortlicher", &TsaveItHeader13::Verantwortlicher},
    {"ZEITRAUM", &TsaveItHeader13::ZEITRAUM},           {"Verordnung", &TsaveItHeader13::Verordnung},
    {"KALTEXT", &TsaveItHeader13::KALTEXT},             {"KALOFF", &TsaveItHeader13::KALOFF},
    {"textKorrIA", &TsaveItHeader13::textKorrIA},       {"textKorrIC", &TsaveItHeader13::textKorrIC},
    {"textKorrIF", &TsaveItHeader13::textKorrIF},       {"KORRE", &TsaveItHeader13::KORRE},
    {"KORRCALC", &TsaveItHeader13::KORRCALC},           {"LimitText", &TsaveItHeader13::LimitText},
    {"PAFIRMA", &TsaveItHeader13::PAFIRMA},             {"UNTERSCHREIB", &TsaveItHeader13::UNTERSCHREIB},
    {"PAKONTAKT", &TsaveItHeader13::PAKONTAKT},         {"HINWEIS", &TsaveItHeader13::HINWEIS},
    {"PA", &TsaveItHeader13::PA},                       {"KORMAXPos", &TsaveItHeader13::KORMAXPos},
    {"KORMESSPos", &TsaveItHeader13::KORMESSPos},       {"myOwnName", &TsaveItHeader13::myOwnName},
    {"COPYKALFROM", &TsaveItHeader13::COPYKALFROM},     {"COPYKORFROM", &TsaveItHeader13::COPYKORFROM},
    {"COPYDATAFROM", &TsaveItHeader13::COPYDATAFROM},
}};

// The texts in the order of the measurement file and the text backup (KALOFF last).
inline constexpr std::array<NamedText, kTextCount> kTextsInFileOrder{{
    {"Soundkarte", &TsaveItHeader13::Soundkarte},       {"Ort", &TsaveItHeader13::Ort},
    {"Plz", &TsaveItHeader13::Plz},                     {"LocationText", &TsaveItHeader13::LocationText},
    {"Adresse", &TsaveItHeader13::Adresse},             {"Veranstaltung", &TsaveItHeader13::Veranstaltung},
    {"Veranstalter", &TsaveItHeader13::Veranstalter},   {"Verantwortlicher", &TsaveItHeader13::Verantwortlicher},
    {"ZEITRAUM", &TsaveItHeader13::ZEITRAUM},           {"Verordnung", &TsaveItHeader13::Verordnung},
    {"KALTEXT", &TsaveItHeader13::KALTEXT},             {"textKorrIA", &TsaveItHeader13::textKorrIA},
    {"textKorrIC", &TsaveItHeader13::textKorrIC},       {"textKorrIF", &TsaveItHeader13::textKorrIF},
    {"KORRE", &TsaveItHeader13::KORRE},                 {"KORRCALC", &TsaveItHeader13::KORRCALC},
    {"LimitText", &TsaveItHeader13::LimitText},         {"PAFIRMA", &TsaveItHeader13::PAFIRMA},
    {"UNTERSCHREIB", &TsaveItHeader13::UNTERSCHREIB},   {"PAKONTAKT", &TsaveItHeader13::PAKONTAKT},
    {"HINWEIS", &TsaveItHeader13::HINWEIS},             {"PA", &TsaveItHeader13::PA},
    {"KORMAXPos", &TsaveItHeader13::KORMAXPos},         {"KORMESSPos", &TsaveItHeader13::KORMESSPos},
    {"myOwnName", &TsaveItHeader13::myOwnName},         {"COPYKALFROM", &TsaveItHeader13::COPYKALFROM},
    {"COPYKORFROM", &TsaveItHeader13::COPYKORFROM},     {"COPYDATAFROM", &TsaveItHeader13::COPYDATAFROM},
    {"KALOFF", &TsaveItHeader13::KALOFF},
}};

// How a numeric header field is stored, for tools that list the header by name.
enum class FieldKind { Int32, UInt32, Int64, Double, DateTime };
struct HeaderField {
  const char* name;
  std::size_t offset;
  FieldKind kind;
};
extern const std::array<HeaderField, 60> kHeaderFields;

// One event of the measurement.
struct TSMS {
  TDateTime zeitpunkt = 0.0;
  QString meldung;
};

struct TMaxInfo {
  double maxLeqVal = 0.0, maxLeqKVal = 0.0, maxPeakVal = 0.0;
  TDateTime maxLeqTime = 0.0, maxLeqKTime = 0.0, maxPeakTime = 0.0;
};

struct TFilterStatus {
  bool useA = false, useC = false, useF = false;
  bool forceA = false, forceC = false, forceF = false;
  bool af = false, ac = false, cf = false;
  std::int32_t timeCount = 3;
};

// Filter codes, correction ids and measurement ids used throughout the record.
inline constexpr int kFilterA = 1;
inline constexpr int kFilterC = 2;
inline constexpr int kFilterZ = 4;
// Arrays of one value per weighting hold A, C and Z at these places; kWeightFilters gives the filter
// code of each place.
inline constexpr int kWeightA = 0, kWeightC = 1, kWeightZ = 2;
inline constexpr int kWeightFilters[3] = {kFilterA, kFilterC, kFilterZ};
// The place of a filter code in such an array; every code but A and C counts as Z.
constexpr int WeightingIndex(int filter) {
  return filter == kFilterA ? kWeightA : filter == kFilterC ? kWeightC : kWeightZ;
}
inline constexpr int kKorrSubstitute = 8;
inline constexpr int kMessLeq = 0;
inline constexpr int kMessLeqK = 1;
inline constexpr int kMessPeak = 2;

// Kinds of calibration (CalArt): with a calibrator, by comparison of levels, and a value given for
// one run (on the command line) that no calibration measured. Readers that do not know a kind show
// no calibration kind.
inline constexpr int kCalArtCalibrator = 0;
inline constexpr int kCalArtComparison = 1;
inline constexpr int kCalArtGiven = 2;

// Reference ids of GetSplRef / SetSplRef.
inline constexpr int kRefCalibration = 1;
inline constexpr int kRefCheckBefore = 3;
inline constexpr int kRefCheckAfter = 4;
inline constexpr int kRefLast = 5;

// The running program's version as stored in RVVERSION: major, minor, release, build in 16 bits each.
std::int64_t ProgramVersionId();
QString VersionIdToText(std::int64_t id);

}  // namespace record
