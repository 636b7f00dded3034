// A measurement through the night the clocks change, and one whose system clock is set while it runs:
// times stay in order, blocks keep their length, and every protocol shows the zone of each time.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ctime>
#include <string>
#include <vector>

#include "apps/cli/cli_questions.h"
#include "control/headless.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "engine/clock.h"
#include "engine/sound_file.h"
#include "record/daten.h"
#include "record/daten_summary.h"
#include "record/zone_line.h"
#include "report/auswertung.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using namespace control;
using record::ZoneCursor;
using record::ZoneLine;

constexpr std::int64_t kHour = 3'600'000;

std::int64_t utcMs(int y, int mo, int d, int h, int mi, int s) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toMSecsSinceEpoch();
}

// 25 October 2026: at 01:00 UTC summer time ends, 03:00 MESZ becomes 02:00 MEZ.
const std::int64_t kFallBack = utcMs(2026, 10, 25, 1, 0, 0);
// 29 March 2026: at 01:00 UTC summer time begins, 02:00 MEZ becomes 03:00 MESZ.
const std::int64_t kSpringForward = utcMs(2026, 3, 29, 1, 0, 0);

// The process runs in the zone of Berlin while a test runs (never the machine's clock or zone).
class BerlinNight : public ::testing::Test {
 protected:
  void SetUp() override {
    oldTz_ = qgetenv("TZ");
    hadTz_ = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    texts::SetCurrentLangId(texts::kGerman);
    ASSERT_EQ(engine::systemLocalOffsetMs(kFallBack - 1), 2 * kHour) << "no zone data for Europe/Berlin";
  }
  void TearDown() override {
    if (hadTz_) qputenv("TZ", oldTz_);
    else qunsetenv("TZ");
    tzset();
    texts::SetCurrentLangId(texts::kEnglish);
  }

  struct Run {
    int exitCode = -1;
    QStringList out, err;
    std::unique_ptr<record::TDaten> d = std::make_unique<record::TDaten>();
    QString file;
  };

  // A tone whose level changes every few seconds, so that every value differs from its neighbours.
  QString tone(double seconds) {
    const QString path = dir_.filePath(QStringLiteral("night_%1.wav").arg(seconds));
    if (QFile::exists(path)) return path;
    std::vector<double> samples(static_cast<std::size_t>(seconds * 48'000));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / 48'000.0;
      const double amp = 0.01 * (1 + static_cast<int>(t / 3.0) % 7);
      samples[i] = amp * std::sin(2 * M_PI * 1000.0 * t);
    }
    std::string error;
    EXPECT_TRUE(engine::writeWav48k(path.toStdString(), samples, 1, error)) << error;
    return path;
  }

  // One measurement of the tone with one-minute blocks and a value every 5 s: from a file as fast as
  // it can be read (sample clock), or replayed in real time on a test clock that `beforeTick` may set.
  Run measure(const QString& name, std::int64_t startUtc, double seconds, bool fast,
              std::function<void(engine::ManualClock&, std::int64_t tick)> beforeTick = {}) {
    Run r;
    const QString home = dir_.filePath(name);
    QDir().mkpath(home);
    Settings settings(std::make_unique<QSettings>(home + "/s.ini", QSettings::IniFormat));
    settings.set(key::Lang, texts::kGerman);  // the events are written in German
    const Folders folders = Folders::under(home);
    engine::ManualClock clock(startUtc, engine::kSystemZone);
    HeadlessOptions o;
    o.input = tone(seconds);
    o.fast = fast;
    o.fastStartUtcMs = startUtc;
    if (!fast) {
      o.testClock = &clock;
      if (beforeTick) o.beforeTick = [&](std::int64_t tick) { beforeTick(clock, tick); };
    }
    o.interval = 5;
    o.cal = 120.0;
    o.korr = std::array<double, 3>{0, 0, 0};
    o.preset = QString(AURALON_TEST_DATA) + "/control/raster1min.lup";
    o.out = home + "/night.rvm";
    o.instanceFolder = home + "/run";
    cli::CommandQuestions questions({.tell = [&r](const QString& l) { r.err << l; }});
    r.exitCode = runHeadlessMeasurement(o, settings, folders, questions, [&](const QString& l) { r.out << l; },
                                        [&](const QString& l) { r.err << l; });
    r.file = o.out;
    EXPECT_EQ(r.exitCode, kExitOk) << r.err.join("\n").toStdString();
    EXPECT_EQ(r.d->LoadFromFile(o.out, record::kLoadFull), record::kLoadOk);
    return r;
  }

  QTemporaryDir dir_;

 private:
  QByteArray oldTz_;
  bool hadTz_ = false;
};

// The instants of the values, blocks and events of a record, placed in the order they were measured.
struct Placed {
  std::vector<std::int64_t> values;
  std::vector<std::pair<std::int64_t, std::int64_t>> blocks;
};

Placed place(const record::TDaten& d) {
  const ZoneLine zones = ZoneLine::of(d);
  Placed p;
  ZoneCursor values = ZoneCursor::fromStart(zones, d.GetStartTime());
  for (const auto& v : d.GetWerte()) p.values.push_back(values.place(v.TimeStamp));
  ZoneCursor blocks = ZoneCursor::fromStart(zones, d.GetStartTime());
  for (const auto& b : d.GetBlocks()) {
    const std::int64_t s = blocks.place(b.start);
    p.blocks.push_back({s, blocks.place(b.ende)});
  }
  return p;
}

// What every night must show: values 5 s apart and in order, blocks of one minute that follow each
// other without a gap, the change noted at its moment.
void expectInOrder(const record::TDaten& d, std::int64_t startUtc, std::int64_t changeUtc, std::int64_t from,
                   std::int64_t to) {
  const ZoneLine zones = ZoneLine::of(d);
  ASSERT_EQ(zones.changes().size(), 1u);
  EXPECT_EQ(zones.changes()[0].utcMs, changeUtc);
  EXPECT_EQ(zones.changes()[0].fromOffsetMs, from);
  EXPECT_EQ(zones.changes()[0].toOffsetMs, to);
  EXPECT_EQ(zones.toUtc(d.GetStartTime()), startUtc);

  const Placed p = place(d);
  ASSERT_GE(p.values.size(), 20u);
  EXPECT_EQ(p.values.front(), startUtc + 5'000);
  for (std::size_t i = 1; i < p.values.size(); ++i) EXPECT_EQ(p.values[i] - p.values[i - 1], 5'000) << i;
  ASSERT_GE(p.blocks.size(), 3u);
  // The calculator starts its first block at its first tick after the start.
  EXPECT_NEAR(p.blocks.front().first, startUtc, 25);
  for (std::size_t i = 0; i < p.blocks.size(); ++i) {
    EXPECT_LT(p.blocks[i].first, p.blocks[i].second) << i;
    if (i > 0) {
      EXPECT_EQ(p.blocks[i].first, p.blocks[i - 1].second) << i;
    }
    // Whole blocks last one minute of measurement, the one across the change too.
    if (i > 0 && i + 1 < p.blocks.size()) {
      EXPECT_NEAR(p.blocks[i].second - p.blocks[i].first, 60'000, 30) << i;
    }
  }
  EXPECT_NEAR(zones.toUtc(d.GetStopTime(), startUtc, ZoneLine::Pick::Latest), p.blocks.back().second, 30);
}

QString textProtocol(const record::TDaten& d, int lang) {
  return report::TAuswertung().MemoProtokoll(&d, lang).join(QLatin1Char('\n'));
}

QString line(const QString& text, const QString& label) {
  for (const QString& l : text.split(QLatin1Char('\n')))
    if (l.contains(label)) return l;
  return {};
}

TEST_F(BerlinNight, FallBackLiveAndFromFileAgree) {
  const std::int64_t start = kFallBack - 20'000;  // 02:59:40 MESZ
  Run live = measure("live", start, 110, false);
  Run file = measure("file", start, 110, true);
  for (Run* r : {&live, &file}) {
    SCOPED_TRACE(r == &live ? "live" : "file");
    expectInOrder(*r->d, start, kFallBack, 2 * kHour, kHour);
  }

  // The wall clock went back: 02:59:55 is followed by 02:00:00, and both paths say so alike.
  const auto lv = live.d->GetWerte(), fv = file.d->GetWerte();
  ASSERT_EQ(lv.size(), fv.size());
  for (std::size_t i = 0; i < lv.size(); ++i) {
    EXPECT_EQ(engine::dateTimeToMs(lv[i].TimeStamp), engine::dateTimeToMs(fv[i].TimeStamp)) << i;
    EXPECT_DOUBLE_EQ(lv[i].leq, fv[i].leq) << i;
    EXPECT_DOUBLE_EQ(lv[i].Peak, fv[i].Peak) << i;
  }
  EXPECT_EQ(engine::formatIsoMs(lv[2].TimeStamp), "2026-10-25T02:59:55.000");
  EXPECT_EQ(engine::formatIsoMs(lv[3].TimeStamp), "2026-10-25T02:00:00.000");
  const auto lb = live.d->GetBlocks(), fb = file.d->GetBlocks();
  ASSERT_EQ(lb.size(), fb.size());
  for (std::size_t i = 0; i < lb.size(); ++i) {
    EXPECT_EQ(engine::dateTimeToMs(lb[i].start), engine::dateTimeToMs(fb[i].start)) << i;
    // The stop comes one tick after the file ran out; a real-time tick lets 25 ms pass meanwhile.
    EXPECT_NEAR(engine::dateTimeToMs(lb[i].ende), engine::dateTimeToMs(fb[i].ende), 25) << i;
  }

  // The protocol places start and end, and the change stands among the events at its moment.
  const QString de = textProtocol(*live.d, texts::kGerman);
  EXPECT_TRUE(line(de, texts::MainText(texts::id::kMeasurementStarted, texts::kGerman)).endsWith("25.10.2026 02:59:40 MESZ"))
      << de.toStdString();
  EXPECT_TRUE(line(de, texts::MainText(texts::id::kMeasurementEnded, texts::kGerman)).endsWith("25.10.2026 02:01:30 MEZ"))
      << de.toStdString();
  EXPECT_TRUE(de.contains(" 25.10.2026 02:00:00 MEZ: Zeitumstellung: MESZ (UTC+02:00) → MEZ (UTC+01:00)"))
      << de.toStdString();
  // The interval table: the block across the change runs from 02:00:00 MEZ, one minute long.
  EXPECT_TRUE(de.contains("02:00:00 MEZ\t02:01:00 MEZ")) << de.toStdString();
  EXPECT_TRUE(de.contains("02:59:40 MESZ\t02:00:00 MEZ")) << de.toStdString();
  const QString en = textProtocol(*live.d, texts::kEnglish);
  EXPECT_TRUE(line(en, texts::MainText(texts::id::kMeasurementStarted, texts::kEnglish)).endsWith("2026-10-25 02:59:40 CEST"))
      << en.toStdString();
  EXPECT_TRUE(line(en, texts::MainText(texts::id::kMeasurementEnded, texts::kEnglish)).endsWith("2026-10-25 02:01:30 CET"))
      << en.toStdString();
  EXPECT_EQ(textProtocol(*file.d, texts::kGerman), de);
}

TEST_F(BerlinNight, SpringForwardLiveAndFromFileAgree) {
  const std::int64_t start = kSpringForward - 20'000;  // 01:59:40 MEZ
  Run live = measure("live", start, 110, false);
  Run file = measure("file", start, 110, true);
  for (Run* r : {&live, &file}) {
    SCOPED_TRACE(r == &live ? "live" : "file");
    expectInOrder(*r->d, start, kSpringForward, kHour, 2 * kHour);
    const auto v = r->d->GetWerte();
    EXPECT_EQ(engine::formatIsoMs(v[2].TimeStamp), "2026-03-29T01:59:55.000");
    EXPECT_EQ(engine::formatIsoMs(v[3].TimeStamp), "2026-03-29T03:00:00.000");
    // The block that began at the change is one minute of measurement, not an hour and a minute.
    const QString de = textProtocol(*r->d, texts::kGerman);
    EXPECT_TRUE(de.contains("\t00:01:00\t")) << de.toStdString();
    EXPECT_FALSE(de.contains("01:01:00\t")) << de.toStdString();
    EXPECT_TRUE(line(de, texts::MainText(texts::id::kMeasurementStarted, texts::kGerman)).endsWith("29.03.2026 01:59:40 MEZ"));
    EXPECT_TRUE(line(de, texts::MainText(texts::id::kMeasurementEnded, texts::kGerman)).endsWith("29.03.2026 03:01:30 MESZ"));
  }
  EXPECT_EQ(textProtocol(*live.d, texts::kEnglish), textProtocol(*file.d, texts::kEnglish));
}

// What is read back from the file: the value list, the CSV export, `info` and the printed protocol.
TEST_F(BerlinNight, AFileAcrossTheChangeReadsBackWithItsZones) {
  const std::int64_t start = kFallBack - 20'000;
  Run r = measure("file", start, 110, true);
  const record::TDaten& d = *r.d;

  const QString csv = dir_.filePath("night.csv");
  ASSERT_TRUE(d.SaveAsCSV(csv, ';', ',', false, true, true, true, nullptr));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList rows = QString::fromLocal8Bit(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_GE(rows.size(), 4);
  EXPECT_TRUE(rows[2].startsWith("25.10.2026;02:59:55 MESZ;")) << rows[2].toStdString();
  EXPECT_TRUE(rows[3].startsWith("25.10.2026;02:00:00 MEZ;")) << rows[3].toStdString();

  QStringList info;
  for (const auto& l : record::measurementSummary(d, r.file)) info << l.label + "=" + l.value;
  EXPECT_TRUE(info.contains("start=2026-10-25T02:59:40.000+02:00")) << info.join("\n").toStdString();
  EXPECT_TRUE(info.filter(QRegularExpression("^stop=2026-10-25T02:01:30\\.\\d{3}\\+01:00$")).size() == 1)
      << info.join("\n").toStdString();

  // The printed protocol, as the PDF holds it.
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
  report::TPrintInfo part;
  part.selected = part.leq = part.leqK = part.peak = true;
  report::TPrintInfo off;
  const QString pdf = dir_.filePath("night.pdf");
  ASSERT_EQ(report::TAuswertung().DoProtPdf(pdf, *r.d, texts::kGerman, part, off, part), report::PrintResult::Printed);
  QProcess text;
  text.start(pdftotext, {"-layout", pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString words = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(words.contains("25.10.2026 02:59:40 MESZ")) << words.toStdString();
  EXPECT_TRUE(words.contains("25.10.2026 02:01:30 MEZ")) << words.toStdString();
  EXPECT_TRUE(words.contains("02:59:55 MESZ")) << "the value list";
  EXPECT_TRUE(words.contains("02:00:05 MEZ")) << "the value list";
}

// The system clock set while measuring: the measurement's time runs on, and the event list says what
// happened. Small corrections are no event.
TEST_F(BerlinNight, SystemClockSetWhileMeasuring) {
  const std::int64_t start = utcMs(2026, 7, 4, 20, 0, 0);  // a summer evening, no change of zone
  struct Case {
    const char* name;
    std::int64_t jumpMs;
    const char* deviation;  // empty: no event
  };
  const Case cases[] = {{"back5min", -300'000, "-00:05:00"}, {"ahead30s", 30'000, "+00:00:30"}, {"ahead5s", 5'000, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run r = measure(c.name, start, 25, false, [&](engine::ManualClock& clock, std::int64_t tick) {
      if (tick == 400) clock.jump(c.jumpMs);  // after 10 s
    });
    const auto v = r.d->GetWerte();
    ASSERT_GE(v.size(), 4u);
    for (std::size_t i = 1; i < v.size(); ++i)
      EXPECT_EQ(engine::dateTimeToMs(v[i].TimeStamp) - engine::dateTimeToMs(v[i - 1].TimeStamp), 5'000) << i;
    EXPECT_NEAR((r.d->GetStopTime() - r.d->GetStartTime()) * 86'400.0, 25.0, 0.05);
    QStringList events;
    for (const auto& e : r.d->GetSmsList()) events << e.meldung;
    const QStringList jumps = events.filter(texts::MainText(texts::id::kSystemTimeChanged, texts::kGerman));
    if (*c.deviation) {
      ASSERT_EQ(jumps.size(), 1) << events.join("|").toStdString();
      EXPECT_TRUE(jumps[0].endsWith(QStringLiteral("(Abweichung von der Messzeit: %1)").arg(c.deviation)))
          << jumps[0].toStdString();
    } else {
      EXPECT_TRUE(jumps.isEmpty()) << events.join("|").toStdString();
    }
    EXPECT_FALSE(ZoneLine::of(*r.d).spansChange());
  }
}

// Reading the change back from an event list: both languages, the hour that occurs twice read in the
// order it was lived, the end taken as the later reading; other texts are no change.
TEST_F(BerlinNight, ZoneLineFromEvents) {
  auto local = [](std::int64_t utc) { return engine::msToDateTime(utc + engine::systemLocalOffsetMs(utc)); };
  EXPECT_EQ(record::zoneChangeText(kFallBack, 2 * kHour, kHour, texts::kGerman),
            "Zeitumstellung: MESZ (UTC+02:00) → MEZ (UTC+01:00)");
  EXPECT_EQ(record::zoneChangeText(kSpringForward, kHour, 2 * kHour, texts::kEnglish),
            "Clock change: CET (UTC+01:00) → CEST (UTC+02:00)");

  struct Case {
    const char* name;
    QString text;
    bool change;
  };
  const Case cases[] = {
      {"german", record::zoneChangeText(kFallBack, 2 * kHour, kHour, texts::kGerman), true},
      {"english", record::zoneChangeText(kFallBack, 2 * kHour, kHour, texts::kEnglish), true},
      {"typed by a user", "Umbau (UTC+02:00) → Pause (UTC+01:00)", false},
      {"same offset", "Zeitumstellung: MEZ (UTC+01:00) → MEZ (UTC+01:00)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZoneLine z = ZoneLine::fromEvents({{local(kFallBack + 40), c.text}});
    ASSERT_EQ(z.spansChange(), c.change);
    if (!c.change) {
      EXPECT_TRUE(z.suffix(local(kFallBack), texts::kGerman).isEmpty());
      continue;
    }
    EXPECT_EQ(z.changes()[0].utcMs, kFallBack);
    // 02:30 twice: in a list, first the summer reading, then the winter one.
    ZoneCursor cursor(z);
    const engine::TDateTime half = local(kFallBack - kHour / 2);
    EXPECT_EQ(cursor.suffix(half, texts::kGerman), " MESZ");
    EXPECT_EQ(cursor.suffix(local(kFallBack), texts::kEnglish), " CET");
    EXPECT_EQ(cursor.suffix(half, texts::kGerman), " MEZ");
    EXPECT_EQ(cursor.last(), kFallBack + kHour / 2);
    EXPECT_EQ(z.toUtc(half, ZoneLine::kNoBound, ZoneLine::Pick::Latest), kFallBack + kHour / 2);
    EXPECT_NEAR(z.elapsedDays(local(kFallBack - kHour), local(kFallBack + kHour)) * 24.0, 2.0, 1e-9);
  }
}

}  // namespace

namespace {

// Files from before (and every measurement without a change) read exactly as they did: no zone
// anywhere, durations and the end as stored.
TEST_F(BerlinNight, FilesWithoutAChangeShowNoZone) {
  for (const char* name : {"report/concert.rvm", "report/daylong.rvm", "record/v13.rvm"}) {
    SCOPED_TRACE(name);
    record::TDaten d;
    ASSERT_EQ(d.LoadFromFile(QString(AURALON_TEST_DATA) + "/" + name, record::kLoadFull), record::kLoadOk);
    EXPECT_FALSE(ZoneLine::of(d).spansChange());
    for (int lang : {texts::kGerman, texts::kEnglish}) {
      const QString text = textProtocol(d, lang);
      EXPECT_FALSE(text.contains(QRegularExpression(" (MESZ|MEZ|CEST|CET)\\b|UTC[+-]"))) << text.toStdString();
    }
    QStringList info;
    for (const auto& l : record::measurementSummary(d, name)) info << l.value;
    EXPECT_FALSE(info.join("\n").contains(QRegularExpression("T\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]")));
  }
}

}  // namespace
