// Damaged measurement files, built by tests/data/record/make_fixtures.py: each breaks one rule of the
// structure of a sound file (v13.rvm: one block, four values, one event; v12.rvm: two blocks, five
// values, two events). None of them loads; each names its defect; salvaging keeps what is still whole.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <random>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/questions.h"
#include "texts/texts.h"
#include "test_util.h"

using namespace record;

namespace {

// Resolves a name inside the damaged subfolder of the fixtures, the same folder that
// NoDamagedFileLoads lists, so every file named in kCases is taken from there.
QString damaged(const QString& name) { return fixture(QStringLiteral("damaged/") + name); }

// Each test runs with English texts and one manual clock, so no result depends on the machine's
// language or on the time of the run.
struct DamagedFileTest : ::testing::Test {
  void SetUp() override { texts::SetCurrentLangId(texts::kEnglish); }
  // Every TDaten in these tests is built on this clock, so records loaded here all see the same
  // fixed time.
  engine::ManualClock clock{1780315200000LL, 0};
};

}  // namespace

TEST_F(DamagedFileTest, NoDamagedFileLoads) {
  const QStringList files = QDir(fixture("damaged")).entryList({"*.rvm"}, QDir::Files);
  // More than twenty files must be found. A missing or empty folder would otherwise let the loop
  // run zero times and pass without checking anything.
  ASSERT_GT(files.size(), 20);
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    // Failing also in the silent header mode shows that the damage is found even when no lists are
    // wanted.
    for (int mode : {kLoadFull, kLoadHeaderSilent}) {
      TDaten d(&clock);
      EXPECT_EQ(d.LoadFromFile(damaged(f), mode), kLoadFailed) << mode;
      // A refused file leaves no values and no events behind, whichever of the two modes was used.
      EXPECT_EQ(d.GetWerteAnzahl(), 0);
      EXPECT_EQ(d.GetSmsCount(), 0);
    }
  }
}

namespace {

constexpr int kAny = -1;  // a count that depends on how the junk after the damage happens to read

// A Case pairs one damaged fixture with the defect and the file part that the strict load must
// name, and with the counts of blocks, values and events that salvaging keeps.
struct Case {
  const char* file;
  FileDefect defect;
  FilePart part;
  int blocks, values, events;  // what salvaging keeps
};

// A row reads like this: cut_in_values names CutShort in Values and keeps one block and two of the
// four values but no event. cut_before_end_mark keeps one block, four values and one event, since
// only the end mark is lost.
const Case kCases[] = {
    {"cut_in_texts.rvm", FileDefect::CutShort, FilePart::Texts, 0, 0, 0},
    {"cut_in_blocks.rvm", FileDefect::CutShort, FilePart::Blocks, 0, 0, 0},
    {"cut_in_values.rvm", FileDefect::CutShort, FilePart::Values, 1, 2, 0},
    {"cut_after_event_time.rvm", FileDefect::CutShort, FilePart::Events, 1, 4, 0},
    {"cut_in_event_text.rvm", FileDefect::CutShort, FilePart::Events, 1, 4, 0},
    {"cut_before_end_mark.rvm", FileDefect::CutShort, FilePart::EndMark, 1, 4, 1},
    {"cut_in_end_mark.rvm", FileDefect::CutShort, FilePart::EndMark, 1, 4, 1},
    {"value_count_up.rvm", FileDefect::SizeMismatch, FilePart::Header, 1, 4, 0},
    {"value_count_up_sized.rvm", FileDefect::CutShort, FilePart::Values, 1, 4, 0},
    {"value_count_down_sized.rvm", FileDefect::NoEndMark, FilePart::EndMark, 1, 3, kAny},
    {"block_count_up_sized.rvm", FileDefect::CutShort, FilePart::Values, kAny, 0, 0},
    {"negative_value_count.rvm", FileDefect::NegativeCount, FilePart::Values, 1, 0, 0},
    {"event_count_up.rvm", FileDefect::CutShort, FilePart::Events, 1, 4, 1},
    {"event_count_zero.rvm", FileDefect::NoEndMark, FilePart::EndMark, 1, 4, 0},
    {"data_size_changed.rvm", FileDefect::SizeMismatch, FilePart::Header, 1, 4, 1},
    {"text_length_longer.rvm", FileDefect::NoEndMark, FilePart::EndMark, kAny, kAny, kAny},
    {"text_length_shorter.rvm", FileDefect::NoEndMark, FilePart::EndMark, kAny, kAny, kAny},
    {"end_mark_changed.rvm", FileDefect::NoEndMark, FilePart::EndMark, 1, 4, 1},
    {"bytes_after_end_mark.rvm", FileDefect::BytesAfterEnd, FilePart::EndMark, 1, 4, 1},
    {"version_12.rvm", FileDefect::VersionChanged, FilePart::Header, 1, 4, 1},
    {"version_11.rvm", FileDefect::VersionChanged, FilePart::Header, 1, 4, 1},
    {"version_10.rvm", FileDefect::VersionChanged, FilePart::Header, 1, 4, 1},
    {"version_9.rvm", FileDefect::VersionChanged, FilePart::Header, 1, 4, 1},
    {"version_99.rvm", FileDefect::VersionChanged, FilePart::Header, 1, 4, 1},
    {"v12_cut_before_end_mark.rvm", FileDefect::CutShort, FilePart::EndMark, 2, 5, 2},
    {"v12_event_count_up.rvm", FileDefect::CutShort, FilePart::Events, 2, 5, 2},
    {"v12_as_13.rvm", FileDefect::SizeMismatch, FilePart::Header, kAny, kAny, kAny},
    {"v9_cut_in_values.rvm", FileDefect::CutShort, FilePart::Values, 2, 1, 0},
};

// Compares only the counts the table fixes. A kAny row passes any actual count, and what labels
// the failure with the list concerned.
void expectCount(int expected, int actual, const char* what) {
  if (expected != kAny) EXPECT_EQ(actual, expected) << what;
}

}  // namespace

// Each fixture is loaded twice. The strict load must fail and name defect and part. The salvaging
// load of the same bytes must succeed and report the same damage down to the offset, so both
// readers stop at the same byte.
TEST_F(DamagedFileTest, EachDefectIsNamedAndSalvagingKeepsWhatIsWhole) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    TDaten refused(&clock);
    ASSERT_EQ(refused.LoadFromFile(damaged(c.file), kLoadFull), kLoadFailed);
    const FileDamage why = refused.GetLoadDamage();
    EXPECT_EQ(why.defect, c.defect);
    EXPECT_EQ(why.part, c.part);

    TDaten salvaged(&clock);
    // With OnDamage::Salvage and no questions object, the load returns kLoadOk with what it kept
    // instead of kLoadFailed.
    ASSERT_EQ(salvaged.LoadFromFile(damaged(c.file), kLoadFull, nullptr, OnDamage::Salvage), kLoadOk);
    const FileDamage seen = salvaged.GetLoadDamage();
    EXPECT_EQ(seen.defect, why.defect);
    EXPECT_EQ(seen.part, why.part);
    EXPECT_EQ(seen.offset, why.offset);
    expectCount(c.blocks, salvaged.GetNumBlocks(), "blocks");
    expectCount(c.values, salvaged.GetWerteAnzahl(), "values");
    expectCount(c.events, salvaged.GetSmsCount(), "events");
    // The header counts must equal the sizes of the kept lists, so a salvaged header never claims
    // values or events that the record does not hold.
    const auto h = salvaged.GetHeader().theData;
    EXPECT_EQ(h.NumWerte, salvaged.GetWerteAnzahl());
    EXPECT_EQ(h.NumSMS, salvaged.GetSmsCount());
    // What was kept where the positions were right is the file's own data, never filler.
    if (c.values != kAny)
      for (const auto& v : salvaged.GetWerte()) EXPECT_GT(+v.TimeStamp, 46000.0);
    // Events are checked only where the table fixes their count, because kAny rows may read junk
    // bytes as entries. Each kept event must carry a text.
    if (c.events != kAny)
      for (const auto& e : salvaged.GetSmsList()) EXPECT_FALSE(e.meldung.isEmpty());
  }
}

// Input with nothing readable fails even when salvaging. The event name set to before must come
// back empty, so a failed load also clears what the record held earlier.
TEST_F(DamagedFileTest, NothingReadableIsNothingSalvaged) {
  struct Empty {
    QByteArray bytes;
    FileDefect defect;
  };
  // Expected defects by input: no bytes at all and two bytes both give NoVersion, a fixture cut
  // inside the header gives CutShort, and the four-byte value 6 gives UnknownVersion. The 400 zero
  // bytes after it make that last failure come from the value rather than from a short input.
  const Empty cases[] = {
      {QByteArray(), FileDefect::NoVersion},
      {QByteArray("\x0d\x00", 2), FileDefect::NoVersion},
      {readAll(damaged("cut_in_header.rvm")), FileDefect::CutShort},
      {QByteArray("\x06\x00\x00\x00", 4) + QByteArray(400, '\0'), FileDefect::UnknownVersion},
  };
  for (const auto& c : cases) {
    TDaten d(&clock);
    d.SetVeranstaltung("before");
    EXPECT_EQ(d.LoadFromBytes(c.bytes, "x.rvm", kLoadFull, nullptr, OnDamage::Salvage), kLoadFailed);
    EXPECT_EQ(d.GetLoadDamage().defect, c.defect);
    EXPECT_EQ(d.GetVeranstaltung(), "");
  }
  // A path with no file behind it is reported as Unreadable, not as any defect of the file
  // structure.
  TDaten missing(&clock);
  EXPECT_EQ(missing.LoadFromFile(fixture("none.rvm"), kLoadFull, nullptr, OnDamage::Salvage), kLoadFailed);
  EXPECT_EQ(missing.GetLoadDamage().defect, FileDefect::Unreadable);
}

// Every sound layout, v13 down to v4, loads alike in strict and salvaging mode, carries no damage,
// and builds the identical file image. So choosing Salvage changes nothing for a whole file.
TEST_F(DamagedFileTest, SoundFilesOfEveryLayoutLoadAsBeforeAndCarryNoDamage) {
  for (const char* f : {"v13.rvm", "v12.rvm", "v11.rvm", "v10.rvm", "v9.rvm", "v8.rvm", "v7.rvm", "v5.rvm", "v4.rvm"}) {
    SCOPED_TRACE(f);
    TDaten strict(&clock), salvaged(&clock);
    ASSERT_EQ(strict.LoadFromFile(fixture(f), kLoadFull), kLoadOk);
    ASSERT_EQ(salvaged.LoadFromFile(fixture(f), kLoadFull, nullptr, OnDamage::Salvage), kLoadOk);
    EXPECT_FALSE(strict.GetLoadDamage().damaged());
    EXPECT_FALSE(salvaged.GetLoadDamage().damaged());
    EXPECT_EQ(salvaged.BuildFileImage(), strict.BuildFileImage());
  }
  // A load after a damaged one forgets the damage.
  TDaten d(&clock);
  // The damaged load comes first on the same record; the later sound load must report no damage,
  // so GetLoadDamage reflects only the latest load.
  ASSERT_EQ(d.LoadFromFile(damaged("cut_in_values.rvm"), kLoadFull), kLoadFailed);
  ASSERT_EQ(d.LoadFromFile(fixture("v13.rvm"), kLoadFull), kLoadOk);
  EXPECT_FALSE(d.GetLoadDamage().damaged());
}

// The fixture is copied into a temporary folder, so any write caused by the load could touch only
// the copy. The file must still be byte-identical afterwards.
TEST_F(DamagedFileTest, SalvagedOldFileIsNeverSavedOverItself) {
  QTemporaryDir dir;
  const QString file = dir.filePath("alt.rvm");
  ASSERT_TRUE(writeAll(file, readAll(damaged("v12_cut_before_end_mark.rvm"))));
  ScriptedQuestions q;
  // If a conversion question were asked, this fallback would answer it. q.asked staying empty
  // shows that the salvaged old file raises no question at all.
  q.fallbackAnswer = kAnswerLeft;  // would save the converted record
  TDaten d(&clock);
  ASSERT_EQ(d.LoadFromFile(file, kLoadFull, &q, OnDamage::Salvage), kLoadOk);
  EXPECT_TRUE(q.asked.isEmpty());
  EXPECT_EQ(readAll(file), readAll(damaged("v12_cut_before_end_mark.rvm")));
}

// Mutated copies of sound files of several layouts, a fixed number of them from a fixed seed: no load
// crashes or overruns (the sanitizer build watches), every loaded record keeps its counts equal to its
// lists, and whatever salvaging keeps is written out as a file that loads as sound.
TEST_F(DamagedFileTest, MutatedFilesNeverCrashAndSalvagedRecordsWriteSoundFiles) {
  // Five layouts and one report fixture make six seeds. Taken in turn by i % 6, seeds 0 to 3 get
  // 667 mutations each and seeds 4 and 5 get 666 each.
  std::vector<QByteArray> seeds;
  for (const char* f : {"v13.rvm", "v12.rvm", "v11.rvm", "v9.rvm", "v5.rvm"}) seeds.push_back(readAll(fixture(f)));
  seeds.push_back(readAll(QStringLiteral(AURALON_TEST_DATA "/report/concert.rvm")));
  // An empty seed would turn every mutation into an empty input, so a missing fixture stops the
  // test here.
  for (const auto& s : seeds) ASSERT_FALSE(s.isEmpty());
  // The seed is fixed, so every run makes the same 4000 mutations, and the index i printed by a
  // failure reproduces that input.
  std::mt19937 rng(20260412);
  // below(n) yields a value in [0, n). For n of zero or less the modulus becomes 1, so the result
  // is 0 and the modulo never divides by zero.
  auto below = [&rng](qsizetype n) { return static_cast<qsizetype>(rng() % static_cast<std::uint32_t>(std::max<qsizetype>(n, 1))); };
  // Boundary counts for case 2, each written as four bytes over a random spot of the file.
  const std::int32_t interesting[] = {0, 1, -1, 2, 255, 2500, 2501, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000)};
  int salvagedSome = 0;
  for (int i = 0; i < 4000; ++i) {
    QByteArray b = seeds[static_cast<size_t>(i) % seeds.size()];
    // Five mutation kinds are drawn with equal weight: truncation, one random byte, one four-byte
    // boundary value, a run of 1 to 40 copies of one byte inserted, or 1 to 40 bytes removed.
    switch (rng() % 5) {
      case 0: b.truncate(below(b.size())); break;
      case 1: b[below(b.size())] = static_cast<char>(rng()); break;
      case 2: {
        // b is always a fresh copy of a whole seed. For a seed longer than four bytes, at is at
        // most size − 5, so the four written bytes stay inside b.
        const qsizetype at = below(b.size() - 4);
        const std::int32_t v = interesting[rng() % std::size(interesting)];
        std::memcpy(b.data() + at, &v, 4);
        break;
      }
      case 3: b.insert(below(b.size()), QByteArray(1 + below(40), static_cast<char>(rng()))); break;
      // QByteArray::remove stops at the end of the array, so a run that reaches past the end just
      // shortens b.
      default: b.remove(below(b.size()), 1 + below(40)); break;
    }
    // Every mutated input goes through both a refusing and a salvaging load. Even after a failed
    // load the header counts must equal the list sizes, since a failure leaves an empty record.
    for (OnDamage how : {OnDamage::Refuse, OnDamage::Salvage}) {
      TDaten d(&clock);
      const int result = d.LoadFromBytes(b, "m.rvm", kLoadFull, nullptr, how);
      const auto h = d.GetHeader().theData;
      ASSERT_EQ(h.NumWerte, d.GetWerteAnzahl()) << i;
      ASSERT_EQ(h.NumBlock, d.GetNumBlocks()) << i;
      ASSERT_EQ(h.NumSMS, d.GetSmsCount()) << i;
      if (result != kLoadOk) continue;
      // A refusing load that succeeds must report no damage. A salvaging load that succeeds with
      // damage counts as one salvaged record.
      if (how == OnDamage::Refuse) ASSERT_FALSE(d.GetLoadDamage().damaged()) << i;
      else if (d.GetLoadDamage().damaged()) ++salvagedSome;
      // The record's image must load again strictly with no damage and the same counts, so
      // salvaging never produces a file that a strict reader refuses.
      TDaten again(&clock);
      ASSERT_EQ(again.LoadFromBytes(d.BuildFileImage(), "m.rvm", kLoadFull, nullptr), kLoadOk) << i;
      ASSERT_FALSE(again.GetLoadDamage().damaged()) << i;
      ASSERT_EQ(again.GetWerteAnzahl(), d.GetWerteAnzahl()) << i;
      ASSERT_EQ(again.GetSmsCount(), d.GetSmsCount()) << i;
    }
  }
  // More than 100 salvaged loads among the up to 4000 salvaging attempts show that the mutations
  // really reach the salvage path instead of only failing outright or staying sound.
  EXPECT_GT(salvagedSome, 100);
}
