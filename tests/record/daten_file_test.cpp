// The measurement file: round trips, encipherment, the password loop, older layouts and damaged files.

#include <gcrypt.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/questions.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "test_util.h"

using namespace record;

namespace {

// The fixed millisecond time for FileTest's manual clock; the zone offset passed with it is 0.
constexpr std::int64_t kNowMs = 1780315200000LL;

// Fills a record with texts holding non-Latin-1 characters and a CR LF pair, followed by the
// requested values, blocks and events. Value i has id i+1 and lies (i+1) minutes after the start,
// because 1/1440 of a day is one minute. Its clipCount cycles 0, 1, 2.
void fill(TDaten& d, int values, int blocks, int events) {
  d.SetStartTime(46000.5);
  d.SetVeranstaltung(QStringLiteral("Stadtfest Köln – Bühne 2 ♪"));
  d.SetOffDeviceText(QStringLiteral("Prüfgerät"));
  d.SetHinweisText(QStringLiteral("Zeile 1\r\nZeile 2"));
  d.SetNKS(1);
  d.SetMaxLeqK(97.5);
  for (int i = 0; i < values; ++i) {
    TSaveIT6 v;
    v.id = i + 1;
    v.TimeStamp = 46000.5 + (i + 1) / 1440.0;
    v.clipCount = i % 3;
    v.Peak = 120 + i * 0.1;
    v.LeqK = 90 + i * 0.01;
    v.leq = 85 + i * 0.001;
    d.AddWert(v);
  }
  for (int i = 0; i < blocks; ++i) {
    TBlockDaten7 b;
    b.id = i + 1;
    b.leq = 93 + i;
    b.remark.assign("Delta: 0.1%");
    d.AddBlock(b);
  }
  // The clock never moves in FileTest. Each event text differs by its number, so no event is
  // merged with the one before it.
  for (int i = 0; i < events; ++i) d.AddSms(QStringLiteral("Ereignis %1 – ü").arg(i));
  // A loaded record has passed the validity rules; the saved one should compare equal to it.
  d.SetHeader(d.GetHeader());
}

// Compares two records field for field. DataSize is copied over first, so it is the one header
// field allowed to differ. Texts are compared through the member pointers of kTextsInMemoryOrder,
// values and blocks as raw bytes, and events by time and text.
void expectSameRecord(const TDaten& a, const TDaten& b) {
  const auto ha = a.GetHeader(), hb = b.GetHeader();
  TSaveData13 da = ha.theData, db = hb.theData;
  da.DataSize = db.DataSize;
  EXPECT_EQ(std::memcmp(&da, &db, sizeof da), 0);
  for (const auto& t : kTextsInMemoryOrder) EXPECT_EQ(ha.*(t.member), hb.*(t.member)) << t.name;
  const auto va = a.GetWerte(), vb = b.GetWerte();
  ASSERT_EQ(va.size(), vb.size());
  EXPECT_EQ(std::memcmp(va.data(), vb.data(), va.size() * sizeof(TSaveIT6)), 0);
  const auto ba = a.GetBlocks(), bb = b.GetBlocks();
  ASSERT_EQ(ba.size(), bb.size());
  EXPECT_EQ(std::memcmp(ba.data(), bb.data(), ba.size() * sizeof(TBlockDaten7)), 0);
  const auto ea = a.GetSmsList(), eb = b.GetSmsList();
  ASSERT_EQ(ea.size(), eb.size());
  for (size_t i = 0; i < ea.size(); ++i) {
    EXPECT_EQ(+ea[i].zeitpunkt, +eb[i].zeitpunkt);
    EXPECT_EQ(ea[i].meldung, eb[i].meldung);
  }
}

// Each test gets its own temporary folder. SetUp stops the test if the folder could not be made,
// since path() puts every file inside it.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texts::SetCurrentLangId(texts::kEnglish);
    ASSERT_TRUE(dir.isValid());
  }
  QString path(const QString& name) const { return dir.filePath(name); }
  QTemporaryDir dir;
  engine::ManualClock clock{kNowMs, 0};
};

}  // namespace

// An empty record's image is a 368-byte header, reading DataSize 376 and version 13, then every
// text, then eight trailer bytes. The expected text bytes are rebuilt here: each text is a
// four-byte byte count followed by its UTF-16 units, so "---" becomes the count 6 and six bytes.
TEST_F(FileTest, EmptyRecordIsHeaderTextsAndTrailer) {
  TDaten d(&clock);
  const QByteArray image = d.BuildFileImage();
  TSaveData13 h;
  std::memcpy(&h, image.constData(), sizeof h);
  EXPECT_EQ(+h.DataSize, 376);
  EXPECT_EQ(+h.Version, 13);
  QByteArray texts;
  const auto header = d.GetHeader();
  for (const auto& t : kTextsInFileOrder) {
    const QString s = header.*(t.member);
    // The count is in bytes, two for each UTF-16 unit that QString::size counts.
    const std::int32_t n = static_cast<std::int32_t>(s.size() * 2);
    texts.append(reinterpret_cast<const char*>(&n), 4);
    texts.append(reinterpret_cast<const char*>(s.utf16()), n);
  }
  EXPECT_EQ(image.size(), 368 + texts.size() + 8);
  EXPECT_EQ(image.mid(368, texts.size()), texts);
  EXPECT_EQ(image.right(8), QByteArray::fromHex("ff00000000000000"));
}

TEST_F(FileTest, PlainAndEncipheredRoundTripKeepEveryList) {
  // An empty or one-character password saves a plain file. Two characters or more encipher it, and
  // only then do the first four bytes equal kCipherMarker and the file grow by 8 bytes over the
  // plain image.
  for (const QString& password : {QString(), QStringLiteral("a"), QStringLiteral("geheim"), QStringLiteral(" Pass wört ")}) {
    TDaten d(&clock);
    fill(d, 123, 4, 5);
    const QString file = path("m.rvm");
    ASSERT_TRUE(d.SaveToFile(file, password));
    const QByteArray bytes = readAll(file);
    quint32 first;
    std::memcpy(&first, bytes.constData(), 4);
    const bool enciphered = password.size() >= 2;
    EXPECT_EQ(first == kCipherMarker, enciphered) << password;
    if (enciphered) {
      EXPECT_EQ(bytes.size(), d.BuildFileImage().size() + 8);
    }

    ScriptedQuestions q;
    q.passwords.push_back(password);  // entered exactly as set, blanks included
    TDaten back(&clock);
    EXPECT_EQ(back.LoadFromFile(file, kLoadFull, &q), kLoadOk) << password;
    // Only an enciphered file prompts, and only once. For a plain file the queued password stays
    // unused.
    EXPECT_EQ(+q.passwordPrompts, enciphered ? 1 : 0);
    EXPECT_EQ(back.GetStatus(), kStatusComplete);
    EXPECT_FALSE(back.GetNoData());
    expectSameRecord(d, back);
  }
}

// With a negative Leq duration the two added blocks are not saved, so the loaded record has none
// while all three values remain.
TEST_F(FileTest, RecordWithoutRasterIsSavedWithoutBlocks) {
  TDaten d(&clock);
  fill(d, 3, 2, 0);
  d.SetLEQDauer(-1800);
  ASSERT_TRUE(d.SaveToFile(path("m.rvm"), {}));
  TDaten back(&clock);
  ASSERT_EQ(back.LoadFromFile(path("m.rvm"), kLoadFull), kLoadOk);
  EXPECT_EQ(back.GetNumBlocks(), 0);
  EXPECT_EQ(back.GetWerteAnzahl(), 3);
}

// A text of 3000 characters comes back cut to 1250 characters, a byte count of 2500. The text
// after it still reads correctly, so the cut leaves every later count at its proper position.
TEST_F(FileTest, OverlongTextIsCutSoTheFileStaysReadable) {
  TDaten d(&clock);
  d.SetHinweisText(QString(3000, QChar('x')));
  d.SetPAText(QStringLiteral("after"));
  ASSERT_TRUE(d.SaveToFile(path("m.rvm"), {}));
  TDaten back(&clock);
  ASSERT_EQ(back.LoadFromFile(path("m.rvm"), kLoadFull), kLoadOk);
  EXPECT_EQ(back.GetHinweisText().size(), 1250);
  EXPECT_EQ(back.GetPAText(), "after");
}

TEST_F(FileTest, CipherMatchesCbcWithThePartialBlockRule) {
  // Whole blocks must equal the library's own CBC with the vector E(FF..FF); the tail is the
  // encipherment of the last cipher block XOR-ed onto the plain bytes.
  const QByteArray key = TigerKey(QStringLiteral("Kd4Wm8qTn#pw"));
  // Twenty-four bytes is the key length of AES-192, the cipher opened below.
  ASSERT_EQ(key.size(), 24);
  // The lengths cover empty input, part of one block, exactly one block, one byte short of two
  // blocks, exactly two blocks, and 100 = 6 × 16 + 4, which leaves a four-byte tail. The cipher
  // text always has the same length as the plain text, with no padding.
  for (int len : {0, 5, 16, 31, 32, 100}) {
    QByteArray plain(len, '\0');
    // The bytes follow i*7+3, so no two blocks of the plain text are equal and chaining errors
    // show up.
    for (int i = 0; i < len; ++i) plain[i] = static_cast<char>(i * 7 + 3);
    bool ok = false;
    const QByteArray c = EncipherCbc(BlockCipher::Aes, key, plain, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(c.size(), len);
    EXPECT_EQ(DecipherCbc(BlockCipher::Aes, key, c), plain) << len;

    gcry_cipher_hd_t h;
    // ECB on single blocks is used to build the expected CBC result step by step, apart from the
    // code under test.
    ASSERT_EQ(gcry_cipher_open(&h, GCRY_CIPHER_AES192, GCRY_CIPHER_MODE_ECB, 0), 0);
    gcry_cipher_setkey(h, key.constData(), 24);
    unsigned char iv[16];
    std::memset(iv, 0xFF, 16);
    gcry_cipher_encrypt(h, iv, 16, nullptr, 0);
    unsigned char chain[16];
    std::memcpy(chain, iv, 16);
    // whole is len rounded down to a multiple of 16, for example 96 for 100, 16 for 31 and 0 for
    // 5.
    const int whole = len / 16 * 16;
    QByteArray expect(len, '\0');
    // Plain CBC: each block is XOR-ed with the previous cipher block, or with the enciphered
    // vector for the first one, then enciphered, and the result becomes the next chain value.
    for (int pos = 0; pos < whole; pos += 16) {
      unsigned char b[16];
      for (int i = 0; i < 16; ++i) b[i] = static_cast<unsigned char>(plain[pos + i]) ^ chain[i];
      gcry_cipher_encrypt(h, b, 16, nullptr, 0);
      std::memcpy(expect.data() + pos, b, 16);
      std::memcpy(chain, b, 16);
    }
    // The tail is XOR-ed with the encipherment of the last chain value. For length 5 that is the
    // enciphered vector enciphered once more, and for 100 it is the sixth cipher block enciphered
    // again.
    if (whole < len) {
      gcry_cipher_encrypt(h, chain, 16, nullptr, 0);
      for (int i = whole; i < len; ++i) expect[i] = static_cast<char>(plain[i] ^ chain[i - whole]);
    }
    gcry_cipher_close(h);
    EXPECT_EQ(c, expect) << len;
  }
  // Tiger as the formats use it: the "Tiger1" padding of the original algorithm.
  unsigned char digest[24];
  gcry_md_hash_buffer(GCRY_MD_TIGER1, digest, "", 0);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(digest), 24).toHex(),
            "3293ac630c13f0245f92bbb1766e16167a4e58492dde73f3");
}

// In silent header mode an enciphered file fails at once, with no password prompt and no message.
TEST_F(FileTest, EncipheredFileInSilentHeaderModeFailsWithoutPrompt) {
  TDaten d(&clock);
  fill(d, 2, 0, 0);
  ASSERT_TRUE(d.SaveToFile(path("m.rvm"), QStringLiteral("geheim")));
  ScriptedQuestions q;
  TDaten back(&clock);
  EXPECT_EQ(back.LoadFromFile(path("m.rvm"), kLoadHeaderSilent, &q), kLoadFailed);
  EXPECT_EQ(+q.passwordPrompts, 0);
  EXPECT_TRUE(q.asked.isEmpty());
}

// The header prompt mode asks for the password and reads the texts but no lists. The header's
// value count reads 0 although the file holds 5, and the status set before the load stays as it
// was.
TEST_F(FileTest, HeaderModesReadNoLists) {
  TDaten d(&clock);
  fill(d, 5, 2, 2);
  ASSERT_TRUE(d.SaveToFile(path("m.rvm"), QStringLiteral("geheim")));
  ScriptedQuestions q;
  q.passwords.push_back(QStringLiteral("geheim"));
  TDaten back(&clock);
  back.SetStatus(kStatusComplete);
  EXPECT_EQ(back.LoadFromFile(path("m.rvm"), kLoadHeaderPrompt, &q), kLoadOk);
  EXPECT_EQ(back.GetStatus(), kStatusComplete);  // unchanged in mode 3
  EXPECT_TRUE(back.GetNoData());
  EXPECT_EQ(back.GetWerteAnzahl(), 0);
  EXPECT_EQ(+back.GetHeader().theData.NumWerte, 0);
  EXPECT_EQ(back.GetVeranstaltung(), d.GetVeranstaltung());

  ASSERT_TRUE(d.SaveToFile(path("p.rvm"), {}));
  TDaten silent(&clock);
  // The silent mode on a plain copy of the same record sets the status to kStatusHeader and reads
  // no blocks.
  EXPECT_EQ(silent.LoadFromFile(path("p.rvm"), kLoadHeaderSilent), kLoadOk);
  EXPECT_EQ(silent.GetStatus(), kStatusHeader);
  EXPECT_EQ(silent.GetNumBlocks(), 0);
}

TEST_F(FileTest, WrongPasswordLoop) {
  TDaten d(&clock);
  fill(d, 2, 0, 0);
  ASSERT_TRUE(d.SaveToFile(path("secret.rvm"), QStringLiteral("richtig")));

  // Two wrong passwords, Repeat each time, then the right one.
  {
    ScriptedQuestions q;
    // richtig with a trailing blank counts as wrong, because the password is compared exactly as
    // entered. Two failures mean two messages, each answered with Repeat.
    q.passwords = {QStringLiteral("falsch"), QStringLiteral("richtig "), QStringLiteral("richtig")};
    q.answers = {kAnswerLeft, kAnswerLeft};
    std::vector<int> waits;
    TDaten back(&clock);
    // The wait is handed to a recorder, so the test does not sleep. The recorder receives the
    // seconds of each pause.
    back.setRetryWait([&](int s) { waits.push_back(s); });
    EXPECT_EQ(back.LoadFromFile(path("secret.rvm"), kLoadFull, &q), kLoadOk);
    ASSERT_EQ(q.asked.size(), 2);
    // Only the file name, not the whole path, replaces %s in the message.
    EXPECT_EQ(q.asked[0].text, texts::MainText(texts::id::kWrongPassword, texts::kEnglish).replace("%s", "secret.rvm"));
    EXPECT_EQ(q.asked[0].title, texts::MainText(texts::id::kEncryptionTitle, texts::kEnglish));
    EXPECT_EQ(q.asked[0].left, texts::MainText(texts::id::kRepeat, texts::kEnglish));
    EXPECT_EQ(q.asked[0].right, texts::MainText(texts::id::kCancel, texts::kEnglish));
    EXPECT_EQ(waits, std::vector<int>{2});  // no pause after the first failure
    EXPECT_EQ(back.GetWerteAnzahl(), 2);
  }
  // Cancel at the message ends the load as cancelled.
  {
    // Answering Cancel after the first failure ends the load as kLoadCancelled and leaves no
    // values.
    ScriptedQuestions q;
    q.passwords = {QStringLiteral("falsch")};
    q.answers = {kAnswerRight};
    TDaten back(&clock);
    EXPECT_EQ(back.LoadFromFile(path("secret.rvm"), kLoadFull, &q), kLoadCancelled);
    EXPECT_EQ(back.GetWerteAnzahl(), 0);
  }
  // From the sixth failure on the prompt comes back without the message.
  {
    // Seven wrong passwords and then the right one make 8 prompts. Messages come only for failures
    // 1 to 5, while failures 6 and 7 go straight back to the prompt.
    ScriptedQuestions q;
    for (int i = 0; i < 7; ++i) q.passwords.push_back(QStringLiteral("x"));
    q.passwords.push_back(QStringLiteral("richtig"));
    q.fallbackAnswer = kAnswerLeft;
    TDaten back(&clock);
    back.setRetryWait([](int) {});
    EXPECT_EQ(back.LoadFromFile(path("secret.rvm"), kLoadFull, &q), kLoadOk);
    EXPECT_EQ(q.asked.size(), 5);
    EXPECT_EQ(+q.passwordPrompts, 8);
  }
  // No one to ask: cancelled.
  TDaten back(&clock);
  // With no questions object no password can be asked, so an enciphered file ends as cancelled
  // rather than failed.
  EXPECT_EQ(back.LoadFromFile(path("secret.rvm"), kLoadFull, nullptr), kLoadCancelled);
}

// A failed load of a missing file resets the filled record: status empty, no values, texts
// cleared.
TEST_F(FileTest, MissingFileReinitialises) {
  TDaten d(&clock);
  fill(d, 2, 0, 0);
  EXPECT_EQ(d.LoadFromFile(path("none.rvm"), kLoadFull), kLoadFailed);
  EXPECT_EQ(d.GetStatus(), kStatusEmpty);
  EXPECT_EQ(d.GetWerteAnzahl(), 0);
  EXPECT_EQ(d.GetVeranstaltung(), "");
}

TEST_F(FileTest, DamagedFilesNeverLoadAndNeverOverrun) {
  TDaten d(&clock);
  fill(d, 50, 3, 4);
  const QByteArray good = d.BuildFileImage();
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // Writes a four-byte value at the given offset into a copy of the sound image; the case labels
  // name the field each offset hits.
  auto patched = [&](int offset, std::int32_t v) {
    QByteArray b = good;
    std::memcpy(b.data() + offset, &v, 4);
    return b;
  };
  std::vector<Case> cases = {
      {"empty", QByteArray()},
      {"three bytes", good.left(3)},
      {"header cut", good.left(200)},
      {"values cut", good.left(good.size() - 600)},
      {"huge value count", patched(276, 0x7FFFFFFF)},
      {"negative value count", patched(276, -5)},
      {"huge block count", patched(272, 50'000'000)},
      {"huge event count", patched(344, 0x7FFFFFFF)},
      {"unknown version", patched(0, 6)},
      {"version 3 (not converted)", readAll(fixture("v3.rvm"))},
      {"old layout with huge counts", readAll(fixture("v12_huge_counts.rvm"))},
  };
  // A text whose count runs past the end.
  {
    // Header plus one text count claiming 2000 bytes, with no text bytes after it.
    QByteArray b = good.left(368 + 4);
    const std::int32_t n = 2000;
    std::memcpy(b.data() + 368, &n, 4);
    cases.push_back({"text past end", b});
  }
  for (const auto& c : cases) {
    ASSERT_TRUE(writeAll(path("bad.rvm"), c.bytes));
    TDaten back(&clock);
    back.SetVeranstaltung("before");
    back.SetStatus(kStatusComplete);
    // Without anyone to ask, every case fails and leaves the record reset, even though it was
    // filled and marked complete beforehand.
    EXPECT_EQ(back.LoadFromFile(path("bad.rvm"), kLoadFull, nullptr), kLoadFailed) << c.what;
    EXPECT_EQ(back.GetWerteAnzahl(), 0) << c.what;
    EXPECT_EQ(back.GetVeranstaltung(), "") << c.what;
    EXPECT_EQ(back.GetStatus(), kStatusEmpty) << c.what;
    // With someone to ask, mode 1 offers the reset; Reset counts as loaded.
    ScriptedQuestions q;
    q.answers = {kAnswerLeft};
    TDaten reset(&clock);
    // With questions, the load asks exactly one question with the invalid-version text. Answering
    // Reset gives kLoadOk and a complete record without values.
    EXPECT_EQ(reset.LoadFromFile(path("bad.rvm"), kLoadFull, &q), kLoadOk) << c.what;
    ASSERT_EQ(q.asked.size(), 1) << c.what;
    EXPECT_EQ(q.asked[0].text, texts::MainText(texts::id::kInvalidVersion, texts::kEnglish));
    EXPECT_EQ(q.asked[0].left, texts::MainText(texts::id::kReset, texts::kEnglish));
    EXPECT_EQ(reset.GetStatus(), kStatusComplete);
    EXPECT_EQ(reset.GetWerteAnzahl(), 0);
  }
}

TEST_F(FileTest, TextCountOutsideTheRangeReadsEmptyWithoutSkipping) {
  // The reader takes a refused count as an empty text and goes on right after the count, so such a
  // text must never be written; what follows is read from where the refused text's bytes begin.
  TDaten d(&clock);
  d.SetSoundCard("A");
  QByteArray image = d.BuildFileImage();
  const std::int32_t bad = 3000;
  const std::int32_t two = 2;
  // Rebuilds the file after the header. The sound card's count is replaced by 3000, Ort follows as
  // "O", and the original rest resumes after skipping the old sound card text (4 + 2 bytes for
  // "A") and the old Ort (4 + 6 bytes for "---").
  QByteArray patched = image.left(368);
  patched.append(reinterpret_cast<const char*>(&bad), 4);      // Soundkarte: refused
  patched.append(reinterpret_cast<const char*>(&two), 4);      // Ort: count 2
  patched.append("O\0", 2);                                    // "O"
  patched.append(image.mid(368 + 4 + 2 + 4 + 6));              // the rest after the original Ort ("---")
  ASSERT_TRUE(writeAll(path("m.rvm"), patched));
  TDaten back(&clock);
  // The silent header mode is enough here, since only texts are checked.
  ASSERT_EQ(back.LoadFromFile(path("m.rvm"), kLoadHeaderSilent), kLoadOk);
  EXPECT_EQ(back.GetSoundCard(), "");
  EXPECT_EQ(back.GetORT(), "O");
}

// Out-of-range header fields in an otherwise sound image are repaired on load. GRANGE 80 keeps its
// range and gains the flags 0x700, LIMITLEQ 200 becomes 100, DAUERLEQ 30 becomes 1800 and
// PEAKWERTE 1 becomes 1680.
TEST_F(FileTest, LoadRepairsFlagsAndRanges) {
  TDaten d(&clock);
  QByteArray image = d.BuildFileImage();
  TSaveData13 h;
  std::memcpy(&h, image.constData(), sizeof h);
  h.GRANGE = 80;  // no show flags
  h.LIMITLEQ = 200;
  h.DAUERLEQ = 30;
  h.PEAKWERTE = 1;
  std::memcpy(image.data(), &h, sizeof h);
  ASSERT_TRUE(writeAll(path("m.rvm"), image));
  TDaten back(&clock);
  ASSERT_EQ(back.LoadFromFile(path("m.rvm"), kLoadFull), kLoadOk);
  const auto g = back.GetHeader().theData;
  EXPECT_EQ(+g.GRANGE, 80 | 0x700);
  EXPECT_EQ(+g.LIMITLEQ, 100);
  EXPECT_EQ(+g.DAUERLEQ, 1800);
  EXPECT_EQ(+g.PEAKWERTE, 1680);
}

TEST_F(FileTest, SaveReplacesTheTargetInOnePieceAndFailsCleanly) {
  TDaten d(&clock);
  fill(d, 10, 0, 0);
  const QString file = path("m.rvm");
  // Existing content must be replaced completely, and the folder must hold only m.rvm afterwards.
  ASSERT_TRUE(writeAll(file, "old contents"));
  ASSERT_TRUE(d.SaveToFile(file, {}));
  EXPECT_EQ(readAll(file), d.BuildFileImage());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"m.rvm"});  // no temporary left
  // A folder that does not exist: false, nothing written.
  EXPECT_FALSE(d.SaveToFile(path("missing/m.rvm"), {}));
  // A locked (read-only) earlier result is replaced by the next save.
  d.SetSaveName(file);
  // Ending the measurement with true leaves the saved result read-only. The following check is
  // skipped for root, which can write to it anyway.
  ASSERT_TRUE(d.EndMessung({}, true));
  EXPECT_FALSE(QFileInfo(file).isWritable() && ::getuid() != 0);
  d.SetVeranstaltung("neu");
  // The next save still replaces the read-only file, as the reload of neu shows.
  EXPECT_TRUE(d.SaveToFile(file, {}));
  TDaten back(&clock);
  ASSERT_EQ(back.LoadFromFile(file, kLoadFull), kLoadOk);
  EXPECT_EQ(back.GetVeranstaltung(), "neu");
}

namespace {
// The key prefix comes from the settings store with the built-in value as its default: files written
// with the default stay readable, and a changed prefix makes a different key.
TEST(KeySetting, PrefixComesFromTheSettingsWithTheBuiltInDefault) {
  QTemporaryDir home;
  // The settings are redirected to an empty temporary home, so the user's own settings stay
  // untouched and the built-in defaults apply.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
  EXPECT_EQ(MeasurementKeyPrefix(), QString::fromUtf16(kMeasurementKeyPrefix));
  EXPECT_EQ(PresetKey(), QString::fromUtf16(kPresetKey));
  const QByteArray plain("0123456789abcdefXYZ", 19);
  const QByteArray withDefault = EncipherMeasurement(plain, QStringLiteral("pw"));
  {
    // The QSettings object is scoped so that it is destroyed, and its change written, before the
    // prefix is read again.
    QSettings s(QStringLiteral("Velt Soft"), QStringLiteral("Auralon2026"));
    s.setValue(QStringLiteral("Crypto/MeasurementKeyPrefix"), QStringLiteral("other"));
  }
  EXPECT_EQ(MeasurementKeyPrefix(), QStringLiteral("other"));
  bool ok = true;
  // With the prefix changed, data enciphered under the default prefix no longer deciphers, so the
  // key depends on the prefix.
  DecipherMeasurement(withDefault, QStringLiteral("pw"), &ok);
  EXPECT_FALSE(ok);
  {
    QSettings s(QStringLiteral("Velt Soft"), QStringLiteral("Auralon2026"));
    // Removing the whole Crypto group brings back the default, and the first cipher text deciphers
    // again.
    s.remove(QStringLiteral("Crypto"));
  }
  EXPECT_EQ(DecipherMeasurement(withDefault, QStringLiteral("pw"), &ok), plain);
  EXPECT_TRUE(ok);
}
}  // namespace
