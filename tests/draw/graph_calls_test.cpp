// The report form of the level graph drawn call by call: for each view (whole measurement, block,
// newest values, a fixed position), on paper and on a coloured background, with one, few and many
// values, every line, trace and label stays what it was. Text is measured by fixed metrics, so the
// fingerprints do not depend on the machine's fonts. A changed fingerprint leaves the call log beside
// the test for a look at what moved.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <array>
#include <cmath>
#include <functional>

#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "record/daten.h"
#include "texts/texts.h"
#include "tests/draw/call_log_surface.h"

namespace {

int argc_ = 1;
char arg0_[] = "draw_graph_calls_tests";
char* argv_[] = {arg0_, nullptr};

constexpr double kStart = 46'000.75;  // 18:00:00 local on some day in 2025

// `n` values `interval` seconds apart from `start`, with 30-minute blocks when `blocks` is set: the
// block Leq rises within a block, peaks swing around it.
std::unique_ptr<record::TDaten> Night(int n, int interval, bool blocks, double start = kStart) {
  auto d = std::make_unique<record::TDaten>();
  d->SetDrawInterval(interval);
  d->SetStartTime(start);
  d->SetGraGap(140);
  d->SetGraRange(80);
  d->SetMaxLEQ(99);
  d->SetMaxPeak(135);
  if (blocks) d->SetLEQDauer(1800);
  double energy = 0;
  int inBlock = 0;
  for (int i = 0; i < n; ++i) {
    if (i * interval % 1800 == 0) energy = 0, inBlock = 0;
    const double level = 94 + 5 * std::sin(i / 200.0) + 3 * std::sin(i / 9.7) + (i % 97 == 5 ? 8 : 0);
    energy += std::pow(10.0, level / 10.0);
    ++inBlock;
    engine::TSaveIT6 v;
    v.id = i + 1;
    v.TimeStamp = start + (i + 1) * interval / 86400.0;
    v.leq = 10 * std::log10(energy / inBlock);
    v.LeqK = level;
    v.Peak = level + 18 + 3 * std::sin(i / 7.0);
    d->AddWert(v);
    if (blocks && (i + 1) * interval % 1800 == 0) {
      engine::TBlockDaten7 b;
      b.id = (i + 1) * interval / 1800;
      b.start = start + ((i + 1) * interval - 1800) / 86400.0;
      b.ende = v.TimeStamp;
      b.next = b.ende;
      b.leq = v.leq;
      d->AddBlock(b);
    }
  }
  return d;
}

struct GraphCase {
  const char* name;
  std::function<std::unique_ptr<record::TDaten>()> record;
  bool paper, blockView;
  int antPos;  // -1 following the newest values
  bool useAnt, highSpeed, showPeak, showLeqK, showLeq, drawAll;
  QRectF area;
  const char* digest;
};

TEST(GraphCalls, EveryCallOfTheReportGraphStaysAsItWas) {
  if (!QCoreApplication::instance()) new QGuiApplication(argc_, argv_);
  const QRectF page(20, 30, 760, 300), narrow(0, 0, 240, 120);
  const GraphCase cases[] = {
      {"night_all_paper", [] { return Night(4 * 3600, 1, true); }, true, false, -1, true, false, true, true, true, true,
       page, "351cabfc4fc31d6a"},
      {"night_all_dark_fast", [] { return Night(4 * 3600, 1, true); }, false, false, -1, true, true, true, false, true,
       true, page, "bae568968ad71798"},
      {"night_block_view", [] { return Night(4 * 3600 + 700, 1, true); }, true, true, -1, true, false, true, true, true,
       false, page, "1b51e84724ab981d"},
      {"block_view_first_block", [] { return Night(500, 1, true, kStart + 7.0 / 1440); }, true, true, -1, true, false,
       true, true, true, false, page, "6033de0e96f884ce"},
      {"night_newest", [] { return Night(4 * 3600, 1, true); }, true, false, -1, true, false, true, true, true, false,
       page, "ca2f30d82c50aa64"},
      {"night_fixed_position", [] { return Night(4 * 3600, 1, true); }, false, false, 500, false, false, true, true,
       true, false, page, "80ecfaeef2f683cd"},
      {"minutes_fewer_than_columns", [] { return Night(90, 60, false); }, true, false, -1, true, false, true, true,
       false, false, narrow, "ed512da8313c31ca"},
      {"minutes_all_leq_only", [] { return Night(90, 60, false); }, true, false, -1, true, true, false, false, true, true,
       narrow, "18f65d30a3edd44f"},
      {"one_value", [] { return Night(1, 60, false); }, true, false, -1, true, false, true, true, true, false, narrow, "c75c0da6515fa66d"},
      {"empty", [] { return Night(0, 60, false); }, true, false, -1, true, false, true, true, true, true, narrow, "1c923cebaff91713"},
  };
  for (const GraphCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = c.record();
    draw::TLeqGrafik g(1.5);
    g.SetBackColor(c.paper ? QColor(Qt::white) : QColor(0, 0, 128));
    g.SetLabelColor(QColor(110, 110, 110));
    g.SetColorById(0, QColor(255, 0, 0));
    g.SetColorById(1, QColor(0, 200, 0));
    g.SetColorById(2, QColor(0, 0, 128));
    g.setPeakDash(draw::DashStyle::Dot);
    g.setLeqKurzDash(draw::DashStyle::Dash);
    g.SetWidth(0.8);
    g.SetBlock(c.blockView);
    if (c.antPos >= 0) g.SetAntPos(c.antPos);
    draw_test::CallLogSurface surface(c.area);
    EXPECT_TRUE(g.DrawGraph(surface, d.get(), texts::kEnglish, 1.0, c.useAnt, c.highSpeed, c.showPeak, c.showLeqK,
                            c.showLeq, c.drawAll));
    if (surface.digest() != QLatin1String(c.digest)) surface.save(QStringLiteral("graph_calls_%1.txt").arg(c.name));
    EXPECT_EQ(surface.digest().toStdString(), c.digest) << surface.log.size() << " calls";
  }
}

}  // namespace
