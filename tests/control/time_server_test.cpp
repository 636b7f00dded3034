// The time server's stamps at the start and the end of a measurement, against a real NTP server on the
// loopback address, and against a server that does not answer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "apps/cli/cli_questions.h"
#include "control/headless.h"
#include "control/settings.h"
#include "engine/sound_file.h"
#include "record/daten.h"
#include "tests/net/chrony_server.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using namespace control;

struct MeasuredRun {
  int exitCode = -1;
  QStringList out, err;
  QStringList events;  // of the written file
};

// 20 s of a 1 kHz tone measured as fast as it can be read, the stamps at the start and at the end on.
MeasuredRun measure(const QTemporaryDir& dir, const QString& timeServer, const QString& name) {
  MeasuredRun r;
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.setString("tsHost", timeServer);
  settings.setBool("tsUse", true);
  settings.setBool("tsStart", true);
  settings.setBool("tsEnd", true);
  const Folders folders = Folders::under(dir.path());
  const QString wav = dir.filePath("tone.wav");
  std::vector<double> samples(20 * 48'000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1 * std::sin(2 * M_PI * 1000.0 * double(i) / 48'000.0);
  std::string error;
  EXPECT_TRUE(engine::writeWav48k(wav.toStdString(), samples, 1, error)) << error;

  HeadlessOptions o;
  o.input = wav;
  o.fast = true;
  o.interval = 10;
  o.cal = 120.0;
  o.korr = std::array<double, 3>{0, 0, 0};
  o.out = dir.filePath(name);
  o.instanceFolder = dir.filePath("run");
  cli::CommandQuestions questions({.tell = [&r](const QString& l) { r.err << l; }});
  r.exitCode = runHeadlessMeasurement(o, settings, folders, questions, [&](const QString& l) { r.out << l; },
                                      [&](const QString& l) { r.err << l; });
  record::TDaten d;
  EXPECT_EQ(d.LoadFromFile(o.out, record::kLoadFull), record::kLoadOk);
  for (const auto& e : d.GetSmsList()) r.events << e.meldung;
  return r;
}

TEST(TimeServerStamps, MeasurementCarriesTheServersTimeAtStartAndEnd) {
  if (testing_ntp::ChronyServer::findChronyd().isEmpty()) GTEST_SKIP() << "chronyd not installed";
  texts::SetCurrentLangId(texts::kEnglish);
  testing_ntp::ChronyServer server;
  QString why;
  ASSERT_TRUE(server.start(why)) << why.toStdString();
  QTemporaryDir dir;
  const QString host = server.hostAndPort();

  const MeasuredRun answered = measure(dir, host, "answered.rvm");
  ASSERT_EQ(answered.exitCode, kExitOk) << answered.err.join("\n").toStdString();
  const QString stamp = texts::fillText(texts::MainText(texts::id::kTimeServerStamp), {host}) + ' ';
  ASSERT_GE(answered.events.size(), 2) << answered.events.join("|").toStdString();
  // The first and the last event of the measurement, each followed by the server's date and time.
  EXPECT_TRUE(answered.events.first().startsWith(stamp)) << answered.events.join("|").toStdString();
  EXPECT_TRUE(answered.events.last().startsWith(stamp)) << answered.events.join("|").toStdString();
  EXPECT_GT(answered.events.first().size(), stamp.size() + 8);
  EXPECT_EQ(answered.events.filter(stamp).size(), 2);
  // The terminal shows them as they happen.
  EXPECT_EQ(answered.out.filter("event ").filter(stamp).size(), 2);

  // The server is gone: the measurement runs all the same and says so at both ends.
  server.stop();
  const MeasuredRun silent = measure(dir, host, "silent.rvm");
  ASSERT_EQ(silent.exitCode, kExitOk) << silent.err.join("\n").toStdString();
  const QString unavailable = texts::fillText(texts::MainText(texts::id::kTimeServerUnavailable), {host});
  ASSERT_GE(silent.events.size(), 2);
  EXPECT_EQ(silent.events.first(), unavailable);
  EXPECT_EQ(silent.events.last(), unavailable);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
