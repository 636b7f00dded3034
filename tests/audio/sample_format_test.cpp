// Sample conversions of the capture paths: every supported driver type at 48 kHz and halved from
// 96 kHz, the extreme values, and the noise output's scaling.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/sample_format.h"

namespace audio {
namespace {

// Builds a buffer from the bytes in the order given, so each case spells out its little-endian
// bytes itself.
std::vector<std::uint8_t> le(std::initializer_list<int> bytes) {
  std::vector<std::uint8_t> v;
  for (int b : bytes) v.push_back(static_cast<std::uint8_t>(b));
  return v;
}

// Copies the values' in-memory bytes, so the float cases hold the host's own representation.
template <typename T>
std::vector<std::uint8_t> raw(std::initializer_list<T> values) {
  std::vector<std::uint8_t> v(values.size() * sizeof(T));
  std::memcpy(v.data(), std::data(values), v.size());
  return v;
}

// Each case converts two samples in both ways. At 48 kHz each sample gives one value. Halved from
// 96 kHz, two samples give one value: the sum of both raw integers over twice the full scale, e.g.
// int16 0x4000 + 0x4000 = 32768 over 65534 = 0.5, and for floats the average, (0.25 - 0.75) / 2 =
// -0.25. The 24-bit samples are shifted into the top three bytes of 32 bits, so 0x7FFFFF becomes
// 2147483392 over 2147483647.
TEST(AsioConversion, TypesAt48kAnd96k) {
  struct Case {
    const char* what;
    int type;
    std::vector<std::uint8_t> bytes;  // two samples
    double first48;
    double halved;
  };
  const std::vector<Case> cases = {
      {"int16 full scale", kAsioInt16LSB, le({0xFF, 0x7F, 0x01, 0x80}), 1.0, (32767.0 - 32767.0) / 65534.0},
      {"int16 half", kAsioInt16LSB, le({0x00, 0x40, 0x00, 0x40}), 16384.0 / 32767.0, 32768.0 / 65534.0},
      {"int24 most negative", kAsioInt24LSB, le({0x00, 0x00, 0x80, 0x00, 0x00, 0x80}), -2147483648.0 / 2147483647.0,
       -4294967296.0 / 4294967294.0},
      {"int24 max", kAsioInt24LSB, le({0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00}), 2147483392.0 / 2147483647.0,
       2147483392.0 / 4294967294.0},
      {"int32", kAsioInt32LSB, le({0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80}), 1.0,
       (2147483647.0 - 2147483648.0) / 4294967294.0},
      {"float32", kAsioFloat32, raw<float>({0.25f, -0.75f}), 0.25, -0.25},
      {"float32 LSB", kAsioFloat32LSB, raw<float>({0.5f, 0.5f}), 0.5, 0.5},
      {"float64", kAsioFloat64, raw<double>({0.125, 0.375}), 0.125, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double out[2] = {9, 9};
    // The return is the count of values written: 2 at 48 kHz, 1 when halved.
    ASSERT_EQ(convertAsioSamples(c.type, c.bytes.data(), 2, false, out), 2);
    EXPECT_DOUBLE_EQ(out[0], c.first48);
    double h[2] = {9, 9};
    ASSERT_EQ(convertAsioSamples(c.type, c.bytes.data(), 2, true, h), 1);
    EXPECT_DOUBLE_EQ(h[0], c.halved);
    EXPECT_EQ(h[1], 9);  // only one value from two samples
  }
}

// 0x800000 becomes -2147483648 after the shift, and over 2147483647 that is about -1.0000000005,
// just past -1.
TEST(AsioConversion, MostNegative24BitIsSlightlyBeyondFullScale) {
  const auto b = le({0x00, 0x00, 0x80});
  double v = 0;
  ASSERT_EQ(convertAsioSamples(kAsioInt24LSB, b.data(), 1, false, &v), 1);
  EXPECT_NEAR(v, -1.0000000005, 1e-10);
}

// Each type code here returns -1 and leaves out untouched, checked through its first value of 7.
TEST(AsioConversion, UnsupportedTypesWriteNothing) {
  const std::vector<std::uint8_t> bytes(64, 0x11);
  for (int type : {0, 1, 2, 8, 32, 99}) {
    double out[4] = {7, 7, 7, 7};
    EXPECT_EQ(convertAsioSamples(type, bytes.data(), 4, false, out), -1) << type;
    EXPECT_EQ(out[0], 7);
  }
  // asioBytesPerSample gives a sample width per type code, and 0 for code 5.
  EXPECT_EQ(asioBytesPerSample(17), 3);
  EXPECT_EQ(asioBytesPerSample(20), 8);
  EXPECT_EQ(asioBytesPerSample(40), 1);
  EXPECT_EQ(asioBytesPerSample(5), 0);
}

// writeAsioSample converts the other way: a double becomes the driver's bytes. Integers are scaled
// by the positive full scale and rounded, so -1.0 gives 0x8001, not 0x8000, and values beyond ±1
// are clamped. For 24 bits, 0.5 × 8388607 = 4194303.5 rounds to 0x400000.
TEST(AsioConversion, NoiseOutputScalingPerType) {
  struct Case {
    int type;
    double v;
    std::vector<std::uint8_t> expected;
  };
  const std::vector<Case> cases = {
      {kAsioInt16LSB, 1.0, le({0xFF, 0x7F})},
      {kAsioInt16LSB, -1.0, le({0x01, 0x80})},
      {kAsioInt16LSB, 1.5, le({0xFF, 0x7F})},  // held, never wrapped
      {kAsioInt24LSB, -1.0, le({0x01, 0x00, 0x80})},
      {kAsioInt24LSB, 0.5, le({0x00, 0x00, 0x40})},  // 4194303.5 rounds away from zero
      {kAsioInt32LSB, 1.0, le({0xFF, 0xFF, 0xFF, 0x7F})},
      {kAsioFloat32, 0.25, raw<float>({0.25f})},
      {kAsioFloat64, -0.5, raw<double>({-0.5})},
  };
  for (const auto& c : cases) {
    // Pre-filled with 0xEE, so a byte the writer skips shows up in the comparison.
    std::vector<std::uint8_t> out(c.expected.size(), 0xEE);
    writeAsioSample(c.type, c.v, out.data());
    EXPECT_EQ(out, c.expected) << "type " << c.type << " value " << c.v;
  }
}

TEST(PcmConversion, PicksTheChosenChannel) {
  // two stereo frames: (L, R) = (0x4000, -0x4000), (0x7FFF, 0)
  const auto s16 = le({0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x00});
  double l[2], r[2];
  // The arguments are bytes, frame count, channels per frame, bits per sample and channel index.
  // Each frame's other channels are stepped over.
  ASSERT_TRUE(convertPcmChannel(s16.data(), 2, 2, 16, 0, l));
  ASSERT_TRUE(convertPcmChannel(s16.data(), 2, 2, 16, 1, r));
  EXPECT_DOUBLE_EQ(l[0], 16384.0 / 32767.0);
  EXPECT_DOUBLE_EQ(r[0], -16384.0 / 32767.0);
  EXPECT_DOUBLE_EQ(l[1], 1.0);
  EXPECT_DOUBLE_EQ(r[1], 0.0);

  const auto s24 = le({0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F});  // mono, two frames
  double m[2];
  ASSERT_TRUE(convertPcmChannel(s24.data(), 2, 1, 24, 0, m));
  EXPECT_DOUBLE_EQ(m[0], -2147483648.0 / 2147483647.0);
  EXPECT_DOUBLE_EQ(m[1], 2147483392.0 / 2147483647.0);

  const auto s32 = le({0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F});
  double x[1];
  // The one 32-bit frame is (0x80000000, 0x7FFFFFFF), and channel 1 gives 1.0. A width of 20 bits
  // is rejected with false.
  ASSERT_TRUE(convertPcmChannel(s32.data(), 1, 2, 32, 1, x));
  EXPECT_DOUBLE_EQ(x[0], 1.0);
  EXPECT_FALSE(convertPcmChannel(s32.data(), 1, 2, 20, 0, x));
}

}  // namespace
}  // namespace audio
