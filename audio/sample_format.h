#pragma once
// Sample conversions between driver formats and the engine's 64-bit floats (full scale = 1.0).
// Everything here runs inside capture and output callbacks: no allocation, no locks.

#include <cstdint>

namespace audio {

// Sample type codes of the low-latency driver interface.
enum AsioSampleType : int {
  kAsioInt16MSB = 0,
  kAsioInt24MSB = 1,
  kAsioInt32MSB = 2,
  kAsioFloat32 = 3,    // 32-bit float, machine byte order
  kAsioFloat64 = 4,    // 64-bit float, machine byte order
  kAsioInt16LSB = 16,
  kAsioInt24LSB = 17,
  kAsioInt32LSB = 18,
  kAsioFloat32LSB = 19,
  kAsioFloat64LSB = 20,
};

// Bytes one sample of a type occupies in a driver buffer (0 for unknown types).
int asioBytesPerSample(int type);
// Whether the capture conversion and the noise output handle this type.
bool asioTypeSupported(int type);

// The 24-bit little-endian sample at p, placed in the top three bytes of a signed 32-bit value.
inline std::int32_t int24le(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                                   static_cast<std::uint32_t>(p[2]) << 24);
}

// Converts `frames` samples of one driver buffer half into dst. With `halve` (96 kHz capture) every
// output value is the mean of two consecutive samples and frames / 2 values are written. Returns the
// number of values written, or -1 for an unsupported type (dst untouched).
int convertAsioSamples(int type, const void* src, int frames, bool halve, double* dst);

// Writes one noise value v (full scale 1.0) as a sample of `type` at dst; integer types are scaled,
// rounded and held inside their range.
void writeAsioSample(int type, double v, void* dst);

// Interleaved little-endian integer PCM (wave driver, audio session): takes channel `channel` of
// `channels` from `frames` frames of `bits` (16, 24 in 3 bytes, or 32) into dst. Returns false for
// another depth.
bool convertPcmChannel(const std::uint8_t* src, int frames, int channels, int bits, int channel, double* dst);

// One noise value as an integer PCM sample of `bits` (16, 24, 32), scaled by the largest positive
// value, rounded and held inside the range; written little-endian at dst.
void writePcmSample(int bits, double v, std::uint8_t* dst);

}  // namespace audio
