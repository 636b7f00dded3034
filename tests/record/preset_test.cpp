// Presets: the built-in one, preset files of both kinds, the settings store and the import.

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/preset.h"
#include "record/questions.h"
#include "record/wall_clock.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "test_util.h"

using namespace record;

namespace {

// Preset text in the plain file form with two measurement sections. The second is written in lower
// case and the first uses a decimal comma, so one parse covers both tolerances. Nach=1 together
// with EndDirect=1 lets the tests check which of the two wins, and the absent third section lets
// them check the fallback entry.
const char* kTwoEntries =
    "[Messung 1]\r\nART=1\r\nFilter=1\r\nDauer=-3600\r\nGelb=97,5\r\nRot=100\r\nStatus=2\r\n"
    "[messung 2]\r\nart=1\r\nfilter=2\r\ndauer=15\r\ngelb=96\r\nrot=101.4\r\nstatus=1\r\n"
    "[Info]\r\nVorschrift=Schweiz V-NISSG\r\nInfoD=Schweiz (V-NISSG)\r\nInfoE=Switzerland (V-NISSG)\r\n"
    "LastModDate=45000\r\n"
    "[Kalibrierung]\r\nNach=1\r\nAb=0\r\n[Ende]\r\nEndDirect=1\r\n[Nachkomma]\r\nStellen=1\r\n";

// Enciphers text the way a program preset (.rvl) is stored: Blowfish in CBC mode, under a key that
// TigerKey derives from kPresetKey. A failure is recorded by EXPECT_TRUE, but the bytes are still
// returned, so the test goes on and fails later on their content.
QByteArray rvl(const QByteArray& text) {
  bool ok = false;
  QByteArray c = EncipherCbc(BlockCipher::Blowfish, TigerKey(QString::fromUtf16(kPresetKey)), text, &ok);
  EXPECT_TRUE(ok);
  return c;
}

// Each test gets its own temporary folder holding a program preset folder and a user preset
// folder, so a scan sees only the files that test writes. German is set as the current language
// before every test, so no test inherits the language another one switched to.
struct PresetTest : ::testing::Test {
  void SetUp() override {
    texts::SetCurrentLangId(texts::kGerman);
    QDir().mkpath(program());
    QDir().mkpath(user());
  }
  QString program() const { return dir.filePath("Presets"); }
  QString user() const { return dir.filePath("RV_PRESETS"); }
  QTemporaryDir dir;
  // A manual clock with a fixed value is handed to every handler, so "dated today" results can be
  // compared with clock.nowLocal().
  engine::ManualClock clock{1780315200000LL, 0};
};

// Compares the three measurement entries and the listed header fields with exact equality, doubles
// included, so a round trip must reproduce each value exactly. fn and isUser are left out, which
// lets a preset read from a file equal DinPreset().
bool samePreset(const TRVPreset& a, const TRVPreset& b) {
  for (int i = 0; i < 3; ++i) {
    const auto &x = a.messungen[static_cast<size_t>(i)], &y = b.messungen[static_cast<size_t>(i)];
    if (x.ART != y.ART || x.Filter != y.Filter || x.Dauer != y.Dauer || x.Gelb != y.Gelb || x.Rot != y.Rot ||
        x.Status != y.Status)
      return false;
  }
  return a.vor == b.vor && a.InfoD == b.InfoD && a.InfoE == b.InfoE && a.offCheck == b.offCheck &&
         a.kalAb == b.kalAb && a.naKoS == b.naKoS && a.checkH == b.checkH && a.endDirect == b.endDirect &&
         a.linkLeqK == b.linkLeqK && a.leqColorMode == b.leqColorMode && a.lastModDate == b.lastModDate;
}

}  // namespace

// With no files in either folder the handler still offers one entry, the built-in preset, reached
// by index 0 and by kDinId alike. DinPreset() takes no clock, and its date is checked against a
// fixed calendar day rather than the clock.
TEST_F(PresetTest, EmptyFoldersGiveOneEntryEqualToDin) {
  TRVPresetHandler h(program(), user(), &clock);
  // False here because there was nothing to find.
  EXPECT_FALSE(h.ScanForData());
  ASSERT_EQ(h.GetPresetCount(), 1);
  EXPECT_TRUE(samePreset(h.GetPreset(0), DinPreset()));
  const TRVPreset din = h.GetPreset(TRVPresetHandler::kDinId);
  EXPECT_EQ(din.vor, "DIN 15905-5");
  EXPECT_EQ(din.messungen[2].Rot, 135.0);
  EXPECT_EQ(wallClock(din.lastModDate).date(), QDate(2022, 7, 1));
}

// Program presets are listed before user presets. The .rvl extension matches without regard to
// case and the .txt file is skipped, which gives three entries.
TEST_F(PresetTest, ProgramPresetsFirstThenUserPresets) {
  ASSERT_TRUE(writeAll(QDir(program()).filePath("a.rvl"), rvl(kTwoEntries)));
  ASSERT_TRUE(writeAll(QDir(program()).filePath("b.RVL"), rvl("[Info]\r\nInfoD=Zweite\r\n")));
  ASSERT_TRUE(writeAll(QDir(user()).filePath("mine.lup"), "[Info]\r\nInfoD=Meine\r\n"));
  ASSERT_TRUE(writeAll(QDir(user()).filePath("ignored.txt"), "x"));
  TRVPresetHandler h(program(), user(), &clock);
  ASSERT_EQ(h.GetPresetCount(), 3);
  EXPECT_EQ(h.GetPresetText(0, texts::kGerman), "Schweiz (V-NISSG)");
  EXPECT_EQ(h.GetPresetText(0, texts::kEnglish), "Switzerland (V-NISSG)");
  EXPECT_EQ(h.GetPresetText(1, texts::kGerman), "Zweite");
  EXPECT_EQ(h.GetPresetText(2, texts::kGerman), "Meine");
  // Index 3 equals the count, so it is out of range. A bad preset id or language id yields an
  // error text rather than a failure.
  EXPECT_EQ(h.GetPresetText(3, texts::kGerman), "Invalid Preset Id: 3");
  EXPECT_EQ(h.GetPresetText(0, 3), "Invalid Language Id: 3");
  EXPECT_EQ(h.GetVorschrift(-7), "Invalid Preset Id: -7");
  // There is one entry per preset plus a last one for the user's own setting under kUserId, so
  // three presets give four entries. A file without InfoE shows the default English info text.
  const auto entries = h.SelectionEntries(texts::kEnglish);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2], std::make_pair(QStringLiteral("Information in English Language"), 2));  // InfoE missing
  EXPECT_EQ(entries[3], std::make_pair(texts::MainText(texts::id::kOwnSetting, texts::kEnglish), int(TRVPresetHandler::kUserId)));

  const TRVPreset p = h.GetPreset(0);
  EXPECT_EQ(p.vor, "Schweiz V-NISSG");
  EXPECT_EQ(p.messungen[0].Dauer, -3600);
  EXPECT_EQ(p.messungen[0].Gelb, 97.5);  // decimal comma accepted
  EXPECT_EQ(p.messungen[1].Filter, 2);   // keys and sections without regard to case
  EXPECT_EQ(p.messungen[1].Rot, 101.4);
  // With no third section, the third entry keeps its fallback: filter 2, 130/135 and binding
  // status, the same peak limit the built-in preset has.
  EXPECT_EQ(p.messungen[2].Filter, 2);  // no third entry: a binding C peak 130/135
  EXPECT_EQ(p.messungen[2].Gelb, 130.0);
  EXPECT_EQ(p.messungen[2].Rot, 135.0);
  EXPECT_EQ(p.messungen[2].Status, PresetStatus::Binding);
  EXPECT_TRUE(p.offCheck);
  EXPECT_FALSE(p.kalAb);
  // EndDirect=1 is read but ends up false, because Nach=1 turned on the after-check (offCheck).
  EXPECT_FALSE(p.endDirect);  // never together with the after-check
  EXPECT_EQ(p.naKoS, 1);
  EXPECT_EQ(p.lastModDate, 45000.0);
  EXPECT_TRUE(p.fn.endsWith("a.rvl"));

  // Missing date: the file's own time.
  const TRVPreset user = h.GetPreset(2);
  EXPECT_NEAR(user.lastModDate, toDateTime(QFileInfo(user.fn).lastModified()), 1e-6);
  EXPECT_EQ(user.vor, "DIN 15905-5");
}

// An .rvl file that is not enciphered cannot be read. It still takes a place in the list, but it
// holds default texts and values instead of its content (Rot 99, not the 100 in the text).
TEST_F(PresetTest, UnreadableFilesGiveDefaults) {
  ASSERT_TRUE(writeAll(QDir(program()).filePath("plain.rvl"), kTwoEntries));  // not enciphered
  TRVPresetHandler h(program(), user(), &clock);
  const TRVPreset p = h.GetPreset(0);
  EXPECT_EQ(p.InfoD, "Deutsche Info");
  EXPECT_EQ(p.InfoE, "Information in English Language");
  EXPECT_EQ(p.messungen[0].Rot, 99.0);
  // Another extension or a missing file: the built-in preset.
  EXPECT_TRUE(samePreset(h.LoadPreset(dir.filePath("x.ini")), DinPreset()));
  EXPECT_TRUE(samePreset(h.LoadPreset(dir.filePath("none.lup")), DinPreset()));
}

// A measurement started "with a preset" must not quietly run with defaults because the file named
// was something else.
TEST_F(PresetTest, OnlyPresetFilesAreReadAsPresets) {
  // One file to try: the name sets the extension, bytes the content, and preset whether
  // ReadPresetFile must accept it.
  struct Case {
    const char* name;
    QByteArray bytes;  // empty: no such file
    bool preset;
  };
  // Accepted are a plain .lup, an enciphered .rvl, and a .lup holding only an [Info] section in
  // 8-bit text. Refused are the same text under .ini, a plain .rvl, text without sections, a file
  // with only an unknown section, a binary header, an empty file and a missing one.
  const Case cases[] = {
      {"two.lup", kTwoEntries, true},
      {"two.rvl", rvl(kTwoEntries), true},
      {"info-only.lup", "[Info]\r\nInfoD=Gr\xfc\xdf" "e\r\n", true},
      {"two.ini", kTwoEntries, false},
      {"plain.rvl", kTwoEntries, false},  // a program preset is enciphered
      {"hello.lup", "hello\n", false},
      {"other.lup", "[Fenster]\r\nBreite=3\r\n", false},
      {"riff.lup", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16), false},
      {"empty.lup", QByteArray(), false},
      {"missing.lup", QByteArray(), false},
  };
  for (const Case& c : cases) {
    const QString file = dir.filePath(c.name);
    // Every case except the missing one is written; an empty byte array gives a file of length
    // zero.
    if (QByteArray(c.name) != "missing.lup") {
      ASSERT_TRUE(writeAll(file, c.bytes));
    }
    const std::optional<TRVPreset> p = ReadPresetFile(file);
    EXPECT_EQ(p.has_value(), c.preset) << c.name;
    if (p) {
      // An accepted preset records the exact path it was read from.
      EXPECT_EQ(p->fn, file);
    }
  }
  EXPECT_EQ(ReadPresetFile(dir.filePath("two.lup"))->messungen[0].Dauer, -3600);
  // A folder whose name ends in .lup is refused as well.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lup"));
  EXPECT_FALSE(ReadPresetFile(dir.filePath("folder.lup")));
}

// A user preset saved to a file reads back with each compared field unchanged, including a
// negative duration, a fractional limit, a non-ASCII text and a non-default colour mode.
TEST_F(PresetTest, SavedUserPresetReadsBackTheSame) {
  TRVPresetHandler h(program(), user(), &clock);
  TRVPreset p = DinPreset();
  p.messungen[0].Dauer = -2;
  p.messungen[1].Gelb = 96.25;
  p.InfoD = "Mit Ümlaut";
  p.offCheck = false;
  p.endDirect = true;
  p.naKoS = 2;
  p.leqColorMode = 3;
  h.SetPreset(TRVPresetHandler::kUserId, p);
  const QString file = QDir(user()).filePath("u.lup");
  ASSERT_TRUE(h.SavePresetToFile(file, TRVPresetHandler::kUserId));
  // The saved file is plain text with a [User] section holding Preset=1, and LoadPreset reports
  // the preset it reads back as the user's own.
  EXPECT_TRUE(readAll(file).contains("[User]\r\nPreset=1"));
  TRVPreset back = h.LoadPreset(file);
  EXPECT_TRUE(back.isUser);
  back.isUser = p.isUser;
  EXPECT_TRUE(samePreset(back, p));
  // A file in the old 8-bit code page reads too.
  ASSERT_TRUE(writeAll(QDir(user()).filePath("old.lup"), QByteArray("[Info]\r\nInfoD=Gr\xfc\xdf" "e\r\n")));
  EXPECT_EQ(h.LoadPreset(QDir(user()).filePath("old.lup")).InfoD, "Grüße");
}

// kDinId is read-only and id 5 is out of range, so both SetPreset calls are ignored. SetCurrent
// with a bad id leaves the current preset as it was, here the built-in one. SetCurrent(kUserId)
// makes the user's preset current, and SetDinPreset resets the named preset to the built-in
// values.
TEST_F(PresetTest, InvalidIdsChangeNothing) {
  TRVPresetHandler h(program(), user(), &clock);
  TRVPreset p = DinPreset();
  p.vor = "anders";
  h.SetPreset(TRVPresetHandler::kDinId, p);
  h.SetPreset(5, p);
  EXPECT_EQ(h.GetVorschrift(TRVPresetHandler::kDinId), "DIN 15905-5");
  h.SetPreset(TRVPresetHandler::kUserId, p);
  h.SetCurrent(9);
  EXPECT_EQ(h.GetVorschrift(TRVPresetHandler::kCurrentId), "DIN 15905-5");
  h.SetCurrent(TRVPresetHandler::kUserId);
  EXPECT_EQ(h.GetVorschrift(TRVPresetHandler::kCurrentId), "anders");
  h.SetDinPreset(TRVPresetHandler::kUserId);
  EXPECT_EQ(h.GetVorschrift(TRVPresetHandler::kUserId), "DIN 15905-5");
}

// GetInfo names one entry from its duration and filter. A negative duration is an Leq window in
// seconds, so -900 reads as 15min, and -2 stands for the whole measurement. An index past the
// third entry gives an error text.
TEST_F(PresetTest, InfoLines) {
  TRVPreset p = DinPreset();
  EXPECT_EQ(GetInfo(p, 0, texts::kGerman), "LAeq30min (Raster)");
  EXPECT_EQ(GetInfo(p, 1, texts::kGerman), "LAeq10s");
  EXPECT_EQ(GetInfo(p, 2, texts::kGerman), "LCpeak");
  EXPECT_EQ(GetInfo(p, 3, texts::kGerman), "Invalid Preset: 3");
  p.messungen[0].Dauer = -900;
  p.messungen[0].Filter = 4;
  EXPECT_EQ(GetInfo(p, 0, texts::kEnglish), "Leq15min (Moving)");
  p.messungen[0].Dauer = -2;
  EXPECT_EQ(GetInfo(p, 0, texts::kEnglish), "Leq of the whole measurement");
  // A positive duration with filter 1 on the third entry is expected to name the impulse level
  // instead of the peak.
  p.messungen[2].Dauer = 1680;
  p.messungen[2].Filter = 1;
  EXPECT_EQ(GetInfo(p, 2, texts::kGerman), "LAimpuls");
}

// Age counts whole years from lastModDate to the given moment, reported only from two whole years
// on. One day past three years gives 3, and one day short of two gives 0. A date value as small as
// 5 counts as undated and also gives 0.
TEST_F(PresetTest, AgeWarningAfterTwoWholeYears) {
  const TRVPreset p = DinPreset();
  EXPECT_EQ(PresetAgeYears(p, toDateTime(QDateTime(QDate(2025, 7, 2), QTime(12, 0)))), 3);
  EXPECT_EQ(PresetAgeYears(p, toDateTime(QDateTime(QDate(2024, 6, 30), QTime(12, 0)))), 0);
  TRVPreset undated = p;
  undated.lastModDate = 5;
  EXPECT_EQ(PresetAgeYears(undated, 50000), 0);
}

TEST_F(PresetTest, SettingsStoreRoundTripAndDefaults) {
  const QString ini = dir.filePath("settings.ini");
  {
    QSettings s(ini, QSettings::IniFormat);
    TRVPresetHandler h(program(), user(), &clock);
    h.GetPresetIntern(s);  // nothing stored yet
    // The user's own definition starts from the DIN values under a name of its own, dated today.
    for (int lang : {texts::kGerman, texts::kEnglish})
      EXPECT_EQ(h.GetPresetText(TRVPresetHandler::kUserId, lang), texts::MainText(texts::id::kOwnSetting, lang));
    const TRVPreset u = h.GetPreset(TRVPresetHandler::kUserId);
    // The own-setting name replaces Vorschrift, so the user entry is told apart from the built-in
    // preset even though its values start as copies.
    EXPECT_NE(u.vor, "DIN 15905-5");
    EXPECT_EQ(u.messungen[0].Rot, DinPreset().messungen[0].Rot);
    EXPECT_DOUBLE_EQ(u.lastModDate, clock.nowLocal());
    EXPECT_EQ(PresetAgeYears(u, clock.nowLocal()), 0);
    EXPECT_TRUE(u.isUser);
    EXPECT_EQ(h.GetVorschrift(TRVPresetHandler::kCurrentId), "DIN 15905-5");
    TRVPreset p = DinPreset();
    p.messungen[1].Rot = 98.5;
    p.naKoS = 1;
    h.SetPreset(TRVPresetHandler::kCurrentId, p);
    // Only the current preset was edited before saving; the second block checks that it comes back
    // with those edits.
    h.SavePresetIntern(s);
  }
  {
    QSettings s(ini, QSettings::IniFormat);
    TRVPresetHandler h(program(), user(), &clock);
    h.GetPresetIntern(s);
    const TRVPreset c = h.GetPreset(TRVPresetHandler::kCurrentId);
    EXPECT_EQ(c.messungen[1].Rot, 98.5);
    EXPECT_EQ(c.naKoS, 1);
    // Read from the store, the current preset counts as the user's own and keeps the date it was
    // saved with, not today's.
    EXPECT_TRUE(c.isUser);
    EXPECT_EQ(c.lastModDate, DinPreset().lastModDate);
  }
  // Names in another case and missing names.
  const QString other = dir.filePath("other.ini");
  {
    // Keys are "current" followed by the field, with a 1-based entry number for measurement
    // fields, so CURRENT1ro is the first entry's Rot. They are matched without regard to case.
    QSettings s(other, QSettings::IniFormat);
    s.setValue("CURRENT1ro", 88.0);
    s.setValue("currentvor", "Klein geschrieben");
  }
  QSettings s(other, QSettings::IniFormat);
  TRVPresetHandler h(program(), user(), &clock);
  // English is set before loading. The user entry's name follows the current language, while the
  // current preset's missing InfoD still gets the German own-setting text.
  texts::SetCurrentLangId(texts::kEnglish);
  h.GetPresetIntern(s);
  const TRVPreset c = h.GetPreset(TRVPresetHandler::kCurrentId);
  EXPECT_EQ(c.messungen[0].Rot, 88.0);
  EXPECT_EQ(c.vor, "Klein geschrieben");
  // Absent keys take the built-in values, and a missing date becomes the clock's now.
  EXPECT_EQ(c.messungen[2].Rot, 135.0);
  EXPECT_EQ(c.InfoD, texts::MainText(texts::id::kOwnSetting, texts::kGerman));
  EXPECT_DOUBLE_EQ(c.lastModDate, clock.nowLocal());
  const TRVPreset u = h.GetPreset(TRVPresetHandler::kUserId);
  EXPECT_EQ(u.vor, texts::MainText(texts::id::kOwnSetting, texts::kEnglish));
}

// The status of an entry is kept as the number that was read, also one outside 0, 1 and 2, so that
// writing a preset back changes nothing that was not edited.
TEST_F(PresetTest, StatusNumbersAreKeptThroughFilesAndTheSettingsStore) {
  // Each number, 3 and -1 included, must survive three paths: parsing, writing back to text, and a
  // save and load through the settings store.
  for (int number : {0, 1, 2, 3, -1}) {
    const QString text = QStringLiteral("[Messung 2]\r\nStatus=%1\r\n").arg(number);
    const TRVPreset p = ParsePresetText(text, 46000.0);
    EXPECT_EQ(StatusNumber(p.messungen[1].Status), number);
    EXPECT_TRUE(PresetToText(p).contains(QStringLiteral("Status=%1\r\n").arg(number))) << number;
    // A separate ini file per number, so a value left from an earlier round cannot make a check
    // pass.
    QSettings s(dir.filePath(QStringLiteral("status%1.ini").arg(number)), QSettings::IniFormat);
    TRVPresetHandler h(program(), user(), &clock);
    h.SetPreset(TRVPresetHandler::kCurrentId, p);
    h.SavePresetIntern(s);
    TRVPresetHandler back(program(), user(), &clock);
    back.GetPresetIntern(s);
    EXPECT_EQ(StatusNumber(back.GetPreset(TRVPresetHandler::kCurrentId).messungen[1].Status), number);
  }
}

// Import is driven by ScriptedQuestions: files is what the file dialog returns, answers are the
// buttons pressed in order, and inputs are the names typed. At the file-exists question, left
// replaces, centre renames and right cancels, as the three parts below show.
TEST_F(PresetTest, ImportCopiesRenamesOrReplaces) {
  const QString source = dir.filePath("neu.lup");
  ASSERT_TRUE(writeAll(source, kTwoEntries));
  TRVPresetHandler h(program(), user(), &clock);
  // The German locale makes the summary use a decimal comma; it is reset at the end of the test.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  ScriptedQuestions q;
  q.files = {source};
  q.answers = {kAnswerLeft};
  // Answering left at the summary accepts it. Import returns the preset's German info text and
  // copies the file into the user folder.
  EXPECT_EQ(h.Import(q, texts::kGerman, 1), "Schweiz (V-NISSG)");
  EXPECT_EQ(q.askedFiles[0].folder, user());
  ASSERT_EQ(q.asked.size(), 1);
  const QString summary = q.asked[0].text;
  EXPECT_TRUE(summary.startsWith("Schweiz (V-NISSG) (")) << summary.toStdString();
  // The summary sorts entries by status. The first entry (status 2) appears under the limits as
  // LAeq60min 100,0 dB, from Dauer -3600 and Rot 100. The fallback third entry appears as LCpeak
  // 135,0 dB. The second entry (status 1) appears under information only as LCeq15s.
  EXPECT_TRUE(summary.contains(texts::MainText(texts::id::kLimits, texts::kGerman) + ":\nLAeq60min 100,0 dB\n")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("LCpeak 135,0 dB\n"));
  EXPECT_TRUE(summary.endsWith(texts::MainText(texts::id::kInformationOnly, texts::kGerman) + "\nLCeq15s\n")) << summary.toStdString();
  EXPECT_TRUE(QFile::exists(QDir(user()).filePath("neu.lup")));
  EXPECT_EQ(h.GetPresetCount(), 1);  // rescanned: the copy is the only file preset

  // Same name again: rename, the first new name exists too, the second one is free.
  ASSERT_TRUE(writeAll(QDir(user()).filePath("zwei.lup"), "[Info]\r\nInfoD=Zwei\r\n"));
  ScriptedQuestions r;
  r.files = {source};
  r.answers = {kAnswerLeft, kAnswerCentre};
  // zwei.txt is given the .lup extension, collides with zwei.lup and brings a second prompt
  // proposing zwei.lup. ../drei still ends up inside the user folder as drei.lup.
  r.inputs = {QStringLiteral("zwei.txt"), QStringLiteral("../drei")};
  EXPECT_FALSE(h.Import(r, texts::kGerman, 0).isEmpty());
  EXPECT_EQ(r.asked[1].text, texts::MainText(texts::id::kFileExists, texts::kGerman).replace("%s", "neu.lup"));
  EXPECT_EQ(r.inputProposals, (QStringList{"neu.lup", "zwei.lup"}));
  EXPECT_TRUE(QFile::exists(QDir(user()).filePath("drei.lup")));  // kept inside the preset folder
  EXPECT_FALSE(QFile::exists(dir.filePath("drei.lup")));
  // The three files are neu.lup, zwei.lup and drei.lup.
  EXPECT_EQ(h.GetPresetCount(), 3);

  // Replace overwrites; Cancel imports nothing.
  ASSERT_TRUE(writeAll(QDir(user()).filePath("neu.lup"), "old"));
  ScriptedQuestions c;
  c.files = {source, source};
  // Two imports with two answers each: left then right cancels at the exists question and leaves
  // the file alone, while left then left replaces it.
  c.answers = {kAnswerLeft, kAnswerRight, kAnswerLeft, kAnswerLeft};
  EXPECT_TRUE(h.Import(c, texts::kGerman, 0).isEmpty());
  EXPECT_EQ(readAll(QDir(user()).filePath("neu.lup")), "old");
  EXPECT_FALSE(h.Import(c, texts::kGerman, 0).isEmpty());
  EXPECT_EQ(readAll(QDir(user()).filePath("neu.lup")), kTwoEntries);
  // Restores the C locale so later tests format numbers as before.
  QLocale::setDefault(QLocale::c());
}

// ApplyPreset copies the entries into the record: each Gelb becomes a warning level and each Rot a
// maximum, and durations go over unchanged. Entry 2's filter 2 becomes filter C. Status 2 forces
// the Leq into the protocol, and status 1 marks the LeqK as information.
TEST_F(PresetTest, ApplyingAPresetSetsTheRecord) {
  TRVPresetHandler h(program(), user(), &clock);
  TRVPreset p = ParsePresetText(kTwoEntries, 0);
  TDaten d(&clock);
  ApplyPreset(p, d);
  EXPECT_EQ(d.GetWarnLEQ(), 98);  // 97.5 rounded
  EXPECT_EQ(d.GetMaxLEQ(), 100);
  EXPECT_EQ(d.GetWarnLeqK(), 96);
  // 101.4 arrives as 101.0, even through the exact getter.
  EXPECT_EQ(d.GetMaxLeqKExact(), 101.0);
  // The value 135 comes from the third entry's fallback, since kTwoEntries has no third section.
  EXPECT_EQ(d.GetMaxPeak(), 135);
  EXPECT_EQ(d.GetLEQDauer(), -3600);
  EXPECT_EQ(d.GetLEQKurzDauer(), 15);
  EXPECT_EQ(d.GetPeakWerte(), 2);
  EXPECT_EQ(d.GetFilter(kMessLeqK), kFilterC);
  EXPECT_EQ(d.GetNKS(), 1);
  EXPECT_EQ(d.GetVorschrift(), "Schweiz V-NISSG");
  EXPECT_TRUE(d.ForceProt(kMessLeq));
  EXPECT_TRUE(d.ProtInfo(kMessLeqK));
}
