#pragma once
// Measurement records for the protocol tests and the benchmark, built in code so that each test can
// state exactly the values it judges. make_fixtures writes some of them as measurement files into
// tests/data/report.

#include <QRegularExpression>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "record/daten.h"
#include "texts/texts.h"

namespace report_test {

using engine::TDateTime;

inline TDateTime At(const char* iso) {
  TDateTime t = 0;
  engine::parseIso(iso, t);
  return t;
}

inline constexpr double kMinute = 1.0 / 1440.0;

// A fresh record with everything the header of a real measurement carries; no values or blocks.
// Leq over 30 min fixed blocks (A, limit 99 dB, binding), short Leq 5 s (A, informative), peak
// (C, limit 135 dB, binding); one display decimal.
inline std::unique_ptr<record::TDaten> BaseRecord(const engine::Clock* clock = nullptr) {
  auto d = std::make_unique<record::TDaten>(clock);
  d->SetFilter(record::kMessLeq, record::kFilterA);
  d->SetFilter(record::kMessLeqK, record::kFilterA);
  d->SetFilter(record::kMessPeak, record::kFilterC);
  d->SetLEQDauer(1800);
  d->SetLEQKurzDauer(5);
  d->SetPeakWerte(2);
  d->SetMaxLEQ(99);
  d->SetMaxLeqK(102);
  d->SetMaxPeak(135);
  d->SetNKS(1);
  d->SetProtStatus(2, 1, 2);
  d->SetDrawInterval(60);

  d->SetLocationText(QStringLiteral("Open-air stage north"));
  d->SetAdresse(QStringLiteral("Hafenstraße 12"));
  d->SetPLZ(QStringLiteral("20457"));
  d->SetORT(QStringLiteral("Hamburg"));
  d->SetVeranstaltung(QStringLiteral("Harbour Nights"));
  d->SetVeranstalter(QStringLiteral("Elbe Events GmbH"));
  d->SetZeitraum(QStringLiteral("20:00 - 22:00"));
  d->SetMessFirma(QStringLiteral("Schallmess Nord"));
  d->SetUnterzeichner(QStringLiteral("Erika Mustermann"));
  d->SetPAKontakt(QStringLiteral("+49 40 123456"));
  d->SetPATeam(QStringLiteral("FOH crew"));
  d->SetPAText(QStringLiteral("Line array left/right, FOH 25 m from stage"));
  d->SetVorschrift(QStringLiteral("DIN 15905-5"));
  d->SetCalText(QStringLiteral("Class 1 calibrator 94 dB"));
  d->SetOffDeviceText(QStringLiteral("Class 1 calibrator 94 dB"));
  d->SetLimitText(QStringLiteral("Limiter on the master bus"));
  d->SetHinweisText(QStringLiteral("Wind below 3 m/s."));
  d->SetSoundCard(QStringLiteral("USB measurement interface"));
  d->SetSaveName(QStringLiteral("harbour_nights.rvm"));
  d->SetKorrText(record::kFilterA, QStringLiteral("Front row centre"));
  d->SetKorrText(record::kFilterC, QStringLiteral("Front row centre"));
  d->SetKorrText(record::kKorrSubstitute, QStringLiteral("FOH tower"));

  const TDateTime start = At("2026-06-20T20:00:00");
  d->SetStartTime(start);
  d->SetStopTime(start + 120 * kMinute);
  d->SetCalTime(At("2026-06-20T19:00:00"));
  d->SetCalArt(0);
  d->SetSplRef(record::kRefCalibration, 94.0);
  d->SetPrecision(1);
  d->SetOffTimeVor(At("2026-06-20T19:30:00"));
  d->SetOffValVor(0.1);
  d->SetSplRef(record::kRefCheckBefore, 94.0);
  d->SetOffTimeNach(At("2026-06-20T22:10:00"));
  d->SetOffValNach(-0.2);
  d->SetSplRef(record::kRefCheckAfter, 94.0);
  d->SetKorrArt(1);
  d->SetKorrTime(record::kFilterA, At("2026-06-20T18:30:00"));
  d->SetKorrTime(record::kFilterC, At("2026-06-20T18:30:00"));
  d->SetKorrTime(record::kFilterZ, At("2026-06-20T18:30:00"));
  d->SetKorrTime(record::kKorrSubstitute, At("2026-06-20T18:30:00"));
  d->SetKorrVal(record::kFilterA, 2.5);
  d->SetKorrVal(record::kFilterC, 1.25);
  d->SetRechMax(128.4);
  d->SetRVVersion((std::int64_t(1) << 48) | (std::int64_t(2) << 32));
  d->SetStatus(record::kStatusComplete);
  return d;
}

inline engine::TSaveIT6 Value(int id, TDateTime t, double leq, double leqK, double peak, int clip = 0) {
  engine::TSaveIT6 v;
  v.id = id;
  v.TimeStamp = t;
  v.leq = leq;
  v.LeqK = leqK;
  v.Peak = peak;
  v.clipCount = clip;
  return v;
}

inline engine::TBlockDaten7 Block(int id, TDateTime start, TDateTime end, double leq, double leqK, double peak,
                                  const std::string& remark = "---", int clip = 0) {
  engine::TBlockDaten7 b;
  b.id = id;
  b.start = start;
  b.ende = end;
  b.next = end;
  b.leq = leq;
  b.leqK = leqK;
  b.dBCMax = peak;
  b.clipCount = clip;
  b.remark.assign(remark);
  return b;
}

// The concert: two hours of values every minute in four 30-minute blocks. Peaks cross the 135 dB
// limit (real limit 135.05 dB at one decimal) in minutes 50 to 52 and at minute 100; minute 70 stands
// exactly on the real limit.
inline std::unique_ptr<record::TDaten> Concert(const engine::Clock* clock = nullptr) {
  auto d = BaseRecord(clock);
  const TDateTime start = d->GetStartTime();
  for (int i = 1; i <= 120; ++i) {
    double peak = 120.0 + (i % 7);
    if (i >= 50 && i <= 52) peak = 135.1 + (i - 50) * 0.4;
    if (i == 70) peak = 135.05;
    if (i == 100) peak = 136.0;
    // The Leq of a fixed block rises while the block fills.
    const double leq = 90.0 + ((i - 1) % 30) * 0.15 + (i > 60 ? 1.0 : 0.0);
    d->AddWert(Value(i, start + i * kMinute, leq, leq + 3.0, peak, i == 51 ? 960 : 0));
  }
  d->AddBlock(Block(1, start, start + 30 * kMinute, 93.4, 97.1, 127.0));
  d->AddBlock(Block(2, start + 30 * kMinute, start + 60 * kMinute, 94.8, 98.2, 135.9, "---", 960));
  d->AddBlock(Block(3, start + 60 * kMinute, start + 90 * kMinute, 95.1, 98.0, 135.05, "Delta: 3.1%"));
  d->AddBlock(Block(4, start + 90 * kMinute, start + 120 * kMinute, 94.0, 97.7, 136.0));
  d->SetLEQmax(95.1, start + 90 * kMinute);
  d->SetLEQKmax(98.2, start + 45 * kMinute);
  d->SetPeakMax(136.0, start + 100 * kMinute);
  d->SetLEQ120(94.4);
  d->SetLeqFull(94.3);
  d->AddSms(QStringLiteral("Limiter threshold lowered by 2 dB"));
  return d;
}

// 24 hours of values every 60 s across midnight, one block per 30 minutes.
inline std::unique_ptr<record::TDaten> DayLong(const engine::Clock* clock = nullptr) {
  auto d = BaseRecord(clock);
  const TDateTime start = At("2026-06-20T12:00:00");
  d->SetStartTime(start);
  d->SetStopTime(start + 1.0);
  for (int i = 1; i <= 1440; ++i) {
    const double leq = 86.0 + ((i - 1) % 30) * 0.25 + 3.0 * ((i / 30) % 3);
    const double peak = 118.0 + 18.0 * ((i * 53) % 100) / 100.0;
    d->AddWert(Value(i, start + i * kMinute, leq, leq + 3.0, peak));
  }
  for (int b = 0; b < 48; ++b)
    d->AddBlock(Block(b + 1, start + b * 30 * kMinute, start + (b + 1) * 30 * kMinute, 93.0 + (b % 5) * 0.5,
                      97.0, 130.0 + (b % 7)));
  d->SetLEQmax(95.0, start + 0.5);
  d->SetLEQKmax(98.0, start + 0.25);
  d->SetPeakMax(135.8, start + 0.75);
  return d;
}


// The English wording of every used row, trimmed, where a German line holding it shows English: the
// German column is a copy of it, or says something else. Only rows long enough that finding one inside
// a German line means an English sentence or label got printed (short words such as "Max" also occur
// in German).
// The English wording of every row that has a German one of its own, as a whole-word pattern: a
// German protocol that prints one of them printed English where German was there to print. Rows
// that read the same in both languages (names, units) and English words inside German ones
// ("Information" in "Informationen") are no finding.
inline std::vector<std::pair<int, QRegularExpression>> EnglishOnlyRows() {
  std::vector<std::pair<int, QRegularExpression>> rows;
  for (int id = 0; id < texts::kTextCount; ++id) {
    if (!texts::IsUsedTextId(id)) continue;
    const QString en = texts::MainText(id, texts::kEnglish).trimmed();
    const QString de = texts::MainText(id, texts::kGerman).trimmed();
    if (en.size() < 8 || en == de || de.contains(en)) continue;
    rows.emplace_back(id, QRegularExpression(QStringLiteral("(?<![\\p{L}\\d])") + QRegularExpression::escape(en) +
                                                 QStringLiteral("(?![\\p{L}\\d])")));
  }
  return rows;
}

}  // namespace report_test
