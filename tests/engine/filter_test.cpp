// Weighting filters: the A and C chains against the IEC 61672-1 design goals, the values the meter's
// users know (unity at 1 kHz, −39.5/−3.0 dB at 31.5 Hz, +1.2 dB at 2 kHz), block-split invariance and
// the seam of a looped noise table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/biquad.h"
#include "engine/dbfilter.h"

namespace {

using engine::TBiQuad;
using engine::TBiQuadBasic;
using engine::TdBFilter;

// Every generated signal uses this sample rate; durations in seconds become sample counts through
// it, so 1 s is 48 000 samples.
constexpr double kFs = 48'000.0;

// The sample count is seconds·kFs truncated, and the phase starts at zero; a 1 kHz tone for 3 s
// gives 144 000 samples.
std::vector<double> sine(double f, double seconds, double amp = 1.0) {
  std::vector<double> x(static_cast<std::size_t>(seconds * kFs));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = amp * std::sin(2 * std::numbers::pi * f * i / kFs);
  return x;
}

// Mean square over x[from..end) with the root taken last; from must be below x.size(), otherwise
// the division is 0/0.
double rms(const std::vector<double>& x, std::size_t from) {
  double s = 0;
  for (std::size_t i = from; i < x.size(); ++i) s += x[i] * x[i];
  return std::sqrt(s / static_cast<double>(x.size() - from));
}

// Amplitude ratio to decibels: 0.5 gives about −6.02 dB, 0 gives minus infinity.
double db(double ratio) { return 20.0 * std::log10(ratio); }

// A1 and C1 are the two outputs of a single DoACFilterNew call; A2 and C2 come from
// DoAFilterDouble and DoCFilterDouble.
enum class Chain { A1, C1, A2, C2 };

// Gain in dB of a chain at f, measured on a settled sine over whole periods' worth of samples.
double gainDb(Chain chain, double f) {
  // At least 1 s or 8 periods of settling, and at least 1 s or 20 periods of measuring; at 10 Hz
  // that is 1 s (8/10 is below the floor) plus 2 s, exactly 20 periods.
  const double settle = std::max(1.0, 8.0 / f);
  const double measure = std::max(1.0, 20.0 / f);
  auto x = sine(f, settle + measure);
  // The reference is the RMS of the unfiltered sine over the same span, so the amplitude and any
  // partial-period effect cancel in the ratio.
  const double ref = rms(x, static_cast<std::size_t>(settle * kFs));
  // Each frequency gets a fresh filter; its start-up transient falls inside the settle span, which
  // rms skips.
  TdBFilter filter;
  std::vector<double> c(x.size());
  switch (chain) {
    // With no C buffer the A-weighted signal replaces x in place.
    case Chain::A1: filter.DoACFilterNew(x.data(), nullptr, static_cast<int>(x.size())); break;
    case Chain::C1:
      // The C output lands in c and is copied over x, so the shared measurement below reads C; the
      // A result left in x is dropped.
      filter.DoACFilterNew(x.data(), c.data(), static_cast<int>(x.size()));
      x = c;
      break;
    case Chain::A2: filter.DoAFilterDouble(x.data(), static_cast<int>(x.size())); break;
    case Chain::C2: filter.DoCFilterDouble(x.data(), static_cast<int>(x.size())); break;
  }
  return db(rms(x, static_cast<std::size_t>(settle * kFs)) / ref);
}

// IEC 61672-1 design goals at the exact base-ten frequencies 1000·10^(n/10), with class 1 limits.
struct Goal {
  double nominal;
  int n;  // exact frequency = 1000·10^(n/10)
  double a, c;
  double tolPlus, tolMinus;  // class 1; −100 stands for "no lower limit"
};
// Thirty-three rows, n = −20 to 12; a tolMinus of −100 at 10 and 12.5 Hz lets the lower check pass
// for any deviation above −100 dB.
const Goal kGoals[] = {
    {10, -20, -70.4, -14.3, 3.0, -100},  {12.5, -19, -63.4, -11.2, 2.5, -100}, {16, -18, -56.7, -8.5, 2.0, -4.0},
    {20, -17, -50.5, -6.2, 2.0, -2.0},    {25, -16, -44.7, -4.4, 2.0, -1.5},    {31.5, -15, -39.4, -3.0, 1.5, -1.5},
    {40, -14, -34.6, -2.0, 1.0, -1.0},    {50, -13, -30.2, -1.3, 1.0, -1.0},    {63, -12, -26.2, -0.8, 1.0, -1.0},
    {80, -11, -22.5, -0.5, 1.0, -1.0},    {100, -10, -19.1, -0.3, 1.0, -1.0},   {125, -9, -16.1, -0.2, 1.0, -1.0},
    {160, -8, -13.4, -0.1, 1.0, -1.0},    {200, -7, -10.9, 0.0, 1.0, -1.0},     {250, -6, -8.6, 0.0, 1.0, -1.0},
    {315, -5, -6.6, 0.0, 1.0, -1.0},      {400, -4, -4.8, 0.0, 1.0, -1.0},      {500, -3, -3.2, 0.0, 1.0, -1.0},
    {630, -2, -1.9, 0.0, 1.0, -1.0},      {800, -1, -0.8, 0.0, 1.0, -1.0},      {1000, 0, 0.0, 0.0, 0.7, -0.7},
    {1250, 1, 0.6, 0.0, 1.0, -1.0},       {1600, 2, 1.0, -0.1, 1.0, -1.0},      {2000, 3, 1.2, -0.2, 1.0, -1.0},
    {2500, 4, 1.3, -0.3, 1.0, -1.0},      {3150, 5, 1.2, -0.5, 1.0, -1.0},      {4000, 6, 1.0, -0.8, 1.0, -1.0},
    {5000, 7, 0.5, -1.3, 1.5, -1.5},      {6300, 8, -0.1, -2.0, 1.5, -2.0},     {8000, 9, -1.1, -3.0, 1.5, -2.5},
    {10000, 10, -2.5, -4.4, 2.0, -3.0},   {12500, 11, -4.3, -6.2, 2.0, -5.0},   {16000, 12, -6.6, -8.5, 2.5, -16.0},
};

// The exact IEC weighting functions (the design goals above are these, rounded to 0.1 dB).
double iecA(double f) {
  const double f2 = f * f;
  // Works on squared frequencies; the constants are the standard's pole frequencies in Hz, and f =
  // 0 gives log10(0), minus infinity.
  const double ra = 12194.0 * 12194.0 * f2 * f2 /
                    ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) * (f2 + 12194.0 * 12194.0));
  // The +2.00 dB offset brings the A curve to about 0 dB at 1 kHz; the 0.06 dB in iecC does the
  // same for C.
  return 20 * std::log10(ra) + 2.00;
}
double iecC(double f) {
  const double f2 = f * f;
  const double rc = 12194.0 * 12194.0 * f2 / ((f2 + 20.6 * 20.6) * (f2 + 12194.0 * 12194.0));
  return 20 * std::log10(rc) + 0.06;
}

TEST(WeightingFilter, ChannelOneChainsMeetClassOneAndFollowTheCurvesClosely) {
  for (const auto& g : kGoals) {
    // Uses the exact frequency, not the nominal one: for n = 3 that is 1000·10^0.3 ≈ 1995.3 Hz
    // rather than 2000 Hz.
    const double f = 1000.0 * std::pow(10.0, g.n / 10.0);
    const double a = gainDb(Chain::A1, f);
    const double c = gainDb(Chain::C1, f);
    SCOPED_TRACE(testing::Message() << g.nominal << " Hz: A " << a << " dB, C " << c << " dB");
    // The deviation from the goal must lie in [tolMinus, tolPlus]; at 31.5 Hz a measured A of
    // −39.5 dB is 0.1 dB under −39.4, well inside ±1.5.
    EXPECT_LE(a - g.a, g.tolPlus);
    EXPECT_GE(a - g.a, g.tolMinus);
    EXPECT_LE(c - g.c, g.tolPlus);
    EXPECT_GE(c - g.c, g.tolMinus);
    // The chain is designed to stay within 0.2 dB of the exact curves up to 16 kHz.
    EXPECT_NEAR(a, iecA(f), 0.2);
    EXPECT_NEAR(c, iecC(f), 0.2);
  }
}

TEST(WeightingFilter, KnownValuesOfTheChannelOneChains) {
  // Nominal frequencies are used directly here, so 31.5 Hz and 2000 Hz are not the exact base-ten
  // frequencies the table loop uses.
  EXPECT_NEAR(gainDb(Chain::A1, 1000), 0.0, 0.01);
  EXPECT_NEAR(gainDb(Chain::C1, 1000), 0.0, 0.01);
  EXPECT_NEAR(gainDb(Chain::C1, 31.5), -3.0, 0.05);
  EXPECT_NEAR(gainDb(Chain::A1, 31.5), -39.5, 0.05);
  EXPECT_NEAR(gainDb(Chain::A1, 2000), 1.2, 0.05);
}

TEST(WeightingFilter, ChannelTwoFiltersFollowTheCurvesWithinOneDecibel) {
  for (const auto& g : kGoals) {
    // Only the 27 rows from 31.5 Hz to 12.5 kHz (n = −15 to 11) are checked for the second-channel
    // filters.
    if (g.nominal < 31.5 || g.nominal > 12500) continue;
    const double f = 1000.0 * std::pow(10.0, g.n / 10.0);
    SCOPED_TRACE(testing::Message() << g.nominal << " Hz");
    EXPECT_NEAR(gainDb(Chain::A2, f), iecA(f), 1.0);
    EXPECT_NEAR(gainDb(Chain::C2, f), iecC(f), 1.0);
  }
}

TEST(WeightingFilter, AnalyticResponses) {
  TdBFilter f;
  // getAValue and getCValue return linear magnitudes, as the db() conversion in the last check
  // shows; at 0 Hz the A value must be exactly zero.
  EXPECT_NEAR(f.getAValue(1000), 1.00002, 1e-5);
  EXPECT_NEAR(f.getCValue(1000), 1.01486, 1e-5);
  EXPECT_EQ(f.getAValue(0), 0.0);
  EXPECT_NEAR(db(f.getAValue(100)), iecA(100), 0.05);
}

// Any split of a stream into blocks gives bit-identical output, on every filter.
TEST(WeightingFilter, StateRunsOnAcrossBlocks) {
  std::vector<double> x(2400);
  // Two sinusoids at unrelated rates, so the signal does not repeat at any block boundary.
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.05 * i) + 0.3 * std::cos(0.7 * i);

  TdBFilter whole, split;
  auto aw = x, as = x;
  std::vector<double> cw(2400), cs(2400);
  // EXPECT_EQ on vectors compares each double exactly, so splitting into blocks must not change
  // even the rounding.
  whole.DoACFilterNew(aw.data(), cw.data(), 2400);
  split.DoACFilterNew(as.data(), cs.data(), 1200);
  split.DoACFilterNew(as.data() + 1200, cs.data() + 1200, 1200);
  EXPECT_EQ(aw, as);
  EXPECT_EQ(cw, cs);

  auto a2w = x, a2s = x, c2w = x, c2s = x;
  // The objects that ran the AC chain are reused; both ran it over the same 2400 samples, so any
  // state carried over matches. The 1000/1400 and 7/2393 splits cover uneven and very short
  // blocks.
  whole.DoAFilterDouble(a2w.data(), 2400);
  split.DoAFilterDouble(a2s.data(), 1000);
  split.DoAFilterDouble(a2s.data() + 1000, 1400);
  whole.DoCFilterDouble(c2w.data(), 2400);
  split.DoCFilterDouble(c2s.data(), 7);
  split.DoCFilterDouble(c2s.data() + 7, 2393);
  EXPECT_EQ(a2w, a2s);
  EXPECT_EQ(c2w, c2s);
}

TEST(WeightingFilter, EmptyBlockLeavesStateAlone) {
  TdBFilter f;
  std::vector<double> x(100, 0.5), c(100);
  f.DoACFilterNew(x.data(), c.data(), 100);
  // After 100 samples of 0.5 the state is nonzero, so a zero-length call that touched it would
  // show.
  const auto p1 = f.aParam1, p2 = f.aParam2, p3 = f.aParam3;
  const auto cArr = f.cArray;
  f.DoACFilterNew(x.data(), c.data(), 0);
  f.DoCFilterDouble(x.data(), 0);
  // memcmp compares raw bytes, so it also tells −0.0 from 0.0 and catches a NaN, which a double ==
  // would not.
  EXPECT_EQ(0, std::memcmp(&p1, &f.aParam1, sizeof p1));
  EXPECT_EQ(0, std::memcmp(&p2, &f.aParam2, sizeof p2));
  EXPECT_EQ(0, std::memcmp(&p3, &f.aParam3, sizeof p3));
  EXPECT_EQ(cArr, f.cArray);
}

TEST(BiQuad, FixedSectionsAndLowPassCoefficients) {
  TBiQuad bq;
  // InitAFilter(n) returns a section with its coefficients in params and its state at zero, as the
  // db1 check shows.
  const auto s2 = TBiQuad::InitAFilter(2);
  EXPECT_DOUBLE_EQ(s2.params.a0, 0.94696969696);
  EXPECT_DOUBLE_EQ(s2.params.b2, 0.89515976917);
  EXPECT_EQ(s2.db1, 0.0);
  engine::TParamFull untouched;
  untouched.da1 = 7.0;
  // For section 4 this overload must leave the passed structure's da1 at 7.0.
  TBiQuad::InitAFilter(4, untouched);
  EXPECT_EQ(untouched.da1, 7.0);
  EXPECT_DOUBLE_EQ(bq.SetArt(engine::kASection3).a0, 0.6466654281);

  // Low-pass at fs/4, Q = 1/√2: K = 1, N = 1/(2 + √2).
  const auto lp = bq.SetBiquad(engine::kLowPass, 0.25, 1 / std::sqrt(2.0), 0);
  // With K = 1 the expected values follow: a0 = N, a1 = 2N, b1 = 2(K² − 1)N = 0, and b2 = (1 − √2
  // + 1)·N.
  const double N = 1.0 / (2.0 + std::sqrt(2.0));
  EXPECT_NEAR(lp.a0, N, 1e-15);
  EXPECT_NEAR(lp.a1, 2 * N, 1e-15);
  EXPECT_NEAR(lp.b1, 0.0, 1e-15);
  EXPECT_NEAR(lp.b2, (2.0 - std::sqrt(2.0)) * N, 1e-15);
  // Unity gain at DC for the low-pass, zero for the high-pass.
  for (int art : {engine::kLowPass, engine::kHighPass}) {
    const auto p = bq.SetBiquad(art, 0.1, 0.9, 0);
    // DC gain at z = 1, with the denominator taken as 1 + b1 + b2: the low-pass must pass DC at
    // unity and the high-pass must block it.
    EXPECT_NEAR((p.a0 + p.a1 + p.a2) / (1 + p.b1 + p.b2), art == engine::kLowPass ? 1.0 : 0.0, 1e-12);
  }
}

// Every section kind, cut and boost, bit for bit as designed: the coefficients of a section are one
// formula per kind, and a rewrite of their arithmetic must not move a single bit.
TEST(BiQuad, SectionCoefficientsOfEveryKindAreExact) {
  // art is the section kind passed to SetBiquad; bits holds the expected IEEE-754 patterns of the
  // five coefficients.
  struct Case {
    std::int32_t art;
    double fc, q, gainDb;
    std::uint64_t bits[5];  // a0, a1, a2, b1, b2
  };
  // Kinds 0 to 7 are covered, the gain-dependent kinds 4, 5 and 6 with both a boost and a cut;
  // kind 11 is expected to give five zero coefficients.
  const Case cases[] = {
      {0, 0.25, 1, 0, {0x3fd5555555555554ull, 0x3fe5555555555554ull, 0x3fd5555555555554ull, 0xbca5555555555555ull, 0x3fd5555555555554ull}},
      {0, 0.1, 0.707, 0, {0x3fb1448d84bd892bull, 0x3fc1448d84bd892bull, 0x3fb1448d84bd892bull, 0xbff24970c7ad6898ull, 0x3fda6a50a3732b89ull}},
      {1, 0.02, 0.8, 0, {0x3fed8ef5119bbc13ull, 0xbffd8ef5119bbc13ull, 0x3fed8ef5119bbc13ull, 0xbffd71015ea96813ull, 0x3feb59d1891c2026ull}},
      {2, 0.1, 2, 0, {0x3fc066392d200307ull, 0x0000000000000000ull, 0xbfc066392d200307ull, 0xbff6925bd469442cull, 0x3fe7cce3696ffe7cull}},
      {3, 0.15, 4, 0, {0x3fed0fa64dfb4830ull, 0xbff114ea94d03774ull, 0x3fed0fa64dfb4830ull, 0xbff114ea94d03774ull, 0x3fea1f4c9bf69060ull}},
      {4, 0.05, 1.5, 6, {0x3ff17cb2c02be87bull, 0xbffb977a1302453cull, 0x3fe70c8fc9eca25dull, 0xbffb977a1302453cull, 0x3fea05f54a447353ull}},
      {4, 0.05, 1.5, -9, {0x3feb5ad577b82b73ull, 0xbff7962116de09c0ull, 0x3fe63ee5518f45efull, 0xbff7962116de09c0ull, 0x3fe199bac9477163ull}},
      {5, 0.01, 0.7, 4.5, {0x3ff0361d47d6e3adull, 0xbffe8f028e2073d4ull, 0x3fece5c27b8e63cdull, 0xbffe9443604ce5c0ull, 0x3fed477b66e34753ull}},
      {5, 0.01, 0.7, -3, {0x3fefbbbbc55b60abull, 0xbffe53071e070b7bull, 0x3fed0905131a39edull, 0xbffe4fdc9fd0b1a6ull, 0x3feccb15d4e24e40ull}},
      {6, 0.2, 0.7, 12, {0x400488c7b4680bbdull, 0xc0059f2f87a93467ull, 0x3feeca93892b04fdull, 0xbfd7a656282cd09cull, 0x3fc9107d40f32a8full}},
      {6, 0.2, 0.7, -6, {0x3fe492f2c6b03592ull, 0xbfce69205dec9c6cull, 0x3fc01d67ac6396e3ull, 0xbfe7a10ac6887a49ull, 0x3fd1421ec1acdcf5ull}},
      {7, 0.3, 0.9, 0, {0x3fd3bfe893bfc42bull, 0x3fd9e14bcc462d5cull, 0x3ff0000000000000ull, 0x3fd9e14bcc462d5cull, 0x3fd3bfe893bfc42bull}},
      {11, 0.3, 0.9, 0, {0x0000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull}},
  };
  // memcpy reinterprets the double's bytes as a 64-bit integer, so the comparison is bit-exact and
  // tells −0.0 from +0.0.
  auto bitsOf = [](double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "art " << c.art << " gain " << c.gainDb);
    TBiQuadBasic bq;
    const auto p = bq.SetBiquad(c.art, c.fc, c.q, c.gainDb);
    const double got[5] = {p.a0, p.a1, p.a2, p.b1, p.b2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bitsOf(got[i]), c.bits[i]) << "coefficient " << i;
  }
}

// A looped table filtered in place continues smoothly from its last sample into its first: the
// result equals the periodic steady state of filtering the loop forever.
TEST(BiQuad, LoopedTableHasNoSeam) {
  std::vector<double> table(4800);
  // A linear congruential generator; unsigned arithmetic wraps modulo 2^32, so every run produces
  // the same table.
  unsigned s = 12345;
  for (auto& v : table) {
    s = s * 1103515245u + 12345u;
    // Shift binds tighter than &, so this takes bits 8–23 of s; dividing by 32768 and subtracting
    // 1 maps 0…65535 onto −1 up to about 0.99997.
    v = (static_cast<double>(s >> 8 & 0xFFFF) / 32768.0) - 1.0;
  }
  TBiQuadBasic bq;
  const auto p = bq.SetBiquad(engine::kLowPass, 0.05, 0.7071, 0);

  std::vector<double> loop;
  // Four copies (19 200 samples) are filtered from rest; by the fourth copy the start-up transient
  // has decayed, so it stands for the periodic steady state.
  for (int k = 0; k < 4; ++k) loop.insert(loop.end(), table.begin(), table.end());
  engine::TParamFull st;
  st.params = p;
  // Filters the buffer in place with the coefficients in st, whose state is as
  // default-constructed.
  TBiQuad::DoBiQuad(loop.data(), static_cast<int>(loop.size()), st);

  auto filtered = table;
  TBiQuadBasic::DoBiQuad(filtered, p);
  // ASSERT stops at the first sample off by more than 1e-9 and reports its index.
  for (std::size_t i = 0; i < table.size(); ++i) ASSERT_NEAR(filtered[i], loop[3 * table.size() + i], 1e-9) << i;

  // A constant's steady state through this unity-DC low-pass is the constant itself; ten ones must
  // come back bit-identical.
  std::vector<double> tiny(10, 1.0);
  TBiQuadBasic::DoBiQuad(tiny, p);
  EXPECT_EQ(tiny, std::vector<double>(10, 1.0));
}

}  // namespace

namespace {
// The channel-1 chain is the three fixed sections run as blocks one after the other: 1, 3, the C
// output, then 2 — to the bit.
TEST(WeightingFilter, ChannelOneChainIsTheThreeSectionsInOrder) {
  std::vector<double> x(5000);
  // The phase grows with i², so the frequency sweeps upward across the 5000 samples.
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.011 * i * i / 100.0) * 0.8;
  TdBFilter f;
  auto a = x;
  std::vector<double> c(x.size());
  // Two uneven blocks, 3000 then 2000, so the reference below must carry each section's state
  // across the same split.
  f.DoACFilterNew(a.data(), c.data(), 3000);
  f.DoACFilterNew(a.data() + 3000, c.data() + 3000, 2000);

  auto ref = x;
  // Each section starts from InitAFilter's state; DoBiQuad returns it updated, and that is fed
  // back in for the next block.
  auto s1 = TBiQuad::InitAFilter(1), s2 = TBiQuad::InitAFilter(2), s3 = TBiQuad::InitAFilter(3);
  for (int part : {0, 3000}) {
    const int n = part == 0 ? 3000 : 2000;
    s1 = TBiQuad::DoBiQuad(ref.data() + part, n, s1);
    s3 = TBiQuad::DoBiQuad(ref.data() + part, n, s3);
    // After sections 1 and 3 the C output must equal the signal times 10^−0.097, a −1.94 dB gain,
    // compared exactly.
    for (int i = 0; i < n; ++i) EXPECT_EQ(c[static_cast<std::size_t>(part + i)], ref[static_cast<std::size_t>(part + i)] * std::pow(10.0, -0.097));
    // Section 2 runs last, on the same signal the C output was taken from, and gives the A output.
    s2 = TBiQuad::DoBiQuad(ref.data() + part, n, s2);
  }
  EXPECT_EQ(a, ref);
  // After both blocks, the filter's stored section states must match the reference's byte for
  // byte.
  EXPECT_EQ(0, std::memcmp(&s1, &f.aParam1, sizeof s1));
  EXPECT_EQ(0, std::memcmp(&s2, &f.aParam2, sizeof s2));
  EXPECT_EQ(0, std::memcmp(&s3, &f.aParam3, sizeof s3));
}
}  // namespace
