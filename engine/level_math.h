#pragma once
// Fast evaluation of the energy term of the level sums.
//
// Every weighted sample m = x² enters the Leq sums as 10^((10·log10(m) + K)/q) = m^(10/q) · 10^(K/q).
// The exponent 10/q is 1.0034…, so m^(10/q) = m · m^(10/q − 1) where the second factor stays within a
// few per mille of 1. Splitting m into mantissa and exponent leaves a tiny argument for exp and a
// table lookup for the power of two; the result agrees with the plain formula to about 1e-14
// relative (far below 1e-9 dB) at a fraction of the cost of a log10 and a pow per sample.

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
    // m = f · 2^e with f in [1, 2); fold f into [√½, √2) so that ln f stays small.
    double f = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    int e = biased - 1023;
    if (f > 1.4142135623730951) {
      f *= 0.5;
      ++e;
    }
    // ln f = 2·atanh(s) with s = (f − 1)/(f + 1), |s| ≤ 0.1716; seven terms leave < 5e-13 absolute,
    // which the factor (10/q − 1) ≈ 0.0034 shrinks to about 1e-15 relative.
    const double s = (f - 1.0) / (f + 1.0);
    const double s2 = s * s;
    const double lnf = 2.0 * s * (1.0 + s2 * (1.0 / 3 + s2 * (1.0 / 5 + s2 * (1.0 / 7 + s2 * (1.0 / 9 + s2 * (1.0 / 11 + s2 * (1.0 / 13)))))));
    const double u = cm1_ * lnf;  // |u| < 0.0012
    const double ex = 1.0 + u * (1.0 + u * (0.5 + u * (1.0 / 6 + u * (1.0 / 24))));
    // m^c = f^c · 2^(c·e) = f · e^u · 2^(c·e)
    return f * ex * twoPow_[static_cast<std::size_t>(e + 1023)];
  }

 private:
  EnergyPow() : c_(exponent()), cm1_(exponent() - 1.0) {
    for (int e = -1023; e <= 1024; ++e) twoPow_[static_cast<std::size_t>(e + 1023)] = std::exp2(c_ * e);
  }
  double c_;
  double cm1_;
  std::array<double, 2048> twoPow_{};  // 2^(c·e)
};

}  // namespace engine
