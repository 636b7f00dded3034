// Repaint cost of the level-history graph: a 24-hour record of 1-second values (86 400 values), as
// the main window draws it while following the newest value and in the whole-measurement view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "draw/leq_grafik.h"
#include "record/daten.h"

namespace {

// Built on the first call only; every later call, and every benchmark, gets the same static record
// without filling it again.
record::TDaten& DayRecord() {
  static record::TDaten d;
  static bool filled = false;
  if (!filled) {
    const double start = 46'000.5;
    d.SetDrawInterval(1);
    d.SetStartTime(start);
    double energy = 0;
    for (int i = 0; i < 86'400; ++i) {
      // The energy sum restarts every 1800 values, so leq is the level of the energy collected in
      // the current 1800-value block, always divided by the full 1800.
      if (i % 1800 == 0) energy = 0;
      const double level = 92 + 6 * std::sin(i / 3000.0) + 3 * std::sin(i / 41.0);
      energy += std::pow(10.0, level / 10.0);
      engine::TSaveIT6 v;
      v.id = i + 1;
      v.TimeStamp = start + (i + 1) / 86'400.0;
      // Early in a block leq is low: after one value of 92 dB it is about 92 − 10·log10(1800) ≈
      // 59.4 dB.
      v.leq = 10 * std::log10(energy / 1800.0);
      v.LeqK = level;
      v.Peak = level + 20;
      d.AddWert(v);
    }
    filled = true;
  }
  return d;
}

void BM_GraphRepaint(benchmark::State& state) {
  // Argument 0 draws the graph following the newest value, argument 1 the whole record in the
  // image's width.
  const bool drawAll = state.range(0) != 0;
  record::TDaten& d = DayRecord();
  draw::TLeqGrafik g;
  QImage img(1080, 190, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    g.DrawGraph(&img, &d, 2, true, false, true, true, true, true, drawAll);
    // The pixel buffer is marked as used so the repaint loop is not dropped as dead code.
    benchmark::DoNotOptimize(img.constBits());
  }
  state.SetLabel(drawAll ? "whole day in 1080 px" : "following, 1 px per value");
}
BENCHMARK(BM_GraphRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
