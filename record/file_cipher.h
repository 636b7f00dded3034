#pragma once
// The ciphers of the measurement and preset files: a key from the Tiger digest of a fixed prefix and
// the password (as UTF-16LE), an initial vector made by enciphering one block of 0xFF bytes, CBC over
// the whole blocks, and a trailing partial block XOR-ed with the encipherment of the last cipher
// block. The cipher text is exactly as long as the plain text.

#include <QByteArray>
#include <QString>

namespace record {

// Key prefixes. Files written by every earlier version depend on these values, so they are the
// defaults; the values in use come from the settings store (values "MeasurementKeyPrefix" and
// "PresetKey" under "Crypto"), so that no key is fixed in the program itself.
inline constexpr char16_t kMeasurementKeyPrefix[] = u"Kd4Wm8qTn#";
inline constexpr char16_t kPresetKey[] = u"Wq8z!";
QString MeasurementKeyPrefix();
QString PresetKey();

// Marker at the start of an enciphered measurement file (and of its deciphered image).
inline constexpr quint32 kCipherMarker = 0x0985979Fu;

enum class BlockCipher { Aes, Blowfish };

// The 24-byte Tiger digest of the UTF-16LE bytes of `text`.
QByteArray TigerKey(const QString& text);

// Enciphers / deciphers `data` with `key`; an empty result with ok=false on a library failure.
QByteArray EncipherCbc(BlockCipher cipher, const QByteArray& key, const QByteArray& data, bool* ok = nullptr);
QByteArray DecipherCbc(BlockCipher cipher, const QByteArray& key, const QByteArray& data, bool* ok = nullptr);

// The shortest password that enciphers a measurement file: the writer stores the file plain with
// a shorter one.
inline constexpr int kMinCipherPasswordChars = 2;

// Measurement file: the marker followed by the cipher text of (marker + plain image).
QByteArray EncipherMeasurement(const QByteArray& plainImage, const QString& password);
// Deciphers everything after the outer marker; returns the plain image after the inner marker, or
// an empty array with ok=false when the password does not fit.
QByteArray DecipherMeasurement(const QByteArray& fileBytes, const QString& password, bool* ok);

}  // namespace record
