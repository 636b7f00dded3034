/*
 * Turns the current levels and the record's settings into the caption, value text, unit and colour
 * state of one main-window display. MakeMainInfo builds an InfoContext once, starts from the
 * placeholder and the Leq unit, and hands the work to one filler per group of types. Each filler
 * writes the caption and, when there is a value, sets the text, rounded value and state through
 * SetLevel or SetDistance. LimitState gives the state numbers, BlinkPhaseState maps the blinking
 * ones onto a blink phase, and InputWatch with WithoutInput lets callers blank the levels once the
 * input stops moving.
 */
#include "ui/main/main_info.h"

#include <QDateTime>
#include <QLocale>
#include "texts/dates.h"
#include <QTimeZone>
#include <cmath>

#include "record/daten.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace ui {

namespace {

// Levels at or below kMinLevel, or at or above kMaxLevel, count as no value and show the
// placeholder.
constexpr double kMinLevel = 0.000001;
constexpr double kMaxLevel = 200.0;

double RoundTo(double v, int decimals) {
  // Rounds half away from zero at the given decimals, so 97.25 at one decimal gives 97.3.
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

QString Txt(int id, int lang) { return texts::MainText(id, lang); }

QDateTime ToQt(engine::TDateTime t) {
  // TDateTime counts days, so its distance from kUnixEpochDays is turned into milliseconds and
  // read as UTC.
  const qint64 ms = std::llround((t - engine::kUnixEpochDays) * 86'400'000.0);
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QString TimeText(engine::TDateTime t, bool seconds) {
  return ToQt(t).time().toString(seconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

// Fills the value text and state of a level judged against warning and limit.
void SetLevel(TMainInfo& m, double db, int nks, double warn, double limit, int blinkMode) {
  m.mainText = FormatLevel(db, nks);
  if (m.mainText == texts::kPlaceholder) {
    m.brushId = 0;
    // roughVal -1 marks the missing value, and Leq and Distance test roughVal >= 0 before
    // replacing the state.
    m.roughVal = -1;
    return;
  }
  m.roughVal = RoundTo(db, nks);
  m.brushId = LimitState(m.roughVal, warn, limit, blinkMode);
}

// A difference to the limit: shown signed with the record's decimals, judged by the level itself.
void SetDistance(TMainInfo& m, double level, double limit, int nks, double warn, double stateLimit, int blinkMode) {
  if (FormatLevel(level, nks) == texts::kPlaceholder) {
    m.mainText = texts::kPlaceholder;
    return;
  }
  // The text uses the stated limit while the state uses stateLimit. Example: with a stated limit
  // of 99, a level of 90.04 and one decimal, 99 - 90.04 = 8.96 reads 9.0.
  m.mainText = QString::number(RoundTo(limit - level, nks), 'f', nks);
  m.roughVal = RoundTo(level, nks);
  m.brushId = LimitState(m.roughVal, warn, stateLimit, blinkMode);
}

}  // namespace

QString DateTimeText(engine::TDateTime t, int lang) {
  return texts::dateTimeText(ToQt(t), lang);
}

int LimitState(double v, double w, double l, int b) {
  // Bit 16 of b turns the over-limit state 3 into the blinking 5. The low four bits give a dB band
  // below the limit in which a warning level blinks as 4 instead of showing 2. Example: with w 85,
  // l 90 and b 3, a level of 91 gives 3, 87.5 gives 4 and 86 gives 2.
  if (v > l) return (b & 16) ? 5 : 3;
  if (v > w) return v >= l - (b & 15) ? 4 : 2;
  // Any level up to the warning value gives 1, and no level gives 0.
  if (v > kMinLevel) return 1;
  return 0;
}

int BlinkPhaseState(int state, int counter) {
  // Counter values 0 to 2 show a blinking state in its steady colour (4 as 2, 5 as 3), and higher
  // values show it as 0.
  if (state == 4) return counter < 3 ? 2 : 0;
  if (state == 5) return counter < 3 ? 3 : 0;
  return state;
}

bool InputWatch::Note(std::int32_t writePos, std::int64_t nowMs) {
  if (!seen_ || writePos != lastPos_) {
    // The first observation counts as a move: a window that just opened gives its input a moment.
    seen_ = true;
    lastPos_ = writePos;
    lastMoveMs_ = nowMs;
  }
  // Once the write position has stayed the same for kInputSilenceMs or longer, Note returns false
  // until it moves again.
  alive_ = nowMs - lastMoveMs_ < kInputSilenceMs;
  return alive_;
}

DisplayLevels WithoutInput(DisplayLevels lv) {
  // Fields not zeroed here, such as measuring, now and the maxima, keep their values.
  lv.leq = lv.leqK = lv.peak = 0;
  lv.leqExpected = lv.leqKExpected = 0;
  lv.rmsFast = lv.rmsSlow = lv.peakRmsFast = lv.peakRmsSlow = 0;
  lv.rmsSlowHold = lv.peakRmsSlowHold = 0;
  lv.blockPeakMax = 0;
  lv.blockPeakTime = 0;
  return lv;
}

QString FormatLevel(double db, int decimals) {
  if (!std::isfinite(db) || db <= kMinLevel || db >= kMaxLevel) return texts::kPlaceholder;
  // Decimals outside 0 to 3 are clamped, so the text never has more than three.
  decimals = std::clamp(decimals, 0, 3);
  return QString::number(RoundTo(db, decimals), 'f', decimals);
}

double AmplitudeLevel(double amplitude, double offsetDb) {
  // The negated test also sends NaN to 0. Amplitudes outside the range and results at or below 0
  // dB give 0, which FormatLevel shows as the placeholder. Example: amplitude 0.1 with offset 94
  // gives 74 dB.
  if (!(amplitude > kMinLevel && amplitude < 5.0)) return 0;
  const double db = 20.0 * std::log10(amplitude) + offsetDb;
  return db > 0 ? db : 0;
}

bool NeedsMeasurement(int type) {
  // These types show values that exist only during a measurement, and InfoContext uses this to set
  // live.
  switch (type) {
    case kDispLeq:
    case kDispLeqPercent:
    case kDispLeqExpected:
    case kDispLeqKExpected:
    case kDispMaxLeq:
    case kDispLeqDistance:
    case kDispLeqExpectedDistance:
    case kDispLeqKExpectedDistance:
    case kDispLeq120:
    case kDispLeqFull:
    case kDispBlockPeak:
    case kDispMeasurementPeak: return true;
    default: return false;
  }
}

namespace {

// What the display types read of the record and the options, worked out once per display.
struct InfoContext {
  // The context holds references to d, lv and opt, so it must not outlive the call that built it.
  InfoContext(int type, const record::TDaten& d, const DisplayLevels& lv, const MainInfoOptions& opt)
      : d(d),
        lv(lv),
        opt(opt),
        lang(opt.langId),
        nks(d.GetNKS()),
        fLeq(d.GetFilter(record::kMessLeq)),
        fPeak(d.GetFilter(record::kMessPeak)),
        leqSeconds(d.GetLEQDauer()),
        leqLabel(d.GetLEQLabel(lang)),
        leqKLabel(d.GetLEQKLabel(lang)),
        peakLabel(d.GetPeakLabel(lang)),
        leqW(d.GetRealLeqWarn()),
        leqL(d.GetRealLeqLimit()),
        kW(d.GetRealLeqKWarn()),
        kL(d.GetRealLeqKLimit()),
        pW(d.GetRealPeakWarn()),
        pL(d.GetRealPeakLimit()),
        b(opt.blinkMode),
        leqLimitStated(d.GetMaxLEQ()),
        live(lv.measuring || !NeedsMeasurement(type)) {}
  const record::TDaten& d;
  const DisplayLevels& lv;
  const MainInfoOptions& opt;
  const int lang, nks, fLeq, fPeak, leqSeconds;
  const QString leqLabel, leqKLabel, peakLabel;
  const double leqW, leqL, kW, kL, pW, pL;
  const int b;
  // Distances are counted from the limit as the regulation states it (whole dB), not from the
  // rounding threshold the states use, so that 99 - 90.0 reads 9.0.
  const double leqLimitStated;
  // Values that exist only while measuring are shown only then.
  const bool live;
};

// The level that decides the colour of the Leq displays, by the preset's colour mode.
double LeqStateLevel(const InfoContext& c) {
  // Colour mode 2 judges by the expected Leq, mode 3 by the expected short Leq, and any other mode
  // by the current Leq.
  if (c.opt.leqColorMode == 2) return c.lv.leqExpected;
  if (c.opt.leqColorMode == 3) return c.lv.leqKExpected;
  return c.lv.leq;
}

int LeqState(const InfoContext& c) {
  // The level is rounded first so the state agrees with the digits the display shows.
  const double level = RoundTo(LeqStateLevel(c), c.nks);
  int state = LimitState(level, c.leqW, c.leqL, c.b);
  // A moving window that is not yet full only warns once the level reaches the warning value.
  if (c.opt.leqColorMode != 2 && c.opt.leqColorMode != 3 && c.leqSeconds <= 0 && c.lv.leqFraction < 1.0 &&
      level < c.d.GetWarnLEQ())
    state = 0;
  return state;
}

void NoDisplay(TMainInfo& m, const InfoContext& c) {
  m.caption = Txt(texts::id::kNoDisplaySelected, c.lang);
  m.mainText.clear();
  m.unitText.clear();
}

void ShortLeq(TMainInfo& m, const InfoContext& c) {
  m.caption = c.leqKLabel;
  // The seconds are appended only while the short Leq has run fewer seconds than its set duration
  // and the count is not negative.
  if (c.lv.leqKSeconds >= 0 && c.lv.leqKSeconds < c.d.GetLEQKurzDauer())
    m.caption += QStringLiteral(" (") + QString::number(c.lv.leqKSeconds) + Txt(texts::id::kSecondsClose, c.lang);
  SetLevel(m, c.lv.leqK, c.nks, c.kW, c.kL, c.b);
}

// The Leq, as a level or as the percentage of the sound energy the limit allows.
void Leq(TMainInfo& m, int type, const InfoContext& c) {
  m.caption = c.leqLabel;
  // The fill fraction is clamped to 0..1 and truncated, so 0.437 reads 43 %.
  if (c.lv.measuring && !c.d.IsLeqFull())
    m.caption += Txt(texts::id::kCommaCurrent, c.lang) +
                 QString::number(int(std::clamp(c.lv.leqFraction, 0.0, 1.0) * 100.0)) + '%';
  // Without a live value the placeholder from MakeMainInfo stays.
  if (!c.live) return;
  SetLevel(m, c.lv.leq, c.nks, c.leqW, c.leqL, c.b);
  // LeqState replaces the state SetLevel gave, following the colour mode and the not-yet-full
  // rule.
  if (m.roughVal >= 0) m.brushId = LeqState(c);
  if (type == kDispLeqPercent && m.roughVal >= 0) {
    // This is the energy ratio to the limit: 3 dB above it gives 200 %, and 10 dB below gives 10
    // %.
    const double pct = 100.0 * std::pow(10.0, (c.lv.leq - c.leqL) / 10.0);
    m.mainText = pct >= 1000 ? QStringLiteral("> 1000 %") : QString::number(std::lround(pct)) + '%';
    m.unitText.clear();
  }
}

void Expectation(TMainInfo& m, int type, const InfoContext& c) {
  const bool shortLeq = type == kDispLeqKExpected;
  m.caption = Txt(texts::id::kExpectationOpen, c.lang) + (shortLeq ? c.leqKLabel : c.leqLabel) + ')';
  if (c.live) SetLevel(m, shortLeq ? c.lv.leqKExpected : c.lv.leqExpected, c.nks, c.leqW, c.leqL, c.b);
}

void Maximum(TMainInfo& m, int type, const InfoContext& c) {
  if (type == kDispMaxLeqK) {
    m.caption = texts::fillText(Txt(texts::id::kMaxOfMeasurement, c.lang), {c.leqKLabel});
    SetLevel(m, c.lv.maxLeqK, c.nks, c.kW, c.kL, c.b);
    return;
  }
  m.caption = c.d.IsLeqFull() ? Txt(texts::id::kMax, c.lang) + c.leqLabel
                              : texts::fillText(Txt(texts::id::kMaxOfMeasurement, c.lang), {c.leqLabel});
  // The time of the maximum is appended only while measuring and once it is known.
  if (c.lv.measuring && c.lv.maxLeqTime > 0) m.caption += QStringLiteral(": ") + DateTimeText(c.lv.maxLeqTime, c.lang);
  if (c.live) SetLevel(m, c.lv.maxLeq, c.nks, c.leqW, c.leqL, c.b);
}

// The distance of a level (or its expectation) to the stated limit.
void Distance(TMainInfo& m, int type, const InfoContext& c) {
  m.unitText = QStringLiteral(" dB");
  switch (type) {
    case kDispLeqDistance:
      m.caption = Txt(texts::id::kToGiveOpen, c.lang) + c.leqLabel + ')';
      if (c.live) {
        SetDistance(m, c.lv.leq, c.leqLimitStated, c.nks, c.leqW, c.leqL, c.b);
        if (m.roughVal >= 0) m.brushId = LeqState(c);
      }
      break;
    case kDispLeqKDistance:
      m.caption = Txt(texts::id::kToGiveOpen, c.lang) + c.leqKLabel + ')';
      // The short Leq distance is not among NeedsMeasurement's types, so live is always true for
      // it and no check is needed.
      SetDistance(m, c.lv.leqK, c.leqLimitStated, c.nks, c.kW, c.kL, c.b);
      break;
    case kDispLeqExpectedDistance:
      m.caption = Txt(texts::id::kToGiveExpectationOpen, c.lang) + c.leqLabel + ')';
      if (c.live) SetDistance(m, c.lv.leqExpected, c.leqLimitStated, c.nks, c.leqW, c.leqL, c.b);
      break;
    default:  // kDispLeqKExpectedDistance
      m.caption = Txt(texts::id::kToGiveExpectationOpen, c.lang) + c.leqKLabel + ')';
      if (c.live) SetDistance(m, c.lv.leqKExpected, c.leqLimitStated, c.nks, c.leqW, c.leqL, c.b);
      break;
  }
}

// The Leq over two hours and over the whole measurement.
void LongLeq(TMainInfo& m, int type, const InfoContext& c) {
  if (type == kDispLeq120) {
    m.caption = texts::leqLabel(c.fLeq, 7200, false, c.lang);
    if (c.live) SetLevel(m, c.lv.leq120, c.nks, c.leqW, c.leqL, c.b);
    return;
  }
  m.caption = texts::weightingName(c.fLeq) + ' ' + Txt(texts::id::kWholeMeasurement, c.lang);
  if (c.live) SetLevel(m, c.lv.leqFull, c.nks, c.leqW, c.leqL, c.b);
}

// The fast and slow RMS levels of the Leq and the peak path, and the held slow one.
void Rms(TMainInfo& m, int type, const InfoContext& c) {
  const bool peakPath = type == kDispPeakRmsFast || type == kDispPeakRmsSlow;
  const int textId = type == kDispRmsFast || type == kDispPeakRmsFast
                         ? texts::id::kRmsFast
                         : (type == kDispRmsSlowHold ? texts::id::kRmsSlowHold : texts::id::kRmsSlow);
  m.caption = texts::fillText(Txt(textId, c.lang), {texts::weightingLetter(peakPath ? c.fPeak : c.fLeq)});
  if (peakPath) m.unitText = texts::unitText(c.fPeak);
  const double amp = type == kDispRmsFast       ? c.lv.rmsFast
                     : type == kDispRmsSlow     ? c.lv.rmsSlow
                     : type == kDispPeakRmsFast ? c.lv.peakRmsFast
                     : type == kDispPeakRmsSlow ? c.lv.peakRmsSlow
                                                : c.lv.rmsSlowHold;
  // Example: rmsSlow 0.05 with calOffsetDb 100 gives 20·log10(0.05) + 100 ≈ 74.0 dB.
  const double db = AmplitudeLevel(amp, peakPath ? c.lv.peakCalOffsetDb : c.lv.calOffsetDb);
  m.mainText = FormatLevel(db, c.nks);
  if (m.mainText != texts::kPlaceholder) {
    m.roughVal = RoundTo(db, c.nks);
    // RMS levels are not judged against limits, so any shown value gets state 1.
    m.brushId = 1;
  }
}

// How far the slow RMS level lies below its held peak (the loudest-place search).
void DeltaRms(TMainInfo& m, int type, const InfoContext& c) {
  const bool peakPath = type == kDispDeltaPeakRms;
  m.caption = texts::fillText(Txt(texts::id::kDeltaRmsSlow, c.lang), {texts::weightingLetter(peakPath ? c.fPeak : c.fLeq)});
  m.unitText = QStringLiteral(" dB");
  const double rms = peakPath ? c.lv.peakRmsSlow : c.lv.rmsSlow;
  const double hold = peakPath ? c.lv.peakRmsSlowHold : c.lv.rmsSlowHold;
  // If either level is missing, the placeholder from MakeMainInfo stays.
  if (rms > kMinLevel && hold > kMinLevel) {
    // Example: rms 0.5 against a hold of 1.0 gives -6.0 dB, and within half a dB of the hold the
    // state becomes 3.
    const double diff = 20.0 * std::log10(rms / hold);
    m.mainText = QString::number(RoundTo(diff, c.nks), 'f', c.nks);
    m.roughVal = RoundTo(diff, c.nks);
    m.brushId = diff >= -0.5 ? 3 : 1;
  }
}

// The current peak, the highest of the interval and of the measurement.
void Peak(TMainInfo& m, int type, const InfoContext& c) {
  m.unitText = texts::unitText(c.fPeak);
  if (type == kDispPeak) {
    m.caption = c.peakLabel;
    if (c.lv.peakCalibrated) {
      m.caption += QStringLiteral(" (") + Txt(texts::id::kCurrent, c.lang) + ')';
      SetLevel(m, c.lv.peak, c.nks, c.pW, c.pL, c.b);
    } else {
      // Until the peak path is calibrated the text reads CAL, and SetLevel is not called.
      m.mainText = QStringLiteral("CAL");
    }
    return;
  }
  const bool block = type == kDispBlockPeak;
  m.caption = Txt(texts::id::kMax, c.lang) + c.peakLabel + QStringLiteral(" (") +
              Txt(block ? texts::id::kInterval : texts::id::kMeasurement, c.lang) + ')';
  const engine::TDateTime when = block ? c.lv.blockPeakTime : c.lv.measurementPeakTime;
  if (c.lv.measuring && when > 0) m.caption += ' ' + TimeText(when, true);
  // The interval peak has a value only in records with intervals; otherwise the placeholder stays.
  if (c.live && (!block || c.d.GetIsInterval()))
    SetLevel(m, block ? c.lv.blockPeakMax : c.lv.measurementPeakMax, c.nks, c.pW, c.pL, c.b);
}

void Clock(TMainInfo& m, int type, const InfoContext& c) {
  // Any language other than German formats the date in English.
  const QLocale loc(c.lang == texts::kGerman ? QLocale::German : QLocale::English);
  m.caption = loc.toString(ToQt(c.lv.now).date(), QLocale::LongFormat);
  m.mainText = TimeText(c.lv.now, type == kDispClockSeconds);
  m.unitText.clear();
  m.brushId = 1;
}

}  // namespace

TMainInfo MakeMainInfo(int type, const record::TDaten& d, const DisplayLevels& lv, const MainInfoOptions& opt) {
  const InfoContext c(type, d, lv, opt);
  TMainInfo m;
  // Fillers keep these defaults unless they have a value or a unit of their own.
  m.mainText = texts::kPlaceholder;
  m.unitText = texts::unitText(c.fLeq);
  switch (type) {
    case kDispLeqK: ShortLeq(m, c); break;
    case kDispLeq:
    case kDispLeqPercent: Leq(m, type, c); break;
    case kDispLeqExpected:
    case kDispLeqKExpected: Expectation(m, type, c); break;
    case kDispMaxLeqK:
    case kDispMaxLeq: Maximum(m, type, c); break;
    case kDispLeqDistance:
    case kDispLeqKDistance:
    case kDispLeqExpectedDistance:
    case kDispLeqKExpectedDistance: Distance(m, type, c); break;
    case kDispLeq120:
    case kDispLeqFull: LongLeq(m, type, c); break;
    case kDispRmsFast:
    case kDispRmsSlow:
    case kDispPeakRmsFast:
    case kDispPeakRmsSlow:
    case kDispRmsSlowHold: Rms(m, type, c); break;
    case kDispDeltaRms:
    case kDispDeltaPeakRms: DeltaRms(m, type, c); break;
    case kDispPeak:
    case kDispBlockPeak:
    case kDispMeasurementPeak: Peak(m, type, c); break;
    case kDispClockSeconds:
    case kDispClock: Clock(m, type, c); break;
    default: NoDisplay(m, c); break;  // kDispNone and unknown types
  }
  // Levels and differences as the language writes them ("97,3" in German); the clock has no point.
  if (c.lang == texts::kGerman) m.mainText.replace(QLatin1Char('.'), QLatin1Char(','));
  return m;
}

}  // namespace ui
