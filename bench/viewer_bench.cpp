// The protocol viewer with a 24-hour measurement of 1-second values (86 400 values): opening the
// file into the single-value list, and paging through the list with its repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <cmath>

#include "record/daten.h"
#include "record/questions.h"
#include "ui/protocol/protokoll.h"

namespace {

// The static temporary folder lives until the process ends, so the file written on the first call
// stays on disk for every benchmark; later calls return the same path.
const QString& DayFile() {
  static QTemporaryDir dir;
  static QString file;
  if (file.isEmpty()) {
    record::TDaten d;
    const double start = 46'000.5;
    d.SetDrawInterval(1);
    d.SetStartTime(start);
    d.SetStopTime(start + 1.0);
    // The record gets a stop time one day after its start and fixed maximum Leq and peak limits,
    // so the saved file describes a finished measurement.
    d.SetProtStatus(2, 1, 2);
    d.SetMaxLEQ(99);
    d.SetMaxPeak(135);
    for (int i = 0; i < 86'400; ++i) {
      const double level = 92 + 6 * std::sin(i / 3000.0) + 3 * std::sin(i / 41.0);
      engine::TSaveIT6 v;
      v.id = i + 1;
      v.TimeStamp = start + (i + 1) / 86'400.0;
      v.leq = level;
      v.LeqK = level + 2;
      // Every 977th value has its peak raised by 20 dB and every 5003rd a clip count of 480,
      // scattering values through the day that differ from the rest.
      v.Peak = level + 30 + (i % 977 == 0 ? 20 : 0);
      v.clipCount = i % 5003 == 0 ? 480 : 0;
      d.AddWert(v);
    }
    file = dir.filePath("day.rvm");
    d.SaveToFile(file, QString());
  }
  return file;
}

void BM_ViewerOpenDay(benchmark::State& state) {
  const QString& file = DayFile();
  record::ScriptedQuestions q;
  for (auto _ : state) {
    // A new viewer is built in each iteration, so the measured time includes constructing and
    // showing the widget as well as loading.
    ui::TProtokoll viewer(q);
    viewer.resize(1100, 720);
    viewer.SetMode(ui::TProtokoll::kModeValues);
    viewer.show();
    viewer.LoadProt(file);
    // Pending events run before the forced repaint, so the list is laid out when its viewport is
    // drawn.
    QApplication::processEvents();
    viewer.valueList()->viewport()->repaint();
    benchmark::DoNotOptimize(viewer.markList().size());
  }
  state.SetLabel("load 86 400 values, marks, list shown");
}
BENCHMARK(BM_ViewerOpenDay)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ViewerPageDown(benchmark::State& state) {
  record::ScriptedQuestions q;
  // Here the viewer is built and loaded once outside the loop; only the jump and the repaint are
  // timed.
  ui::TProtokoll viewer(q);
  viewer.resize(1100, 720);
  viewer.SetMode(ui::TProtokoll::kModeValues);
  viewer.show();
  viewer.LoadProt(DayFile());
  QApplication::processEvents();
  int pages = 0;
  for (auto _ : state) {
    // Every 2000 iterations the list returns to its first row, so page-down keeps moving through
    // rows instead of resting at the end of the 86 400 values.
    if (++pages % 2000 == 0) viewer.SetFirstRow(0);
    viewer.DoJump(ui::TProtokoll::Jump::PageDown);
    viewer.valueList()->viewport()->repaint();
  }
  state.SetLabel("one page on, list repainted");
}
BENCHMARK(BM_ViewerPageDown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
