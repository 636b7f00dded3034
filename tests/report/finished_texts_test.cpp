// Completing the texts of a finished measurement file: only the texts and one event change, an
// enciphered file stays enciphered with its password, a read-only file stays read-only, and a file
// that cannot be read or unlocked is left exactly as it was.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/questions.h"
#include "report/finished_texts.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "tests/report/report_fixtures.h"

namespace report {
namespace {

// Read bits only, for owner, user and group. FinishedFile sets exactly these, and a write bit is
// added back where a test must rewrite the file.
constexpr QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True when the first four bytes, read in host byte order, equal kCipherMarker; a file shorter
// than four bytes leaves first at zero.
bool Enciphered(const QByteArray& b) {
  quint32 first = 0;
  if (b.size() >= 4) std::memcpy(&first, b.constData(), 4);
  return first == record::kCipherMarker;
}

// By the file's mode bits: the tests run as root, who may write anyway.
bool Unwritable(const QString& path) {
  return !(QFile::permissions(path) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// A finished concert written as the end of a measurement writes it, made read-only.
QString FinishedFile(const QTemporaryDir& dir, const QString& name, const QString& password) {
  // The organizer "---" and the empty signatory are what Completed later replaces. An empty
  // password writes the file plain, a non-empty one enciphered.
  auto d = report_test::Concert();
  d->SetVeranstalter(QStringLiteral("---"));
  d->SetUnterzeichner(QString());
  const QString path = dir.filePath(name);
  d->SetSaveName(path);
  EXPECT_TRUE(d->SaveToFile(path, password));
  EXPECT_TRUE(QFile::setPermissions(path, kReadOnly));
  return path;
}

// Starts from the record's own texts so that exactly two of them differ, which gives the changed
// list the tests expect.
ProtocolTexts Completed(const record::TDaten& d) {
  ProtocolTexts t = ProtocolTexts::fromRecord(d);
  t.organizer = QStringLiteral("Elbe Events GmbH");
  t.signatory = QStringLiteral("Erika Mustermann");
  return t;
}

TEST(FinishedTexts, OnlyTheTextsAndOneEventChangeAndTheFileStaysReadOnly) {
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  const QString path = FinishedFile(dir, QStringLiteral("plain.rvm"), QString());
  engine::ManualClock clock(1'781'900'000'000);

  // What the file must be afterwards: the loaded measurement with the two texts and the event.
  record::TDaten expected(&clock);
  ASSERT_EQ(expected.LoadFromFile(path, record::kLoadFull), record::kLoadOk);
  const ProtocolTexts completed = Completed(expected);
  const int eventsBefore = expected.GetSmsCount();
  completed.applyTo(expected);
  expected.AddSms(QStringLiteral("Report data changed after the measurement: ") + texts::MainText(texts::id::kOrganizer) +
                  QStringLiteral(", ") + texts::MainText(texts::id::kSignatory));

  // No question object is passed, since a plain file needs no password.
  AmendOutcome out = AmendFinishedTexts(path, completed, nullptr, &clock);
  ASSERT_EQ(out.result, AmendResult::Amended);
  EXPECT_EQ(out.changed, (QStringList{texts::MainText(texts::id::kOrganizer), texts::MainText(texts::id::kSignatory)}));
  EXPECT_EQ(Bytes(path), expected.BuildFileImage());
  // The file still has no write bits after the rewrite.
  EXPECT_TRUE(Unwritable(path));

  record::TDaten back;
  ASSERT_EQ(back.LoadFromFile(path, record::kLoadFull), record::kLoadOk);
  EXPECT_EQ(back.GetVeranstalter(), QStringLiteral("Elbe Events GmbH"));
  ASSERT_EQ(back.GetSmsCount(), eventsBefore + 1);
  EXPECT_EQ(back.GetSms(eventsBefore).zeitpunkt, clock.nowLocal());
  ASSERT_TRUE(out.record);
  EXPECT_EQ(out.record->GetUnterzeichner(), QStringLiteral("Erika Mustermann"));

  // The same texts again: nothing to write, no second event.
  const QByteArray now = Bytes(path);
  // Texts equal to the stored ones give Unchanged and leave the bytes as they were, so no second
  // event is added.
  EXPECT_EQ(AmendFinishedTexts(path, completed, nullptr, &clock).result, AmendResult::Unchanged);
  EXPECT_EQ(Bytes(path), now);
}

TEST(FinishedTexts, AnEncipheredFileStaysEncipheredWithItsPassword) {
  texts::SetCurrentLangId(texts::kGerman);
  QTemporaryDir dir;
  const QString path = FinishedFile(dir, QStringLiteral("secret.rvm"), QStringLiteral("harbour7"));
  const QByteArray before = Bytes(path);
  ASSERT_TRUE(Enciphered(before));
  engine::ManualClock clock(1'781'900'000'000);
  record::TDaten shown;
  record::ScriptedQuestions open;
  open.passwords = {QStringLiteral("harbour7")};
  ASSERT_EQ(shown.LoadFromFile(path, record::kLoadFull, &open), record::kLoadOk);
  const ProtocolTexts completed = Completed(shown);

  // Cancelled at the prompt, or three wrong passwords: the file is untouched.
  record::ScriptedQuestions cancel;
  // With no passwords scripted, the prompt counts as cancelled.
  EXPECT_EQ(AmendFinishedTexts(path, completed, &cancel, &clock).result, AmendResult::Cancelled);
  record::ScriptedQuestions wrong;
  // The fourth, correct password is never asked for, because three wrong ones end the attempt.
  wrong.passwords = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("harbour7")};
  EXPECT_EQ(AmendFinishedTexts(path, completed, &wrong, &clock).result, AmendResult::Cancelled);
  EXPECT_EQ(Bytes(path), before);

  record::ScriptedQuestions right;
  // One wrong password before the right one is still accepted.
  right.passwords = {QStringLiteral("harbour8"), QStringLiteral("harbour7")};
  const AmendOutcome out = AmendFinishedTexts(path, completed, &right, &clock);
  ASSERT_EQ(out.result, AmendResult::Amended);
  EXPECT_EQ(out.changed, (QStringList{texts::MainText(texts::id::kOrganizer, texts::kGerman),
                                      texts::MainText(texts::id::kSignatory, texts::kGerman)}));
  EXPECT_TRUE(Enciphered(Bytes(path)));
  EXPECT_TRUE(Unwritable(path));

  record::TDaten plain;
  // Loading without a question object reports kLoadCancelled, so the rewritten file still needs
  // its password.
  EXPECT_EQ(plain.LoadFromFile(path, record::kLoadFull), record::kLoadCancelled);
  record::ScriptedQuestions again;
  again.passwords = {QStringLiteral("harbour7")};
  record::TDaten back;
  ASSERT_EQ(back.LoadFromFile(path, record::kLoadFull, &again), record::kLoadOk);
  EXPECT_EQ(back.GetUnterzeichner(), QStringLiteral("Erika Mustermann"));
  // Value and block counts are unchanged, since only texts and events were rewritten.
  EXPECT_EQ(back.GetWerteAnzahl(), shown.GetWerteAnzahl());
  EXPECT_EQ(back.GetNumBlocks(), shown.GetNumBlocks());
  // The event text follows the current language, German here.
  EXPECT_TRUE(back.GetSms(back.GetSmsCount() - 1).meldung.startsWith(QStringLiteral("Protokolldaten nach der Messung")));
}

TEST(FinishedTexts, AFileThatDoesNotReadWholeIsLeftAlone) {
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  engine::ManualClock clock(1'781'900'000'000);
  const QString path = FinishedFile(dir, QStringLiteral("cut.rvm"), QString());
  // A write bit is added back so the truncated bytes can be written over the read-only file.
  QFile::setPermissions(path, kReadOnly | QFileDevice::WriteOwner);
  QByteArray bytes = Bytes(path);
  // Chopping off a third makes the file end early, so it no longer loads whole.
  bytes.chop(bytes.size() / 3);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  ProtocolTexts completed;
  completed.organizer = QStringLiteral("Elbe Events GmbH");
  // The result is NotLoaded, and the cut file keeps its bytes.
  EXPECT_EQ(AmendFinishedTexts(path, completed, nullptr, &clock).result, AmendResult::NotLoaded);
  EXPECT_EQ(Bytes(path), bytes);
  // A missing path also gives NotLoaded and creates no file.
  EXPECT_EQ(AmendFinishedTexts(dir.filePath(QStringLiteral("missing.rvm")), completed, nullptr, &clock).result,
            AmendResult::NotLoaded);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.rvm"))));
}

}  // namespace
}  // namespace report
