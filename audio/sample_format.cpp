/*
 * Converts samples between driver byte layouts and doubles with full scale 1.0. Input is read as
 * little-endian integers or floats and divided by the positive full-scale value; output is scaled
 * back, rounded, held in range and stored as low bytes. 24-bit input sits in the top of 32 bits,
 * so it shares the 32-bit divisor.
 */
#include "audio/sample_format.h"

#include <cmath>
#include <cstring>

namespace audio {

namespace {

constexpr double kFull16 = 32767.0;
constexpr double kFull32 = 2147483647.0;
constexpr double kFull24 = 8388607.0;

template <typename T>
T load(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::int16_t le16(const std::uint8_t* p) {
  // The bytes are joined low byte first, and the casts through uint16 turn bit 15 into the sign,
  // so 0xFF 0xFF gives -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

std::int32_t le32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Rounded and held inside [-limit - 1, limit]: a value just above full scale must not wrap around.
std::int64_t scaled(double v, double limit) {
  // At 16 bits, v = 1.0001 rounds to 32770 and is held at 32767. v = -1.0 gives -32767, and only
  // values below that reach the floor of -32768.
  double s = std::round(v * limit);
  if (s > limit) s = limit;
  if (s < -limit - 1.0) s = -limit - 1.0;
  return static_cast<std::int64_t>(s);
}

// Writes the low `bytes` bytes of v, lowest first. A negative scaled() result cast to uint32 keeps
// its two's-complement bytes, so -1 at 16 bits is stored as 0xFF 0xFF.
void storeLe(std::uint8_t* dst, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) dst[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

int asioBytesPerSample(int type) {
  switch (type) {
    case 0: case 16: return 2;
    case 1: case 17: return 3;
    case 2: case 3: case 8: case 9: case 10: case 11: case 18: case 19: case 24: case 25: case 26: case 27: return 4;
    case 4: case 20: return 8;
    case 32: case 33: case 40: return 1;
    default: return 0;
  }
}

bool asioTypeSupported(int type) {
  switch (type) {
    case kAsioInt16LSB: case kAsioInt24LSB: case kAsioInt32LSB:
    case kAsioFloat32: case kAsioFloat64: case kAsioFloat32LSB: case kAsioFloat64LSB:
      return true;
    default:
      return false;
  }
}

// Unsupported types return -1 before dst is touched, so bps is never 0 inside the loops.
int convertAsioSamples(int type, const void* srcv, int frames, bool halve, double* dst) {
  if (!asioTypeSupported(type)) return -1;
  const auto* src = static_cast<const std::uint8_t*>(srcv);
  const int bps = asioBytesPerSample(type);
  auto sampleAt = [&](int i) -> double {
    const std::uint8_t* p = src + static_cast<std::ptrdiff_t>(i) * bps;
    switch (type) {
      case kAsioInt16LSB: return le16(p);
      case kAsioInt24LSB: return int24le(p);
      case kAsioInt32LSB: return le32(p);
      case kAsioFloat32: case kAsioFloat32LSB: return load<float>(p);
      default: return load<double>(p);
    }
  };
  double divisor = 1.0;
  switch (type) {
    case kAsioInt16LSB: divisor = kFull16; break;
    case kAsioInt24LSB: case kAsioInt32LSB: divisor = kFull32; break;
    default: break;
  }
  if (!halve) {
    for (int i = 0; i < frames; ++i) dst[i] = sampleAt(i) / divisor;
    return frames;
  }
  // Halving pairs samples 2i and 2i+1. An odd count drops the last sample: 481 frames give 240
  // values.
  const int n = frames / 2;
  for (int i = 0; i < n; ++i) dst[i] = (sampleAt(2 * i) + sampleAt(2 * i + 1)) / (2.0 * divisor);
  return n;
}

void writeAsioSample(int type, double v, void* dstv) {
  auto* dst = static_cast<std::uint8_t*>(dstv);
  switch (type) {
    case kAsioInt16LSB: storeLe(dst, static_cast<std::uint32_t>(scaled(v, kFull16)), 2); break;
    case kAsioInt24LSB: storeLe(dst, static_cast<std::uint32_t>(scaled(v, kFull24)), 3); break;
    case kAsioInt32LSB: storeLe(dst, static_cast<std::uint32_t>(scaled(v, kFull32)), 4); break;
    case kAsioFloat32: case kAsioFloat32LSB: {
      const float f = static_cast<float>(v);
      std::memcpy(dst, &f, sizeof f);
      break;
    }
    case kAsioFloat64: case kAsioFloat64LSB: std::memcpy(dst, &v, sizeof v); break;
    // Types without a conversion get a zeroed sample of their width. Widths of 0 write nothing.
    default: {
      const int bps = asioBytesPerSample(type);
      if (bps > 0) std::memset(dst, 0, static_cast<size_t>(bps));
    }
  }
}

// stride is one whole interleaved frame. p starts at the chosen channel's offset and steps a frame
// per value. For any other depth dst stays untouched.
bool convertPcmChannel(const std::uint8_t* src, int frames, int channels, int bits, int channel, double* dst) {
  const int bps = bits / 8;
  const int stride = bps * channels;
  const std::uint8_t* p = src + channel * bps;
  switch (bits) {
    case 16:
      for (int i = 0; i < frames; ++i, p += stride) dst[i] = le16(p) / kFull16;
      return true;
    case 24:
      for (int i = 0; i < frames; ++i, p += stride) dst[i] = int24le(p) / kFull32;
      return true;
    case 32:
      for (int i = 0; i < frames; ++i, p += stride) dst[i] = le32(p) / kFull32;
      return true;
    default:
      return false;
  }
}

void writePcmSample(int bits, double v, std::uint8_t* dst) {
  switch (bits) {
    case 16: storeLe(dst, static_cast<std::uint32_t>(scaled(v, kFull16)), 2); break;
    case 24: storeLe(dst, static_cast<std::uint32_t>(scaled(v, kFull24)), 3); break;
    case 32: storeLe(dst, static_cast<std::uint32_t>(scaled(v, kFull32)), 4); break;
    default: break;
  }
}

}  // namespace audio
