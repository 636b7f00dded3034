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

constexpr double kMinLevel = 0.000001;
constexpr double kMaxLevel = 200.0;

double RoundTo(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

QString Txt(int id, int lang) { return texts::MainText(id, lang); }

QDateTime ToQt(engine::TDateTime t) {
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
  m.mainText = QString::number(RoundTo(limit - level, nks), 'f', nks);
  m.roughVal = RoundTo(level, nks);
  m.brushId = LimitState(m.roughVal, warn, stateLimit, blinkMode);
}

}  // namespace

QString DateTimeText(engine::TDateTime t, int lang) {
  return texts::dateTimeText(ToQt(t), lang);
}

int LimitState(double v, double w, double l, int b) {
  if (v > l) return (b & 16) ? 5 : 3;
  if (v > w) return v >= l - (b & 15) ? 4 : 2;
  if (v > kMinLevel) return 1;
  return 0;
}

int BlinkPhaseState(int state, int counter) {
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
  alive_ = nowMs - lastMoveMs_ < kInputSilenceMs;
  return alive_;
}

DisplayLevels WithoutInput(DisplayLevels lv) {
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
  decimals = std::clamp(decimals, 0, 3);
  return QString::number(RoundTo(db, decimals), 'f', decimals);
}

double AmplitudeLevel(double amplitude, double offsetDb) {
  if (!(amplitude > kMinLevel && amplitude < 5.0)) return 0;
  const double db = 20.0 * std::log10(amplitude) + offsetDb;
  return db > 0 ? db : 0;
}

bool NeedsMeasurement(int type) {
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

TMainInfo MakeMainInfo(int type, const record::TDaten& d, const DisplayLevels& lv, const MainInfoOptions& opt) {
  TMainInfo m;
  m.mainText = texts::kPlaceholder;
  const int lang = opt.langId;
  const int nks = d.GetNKS();
  const int fLeq = d.GetFilter(record::kMessLeq);
  const int fPeak = d.GetFilter(record::kMessPeak);
  const int leqSeconds = d.GetLEQDauer();
  const QString leqLabel = d.GetLEQLabel(lang);
  const QString leqKLabel = d.GetLEQKLabel(lang);
  const QString peakLabel = d.GetPeakLabel(lang);
  const double leqW = d.GetRealLeqWarn(), leqL = d.GetRealLeqLimit();
  const double kW = d.GetRealLeqKWarn(), kL = d.GetRealLeqKLimit();
  const double pW = d.GetRealPeakWarn(), pL = d.GetRealPeakLimit();
  const int b = opt.blinkMode;
  // Distances are counted from the limit as the regulation states it (whole dB), not from the
  // rounding threshold the states use, so that 99 - 90.0 reads 9.0.
  const double leqLimitStated = d.GetMaxLEQ();
  const bool live = lv.measuring || !NeedsMeasurement(type);
  m.unitText = texts::unitText(fLeq);

  // The level that decides the colour of the Leq displays, by the preset's colour mode.
  auto leqStateLevel = [&]() -> double {
    if (opt.leqColorMode == 2) return lv.leqExpected;
    if (opt.leqColorMode == 3) return lv.leqKExpected;
    return lv.leq;
  };
  auto leqState = [&]() {
    const double level = RoundTo(leqStateLevel(), nks);
    int state = LimitState(level, leqW, leqL, b);
    // A moving window that is not yet full only warns once the level reaches the warning value.
    if (opt.leqColorMode != 2 && opt.leqColorMode != 3 && leqSeconds <= 0 && lv.leqFraction < 1.0 &&
        level < d.GetWarnLEQ())
      state = 0;
    return state;
  };

  switch (type) {
    case kDispNone:
      m.caption = Txt(texts::id::kNoDisplaySelected, lang);
      m.mainText.clear();
      m.unitText.clear();
      break;
    case kDispLeqK:
      m.caption = leqKLabel;
      if (lv.leqKSeconds >= 0 && lv.leqKSeconds < d.GetLEQKurzDauer())
        m.caption += QStringLiteral(" (") + QString::number(lv.leqKSeconds) + Txt(texts::id::kSecondsClose, lang);
      SetLevel(m, lv.leqK, nks, kW, kL, b);
      break;
    case kDispLeq:
    case kDispLeqPercent:
      m.caption = leqLabel;
      if (lv.measuring && !d.IsLeqFull())
        m.caption += Txt(texts::id::kCommaCurrent, lang) + QString::number(int(std::clamp(lv.leqFraction, 0.0, 1.0) * 100.0)) + '%';
      if (!live) break;
      SetLevel(m, lv.leq, nks, leqW, leqL, b);
      if (m.roughVal >= 0) m.brushId = leqState();
      if (type == kDispLeqPercent && m.roughVal >= 0) {
        const double pct = 100.0 * std::pow(10.0, (lv.leq - leqL) / 10.0);
        m.mainText = pct >= 1000 ? QStringLiteral("> 1000 %") : QString::number(std::lround(pct)) + '%';
        m.unitText.clear();
      }
      break;
    case kDispLeqExpected:
      m.caption = Txt(texts::id::kExpectationOpen, lang) + leqLabel + ')';
      if (live) SetLevel(m, lv.leqExpected, nks, leqW, leqL, b);
      break;
    case kDispLeqKExpected:
      m.caption = Txt(texts::id::kExpectationOpen, lang) + leqKLabel + ')';
      if (live) SetLevel(m, lv.leqKExpected, nks, leqW, leqL, b);
      break;
    case kDispMaxLeqK:
      m.caption = texts::fillText(Txt(texts::id::kMaxOfMeasurement, lang), {leqKLabel});
      SetLevel(m, lv.maxLeqK, nks, kW, kL, b);
      break;
    case kDispMaxLeq:
      m.caption = d.IsLeqFull() ? Txt(texts::id::kMax, lang) + leqLabel : texts::fillText(Txt(texts::id::kMaxOfMeasurement, lang), {leqLabel});
      if (lv.measuring && lv.maxLeqTime > 0) m.caption += QStringLiteral(": ") + DateTimeText(lv.maxLeqTime, lang);
      if (live) SetLevel(m, lv.maxLeq, nks, leqW, leqL, b);
      break;
    case kDispLeqDistance:
      m.caption = Txt(texts::id::kToGiveOpen, lang) + leqLabel + ')';
      m.unitText = QStringLiteral(" dB");
      if (live) {
        SetDistance(m, lv.leq, leqLimitStated, nks, leqW, leqL, b);
        if (m.roughVal >= 0) m.brushId = leqState();
      }
      break;
    case kDispLeqKDistance:
      m.caption = Txt(texts::id::kToGiveOpen, lang) + leqKLabel + ')';
      m.unitText = QStringLiteral(" dB");
      SetDistance(m, lv.leqK, leqLimitStated, nks, kW, kL, b);
      break;
    case kDispLeqExpectedDistance:
      m.caption = Txt(texts::id::kToGiveExpectationOpen, lang) + leqLabel + ')';
      m.unitText = QStringLiteral(" dB");
      if (live) SetDistance(m, lv.leqExpected, leqLimitStated, nks, leqW, leqL, b);
      break;
    case kDispLeqKExpectedDistance:
      m.caption = Txt(texts::id::kToGiveExpectationOpen, lang) + leqKLabel + ')';
      m.unitText = QStringLiteral(" dB");
      if (live) SetDistance(m, lv.leqKExpected, leqLimitStated, nks, leqW, leqL, b);
      break;
    case kDispLeq120:
      m.caption = texts::leqLabel(fLeq, 7200, false, lang);
      if (live) SetLevel(m, lv.leq120, nks, leqW, leqL, b);
      break;
    case kDispRmsFast:
    case kDispRmsSlow:
    case kDispPeakRmsFast:
    case kDispPeakRmsSlow:
    case kDispRmsSlowHold: {
      const bool peakPath = type == kDispPeakRmsFast || type == kDispPeakRmsSlow;
      const int textId = type == kDispRmsFast || type == kDispPeakRmsFast ? texts::id::kRmsFast : (type == kDispRmsSlowHold ? texts::id::kRmsSlowHold : texts::id::kRmsSlow);
      m.caption = texts::fillText(Txt(textId, lang), {texts::weightingLetter(peakPath ? fPeak : fLeq)});
      if (peakPath) m.unitText = texts::unitText(fPeak);
      const double amp = type == kDispRmsFast      ? lv.rmsFast
                         : type == kDispRmsSlow    ? lv.rmsSlow
                         : type == kDispPeakRmsFast ? lv.peakRmsFast
                         : type == kDispPeakRmsSlow ? lv.peakRmsSlow
                                                    : lv.rmsSlowHold;
      const double db = AmplitudeLevel(amp, peakPath ? lv.peakCalOffsetDb : lv.calOffsetDb);
      m.mainText = FormatLevel(db, nks);
      if (m.mainText != texts::kPlaceholder) {
        m.roughVal = RoundTo(db, nks);
        m.brushId = 1;
      }
      break;
    }
    case kDispDeltaRms:
    case kDispDeltaPeakRms: {
      const bool peakPath = type == kDispDeltaPeakRms;
      m.caption = texts::fillText(Txt(texts::id::kDeltaRmsSlow, lang), {texts::weightingLetter(peakPath ? fPeak : fLeq)});
      m.unitText = QStringLiteral(" dB");
      const double rms = peakPath ? lv.peakRmsSlow : lv.rmsSlow;
      const double hold = peakPath ? lv.peakRmsSlowHold : lv.rmsSlowHold;
      if (rms > kMinLevel && hold > kMinLevel) {
        const double diff = 20.0 * std::log10(rms / hold);
        m.mainText = QString::number(RoundTo(diff, nks), 'f', nks);
        m.roughVal = RoundTo(diff, nks);
        m.brushId = diff >= -0.5 ? 3 : 1;
      }
      break;
    }
    case kDispLeqFull:
      m.caption = texts::weightingName(fLeq) + ' ' + Txt(texts::id::kWholeMeasurement, lang);
      if (live) SetLevel(m, lv.leqFull, nks, leqW, leqL, b);
      break;
    case kDispPeak:
      m.caption = peakLabel;
      m.unitText = texts::unitText(fPeak);
      if (lv.peakCalibrated) {
        m.caption += QStringLiteral(" (") + Txt(texts::id::kCurrent, lang) + ')';
        SetLevel(m, lv.peak, nks, pW, pL, b);
      } else {
        m.mainText = QStringLiteral("CAL");
      }
      break;
    case kDispBlockPeak:
      m.caption = Txt(texts::id::kMax, lang) + peakLabel + QStringLiteral(" (") + Txt(texts::id::kInterval, lang) + ')';
      m.unitText = texts::unitText(fPeak);
      if (lv.measuring && lv.blockPeakTime > 0) m.caption += ' ' + TimeText(lv.blockPeakTime, true);
      if (live && d.GetIsInterval()) SetLevel(m, lv.blockPeakMax, nks, pW, pL, b);
      break;
    case kDispMeasurementPeak:
      m.caption = Txt(texts::id::kMax, lang) + peakLabel + QStringLiteral(" (") + Txt(texts::id::kMeasurement, lang) + ')';
      m.unitText = texts::unitText(fPeak);
      if (lv.measuring && lv.measurementPeakTime > 0) m.caption += ' ' + TimeText(lv.measurementPeakTime, true);
      if (live) SetLevel(m, lv.measurementPeakMax, nks, pW, pL, b);
      break;
    case kDispClockSeconds:
    case kDispClock: {
      const QLocale loc(lang == texts::kGerman ? QLocale::German : QLocale::English);
      m.caption = loc.toString(ToQt(lv.now).date(), QLocale::LongFormat);
      m.mainText = TimeText(lv.now, type == kDispClockSeconds);
      m.unitText.clear();
      m.brushId = 1;
      break;
    }
    default:
      m.caption = Txt(texts::id::kNoDisplaySelected, lang);
      m.mainText.clear();
      m.unitText.clear();
      break;
  }
  // Levels and differences as the language writes them ("97,3" in German); the clock has no point.
  if (lang == texts::kGerman) m.mainText.replace(QLatin1Char('.'), QLatin1Char(','));
  return m;
}

}  // namespace ui
