// The printed protocol of a 24-hour measurement with one value per minute: protocol pages, the
// single-value list with exceedance marks (about 40 pages) and the graph page, written as a PDF.

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "report/auswertung.h"
#include "tests/report/report_fixtures.h"

namespace {

void BM_DayLongPdf(benchmark::State& state) {
  auto d = report_test::DayLong();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("day.pdf"));
  report::TPrintInfo p, e, g;
  p.selected = e.selected = g.selected = true;
  p.leq = p.leqK = p.peak = e.leq = e.leqK = e.peak = g.leq = g.leqK = g.peak = true;
  e.option = g.option = true;
  for (auto _ : state) {
    report::TAuswertung a;
    if (a.DoProtPdf(pdf, *d, 2, p, g, e) != report::PrintResult::Printed) state.SkipWithError("PDF not written");
    state.counters["pages"] = a.seitenZahl - 1;
  }
}
BENCHMARK(BM_DayLongPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
