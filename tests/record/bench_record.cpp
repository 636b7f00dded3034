// Loading and saving a 24-hour measurement with a 1 s interval: 86 400 values, 48 blocks, 200 events.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/questions.h"

namespace {

// Builds one day at one value per second. TimeStamp counts in days, so each step adds 1/86400: i =
// 0 gives 46000 + 1/86400, one second after the start. Peak, LeqK and leq cycle with periods 17,
// 13 and 11, so neighbouring values differ.
void fillDay(record::TDaten& d) {
  d.SetStartTime(46000.0);
  d.SetDrawInterval(1);
  for (int i = 0; i < 86400; ++i) {
    record::TSaveIT6 v;
    v.id = i + 1;
    v.TimeStamp = 46000.0 + (i + 1) / 86400.0;
    v.Peak = 120 + (i % 17);
    v.LeqK = 90 + (i % 13);
    v.leq = 85 + (i % 11);
    d.AddWert(v);
  }
  for (int i = 0; i < 48; ++i) {
    record::TBlockDaten7 b;
    b.id = i + 1;
    b.remark.assign("---");
    d.AddBlock(b);
  }
  for (int i = 0; i < 200; ++i) d.AddSms(QStringLiteral("Grenzwert überschritten %1").arg(i));
}

// The record is filled once, outside the timed loop, so only SaveToFile is measured. Each
// iteration writes over the same file.
void BM_SaveDay(benchmark::State& state) {
  QTemporaryDir dir;
  record::TDaten d;
  fillDay(d);
  const QString file = dir.filePath("day.rvm");
  // Arg 0 gives an empty password and Arg 1 a set one, so both variants are timed side by side.
  const QString password = state.range(0) ? QStringLiteral("geheim") : QString();
  for (auto _ : state) benchmark::DoNotOptimize(d.SaveToFile(file, password));
}
BENCHMARK(BM_SaveDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The file is written once in its own scope before timing. Each iteration then loads into a fresh
// TDaten, so no state carries over between rounds.
void BM_LoadDay(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath("day.rvm");
  const QString password = state.range(0) ? QStringLiteral("geheim") : QString();
  {
    record::TDaten d;
    fillDay(d);
    d.SaveToFile(file, password);
  }
  for (auto _ : state) {
    record::TDaten d;
    record::ScriptedQuestions q;
    // The scripted questions supply the same password the file was saved with, so the encrypted
    // variant can load without a person answering.
    q.passwords = {password};
    benchmark::DoNotOptimize(d.LoadFromFile(file, record::kLoadFull, &q));
  }
}
BENCHMARK(BM_LoadDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
