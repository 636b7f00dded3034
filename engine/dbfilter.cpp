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
  // Sections 1 and 3, then the C output, then section 2 — run sample by sample in one pass. Each
  // section does exactly the arithmetic of the block routine, so the result is the same to the bit as
  // running the three blocks one after the other; interleaving them lets the three feedback chains
  // overlap instead of waiting on each other. The y[n−1] term comes last so that it alone waits for
  // the previous output.
  TParamFull s1 = aParam1, s2 = aParam2, s3 = aParam3;
  const TParam p1 = s1.params, p2 = s2.params, p3 = s3.params;
  double x11 = s1.da1, x12 = s1.da2, y11 = s1.db1, y12 = s1.db2;
  double x31 = s3.da1, x32 = s3.da2, y31 = s3.db1, y32 = s3.db2;
  double x21 = s2.da1, x22 = s2.da2, y21 = s2.db1, y22 = s2.db2;
  double y1 = s1.da0, y2 = s2.da0, y3 = s3.da0;
  for (std::int32_t i = 0; i < Points; ++i) {
    const double x = pInAOut[i];
    y1 = p1.a0 * x + p1.a1 * x11 + p1.a2 * x12 - p1.b2 * y12 - p1.b1 * y11;
    x12 = x11;
    x11 = x;
    y12 = y11;
    y11 = y1;
    y3 = p3.a0 * y1 + p3.a1 * x31 + p3.a2 * x32 - p3.b2 * y32 - p3.b1 * y31;
    x32 = x31;
    x31 = y1;
    y32 = y31;
    y31 = y3;
    if (pCOut) pCOut[i] = y3 * kCFromA13;
    y2 = p2.a0 * y3 + p2.a1 * x21 + p2.a2 * x22 - p2.b2 * y22 - p2.b1 * y21;
    x22 = x21;
    x21 = y3;
    y22 = y21;
    y21 = y2;
    pInAOut[i] = y2;
  }
  aParam1 = {p1, y1, x11, x12, y11, y12};
  aParam3 = {p3, y3, x31, x32, y31, y32};
  aParam2 = {p2, y2, x21, x22, y21, y22};
}

void TdBFilter::DoAFilterDouble(double* pIn, std::int32_t Points) {
  // The history lives in registers for the block; the terms of the newest output y[n−1] come last so
  // that only one multiply-add waits for the previous sample.
  double x0 = nals[0], x1 = nals[1], x2 = nals[2], x3 = nals[3], x4 = nals[4], x5 = nals[5], x6 = nals[6],
         x7 = nals[7], x8 = nals[8], x9 = nals[9], x10 = nals[10];
  double y1 = altRess[0], y2 = altRess[1], y3 = altRess[2], y4 = altRess[3], y5 = altRess[4], y6 = altRess[5];
  for (std::int32_t n = 0; n < Points; ++n) {
    x10 = x9;
    x9 = x8;
    x8 = x7;
    x7 = x6;
    x6 = x5;
    x5 = x4;
    x4 = x3;
    x3 = x2;
    x2 = x1;
    x1 = x0;
    x0 = pIn[n];
    const double out = 0.01147155239724 * x0 - 0.0248548824653166 * x1 + 0.0323052801494283 * x2 -
                       0.0555571372813964 * x3 + 0.233784933167266 * x4 + 0.392882400411297 * x5 -
                       0.633249911806281 * x6 - 0.479494344932334 * x7 + 0.322061493940389 * x8 +
                       0.197659563091056 * x9 + 0.00299879461389451 * x10 - 0.0184103295763937 * y6 +
                       0.158404327757755 * y5 - 0.22307303912603 * y4 - 0.837650096562845 * y3 +
                       0.992471193943543 * y2 + 0.925699454182466 * y1;
    y6 = y5;
    y5 = y4;
    y4 = y3;
    y3 = y2;
    y2 = y1;
    y1 = std::fabs(out) <= kDenormal ? 0.0 : out;
    pIn[n] = out * aCon;
  }
  nals = {x0, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10};
  altRess[0] = y1;
  altRess[1] = y2;
  altRess[2] = y3;
  altRess[3] = y4;
  altRess[4] = y5;
  altRess[5] = y6;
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
