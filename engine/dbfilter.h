#pragma once
// TdBFilter: the weighting filter of one input channel.
//
// Channel 1 runs the three-section biquad chain that yields A and C at once; channel 2 (the reference
// microphone of the two-microphone configuration) runs a separate tenth-order A filter and a
// two-section C filter. The state runs on across blocks, so a block split anywhere gives the same
// output as one long block.

#include <array>
#include <cstdint>

#include "engine/biquad.h"

namespace engine {

class TdBFilter {
 public:
  TdBFilter();
  TdBFilter(const TdBFilter&) = delete;
  TdBFilter& operator=(const TdBFilter&) = delete;

  // Zeroes the history of the channel-2 filters; the channel-1 biquad states are left running.
  void clearFilter();

  // Channel 1: pInAOut is weighted A in place; pCOut (may be null) receives the C-weighted block.
  void DoACFilterNew(double* pInAOut, double* pCOut, std::int32_t Points);
  // Channel 2: tenth-order A weighting, in place.
  void DoAFilterDouble(double* pIn, std::int32_t Points);
  // Channel 2: two-section C weighting, in place.
  void DoCFilterDouble(double* pIn, std::int32_t Points);

  // Analytic linear magnitudes of the A and C curves at FQ Hz.
  double getAValue(double FQ) const;
  double getCValue(double FQ) const;

  const double aConFull;
  const double aCon;         // output gain of the channel-2 A filter
  const double aConRichtig;  // +2.00 dB: normalisation of the analytic A response
  const double cCon;         // output gain of the channel-2 C filter, normalisation of the analytic C
  const double cConFull;

  TParamFull aParam1, aParam2, aParam3;  // channel-1 sections with their state
  std::int32_t afi = 0;
  std::array<double, 4> cArray{};    // w1[n−2], w1[n−1], w2[n−2], w2[n−1]
  std::array<double, 11> nals{};     // x[n] … x[n−10] of the channel-2 A filter
  std::array<double, 7> altRess{};   // y[n−1] … y[n−6] (the seventh slot is never read)

 private:
  TBiQuad myBi;
};

}  // namespace engine
