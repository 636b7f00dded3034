// auralon-cli restore, run as the program in a home of its own: which folder it takes, and how it
// refuses when there is nothing to rebuild.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "apps/cli/exit_codes.h"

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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home_.path());
    env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    env.insert("XDG_DATA_HOME", home_.filePath("share"));
    env.insert("XDG_DOCUMENTS_DIR", home_.filePath("Documents"));
    QProcess p;
    p.setProcessEnvironment(env);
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

}  // namespace
