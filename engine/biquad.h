#pragma once
// TBiQuadBasic, TBiQuad (with TParam, TParamFull): second-order IIR sections for the weighting filters and the test-noise table.
//
// A section computes y[n] = a0·x[n] + a1·x[n−1] + a2·x[n−2] − b1·y[n−1] − b2·y[n−2].
// Everything is designed for 48 kHz only: no other rate reaches the filters.

#include <cstdint>
#include <vector>

namespace engine {

// Coefficients of one section; the leading denominator coefficient is 1.
struct TParam {
  double a0 = 0.0, a1 = 0.0, a2 = 0.0;
  double b1 = 0.0, b2 = 0.0;
};
static_assert(sizeof(TParam) == 40);

// Coefficients plus the running state of one section. A value: the owner keeps it, the block routine
// takes it in and hands the updated copy back.
struct TParamFull {
  TParam params;
  double da0 = 0.0;  // last output (scratch)
  double da1 = 0.0;  // x[n−1]
  double da2 = 0.0;  // x[n−2]
  double db1 = 0.0;  // y[n−1]
  double db2 = 0.0;  // y[n−2]
};
static_assert(sizeof(TParamFull) == 80);

// Section kinds.
enum BiQuadArt : std::int32_t {
  kLowPass = 0,
  kHighPass = 1,
  kBandPass = 2,
  kNotch = 3,
  kPeak = 4,
  kLowShelf = 5,
  kHighShelf = 6,
  kAllPass = 7,
  kASection1 = 8,  // fixed A-weighting sections (TBiQuad only)
  kASection2 = 9,
  kASection3 = 10,
};

// The section calculator the test-noise generator uses: the standard kinds 0 to 7 and the looped-table
// filter.
class TBiQuadBasic {
 public:
  TBiQuadBasic() { InitValues(); }
  virtual ~TBiQuadBasic() = default;

  void InitValues();

  TParam SetArt(std::int32_t fArt);
  TParam SetFc(double newFc);
  TParam SetQ(double newQ);
  TParam SetPeakGain(double newGainDB);
  TParam SetBiquad(std::int32_t fArt, double newFc, double newQ, double peakGain);

  double Process(double dataIn) const { return dataIn; }

  // Filters a table that is played as a loop, in place: the section's state at index 0 is taken from
  // the table's own end, so the filtered loop has no transient at its seam. Tables of 10 samples or
  // fewer are left unchanged.
  static void DoBiQuad(std::vector<double>& adl, const TParam& fParam);

  std::int32_t art = 0;
  double Fc = 0.5;         // corner or centre frequency as a fraction of the sample rate
  double Q = 0.0;
  double peakGain = 0.0;   // dB, for peak and shelf kinds
  double z1 = 0.0, z2 = 0.0;

 protected:
  virtual TParam CalcBiquad() const;
};

// The section calculator of the weighting filters: adds the three fixed A-weighting sections and the
// block routine.
class TBiQuad : public TBiQuadBasic {
 public:
  // The fixed section 1, 2 or 3 with zero state; any other id leaves `into` untouched.
  static void InitAFilter(std::int32_t id, TParamFull& into);
  static TParamFull InitAFilter(std::int32_t id) {
    TParamFull p;
    InitAFilter(id, p);
    return p;
  }

  // Block form: filters `count` samples at pData in place starting from the state in fParam and
  // returns the state after the last sample.
  static TParamFull DoBiQuad(double* pData, std::int32_t count, TParamFull fParam);
  using TBiQuadBasic::DoBiQuad;

 protected:
  TParam CalcBiquad() const override;
};

}  // namespace engine
