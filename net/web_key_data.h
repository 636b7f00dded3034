#pragma once
// The certificate password of the web display server as it is kept in the settings (KeyData):
// the UTF-16 characters of the password, enciphered with Twofish in 8-bit cipher-feedback mode under
// the SHA-256 digest of a pass phrase, written as Base64.

#include <QString>

namespace net {

// Passwords of this many characters or fewer are not stored.
inline constexpr int kMinStoredPasswordChars = 4;

// The KeyData text for `password`; empty for a password that is too short to be stored.
QString EncryptKeyData(const QString& password, const QString& passPhrase);
// The password behind `keyData`; empty when the stored text is too short or cannot be read.
QString DecryptKeyData(const QString& keyData, const QString& passPhrase);

}  // namespace net
