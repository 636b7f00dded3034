/*
 * Turns the web server's certificate password into settings text and back. The password's UTF-16
 * units become little-endian bytes, Crypt runs Twofish over them in place under a key derived from
 * the pass phrase, and the result is written as Base64; decryption reverses these steps.
 */
#include "net/web_key_data.h"

#include <gcrypt.h>

#include <QByteArray>
#include <array>
#include <memory>

namespace net {
namespace {

// Closes the cipher handle on every return path of Crypt.
struct CipherCloser {
  void operator()(gcry_cipher_hd_t h) const { gcry_cipher_close(h); }
};
using CipherHandle = std::unique_ptr<std::remove_pointer_t<gcry_cipher_hd_t>, CipherCloser>;

// Runs the cipher over `data`; the initial vector is fixed (all zero), the key is the digest.
QByteArray Crypt(QByteArray data, const QString& passPhrase, bool encrypt) {
  // Initialises libgcrypt on first use, when nothing else has done so.
  if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  }
  std::array<unsigned char, 32> key{};
  const QByteArray phrase = passPhrase.toUtf8();
  // The 32-byte SHA-256 digest of the UTF-8 pass phrase is the 256-bit Twofish key.
  gcry_md_hash_buffer(GCRY_MD_SHA256, key.data(), phrase.constData(), size_t(phrase.size()));
  gcry_cipher_hd_t raw = nullptr;
  if (gcry_cipher_open(&raw, GCRY_CIPHER_TWOFISH, GCRY_CIPHER_MODE_CFB8, 0)) return {};
  CipherHandle h(raw);
  const std::array<unsigned char, 16> iv{};
  if (gcry_cipher_setkey(h.get(), key.data(), key.size()) ||
      gcry_cipher_setiv(h.get(), iv.data(), iv.size()))
    return {};
  auto* p = reinterpret_cast<unsigned char*>(data.data());
  // CFB8 needs no padding, so the output is as long as the input; any library error gives an empty
  // array.
  const gcry_error_t err = encrypt ? gcry_cipher_encrypt(h.get(), p, size_t(data.size()), nullptr, 0)
                                   : gcry_cipher_decrypt(h.get(), p, size_t(data.size()), nullptr, 0);
  return err ? QByteArray() : data;
}

}  // namespace

QString EncryptKeyData(const QString& password, const QString& passPhrase) {
  if (password.size() < kMinStoredPasswordChars) return {};
  QByteArray utf16;
  for (QChar c : password) {
    // Example: 'A' (0x0041) becomes the bytes 0x41, 0x00.
    utf16.append(char(c.unicode() & 0xff));
    utf16.append(char(c.unicode() >> 8));
  }
  return QString::fromLatin1(Crypt(utf16, passPhrase, true).toBase64());
}

QString DecryptKeyData(const QString& keyData, const QString& passPhrase) {
  if (keyData.size() <= 2) return {};
  const auto decoded = QByteArray::fromBase64Encoding(keyData.toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  // Strict Base64 and an even byte count (two bytes per character) are required, else the result
  // is empty; a Crypt failure also gives an empty result through the loop below.
  if (!decoded || decoded.decoded.size() % 2 != 0) return {};
  const QByteArray plain = Crypt(decoded.decoded, passPhrase, false);
  QString out;
  for (int i = 0; i + 1 < plain.size(); i += 2)
    out.append(QChar(char16_t(quint8(plain[i]) | (quint8(plain[i + 1]) << 8))));
  return out;
}

}  // namespace net
