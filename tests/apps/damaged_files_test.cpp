// Damaged measurement files on the command line (fixtures of tests/data/record/damaged): info names
// the damage and shows what it could read, marked so, with status 1; convert, csv and protocol write
// nothing from such a file unless told to salvage it, and then only what was whole.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "record/daten.h"
#include "texts/texts.h"
#include "../record/test_util.h"

namespace {

struct Outcome {
  int status;
  QByteArray out, err;
};

// Runs a command in-process with stdout and stderr captured and stdin closed (not a terminal).
Outcome run(const cli::Command& command, const QTemporaryDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), std::string(command.name));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved[3] = {::dup(STDIN_FILENO), ::dup(STDOUT_FILENO), ::dup(STDERR_FILENO)};
  const QByteArray outName = dir.filePath("stdout.txt").toLocal8Bit(), errName = dir.filePath("stderr.txt").toLocal8Bit();
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open(outName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open(errName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  const int status = cli::run(command, static_cast<int>(argv.size()), argv.data());
  std::fflush(stdout);
  std::fflush(stderr);
  for (int fd = 0; fd < 3; ++fd) {
    ::dup2(saved[fd], fd);
    ::close(saved[fd]);
  }
  for (int fd : {in, out, err}) ::close(fd);
  return {status, readAll(QString::fromLocal8Bit(outName)), readAll(QString::fromLocal8Bit(errName))};
}

std::string damaged(const char* name) { return fixture(QStringLiteral("damaged/") + name).toStdString(); }

struct Case {
  const char* file;
  const char* says;  // what the reason names
  int values;        // what salvaging keeps
};

const Case kCases[] = {
    {"cut_before_end_mark.rvm", "end mark", 4},
    {"cut_in_values.rvm", "values", 2},
    {"value_count_up.rvm", "size", 4},
    {"text_length_longer.rvm", "end mark", -1},
    {"version_12.rvm", "version", 4},
    {"v12_cut_before_end_mark.rvm", "end mark", 5},
};

struct DamagedCli : ::testing::Test {
  void SetUp() override { texts::SetCurrentLangId(texts::kEnglish); }
  QTemporaryDir dir;
  std::string out(const char* name) const { return dir.filePath(name).toStdString(); }
};

}  // namespace

TEST_F(DamagedCli, InfoNamesTheDamageAndShowsWhatItCouldRead) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const Outcome text = run(cli::kInfo, dir, {damaged(c.file)});
    EXPECT_EQ(text.status, cli::kExitDamaged);
    EXPECT_TRUE(text.err.contains("damaged")) << text.err.toStdString();
    EXPECT_TRUE(text.err.contains(c.says)) << text.err.toStdString();
    EXPECT_EQ(text.err.count('\n'), 1) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith("DAMAGED")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(c.says)) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("values")) << text.out.toStdString();

    const Outcome json = run(cli::kInfo, dir, {damaged(c.file), "--json"});
    EXPECT_EQ(json.status, cli::kExitDamaged);
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    EXPECT_TRUE(o["damaged"].toString().contains(c.says)) << json.out.toStdString();
    if (c.values >= 0) EXPECT_EQ(o["values"].toArray().size(), c.values);
  }
  // A sound file carries no mark.
  const Outcome sound = run(cli::kInfo, dir, {fixture("v13.rvm").toStdString(), "--json"});
  EXPECT_EQ(sound.status, cli::kExitDone);
  EXPECT_FALSE(QJsonDocument::fromJson(sound.out).object().contains("damaged"));
  EXPECT_TRUE(sound.err.isEmpty());
}

// A header that adds up but holds what no measurement can: a level that is no number, a stop in the
// year 10 000 and beyond, an interval or a window of minus or plus two billion seconds, a start before
// any calendar, a correction of 600 dB. Each is damage at its field; salvaged, nothing of it is shown.
TEST_F(DamagedCli, ImpossibleHeaderValuesAreDamage) {
  struct Field {
    const char* name;
    int offset;
    QByteArray bytes;
  };
  auto f64 = [](double v) { return QByteArray(reinterpret_cast<const char*>(&v), 8); };
  auto i32 = [](std::int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
  const Field fields[] = {
      {"LEQMaxVal", 204, f64(std::numeric_limits<double>::quiet_NaN())},
      {"STOP", 32, f64(1e308)},
      {"INTERVAL", 192, i32(std::numeric_limits<std::int32_t>::min())},
      {"DAUERLEQ", 260, i32(2'147'483'640)},
      {"start", 12, f64(-1e10)},
      {"korrA", 148, f64(600.0)},
      {"PEAKMaxVal", 220, f64(std::numeric_limits<double>::infinity())},
  };
  const QByteArray sound = readAll(fixture("v13.rvm"));
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    QByteArray bytes = sound;
    bytes.replace(f.offset, f.bytes.size(), f.bytes);
    const QString file = dir.filePath(QStringLiteral("%1.rvm").arg(f.name));
    QFile w(file);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(bytes);
    w.close();
    const Outcome info = run(cli::kInfo, dir, {file.toStdString()});
    EXPECT_EQ(info.status, cli::kExitDamaged);
    EXPECT_TRUE(info.err.contains(QByteArray("header field ") + f.name)) << info.err.toStdString();
    for (const char* never : {"nan", "inf", "35791394", "2147483648", "10000-", "T31:"})
      EXPECT_FALSE(info.out.contains(never)) << never << "\n" << info.out.toStdString();
    EXPECT_EQ(run(cli::kProtocol, dir, {file.toStdString()}).status, cli::kExitDamaged);
  }
}

TEST_F(DamagedCli, WritersRefuseUnlessToldToSalvage) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const struct Writer {
      const cli::Command& command;
      std::string target;
    } writers[] = {{cli::kConvert, out("m.rvm")}, {cli::kCsv, out("m.csv")}};
    for (const Writer& w : writers) {
      QFile::remove(QString::fromStdString(w.target));
      const Outcome refused = run(w.command, dir, {damaged(c.file), w.target});
      EXPECT_EQ(refused.status, cli::kExitDamaged) << w.command.name;
      EXPECT_TRUE(refused.err.contains(c.says)) << refused.err.toStdString();
      EXPECT_TRUE(refused.err.contains("--salvage")) << refused.err.toStdString();
      EXPECT_FALSE(QFile::exists(QString::fromStdString(w.target))) << w.command.name;

      const Outcome salvaged = run(w.command, dir, {damaged(c.file), w.target, "--salvage"});
      EXPECT_EQ(salvaged.status, cli::kExitDone) << w.command.name << salvaged.err.toStdString();
      EXPECT_TRUE(salvaged.err.contains("damaged")) << salvaged.err.toStdString();
      EXPECT_TRUE(QFile::exists(QString::fromStdString(w.target))) << w.command.name;
    }
    // The salvaged measurement is a sound file again, holding only what was whole.
    record::TDaten d;
    ASSERT_EQ(d.LoadFromFile(QString::fromStdString(out("m.rvm")), record::kLoadFull), record::kLoadOk);
    if (c.values >= 0) EXPECT_EQ(d.GetWerteAnzahl(), c.values);
  }
}

TEST_F(DamagedCli, ProtocolRefusesUnlessToldToSalvage) {
  const Outcome refused = run(cli::kProtocol, dir, {damaged("cut_in_values.rvm"), "--lang", "en"});
  EXPECT_EQ(refused.status, cli::kExitDamaged);
  EXPECT_TRUE(refused.out.isEmpty());
  EXPECT_TRUE(refused.err.contains("values")) << refused.err.toStdString();
  EXPECT_TRUE(refused.err.contains("--salvage")) << refused.err.toStdString();
  const Outcome salvaged = run(cli::kProtocol, dir, {damaged("cut_in_values.rvm"), "--lang", "en", "--salvage"});
  EXPECT_EQ(salvaged.status, cli::kExitDone) << salvaged.err.toStdString();
  EXPECT_TRUE(salvaged.err.contains("damaged")) << salvaged.err.toStdString();
  EXPECT_FALSE(salvaged.out.isEmpty());
}
