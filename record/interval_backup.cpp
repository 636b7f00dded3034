/*
 * Turns an OpenInterval into the byte image laid out in the header, and back. The writer appends
 * each field in layout order and closes with an FNV-1a checksum of every byte before it. The
 * parser checks marker, version, count, exact length and checksum before decoding anything. It
 * decodes into a local OpenInterval and moves that into `out` only at the end, so `out` is left
 * unchanged whenever it returns false.
 */
#include "record/interval_backup.h"

#include <cstdint>
#include <cstring>

#include "record/file_io.h"

namespace record {

namespace {

constexpr std::uint32_t kMarker = 0x42495652;  // "RVIB"
constexpr std::int32_t kVersion = 1;
// More closed intervals than this never wait for a list backup: anything above is not this file.
constexpr std::int32_t kMaxPending = 100'000;

// 2166136261 and 16777619 are the 32-bit FNV offset basis and prime. Each byte is taken as
// unsigned so that bytes above 127 are not sign-extended before the XOR.
std::uint32_t fnv1a(const char* data, qsizetype n) {
  std::uint32_t h = 2166136261u;
  for (qsizetype i = 0; i < n; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 16777619u;
  }
  return h;
}

// The block is always written, as an empty TBlockDaten7 when there is none, so the length depends
// on n alone; imageSize(0) is the shortest image that can be valid.
qsizetype imageSize(std::int32_t n) {
  return 4 + 4 + 4 + n * static_cast<qsizetype>(sizeof(TSaveIT6)) + sizeof(TSaveIT6) + 3 * sizeof(TTMPData) + 4 +
         sizeof(TBlockDaten7) + 4;
}

}  // namespace

QByteArray intervalBackupImage(const OpenInterval& o) {
  QByteArray out;
  const auto n = static_cast<std::int32_t>(o.pending.size());
  out.reserve(imageSize(n));
  fileio::append(out, kMarker);
  fileio::append(out, kVersion);
  fileio::append(out, n);
  for (const auto& v : o.pending) fileio::append(out, v);
  fileio::append(out, o.open);
  fileio::append(out, o.maxPeak);
  fileio::append(out, o.maxLeqK);
  fileio::append(out, o.maxLeq);
  fileio::append(out, std::int32_t{o.hasBlock ? 1 : 0});
  fileio::append(out, o.hasBlock ? o.block : TBlockDaten7{});
  // The checksum covers marker, version, count and all data, so it must be appended last.
  fileio::append(out, fnv1a(out.constData(), out.size()));
  return out;
}

bool parseIntervalBackup(const QByteArray& bytes, OpenInterval& out) {
  if (bytes.size() < imageSize(0)) return false;
  try {
    fileio::ByteReader r(bytes);
    if (r.get<std::uint32_t>() != kMarker || r.get<std::int32_t>() != kVersion) return false;
    const auto n = r.get<std::int32_t>();
    // A length that differs from imageSize(n) by even one byte is refused, so n fixes exactly
    // where the checksum lies.
    if (n < 0 || n > kMaxPending || bytes.size() != imageSize(n)) return false;
    std::uint32_t check;
    std::memcpy(&check, bytes.constData() + bytes.size() - 4, 4);
    if (check != fnv1a(bytes.constData(), bytes.size() - 4)) return false;
    OpenInterval o;
    o.pending.resize(static_cast<size_t>(n));
    for (auto& v : o.pending) v = r.get<TSaveIT6>();
    o.open = r.get<TSaveIT6>();
    o.maxPeak = r.get<TTMPData>();
    o.maxLeqK = r.get<TTMPData>();
    o.maxLeq = r.get<TTMPData>();
    // Any flag value other than 1 reads as no open block.
    o.hasBlock = r.get<std::int32_t>() == 1;
    o.block = r.get<TBlockDaten7>();
    out = std::move(o);
    return true;
  } catch (const fileio::DamagedFile&) {
    return false;
  }
}

}  // namespace record
