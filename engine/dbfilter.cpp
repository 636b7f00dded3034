#include "engine/dbfilter.h"

#include <cmath>

namespace engine {

namespace {
// Sections 1 and 3 of the A chain, scaled by this, give C weighting (−1.94 dB).
const double kCFromA13 = std::pow(10.0, -0.097);
constexpr double kDenormal = 1e-20;
}  // namespace

TdBFilter::TdBFilter()
    : aConFull(std::pow(10.0, 0.1) * 0.9538953512),
      aCon(std::pow(10.0, 0.0625)),
      aConRichtig(std::pow(10.0, 0.1)),
      cCon(std::pow(10.0, 0.0095)),
      cConFull(std::pow(10.0, 0.0095) * 0.47741837) {
  TBiQuad::InitAFilter(1, aParam1);
  TBiQuad::InitAFilter(2, aParam2);
  TBiQuad::InitAFilter(3, aParam3);
  clearFilter();
}

void TdBFilter::clearFilter() {
  afi = 0;
  cArray.fill(0.0);
  nals.fill(0.0);
  altRess.fill(0.0);
}

void TdBFilter::DoACFilterNew(double* pInAOut, double* pCOut, std::int32_t Points) {
  if (Points <= 0) return;
  aParam1 = TBiQuad::DoBiQuad(pInAOut, Points, aParam1);
  aParam3 = TBiQuad::DoBiQuad(pInAOut, Points, aParam3);
  if (pCOut)
    for (std::int32_t i = 0; i < Points; ++i) pCOut[i] = pInAOut[i] * kCFromA13;
  aParam2 = TBiQuad::DoBiQuad(pInAOut, Points, aParam2);
}

void TdBFilter::DoAFilterDouble(double* pIn, std::int32_t Points) {
  auto& x = nals;
  auto& y = altRess;
  for (std::int32_t n = 0; n < Points; ++n) {
    for (int k = 10; k > 0; --k) x[k] = x[k - 1];
    x[0] = pIn[n];
    const double out = 0.01147155239724 * x[0] - 0.0248548824653166 * x[1] + 0.0323052801494283 * x[2] -
                       0.0555571372813964 * x[3] + 0.233784933167266 * x[4] + 0.392882400411297 * x[5] -
                       0.633249911806281 * x[6] - 0.479494344932334 * x[7] + 0.322061493940389 * x[8] +
                       0.197659563091056 * x[9] + 0.00299879461389451 * x[10] + 0.925699454182466 * y[0] +
                       0.992471193943543 * y[1] - 0.837650096562845 * y[2] - 0.22307303912603 * y[3] +
                       0.158404327757755 * y[4] - 0.0184103295763937 * y[5];
    for (int k = 5; k > 0; --k) y[k] = y[k - 1];
    y[0] = std::fabs(out) <= kDenormal ? 0.0 : out;
    pIn[n] = out * aCon;
  }
}

void TdBFilter::DoCFilterDouble(double* pIn, std::int32_t Points) {
  double w1m2 = cArray[0], w1m1 = cArray[1], w2m2 = cArray[2], w2m1 = cArray[3];
  for (std::int32_t n = 0; n < Points; ++n) {
    // A first-order 30 Hz high-pass written as a two-pole section.
    const double w1 = 0.998040349847309 * pIn[n] + 1.99608069969462 * w1m1 - 0.996080699694618 * w1m2;
    const double h = w1 - 2.0 * w1m1 + w1m2;
    w1m2 = w1m1;
    w1m1 = w1;
    // A first-order 8 kHz low-pass written as a two-pole section.
    const double w2 = 0.366025407949341 * h - 0.732050815898682 * w2m1 + 0.267949184101318 * w2m2;
    pIn[n] = (w2 + 2.0 * w2m1 + w2m2) * cCon;
    w2m2 = std::fabs(w2m1) <= kDenormal ? 0.0 : w2m1;
    w2m1 = w2;
  }
  cArray = {w1m2, w1m1, w2m2, w2m1};
}

double TdBFilter::getAValue(double FQ) const {
  const double f2 = FQ * FQ;
  const double den = (f2 + 424.36) * (f2 + 1.4884e8) * std::sqrt(f2 + 107.7 * 107.7) * std::sqrt(f2 + 544496.41);
  if (den == 0.0) return 0.0;
  return 1.4884e8 * f2 * f2 * aConRichtig / den;
}

double TdBFilter::getCValue(double FQ) const {
  const double f2 = FQ * FQ;
  const double den = (f2 + 424.36) * (f2 + 1.4884e8);
  if (den == 0.0) return 0.0;
  return 1.4884e8 * f2 * cCon / den;
}

}  // namespace engine
