#pragma once
// Fast evaluation of the energy term of the level sums.
//
// Every weighted sample m = x² enters the Leq sums as 10^((10·log10(m) + K)/q) = m^(10/q) · 10^(K/q).
// The exponent c = 10/q is 1.0034…, so m^c = m · m^(c − 1) where the second factor stays within a few
// per mille of 1. Writing m = f · 2^e and f = c_j · (1 + r) with c_j from a 256-entry table leaves
//   m^c = f · c_j^(c−1) · 2^(c·e) · exp((c − 1)·ln(1 + r)),   |r| < 0.002,
// two table lookups and a short polynomial instead of a log10 and a pow per sample. The result agrees
// with the plain formula to about 1e-14 relative, far below 1e-9 dB.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

class EnergyPow {
 public:
  static const EnergyPow& instance() {
    static const EnergyPow p;
    return p;
  }

  // The exponent 10/q.
  static double exponent() { return 10.0 / (3.0 / std::log10(2.0)); }

  // m^(10/q) for m > 0.
  double operator()(double m) const {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(m);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return std::pow(m, c_);  // subnormal, inf, NaN
    const std::uint64_t mant = bits & 0x000FFFFFFFFFFFFFull;
    const double f = std::bit_cast<double>(mant | 0x3FF0000000000000ull);  // [1, 2)
    const auto j = static_cast<std::size_t>(mant >> 44);                   // top 8 bits of f
    const double r = f * invC_[j] - 1.0;
    // ln(1 + r) to 6e-15 absolute; the factor c − 1 ≈ 0.0034 makes that negligible.
    const double lnr = r * (1.0 - r * (0.5 - r * (1.0 / 3.0 - r * 0.25)));
    const double u = cm1_ * lnr;  // |u| < 7e-6
    const double ex = 1.0 + u * (1.0 + 0.5 * u);
    return f * ex * (cPow_[j] * twoPow_[static_cast<std::size_t>(biased)]);
  }

 private:
  EnergyPow() : c_(exponent()), cm1_(exponent() - 1.0) {
    for (int e = 1; e < 2047; ++e) twoPow_[static_cast<std::size_t>(e)] = std::exp2(c_ * (e - 1023));
    for (std::size_t j = 0; j < 256; ++j) {
      // The centre of the j-th of 256 equal slices of [1, 2).
      const long double cj = 1.0L + (static_cast<long double>(j) + 0.5L) / 256.0L;
      invC_[j] = static_cast<double>(1.0L / cj);
      cPow_[j] = static_cast<double>(std::pow(cj, static_cast<long double>(cm1_)));
    }
  }
  double c_;
  double cm1_;
  std::array<double, 2048> twoPow_{};  // 2^(c·e) by biased exponent
  std::array<double, 256> invC_{};     // 1/c_j
  std::array<double, 256> cPow_{};     // c_j^(c−1)
};

}  // namespace engine
