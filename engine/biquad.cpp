/*
 * Second-order IIR sections, all driven by one inner loop, runSection. TBiQuadBasic keeps the
 * design parameters (kind, Fc, Q, gain in dB). Each setter recomputes coefficients with the
 * bilinear transform and returns them, and the object itself stores no coefficients. TBiQuad adds
 * three fixed coefficient sets and a block routine that carries the section state in a TParamFull
 * copy the caller must keep between blocks. The static table routine filters a looped table in
 * place after pre-running over its tail.
 */
#include "engine/biquad.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The three fixed A-weighting sections at 48 kHz. Sections 1 and 3 share their poles (20.6 Hz and the
// high-frequency roll-off); section 2 holds the two A-only poles near 107.7 Hz and 737.9 Hz.
// One section over n samples from `in` to `out` (out may be in, or null to only advance the state).
struct SectionState {
  // x1, x2 are the previous two inputs, y1, y2 the previous two outputs, y the last output.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0, y = 0;
};
// Works on local copies and writes the state back once. In-place use works because in[i] is read
// before out[i] is written.
void runSection(const TParam& p, SectionState& st, const double* in, double* out, std::size_t n) {
  const double a0 = p.a0, a1 = p.a1, a2 = p.a2, b1 = p.b1, b2 = p.b2;
  double x1 = st.x1, x2 = st.x2, y1 = st.y1, y2 = st.y2, y = st.y;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = in[i];
    // y[n−1] last: only the final multiply-subtract waits for the previous output.
    y = a0 * x + a1 * x1 + a2 * x2 - b2 * y2 - b1 * y1;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    if (out) out[i] = y;
  }
  st = {x1, x2, y1, y2, y};
}

// Indexed by art − kASection1 or id − 1; fields are in TParam order a0, a1, a2, b1, b2.
constexpr TParam kASections[3] = {
    {0.96525096525, -1.34730163086, 0.38205066561, -1.34730722798, 0.34905752979},
    {0.94696969696, -1.89393939393, 0.94696969696, -1.89387049481, 0.89515976917},
    {0.6466654281, -0.38362237137, -0.26304305672, -1.34730722798, 0.34905752979},
};
}  // namespace

void TBiQuadBasic::InitValues() {
  art = kLowPass;
  Fc = 0.5;
  Q = 1.0 / std::sqrt(2.0);
  peakGain = 0.0;
  z1 = z2 = 0.0;
}

// Each setter changes one parameter and returns a full new design; use SetBiquad to change several
// without intermediate designs.
TParam TBiQuadBasic::SetArt(std::int32_t fArt) {
  art = fArt;
  return CalcBiquad();
}
TParam TBiQuadBasic::SetFc(double newFc) {
  Fc = newFc;
  return CalcBiquad();
}
TParam TBiQuadBasic::SetQ(double newQ) {
  Q = newQ;
  return CalcBiquad();
}
TParam TBiQuadBasic::SetPeakGain(double newGainDB) {
  peakGain = newGainDB;
  return CalcBiquad();
}
TParam TBiQuadBasic::SetBiquad(std::int32_t fArt, double newFc, double newQ, double newPeakGain) {
  art = fArt;
  Fc = newFc;
  Q = newQ;
  peakGain = newPeakGain;
  return CalcBiquad();
}

namespace {

// The terms every bilinear-transform section is built from: K = tan(π·Fc), its square, the quality and
// the linear gain V of |peakGain|; `boost` for a gain of 0 dB or more.
struct DesignTerms {
  double K, K2, Q, V;
  bool boost;
};
constexpr double kSqrt2 = std::numbers::sqrt2;

// norm scales everything by the denominator's leading term so it becomes 1. DC gain check at z =
// 1: (a0+a1+a2) = 4·K2·norm and (1+b1+b2) = 4·K2·norm, so the gain is exactly 1.
TParam lowPassSection(const DesignTerms& t) {
  const double K = t.K, K2 = t.K2, Q = t.Q;
  TParam p;
  const double norm = 1.0 / (1.0 + K / Q + K2);
  p.a0 = K2 * norm;
  p.a1 = 2.0 * p.a0;
  p.a2 = p.a0;
  p.b1 = 2.0 * (K2 - 1.0) * norm;
  p.b2 = (1.0 - K / Q + K2) * norm;
  return p;
}

// At z = −1 both a0−a1+a2 and 1−b1+b2 equal 4·norm, so the gain at half the sample rate is 1.
TParam highPassSection(const DesignTerms& t) {
  const double K = t.K, K2 = t.K2, Q = t.Q;
  TParam p;
  const double norm = 1.0 / (1.0 + K / Q + K2);
  p.a0 = norm;
  p.a1 = -2.0 * p.a0;
  p.a2 = p.a0;
  p.b1 = 2.0 * (K2 - 1.0) * norm;
  p.b2 = (1.0 - K / Q + K2) * norm;
  return p;
}

// a2 = −a0 with a1 = 0 puts zeros at DC and at half the sample rate.
TParam bandPassSection(const DesignTerms& t) {
  const double K = t.K, K2 = t.K2, Q = t.Q;
  TParam p;
  const double norm = 1.0 / (1.0 + K / Q + K2);
  p.a0 = K / Q * norm;
  p.a1 = 0.0;
  p.a2 = -p.a0;
  p.b1 = 2.0 * (K2 - 1.0) * norm;
  p.b2 = (1.0 - K / Q + K2) * norm;
  return p;
}

TParam notchSection(const DesignTerms& t) {
  const double K = t.K, K2 = t.K2, Q = t.Q;
  TParam p;
  const double norm = 1.0 / (1.0 + K / Q + K2);
  p.a0 = (1.0 + K2) * norm;
  p.a1 = 2.0 * (K2 - 1.0) * norm;
  p.a2 = p.a0;
  p.b1 = p.a1;
  p.b2 = (1.0 - K / Q + K2) * norm;
  return p;
}

// Boost puts V in the numerator, cut puts it in the denominator, so +g and −g dB are exact
// inverses; at 0 dB V is 1 and the section passes everything at unit gain.
TParam peakSection(const DesignTerms& t) {
  const double K = t.K, K2 = t.K2, Q = t.Q, V = t.V;
  TParam p;
  double norm;
  if (t.boost) {
    norm = 1.0 / (1.0 + K / Q + K2);
    p.a0 = (1.0 + V / Q * K + K2) * norm;
    p.a1 = 2.0 * (K2 - 1.0) * norm;
    p.a2 = (1.0 - V / Q * K + K2) * norm;
    p.b1 = p.a1;
    p.b2 = (1.0 - K / Q + K2) * norm;
  } else {
    norm = 1.0 / (1.0 + V / Q * K + K2);
    p.a0 = (1.0 + K / Q + K2) * norm;
    p.a1 = 2.0 * (K2 - 1.0) * norm;
    p.a2 = (1.0 - K / Q + K2) * norm;
    p.b1 = p.a1;
    p.b2 = (1.0 - V / Q * K + K2) * norm;
  }
  return p;
}

// Shelves ignore Q and use √2 in its place, with √(2V) for the gain-dependent term.
TParam lowShelfSection(const DesignTerms& t) {
  const double K = t.K, K2 = t.K2, V = t.V, s2 = kSqrt2;
  TParam p;
  double norm;
  if (t.boost) {
    norm = 1.0 / (1.0 + s2 * K + K2);
    p.a0 = (1.0 + std::sqrt(2.0 * V) * K + V * K2) * norm;
    p.a1 = 2.0 * (V * K2 - 1.0) * norm;
    p.a2 = (1.0 - std::sqrt(2.0 * V) * K + V * K2) * norm;
    p.b1 = 2.0 * (K2 - 1.0) * norm;
    p.b2 = (1.0 - s2 * K + K2) * norm;
  } else {
    norm = 1.0 / (1.0 + std::sqrt(2.0 * V) * K + V * K2);
    p.a0 = (1.0 + s2 * K + K2) * norm;
    p.a1 = 2.0 * (K2 - 1.0) * norm;
    p.a2 = (1.0 - s2 * K + K2) * norm;
    p.b1 = 2.0 * (V * K2 - 1.0) * norm;
    p.b2 = (1.0 - std::sqrt(2.0 * V) * K + V * K2) * norm;
  }
  return p;
}

TParam highShelfSection(const DesignTerms& t) {
  const double K = t.K, K2 = t.K2, V = t.V, s2 = kSqrt2;
  TParam p;
  double norm;
  if (t.boost) {
    norm = 1.0 / (1.0 + s2 * K + K2);
    p.a0 = (V + std::sqrt(2.0 * V) * K + K2) * norm;
    p.a1 = 2.0 * (K2 - V) * norm;
    p.a2 = (V - std::sqrt(2.0 * V) * K + K2) * norm;
    p.b1 = 2.0 * (K2 - 1.0) * norm;
    p.b2 = (1.0 - s2 * K + K2) * norm;
  } else {
    norm = 1.0 / (V + std::sqrt(2.0 * V) * K + K2);
    p.a0 = (1.0 + s2 * K + K2) * norm;
    p.a1 = 2.0 * (K2 - 1.0) * norm;
    p.a2 = (1.0 - s2 * K + K2) * norm;
    p.b1 = 2.0 * (K2 - V) * norm;
    p.b2 = (V - std::sqrt(2.0 * V) * K + K2) * norm;
  }
  return p;
}

// The numerator coefficients (a0, a1, 1) are the denominator's (1, b1, b2) reversed, which keeps
// the magnitude at 1 for every frequency.
TParam allPassSection(const DesignTerms& t) {
  const double K = t.K, K2 = t.K2, Q = t.Q;
  TParam p;
  const double norm = 1.0 / (1.0 + K / Q + K2);
  p.a0 = (1.0 - K / Q + K2) * norm;
  p.a1 = 2.0 * (K2 - 1.0) * norm;
  p.a2 = 1.0;
  p.b1 = p.a1;
  p.b2 = p.a0;
  return p;
}

}  // namespace

// Bilinear-transform sections parametrised by Fc (fraction of the sample rate), Q and gain in dB.
TParam TBiQuadBasic::CalcBiquad() const {
  // E.g. Fc 0.25 gives K = tan(π/4) = 1.
  const double K = std::tan(std::numbers::pi * Fc);
  // A gain of exactly 0 dB counts as boost.
  const DesignTerms t{K, K * K, Q, std::pow(10.0, std::fabs(peakGain) / 20.0), peakGain >= 0.0};
  switch (art) {
    case kLowPass: return lowPassSection(t);
    case kHighPass: return highPassSection(t);
    case kBandPass: return bandPassSection(t);
    case kNotch: return notchSection(t);
    case kPeak: return peakSection(t);
    case kLowShelf: return lowShelfSection(t);
    case kHighShelf: return highShelfSection(t);
    case kAllPass: return allPassSection(t);
    // An unknown kind yields all-zero coefficients, so the section outputs zeros.
    default: return TParam{};
  }
}

void TBiQuadBasic::DoBiQuad(std::vector<double>& adl, const TParam& f) {
  const std::size_t n = adl.size();
  if (n <= 10) return;
  // Settle the state on the table's end so that index 0 continues the loop without a seam.
  SectionState st;
  // Up to the last 401 samples are run once without output; e.g. n = 1000 settles on indices 599
  // to 999, n = 300 on the whole table.
  const std::size_t settleFrom = n > 401 ? n - 401 : 0;
  runSection(f, st, adl.data() + settleFrom, nullptr, n - settleFrom);
  std::vector<double> out(n);
  // Filtering goes into a separate buffer, so the table stays unchanged until the swap.
  runSection(f, st, adl.data(), out.data(), n);
  adl.swap(out);
}

TParam TBiQuad::CalcBiquad() const {
  // Kinds 8 to 10 return fixed coefficients and ignore Fc, Q and gain.
  if (art >= kASection1 && art <= kASection3) return kASections[art - kASection1];
  return TBiQuadBasic::CalcBiquad();
}

void TBiQuad::InitAFilter(std::int32_t id, TParamFull& into) {
  if (id < 1 || id > 3) return;
  into = TParamFull{};
  into.params = kASections[id - 1];
}

TParamFull TBiQuad::DoBiQuad(double* pData, std::int32_t count, TParamFull s) {
  // TParamFull's da0 holds the last output and da1/da2/db1/db2 the input and output history; the
  // mapping must match in both directions or the next block starts from shifted state.
  SectionState st{s.da1, s.da2, s.db1, s.db2, s.da0};
  // With count 0 or less the state comes back unchanged.
  if (count > 0) runSection(s.params, st, pData, pData, static_cast<std::size_t>(count));
  s.da0 = st.y;
  s.da1 = st.x1;
  s.da2 = st.x2;
  s.db1 = st.y1;
  s.db2 = st.y2;
  return s;
}

}  // namespace engine
