// auralon-cli restore, run as the program in a home of its own: which folder it takes, and how it
// refuses when there is nothing to rebuild.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <functional>
#include <cstring>

#include "tests/support/isolated_home.h"
#include "apps/cli/exit_codes.h"
#include "engine/level_records.h"

namespace {

// What one run of the program left behind: its exit code and both output streams decoded as UTF-8.
struct Outcome {
  int status;
  QString out, err;
};

// Each test gets a fresh temporary home; users_ is the user folder inside it, where restore looks
// for Backup_ folders when no folder is given.
class Restore : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    users_ = home_.filePath("Documents/Auralon_2026");
    ASSERT_TRUE(QDir().mkpath(users_));
  }

  // Starts the built program as a separate process with the environment built from home_, and
  // waits up to 60 seconds. EXPECT is used rather than ASSERT because this helper returns a value,
  // so an outcome is still returned after a timeout.
  Outcome restore(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(test_support::IsolatedEnvironment(home_));
    // AURALON_BIN_DIR is a string literal, so it joins the program's path at compile time.
    p.start(AURALON_BIN_DIR "/auralon-cli", QStringList{"restore"} + args);
    EXPECT_TRUE(p.waitForFinished(60'000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }

  QTemporaryDir home_;
  QString users_;
};

TEST_F(Restore, RefusesWhenThereIsNothingToRebuild) {
  // With an empty user folder the default search finds no Backup_ folder and refuses.
  const Outcome none = restore({});
  EXPECT_EQ(none.status, cli::kExitRefused);
  EXPECT_EQ(none.err, "restore: no Backup_ folder in " + users_ + "\n");

  // A named folder that does not exist counts as bad input, which has a different exit code from
  // the refusal above.
  const Outcome missing = restore({home_.filePath("nowhere")});
  EXPECT_EQ(missing.status, cli::kExitBadInput);
  EXPECT_EQ(missing.err, "restore: not a folder: " + home_.filePath("nowhere") + "\n");

  // Without a folder the newest one of the user folder is taken; the names sort by date and number.
  for (const char* name : {"Backup_2026_01_02_0001", "Backup_2026_01_10_0002", "Backup_2026_01_10_0001"})
    ASSERT_TRUE(QDir(users_).mkdir(name));
  // Of the three folders, the later day wins over the earlier one, and within that day number 0002
  // wins over 0001. That folder is empty, so restore names it in its refusal.
  const Outcome empty = restore({});
  EXPECT_EQ(empty.status, cli::kExitRefused);
  EXPECT_EQ(empty.err, "restore: no value backup in " + users_ + "/Backup_2026_01_10_0002\n");
  // The default output is the folder's path plus .rvm, as the next test shows; a refusal writes
  // none.
  EXPECT_FALSE(QFile::exists(users_ + "/Backup_2026_01_10_0002.rvm"));
}

// A rebuilt measurement goes where it is told, but never over its own backups, an existing file
// (unless --force) or a folder.
TEST_F(Restore, NeverWritesOverItsBackupsOrAnExistingFile) {
  // A backup folder with a data backup and three value records, enough for a rebuild that
  // succeeds.
  const QString folder = users_ + "/Backup_2026_05_01_0001";
  ASSERT_TRUE(QDir().mkpath(folder));
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  };
  QByteArray header(484, '\0');
  header[0] = 13;  // the current layout
  const double start = 46143.5;  // the start, at offset 12
  std::memcpy(header.data() + 12, &start, sizeof start);
  write(folder + "/DatenBackup1.rvb", header);
  QByteArray values;
  // Records with running numbers 1 to 3, each placed a further 1/1440 after the start, so both
  // time and number rise.
  for (int i = 1; i <= 3; ++i) {
    engine::TSaveIT6 v;
    v.id = i;
    v.TimeStamp = 46143.5 + i / 1440.0;
    v.leq = v.LeqK = 90 + i;
    v.Peak = 120;
    // The record's raw in-memory bytes are appended, so the file has the struct's own layout and
    // padding.
    values.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  write(folder + "/werteBackup1.rvb", values);
  // A file outside the folder; its contents are checked after all cases to show that nothing
  // replaced it.
  const QString existing = home_.filePath("existing.rvm");
  write(existing, "keep me");

  struct Case {
    QStringList args;
    int status;
    QString why;
  };
  // The order matters. The fifth case writes the default output, so the sixth finds it existing
  // and refuses, and the seventh replaces it with --force. The second --out reaches the data
  // backup through '..', so it must still be recognised as the input. --force never lets a backup
  // or a folder be overwritten.
  const Case cases[] = {
      {{folder, "--out", folder + "/werteBackup1.rvb", "--force"}, cli::kExitBadInput, "is the input"},
      {{folder, "--out", folder + "/../Backup_2026_05_01_0001/DatenBackup1.rvb", "--force"}, cli::kExitBadInput,
       "is the input"},
      {{folder, "--out", existing}, cli::kExitBadInput, "exists (give --force to replace it)"},
      {{folder, "--out", home_.path(), "--force"}, cli::kExitBadInput, "is a folder"},
      {{folder}, cli::kExitDone, ""},
      {{folder}, cli::kExitBadInput, "exists (give --force to replace it)"},
      {{folder, "--force"}, cli::kExitDone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Outcome o = restore(c.args);
    EXPECT_EQ(o.status, c.status) << o.err.toStdString();
    if (!c.why.isEmpty()) {
      EXPECT_TRUE(o.err.startsWith("restore: ")) << o.err.toStdString();
      EXPECT_TRUE(o.err.contains(c.why)) << o.err.toStdString();
    }
  }
  // After all cases the value backup is unchanged, the existing file still holds its text, and the
  // default output beside the folder was written.
  QFile backup(folder + "/werteBackup1.rvb");
  ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
  EXPECT_EQ(backup.readAll(), values);
  QFile kept(existing);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep me");
  EXPECT_TRUE(QFile::exists(folder + ".rvm"));
}

// Garbage is not rebuilt into a measurement: what no measurement can have written is reported as
// damaged (exit 1) with what is wrong, and nothing is written.
TEST_F(Restore, DamagedBackupsAreRefusedWithWhatIsWrong) {
  const QString folder = users_ + "/Backup_2026_05_02_0001";
  ASSERT_TRUE(QDir().mkpath(folder));
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate matters because every case rewrites both files, and a shorter write must not keep
    // the tail left by the previous case.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
  };
  // A header like the one in the previous test, but with the given version in its first four
  // bytes, in the machine's byte order.
  auto header = [](std::int32_t version) {
    QByteArray h(484, '\0');
    std::memcpy(h.data(), &version, 4);
    const double start = 46143.5;
    std::memcpy(h.data() + 12, &start, sizeof start);
    return h;
  };
  // Four valid records, 1/86400 apart; change may spoil record i before it is written.
  auto values = [](const std::function<void(int, engine::TSaveIT6&)>& change) {
    QByteArray bytes;
    for (int i = 1; i <= 4; ++i) {
      engine::TSaveIT6 v;
      v.id = i;
      v.TimeStamp = 46143.5 + i / 86400.0;
      v.leq = v.LeqK = 90;
      v.Peak = 120;
      change(i, v);
      bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return bytes;
  };
  // Pseudo-random bytes from a xorshift generator with a fixed seed, so the damaged input is the
  // same on every run.
  QByteArray noise(44 * 38, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : noise) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  struct Case {
    const char* what;
    QByteArray header, values;
    QString says;
  };
  // For random values only the position is fixed, because which check fails first depends on the
  // bytes. In reverse order the ids run 4, 3, 2, 1, so the second record is the first one out of
  // order. The header version is reported as a whole 32-bit number in decimal.
  const Case cases[] = {
      {"random values", header(13), noise, "werteBackup1.rvb, value 1: "},
      {"NaN level", header(13), values([](int i, auto& v) { if (i == 3) v.leq = std::nan(""); }),
       "werteBackup1.rvb, value 3: a level that is not a number"},
      {"a month later", header(13), values([](int i, auto& v) { if (i == 4) v.TimeStamp = v.TimeStamp + 30.0; }),
       "werteBackup1.rvb, value 4: the time"},
      {"reverse order", header(13), values([](int i, auto& v) { v.id = 5 - i; }), "werteBackup1.rvb, value 2: running number 3 after number 4"},
      {"random header", header(0x5bd1e995), values([](int, auto&) {}), "DatenBackup1.rvb: unknown file version 1540483477"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(folder + "/DatenBackup1.rvb", c.header);
    write(folder + "/werteBackup1.rvb", c.values);
    // The target lies outside the folder and must still be absent after each refusal.
    const QString target = home_.filePath("r.rvm");
    const Outcome o = restore({folder, "--out", target});
    EXPECT_EQ(o.status, cli::kExitDamaged) << o.err.toStdString();
    EXPECT_TRUE(o.err.startsWith("restore: damaged backup in " + folder + ": " + c.says)) << o.err.toStdString();
    // Damage must not be reported as an empty folder or as an older layout.
    EXPECT_FALSE(o.err.contains("no value backup"));
    EXPECT_FALSE(o.out.contains("older version")) << o.out.toStdString();
    EXPECT_FALSE(QFile::exists(target));
  }
}

}  // namespace
