// Soak run of the headless measurement: 24 hours of signal on the sample clock with a 60 s save
// interval and 30-minute blocks. Reports the run time, the resident memory over the run and whether
// the backups written along the way rebuild the same measurement as the final file.
//
//   control_soak_bench [HOURS]     (default 24)

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "apps/cli/cli_questions.h"
#include "control/headless.h"
#include "record/daten.h"
#include "record/restore_backup.h"

namespace {

long residentKb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

long peakKb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const double hours = argc > 1 ? std::atof(argv[1]) : 24.0;
  QTemporaryDir dir;
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const control::Folders folders = control::Folders::under(dir.path());

  // A 1 kHz tone whose level walks slowly between quiet and loud, so that limits are crossed now and then.
  std::vector<double> second(48'000);
  for (int i = 0; i < 48'000; ++i) second[static_cast<size_t>(i)] = std::sin(2 * M_PI * 1000.0 * i / 48'000.0);
  const std::int64_t total = static_cast<std::int64_t>(hours * 3600.0 * 48'000.0);
  std::int64_t pos = 0;

  control::HeadlessOptions o;
  o.fast = true;
  // Midnight UTC: save intervals and blocks start on whole minutes and half hours.
  o.fastStartUtcMs = engine::dateTimeToMs(46023.0) - engine::systemLocalOffsetMs(engine::dateTimeToMs(46023.0));
  o.interval = 60;
  o.durationMin = hours * 60.0;
  o.cal = 120.0;
  o.korr = std::array<double, 3>{0, 0, 0};
  o.out = dir.filePath("soak.rvm");
  o.instanceFolder = dir.filePath("run");
  o.generator = [&](double* out, std::int64_t n) {
    const std::int64_t give = std::min(n, total + 48'000 - pos);  // a second more than the planned end
    for (std::int64_t i = 0; i < give; ++i, ++pos) {
      const double minute = static_cast<double>(pos) / (60.0 * 48'000.0);
      const double amp = 0.02 * std::pow(10.0, 1.2 * (0.5 + 0.5 * std::sin(minute / 37.0)));
      out[i] = amp * second[static_cast<size_t>(pos % 48'000)];
    }
    return give;
  };
  std::vector<long> rss;
  o.onValue = [&](int values) {
    if (values % 60 == 0) rss.push_back(residentKb());
  };

  const auto t0 = std::chrono::steady_clock::now();
  int lines = 0;
  cli::CommandQuestions questions({.tell = [](const QString& l) { std::fprintf(stderr, "%s\n", qPrintable(l)); }});
  const int rc = control::runHeadlessMeasurement(o, settings, folders, questions, [&](const QString&) { ++lines; },
                                                 [](const QString& l) { std::fprintf(stderr, "%s\n", qPrintable(l)); });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (rc != 0) return rc;

  record::TDaten final;
  if (final.LoadFromFile(o.out, record::kLoadFull) != record::kLoadOk) return 10;
  // Rebuild from what the backups hold, as after a crash at the very end.
  const QString rebuilt = dir.filePath("rebuilt.rvm");
  record::TRestoreBackup restore;
  const bool restored = restore.Restore(folders.basisPfad, rebuilt);
  record::TDaten fromBackups;
  const bool loaded = restored && fromBackups.LoadFromFile(rebuilt, record::kLoadFull) == record::kLoadOk;
  int sameValues = 0;
  if (loaded)
    for (int i = 0; i < std::min(final.GetWerteAnzahl(), fromBackups.GetWerteAnzahl()); ++i)
      {
        const engine::TSaveIT6 a = final.GetWert(i), b = fromBackups.GetWert(i);
        if (std::memcmp(&a, &b, sizeof a) == 0) ++sameValues;
      }

  long rssMin = rss.empty() ? 0 : rss.front(), rssMax = rssMin;
  for (std::size_t i = 1; i < rss.size(); ++i) {  // after the first hour
    rssMin = std::min(rssMin, rss[i]);
    rssMax = std::max(rssMax, rss[i]);
  }
  std::printf("soak: %.1f h of signal in %.1f s (%.0fx real time)\n", hours, seconds, hours * 3600.0 / seconds);
  std::printf("values %d (expected %d and the one closed at the stop), blocks %d (expected %d and the one closed at the stop), output lines %d\n", final.GetWerteAnzahl(),
              static_cast<int>(std::lround(hours * 60)), final.GetNumBlocks(), static_cast<int>(std::lround(hours * 2)),
              lines);
  std::printf("backups: rebuilt %s, %d values, %d blocks, %d values identical to the final file\n",
              loaded ? "yes" : "NO", loaded ? fromBackups.GetWerteAnzahl() : 0, loaded ? fromBackups.GetNumBlocks() : 0,
              sameValues);
  std::printf("resident memory hourly: min %ld kB, max %ld kB after the first hour; peak %ld kB\n", rssMin, rssMax,
              peakKb());
  return 0;
}
