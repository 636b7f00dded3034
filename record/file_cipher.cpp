/*
 * Implements the measurement and preset file ciphers on libgcrypt. The library is initialised
 * once; `Ecb` wraps a single block cipher handle, and `run` chains its blocks CBC-style by hand
 * and covers a trailing partial block with a key stream, so the output is always as long as the
 * input. `TigerKey` turns a prefix plus password into the key. The measurement functions wrap the
 * cipher text in the marker. Key prefixes are read from the settings store, with the compiled
 * defaults as fallback.
 */
#include "record/file_cipher.h"

#include <gcrypt.h>

#include <QSettings>

#include <cstring>
#include <memory>

#include "record/file_io.h"

namespace record {

namespace {

// The function-local static runs the setup once per process, and every later call returns the
// cached result. A failed version check therefore makes every cipher call and `TigerKey` fail for
// the rest of the run.
bool initGcrypt() {
  static const bool ready = [] {
    if (!gcry_check_version(GCRYPT_VERSION)) return false;
    // No secure memory needed: the keys live for one call only.
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    return true;
  }();
  return ready;
}

struct CipherCloser {
  void operator()(gcry_cipher_hd_t h) const { gcry_cipher_close(h); }
};
using CipherHandle = std::unique_ptr<std::remove_pointer_t<gcry_cipher_hd_t>, CipherCloser>;

// A block cipher in ECB mode; the chaining is done by hand because of the partial-block rule.
class Ecb {
 public:
  // Picks AES by key size: 16 bytes gives AES128, 24 gives AES192 (the Tiger key), and any other
  // size asks for AES256. If the library then rejects the key length in setkey, `ok()` is false.
  Ecb(BlockCipher cipher, const QByteArray& key) {
    if (!initGcrypt()) return;
    const int algo = cipher == BlockCipher::Aes ? (key.size() == 16   ? GCRY_CIPHER_AES128
                                                   : key.size() == 24 ? GCRY_CIPHER_AES192
                                                                      : GCRY_CIPHER_AES256)
                                                : GCRY_CIPHER_BLOWFISH;
    // Set before the handle is opened. AES gives 16 and Blowfish gives 8; both fit the 16-byte
    // buffers in `run`.
    block_ = static_cast<int>(gcry_cipher_get_algo_blklen(algo));
    gcry_cipher_hd_t h = nullptr;
    if (gcry_cipher_open(&h, algo, GCRY_CIPHER_MODE_ECB, 0)) return;
    handle_.reset(h);
    // Dropping the handle when the key is rejected is what makes `ok()` report the failure.
    if (gcry_cipher_setkey(h, key.constData(), static_cast<size_t>(key.size()))) handle_.reset();
  }
  bool ok() const { return handle_ != nullptr; }
  int block() const { return block_; }
  // A null input with zero length tells libgcrypt to work in place on exactly one block.
  bool encipher(unsigned char* inout) {
    return !gcry_cipher_encrypt(handle_.get(), inout, static_cast<size_t>(block_), nullptr, 0);
  }
  bool decipher(unsigned char* inout) {
    return !gcry_cipher_decrypt(handle_.get(), inout, static_cast<size_t>(block_), nullptr, 0);
  }

 private:
  CipherHandle handle_;
  int block_ = 0;
};

// Any library failure returns an empty array, leaving *ok false from the first line.
QByteArray run(BlockCipher cipher, const QByteArray& key, const QByteArray& data, bool encipher, bool* ok) {
  if (ok) *ok = false;
  Ecb ecb(cipher, key);
  if (!ecb.ok()) return {};
  const int bs = ecb.block();
  // Only the first `bs` bytes take part; for Blowfish, the vector is the first 8 bytes of the 0xFF
  // block, enciphered.
  unsigned char chain[16];
  std::memset(chain, 0xFF, sizeof chain);
  if (!ecb.encipher(chain)) return {};

  QByteArray out(data.size(), Qt::Uninitialized);
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  const auto* src = reinterpret_cast<const unsigned char*>(data.constData());
  // Example: 37 bytes with 16-byte blocks gives whole = 32, leaving a 5-byte tail.
  const qsizetype whole = data.size() / bs * bs;
  unsigned char buf[16];
  for (qsizetype pos = 0; pos < whole; pos += bs) {
    if (encipher) {
      for (int i = 0; i < bs; ++i) buf[i] = src[pos + i] ^ chain[i];
      if (!ecb.encipher(buf)) return {};
      std::memcpy(dst + pos, buf, static_cast<size_t>(bs));
      std::memcpy(chain, buf, static_cast<size_t>(bs));
    } else {
      std::memcpy(buf, src + pos, static_cast<size_t>(bs));
      if (!ecb.decipher(buf)) return {};
      for (int i = 0; i < bs; ++i) dst[pos + i] = buf[i] ^ chain[i];
      // The chain takes the cipher block from the input here, while encipherment took it from the
      // output. After the loop, both directions hold the same last cipher block, which is why the
      // tail below is symmetric.
      std::memcpy(chain, src + pos, static_cast<size_t>(bs));
    }
  }
  // The trailing partial block: the last cipher block (or the vector) enciphered once more is the
  // key stream, in both directions.
  if (whole < data.size()) {
    // With 37 bytes, bytes 32 to 36 are XOR-ed with bytes 0 to 4 of E(chain). Data shorter than
    // one block uses E(vector).
    std::memcpy(buf, chain, static_cast<size_t>(bs));
    if (!ecb.encipher(buf)) return {};
    for (qsizetype pos = whole; pos < data.size(); ++pos) dst[pos] = src[pos] ^ buf[pos - whole];
  }
  if (ok) *ok = true;
  return out;
}

// The marker's in-memory bytes, so their order follows the host byte order.
QByteArray markerBytes() {
  const quint32 m = kCipherMarker;
  return QByteArray(reinterpret_cast<const char*>(&m), 4);
}

}  // namespace

// The UTF-16LE bytes are built by hand so the key does not depend on host byte order. The result
// is empty if initialisation failed.
QByteArray TigerKey(const QString& text) {
  if (!initGcrypt()) return {};
  QByteArray utf16;
  utf16.reserve(text.size() * 2);
  for (QChar c : text) {
    const char16_t u = c.unicode();
    utf16.append(static_cast<char>(u & 0xFF));
    utf16.append(static_cast<char>(u >> 8));
  }
  QByteArray digest(static_cast<qsizetype>(gcry_md_get_algo_dlen(GCRY_MD_TIGER1)), Qt::Uninitialized);
  gcry_md_hash_buffer(GCRY_MD_TIGER1, digest.data(), utf16.constData(), static_cast<size_t>(utf16.size()));
  return digest;
}

QByteArray EncipherCbc(BlockCipher cipher, const QByteArray& key, const QByteArray& data, bool* ok) {
  return run(cipher, key, data, true, ok);
}

QByteArray DecipherCbc(BlockCipher cipher, const QByteArray& key, const QByteArray& data, bool* ok) {
  return run(cipher, key, data, false, ok);
}

namespace {
// Reads "Crypto/<name>"; both an unusable store and an empty stored value yield the compiled
// default.
QString keySetting(const char* name, const char16_t* fallback) {
  // A settings file that is not a sane regular file is not opened (QSettings would wait on a FIFO).
  if (!fileio::checkSettingsStore(QStringLiteral("Velt Soft"), QStringLiteral("Auralon2026")).ok())
    return QString::fromUtf16(fallback);
  const QSettings settings(QStringLiteral("Velt Soft"), QStringLiteral("Auralon2026"));
  const QString value = settings.value(QStringLiteral("Crypto/") + QLatin1String(name)).toString();
  return value.isEmpty() ? QString::fromUtf16(fallback) : value;
}
}  // namespace

QString MeasurementKeyPrefix() { return keySetting("MeasurementKeyPrefix", kMeasurementKeyPrefix); }
QString PresetKey() { return keySetting("PresetKey", kPresetKey); }

// The inner marker is enciphered along with the image so that deciphering can test the password.
// The outer marker stays plain. The result is empty on a cipher failure.
QByteArray EncipherMeasurement(const QByteArray& plainImage, const QString& password) {
  const QByteArray key = TigerKey(MeasurementKeyPrefix() + password);
  bool ok = false;
  const QByteArray cipherText = EncipherCbc(BlockCipher::Aes, key, markerBytes() + plainImage, &ok);
  if (!ok) return {};
  return markerBytes() + cipherText;
}

QByteArray DecipherMeasurement(const QByteArray& fileBytes, const QString& password, bool* ok) {
  *ok = false;
  // Eight bytes is the least that holds the outer marker and an enciphered inner marker.
  if (fileBytes.size() < 8) return {};
  const QByteArray key = TigerKey(MeasurementKeyPrefix() + password);
  bool cipherOk = false;
  // The outer marker is skipped without being checked.
  QByteArray plain = DecipherCbc(BlockCipher::Aes, key, fileBytes.mid(4), &cipherOk);
  // A wrong password still deciphers without error into other bytes, so only the missing inner
  // marker rejects it.
  if (!cipherOk || plain.size() < 4 || !plain.startsWith(markerBytes())) return {};
  *ok = true;
  return plain.mid(4);
}

}  // namespace record
