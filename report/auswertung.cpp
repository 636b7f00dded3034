// The judgement of a measurement and the text protocol.

#include "report/auswertung.h"

#include <exception>

#include "record/daten.h"
#include "report/formats.h"
#include "report/zoned_times.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace report {

using record::TDaten;

// ---- print selections --------------------------------------------------------------------------------

TPrintInfo TPrintInfo::FromByte(int b) {
  // Each bit of the byte is one flag: bit 0 option, 1 selected, 2 leq, 3 leqK, 4 peak, 5 l120, 6
  // lFull, 7 valSet. For example, 6 sets selected and leq.
  TPrintInfo p;
  p.option = b & 1;
  p.selected = b & 2;
  p.leq = b & 4;
  p.leqK = b & 8;
  p.peak = b & 16;
  p.l120 = b & 32;
  p.lFull = b & 64;
  p.valSet = b & 128;
  return p;
}

int TPrintInfo::ToByte() const {
  // This is the inverse of FromByte for 0–255. Bits above 7 are lost in FromByte and never come
  // back.
  return (option ? 1 : 0) | (selected ? 2 : 0) | (leq ? 4 : 0) | (leqK ? 8 : 0) | (peak ? 16 : 0) |
         (l120 ? 32 : 0) | (lFull ? 64 : 0) | (valSet ? 128 : 0);
}

// ---- judgement -----------------------------------------------------------------------------------------

int ProtocolQuantities::count() const {
  int n = 0;
  // Slots holding a negative value count as empty.
  for (int q : list) n += q >= 0 ? 1 : 0;
  return n;
}

ProtocolQuantities ProtocolList(const TDaten& d) {
  // The protocol quantities are packed to the front of `list` in index order. Any filter other
  // than A or C counts as Z.
  ProtocolQuantities p;
  int n = 0;
  for (int q = 0; q < 3; ++q) {
    if (!d.InsProtokoll(q)) continue;
    p.list[std::size_t(n++)] = q;
    switch (d.GetFilter(q)) {
      case record::kFilterA: p.useA = true; break;
      case record::kFilterC: p.useC = true; break;
      default: p.useZ = true; break;
    }
  }
  return p;
}

ExceedanceRule ExceedanceRule::FromRecord(const TDaten& d) {
  ExceedanceRule r;
  // Only quantities marked with ForceProt are judged. Each one is compared against its real limit.
  for (int q = 0; q < 3; ++q) r.judged[q] = d.ForceProt(q);
  r.realLimit[kQuantityLeq] = d.GetRealLeqLimit();
  r.realLimit[kQuantityLeqK] = d.GetRealLeqKLimit();
  r.realLimit[kQuantityPeak] = d.GetRealPeakLimit();
  return r;
}

bool ExceedanceRule::exceeds(double leq, double leqK, double peak) const {
  const double v[3] = {leq, leqK, peak};
  // The comparison is strictly greater, so a value equal to its limit does not count as exceeding
  // it. Quantities that are not judged are ignored.
  for (int q = 0; q < 3; ++q)
    if (judged[q] && v[q] > realLimit[q]) return true;
  return false;
}

namespace {

// A device text as the protocol names it: "---" when none is known. The placeholder a fresh record
// holds ("not done", in the language it was made in) names no device.
QString DeviceName(QString device) {
  // A trimmed text that equals "not done" in either language is treated as no device.
  device = device.trimmed();
  for (int lang : {texts::kGerman, texts::kEnglish})
    if (device == texts::MainText(texts::id::kNotDone, lang)) device.clear();
  return device.isEmpty() ? QStringLiteral("---") : device;
}

}  // namespace

QString CheckDevice(const TDaten& d) {
  // The calibration device is named only when the check before took place at the calibration time
  // (cal > 0) and no check after is later than cal. Otherwise the device of the function check is
  // named. Example: cal = vor = 45000.5 and nach = 0 names the calibration device.
  const double cal = d.GetCalTime();
  const bool after = d.GetOffTimeNach() > cal;
  const bool calibrationStandsBefore = cal > 0 && d.GetOffTimeVor() == cal;
  return DeviceName(!after && calibrationStandsBefore ? d.GetCalText() : d.GetOffDeviceText());
}

QString CalibrationDevice(const TDaten& d) { return DeviceName(d.GetCalText()); }

// An index outside the three quantities gets "---".
QString QuantityLabel(const TDaten& d, int q, int langId) {
  switch (q) {
    case kQuantityLeq: return d.GetLEQLabel(langId);
    case kQuantityLeqK: return d.GetLEQKLabel(langId);
    case kQuantityPeak: return d.GetPeakLabel(langId);
    default: return QStringLiteral("---");
  }
}

// The remark is decoded as Latin-1 and tested for a prefix "Delta" in any case.
bool IsDeltaRemark(const std::string& remark) {
  return QString::fromLatin1(remark.c_str(), qsizetype(remark.size()))
      .startsWith(QStringLiteral("Delta"), Qt::CaseInsensitive);
}

// ---- object --------------------------------------------------------------------------------------------

TAuswertung::TAuswertung() {
  sfCenter.horizontal = draw::StringAlign::Centre;
  sfCenter.line = draw::StringAlign::Centre;
  sfUL.horizontal = draw::StringAlign::Near;
  sfUL.line = draw::StringAlign::Far;
  sfUR.horizontal = draw::StringAlign::Far;
  sfUR.line = draw::StringAlign::Far;
}

TAuswertung::~TAuswertung() = default;

// ---- text protocol -------------------------------------------------------------------------------------

namespace {

// Values longer than 90 characters are wrapped. A label of at most 20 characters gets two tabs and
// a longer one gets one, to keep the value column aligned.
constexpr int kWrapColumn = 90;
constexpr int kShortLabel = 20;

class TextProtocol {
 public:
  // Only references to the record and the locale are kept, so both must outlive the protocol.
  TextProtocol(const TDaten& d, int lang, const QLocale& loc) : d_(d), lang_(lang), loc_(loc), zones_(d, lang) {}

  QStringList lines;

  // Lines are appended strictly in reading order, and nothing already written is removed. After an
  // exception the lines so far therefore form a valid prefix.
  void build() {
    const ProtocolQuantities pq = ProtocolList(d_);
    const int nks = d_.GetNKS();
    const double t0 = d_.GetStartTime();

    line(T(texts::id::kEventData));
    empty();
    line(T(texts::id::kVenue));
    if (!d_.GetLocationText().isEmpty()) line(QStringLiteral(" ") + d_.GetLocationText());
    empty();
    line(QStringLiteral(" ") + d_.GetAdresse());
    line(QStringLiteral(" ") + d_.GetPLZ() + QStringLiteral(" ") + d_.GetORT());
    row(T(texts::id::kEventName), d_.GetVeranstaltung());
    row(T(texts::id::kEventDate), dateText(t0, lang_));
    empty();
    row(T(texts::id::kOrganizer), dash2(d_.GetVeranstalter()));
    row(T(texts::id::kStartAndEnd), dash2(d_.GetZeitraum()));
    empty();

    line(T(texts::id::kMeasurementData));
    const QString in = QStringLiteral("  ");
    row(in + T(texts::id::kMeasuringCompany), dash2(d_.GetMessFirma()));
    row(in + T(texts::id::kSignatory), d_.GetUnterzeichner());
    row(in + T(texts::id::kPhoneMail), dash2(d_.GetPAKontakt()));
    row(in + T(texts::id::kPaOperators), dash2(d_.GetPATeam()));
    row(in + T(texts::id::kMeasurementStarted), zones_.start(QStringLiteral("--:--")));
    row(in + T(texts::id::kMeasurementEnded), zones_.stop(QStringLiteral("--:--")));
    empty();
    row(T(texts::id::kPaSystem), dash0(d_.GetPAText()));
    empty();

    corrections(pq);

    // Calibration and function checks.
    empty();
    row(QString(), T(texts::id::kCalibration));
    row(T(texts::id::kPointInTimeLabel), dateHhMmText(d_.GetCalTime(), lang_));
    // A given calibration value has no device and no reference level, so those rows are left out.
    const bool given = d_.GetCalArt() == record::kCalArtGiven;
    switch (d_.GetCalArt()) {
      case record::kCalArtCalibrator: line(T(texts::id::kCalibratorUsed)); break;
      case record::kCalArtComparison: line(T(texts::id::kCalibrationBySpl)); break;
      case record::kCalArtGiven: line(T(texts::id::kCalibrationValueGiven)); break;
      default: line(QStringLiteral("---")); break;
    }
    if (!given) {
      row(T(texts::id::kDeviceDetails), CalibrationDevice(d_));
      if (d_.GetSplRef(record::kRefCalibration) > 0)
        row(T(texts::id::kReferenceLevel), referenceText(d_.GetSplRef(record::kRefCalibration), true, loc_));
    }
    row(T(texts::id::kPrecision), texts::instrumentClassText(d_.GetPrecision(), lang_));

    const double cal = d_.GetCalTime();
    const double before = d_.GetOffTimeVor();
    const double after = d_.GetOffTimeNach();
    // A check time counts only when it lies above kUnsetTime.
    const bool hasBefore = before > kUnsetTime;
    const bool hasAfter = after > kUnsetTime;
    if (hasBefore) {
      empty();
      row(QString(), T(texts::id::kVerification));
      row(T(texts::id::kDeviceDetails), CheckDevice(d_));
      row(T(texts::id::kCheckBeforeMeasurement), dateHhMmText(before, lang_));
      // The exact equality marks a check that reused the calibration data, so no separate
      // reference or deviation is shown.
      if (before == cal) {
        row(QString(), T(texts::id::kCalibrationDataUsed));
      } else {
        if (d_.GetSplRef(record::kRefCheckBefore) > 0)
          row(T(texts::id::kReferenceLevel), referenceText(d_.GetSplRef(record::kRefCheckBefore), true, loc_));
        row(T(texts::id::kDeviationFromCalibration), deviationText(d_.GetOffValVor(), loc_));
      }
      empty();
    }
    if (hasAfter) {
      if (!hasBefore) empty();
      row(T(texts::id::kCheckAfterMeasurement), dateHhMmText(after, lang_));
      row(T(texts::id::kDeviationFromCalibration), deviationText(d_.GetOffValNach(), loc_));
      // Drift is after minus before, shown only when both checks exist. Example: +0.3 and -0.1
      // give 0.4.
      if (hasBefore) {
        empty();
        row(T(texts::id::kDrift), deviationText(d_.GetOffValNach() - d_.GetOffValVor(), loc_));
      }
    }
    if (hasBefore || hasAfter) empty();

    row(T(texts::id::kPeakLimiting), dash0(d_.GetLimitText()));
    empty();
    row(T(texts::id::kSoftwareUsed), T(texts::id::kProgramName) + QStringLiteral(", Version: ") + versionText());
    empty();
    row(T(texts::id::kAudioDeviceUsed), dash2(d_.GetSoundCard()));
    empty();
    row(T(texts::id::kMaxLevelBeforeClipping), levelText(d_.GetRechMax(), nks, loc_));
    empty();
    row(T(texts::id::kInformation) + QStringLiteral("  "), d_.GetHinweisText());
    empty();

    // Summary of results.
    line(T(texts::id::kSummary));
    empty();
    const record::TMaxInfo mx = d_.GetMaxData();
    for (int q = 0; q < 3; ++q) {
      if (!d_.InsProtokoll(q)) continue;
      const QString label = QuantityLabel(d_, q, lang_);
      double limit = 0, value = 0, when = 0;
      switch (q) {
        case kQuantityLeq: limit = d_.GetMaxLEQ(); value = mx.maxLeqVal; when = mx.maxLeqTime; break;
        case kQuantityLeqK: limit = d_.GetMaxLeqK(); value = mx.maxLeqKVal; when = mx.maxLeqKTime; break;
        default: limit = d_.GetMaxPeak(); value = mx.maxPeakVal; when = mx.maxPeakTime; break;
      }
      // A benchmark row appears only for a quantity that is judged.
      if (d_.ForceProt(q)) {
        // The limit holds for the highest value: "LCpeak max", set apart from the label.
        const QString what = q == kQuantityLeqK ? label : label + QStringLiteral(" max");
        row(texts::fillText(T(texts::id::kBenchmarkOf), {what}), levelText(limit, nks, loc_));
      }
      QString v = QStringLiteral("---");
      if (value > 0) {
        v = levelText(value, nks, loc_);
        if (q != kQuantityPeak) {
          v += QStringLiteral(", ");
          if (when > 1) v += zones_.dateTime(when, QStringLiteral("--:--"));
        } else if (when > 1) {
          v += QStringLiteral(", ") + zones_.dateTime(when, QStringLiteral("--:--"));
        }
      }
      row(T(texts::id::kPeakMeasured) + QStringLiteral(" ") + QuantityLabel(d_, q, lang_), v);
      empty();
    }
    // The two-hour and whole-measurement levels appear only above 20 dB.
    if (d_.GetLEQ120() > 20) {
      row(texts::leqLabel(d_.GetFilter(kQuantityLeq), 7200, false, lang_), levelText(d_.GetLEQ120(), nks, loc_));
      empty();
    }
    if (d_.GetLeqFull() > 20) {
      row(texts::weightingName(d_.GetFilter(kQuantityLeq)) + QStringLiteral(" ") + T(texts::id::kWholeMeasurement),
          levelText(d_.GetLeqFull(), nks, loc_));
      empty();
    }
    if (pq.useA) row(T(texts::id::kCorrectionKa), correctionText(d_.GetKorr(record::kFilterA), false, loc_));
    if (pq.useC) {
      row(T(texts::id::kCorrectionKc), correctionText(d_.GetKorr(record::kFilterC), false, loc_));
      empty();
    }
    if (pq.useZ) {
      row(T(texts::id::kCorrectionFlat), correctionText(d_.GetKorr(record::kFilterZ), false, loc_));
      empty();
    }
    if (!d_.GetVorschrift().isEmpty()) row(T(texts::id::kRegulation), d_.GetVorschrift());
    empty();

    // The block table needs a nonzero interval length and at least one block.
    if (d_.GetLEQDauer() != 0 && d_.GetNumBlocks() > 0) intervalTable(pq, nks);

    const int events = d_.GetSmsCount();
    // One walk places every event in list order, so times in the doubled hour are read in the
    // order they occurred.
    if (events >= 1 && events <= 10000) {
      empty();
      line(T(texts::id::kSpecialEvents));
      ZonedTimes::Walk times = zones_.walk();
      for (const record::TSMS& s : d_.GetSmsList())
        line(QStringLiteral(" ") + times.dateTime(s.zeitpunkt, QStringLiteral("--:--")) + QStringLiteral(": ") +
             s.meldung);
      empty();
    }
    // A signatory of one character or less gets no closing line.
    if (d_.GetUnterzeichner().size() > 1) {
      empty();
      line(T(texts::id::kSignatory) + QStringLiteral(": ") + d_.GetUnterzeichner());
    }
  }

 private:
  QString T(int id) const { return texts::MainText(id, lang_); }
  // dash0 replaces only an empty text, while dash2 also treats a single character as missing.
  static QString dash0(const QString& s) { return s.isEmpty() ? QStringLiteral("---") : s; }
  static QString dash2(const QString& s) { return s.size() < 2 ? QStringLiteral("---") : s; }

  void line(const QString& s) { lines.append(s); }
  void empty() { lines.append(QString()); }

  void emitRow(const QString& label, const QString& value) {
    lines.append(label + (label.size() <= kShortLabel ? QStringLiteral("\t\t") : QStringLiteral("\t")) + value);
  }

  // Label and value; a long value is wrapped at blanks, the label only on its first line.
  void row(const QString& label, const QString& value) {
    const QString v = texts::clean(value);
    if (v.size() <= kWrapColumn) {
      emitRow(label, v);
      return;
    }
    const QStringList words = v.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    bool first = true;
    for (const QString& w : words) {
      // A word too long for any line still gets a line of its own.
      if (!out.isEmpty() && out.size() + w.size() >= kWrapColumn) {
        emitRow(first ? label : QStringLiteral(" "), out);
        first = false;
        out.clear();
      }
      out += QLatin1Char(' ') + w;
    }
    if (!out.isEmpty()) emitRow(first ? label : QStringLiteral(" "), out);
  }

  QString versionText() const {
    // The version stored in the record wins, and the program's own version is used only when none
    // is stored.
    const std::int64_t id = d_.GetRVVersion();
    return record::VersionIdToText(id > 0 ? id : record::ProgramVersionId());
  }

  void corrections(const ProtocolQuantities& pq) {
    // KorrArt 1 means comparison and 3 means two microphones, both listed with their locations. 2
    // means no correction. Any other value writes nothing. A substitute time above 0 means factors
    // were found.
    const int k = d_.GetKorrArt();
    const double t8 = d_.GetKorrTime(record::kKorrSubstitute);
    if (k == 1 || k == 3) {
      if (t8 > 0) {
        if (k == 1) {
          line(T(texts::id::kFactorsByComparison));
        } else {
          const double mic = d_.GetVMicCalDate();
          line(T(texts::id::kTwoMicsLine1));
          line(texts::fillText(T(texts::id::kTwoMicsLine2), {dateText(t8, lang_), hhmmss(t8)}));
          line(texts::fillText(T(texts::id::kTwoMicsLine3), {dateText(mic, lang_), hhmmss(mic)}));
        }
        // Bit 1 of the copy mode marks factors copied from another record.
        if (d_.GetCopyMode() & 2) line(T(texts::id::kCorrectionCopiedFrom) + QStringLiteral(" ") + d_.GetCopyKorFrom());
      } else {
        row(T(texts::id::kCorrectionFactors), QStringLiteral("---"));
      }
      empty();
      const record::TFilterStatus fs = d_.GetFilterStatus();
      if (fs.timeCount == 1) {
        // With a single timestamp, one location is shown, from the first filter used in the order
        // A, C, Z.
        const int id = pq.useA ? record::kFilterA : (pq.useC ? record::kFilterC : record::kFilterZ);
        row(T(texts::id::kImmissionLocation), d_.GetKorrText(id));
        row(T(texts::id::kTimestamp), dateHhMmText(d_.GetKorrTime(id), lang_));
      } else {
        if (pq.useA) {
          row(T(texts::id::kImmissionLocation) + QStringLiteral(" MIA:"), d_.GetKorrText(record::kFilterA));
          row(T(texts::id::kTimestamp), dateHhMmText(d_.GetKorrTime(record::kFilterA), lang_));
          empty();
        }
        if (pq.useC) {
          row(T(texts::id::kImmissionLocation) + QStringLiteral(" MIC:"), d_.GetKorrText(record::kFilterC));
          row(T(texts::id::kTimestamp), dateHhMmText(d_.GetKorrTime(record::kFilterC), lang_));
          empty();
        }
        if (pq.useZ) {
          row(T(texts::id::kImmissionLocation), d_.GetKorrText(record::kFilterZ));
          row(T(texts::id::kTimestamp), dateHhMmText(d_.GetKorrTime(record::kFilterZ), lang_));
        }
      }
      empty();
      row(T(texts::id::kMeasuringLocation), dash0(d_.GetKorrText(record::kKorrSubstitute)));
      // For two microphones the substitute time already stands in the second line above, so it is
      // not repeated here.
      if (k != 3) row(T(texts::id::kTimestamp), dateHhMmText(t8, lang_));
    } else if (k == 2) {
      line(T(texts::id::kNoCorrectionUsed));
      line(T(texts::id::kTakenAtImmission));
      row(T(texts::id::kImmissionLocationLabel), d_.GetKorrText(record::kFilterA));
    }
  }

  QString blockValue(const engine::TBlockDaten7& b, int q, int nks) const {
    double v;
    switch (q) {
      case kQuantityLeq: v = b.leq; break;
      case kQuantityLeqK: v = b.leqK; break;
      case kQuantityPeak: v = b.dBCMax; break;
      default: return QStringLiteral("---");
    }
    // Levels outside 0.1–300 dB, including NaN, are shown as "---".
    if (!(v >= 0.1 && v <= 300)) return QStringLiteral("---");
    return levelNumber(v, nks, loc_) + QStringLiteral(" ") + QStringLiteral(" dB");
  }

  void intervalTable(const ProtocolQuantities& pq, int nks) {
    const QString tab = QStringLiteral("\t");
    const QString stars(65, QLatin1Char('*'));
    auto label = [&](int q) { return q >= 0 ? QuantityLabel(d_, q, lang_) : QStringLiteral("---"); };
    // The third column shows peak when the third protocol slot holds peak. Otherwise it shows the
    // clip count.
    const bool peakThird = pq.list[2] == kQuantityPeak;
    line(T(texts::id::kDate) + tab + T(texts::id::kDuration) + tab + label(pq.list[0]) + tab + label(pq.list[1]));
    line(T(texts::id::kStartHms) + tab + T(texts::id::kEndHms) + tab + (peakThird ? d_.GetPeakLabel(lang_) : T(texts::id::kClipping)) + tab + T(texts::id::kRemark));
    line(stars);
    bool delta = false;
    ZonedTimes::Walk times = zones_.walk();
    // Each block takes two lines and a row of stars. The walk places every block's times after the
    // previous block's times.
    for (const engine::TBlockDaten7& b : d_.GetBlocks()) {
      const ZonedTimes::Walk::Block bt = times.block(b);
      line(dateText(b.start, lang_) + tab + bt.duration + tab +
           blockValue(b, pq.list[0], nks) + tab + blockValue(b, pq.list[1], nks));
      const QString third = peakThird ? (b.dBCMax >= 0.1 && b.dBCMax <= 300 ? levelText(b.dBCMax, nks, loc_)
                                                                            : QStringLiteral("---"))
                                      : clippingText(b.clipCount, loc_);
      const std::string remark = b.remark.str();
      line(bt.start + tab + bt.end + tab + third + tab +
           (remark.empty() ? QStringLiteral("---") : QString::fromLatin1(remark.c_str(), qsizetype(remark.size()))));
      line(stars);
      delta = delta || IsDeltaRemark(remark);
    }
    // The note on interval size is written once, after the table, if any remark starts with
    // "Delta".
    if (delta) line(T(texts::id::kIntervalSizeNote));
  }

  const TDaten& d_;
  int lang_;
  const QLocale& loc_;
  const ZonedTimes zones_;
};

}  // namespace

QStringList TAuswertung::MemoProtokoll(const TDaten* Daten, int langId) const {
  // No record, or an empty one, gives no lines.
  if (!Daten || Daten->GetStatus() == record::kStatusEmpty) return {};
  const QLocale loc = numberLocale(langId);
  TextProtocol p(*Daten, langId, loc);
  // A failure while building keeps the lines already written instead of discarding the whole
  // protocol.
  try {
    p.build();
  } catch (const std::exception&) {
    // What was written so far stays; the record itself is left as it is.
  }
  return p.lines;
}

}  // namespace report
