// auralon-cli restore, run as the program in a home of its own: which folder it takes, and how it
// refuses when there is nothing to rebuild.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/isolated_home.h"
#include "apps/cli/exit_codes.h"
#include "engine/level_records.h"

namespace {

struct Outcome {
  int status;
  QString out, err;
};

class Restore : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    users_ = home_.filePath("Documents/Auralon_2026");
    ASSERT_TRUE(QDir().mkpath(users_));
  }

  Outcome restore(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(test_support::IsolatedEnvironment(home_));
    p.start(AURALON_BIN_DIR "/auralon-cli", QStringList{"restore"} + args);
    EXPECT_TRUE(p.waitForFinished(60'000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }

  QTemporaryDir home_;
  QString users_;
};

TEST_F(Restore, RefusesWhenThereIsNothingToRebuild) {
  const Outcome none = restore({});
  EXPECT_EQ(none.status, cli::kExitRefused);
  EXPECT_EQ(none.err, "restore: no Backup_ folder in " + users_ + "\n");

  const Outcome missing = restore({home_.filePath("nowhere")});
  EXPECT_EQ(missing.status, cli::kExitBadInput);
  EXPECT_EQ(missing.err, "restore: not a folder: " + home_.filePath("nowhere") + "\n");

  // Without a folder the newest one of the user folder is taken; the names sort by date and number.
  for (const char* name : {"Backup_2026_01_02_0001", "Backup_2026_01_10_0002", "Backup_2026_01_10_0001"})
    ASSERT_TRUE(QDir(users_).mkdir(name));
  const Outcome empty = restore({});
  EXPECT_EQ(empty.status, cli::kExitRefused);
  EXPECT_EQ(empty.err, "restore: no value backup in " + users_ + "/Backup_2026_01_10_0002\n");
  EXPECT_FALSE(QFile::exists(users_ + "/Backup_2026_01_10_0002.rvm"));
}

// A rebuilt measurement goes where it is told, but never over its own backups, an existing file
// (unless --force) or a folder.
TEST_F(Restore, NeverWritesOverItsBackupsOrAnExistingFile) {
  const QString folder = users_ + "/Backup_2026_05_01_0001";
  ASSERT_TRUE(QDir().mkpath(folder));
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  };
  QByteArray header(484, '\0');
  header[0] = 13;  // the current layout
  write(folder + "/DatenBackup1.rvb", header);
  QByteArray values;
  for (int i = 1; i <= 3; ++i) {
    engine::TSaveIT6 v;
    v.id = i;
    v.TimeStamp = 46143.5 + i / 1440.0;
    v.leq = v.LeqK = 90 + i;
    v.Peak = 120;
    values.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  write(folder + "/werteBackup1.rvb", values);
  const QString existing = home_.filePath("existing.rvm");
  write(existing, "keep me");

  struct Case {
    QStringList args;
    int status;
    QString why;
  };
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
  QFile backup(folder + "/werteBackup1.rvb");
  ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
  EXPECT_EQ(backup.readAll(), values);
  QFile kept(existing);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep me");
  EXPECT_TRUE(QFile::exists(folder + ".rvm"));
}

}  // namespace
