// The printed protocol drawn call by call: every line, frame and text of the protocol pages, the
// single-value list and the graph page, for records that take each branch of the layout, stays what it
// was. Text is measured by fixed metrics, so the fingerprints do not depend on the machine's fonts.
// A changed fingerprint leaves the call log beside the test for a look at what moved.

#include <gtest/gtest.h>

#include <functional>

#include "engine/clock.h"
#include "record/daten.h"
#include "report/auswertung.h"
#include "texts/texts.h"
#include "tests/draw/call_log_surface.h"
#include "tests/report/report_fixtures.h"

namespace report {
namespace {

using report_test::At;
using report_test::kMinute;

// Print choices for one part of the output. The three level switches are always on, selected,
// option, l120 and lFull are set as given, and the rest keeps TPrintInfo's defaults.
TPrintInfo Part(bool selected, bool option = false, bool l120 = false, bool lFull = false) {
  TPrintInfo p;
  p.selected = selected;
  p.option = option;
  p.leq = p.leqK = p.peak = true;
  p.l120 = l120;
  p.lFull = lFull;
  return p;
}

// One layout case: a record factory, the language, the choices for the protocol, graph and
// value-list parts, the high-speed print option, and the expected digest of the call log.
struct DrawnRun {
  const char* name;
  // A factory rather than a record, so each run builds its record against the shared fixed clock.
  std::function<std::unique_ptr<record::TDaten>(const engine::Clock*)> record;
  int lang;
  TPrintInfo protocol, graph, values;
  bool highSpeed;
  const char* digest;
};

// Builds the concert record and applies one change, so a run differs from the concert only in what
// the lambda sets.
std::unique_ptr<record::TDaten> Changed(const engine::Clock* clock,
                                        const std::function<void(record::TDaten&)>& change) {
  auto d = report_test::Concert(clock);
  change(*d);
  return d;
}

TEST(PrintedDrawing, EveryCallOfTheProtocolStaysAsItWas) {
  const DrawnRun runs[] = {
      {"concert_en_all", [](auto* c) { return report_test::Concert(c); }, texts::kEnglish, Part(true, false, true, true),
       Part(true, true), Part(true, true), false, "7d633616ff7a8bb8"},
      {"concert_de_all", [](auto* c) { return report_test::Concert(c); }, texts::kGerman, Part(true), Part(true),
       Part(true), true, "f7eb5d56787e112d"},
      {"daylong_values_graph", [](auto* c) { return report_test::DayLong(c); }, texts::kEnglish, Part(false),
       Part(true), Part(true, true), false, "10dca727e2c6e21b"},
      {"no_values", [](auto* c) { return report_test::BaseRecord(c); }, texts::kEnglish, Part(true), Part(true),
       Part(true, true), false, "7d69ec7b586deab4"},
      {"no_correction_at_immission",
       [](auto* c) {
         return Changed(c, [](record::TDaten& d) {
           d.SetKorrArt(2);
           d.SetPAKontakt(QString());
           d.SetPATeam(QString());
         });
       },
       texts::kEnglish, Part(true), Part(false), Part(false), false, "61e0fe1f1c91e147"},
      {"two_microphones_copied",
       [](auto* c) {
         return Changed(c, [](record::TDaten& d) {
           d.SetKorrArt(3);
           d.SetVMicCalTime(At("2026-06-20T17:45:00"));
           d.SetCopyMode(2);
           d.SetCopyKorFrom(QStringLiteral("harbour_nights_friday.rvm"));
           d.SetKorrTime(record::kFilterC, At("2026-06-20T18:40:00"));
           d.SetKorrTime(record::kFilterZ, At("2026-06-20T18:50:00"));
         });
       },
       texts::kGerman, Part(true), Part(false), Part(false), false, "7c0762df38013727"},
      {"given_calibration_check_is_calibration",
       [](auto* c) {
         return Changed(c, [](record::TDaten& d) {
           d.SetKorrArt(0);
           d.SetCalArt(record::kCalArtGiven);
           d.SetOffTimeVor(d.GetCalTime());
           d.SetPrecision(0);
         });
       },
       texts::kEnglish, Part(true), Part(false), Part(false), false, "6b73035374bf40a9"},
      {"comparison_no_checks",
       [](auto* c) {
         return Changed(c, [](record::TDaten& d) {
           d.SetCalArt(record::kCalArtComparison);
           d.SetOffTimeVor(0);
           d.SetOffTimeNach(0);
           d.SetProtStatus(1, 1, 1);
           d.SetLEQDauer(0);
         });
       },
       texts::kEnglish, Part(true, false, true, false), Part(false), Part(true), false, "2033d975d9bf95d6"},
  };
  // One fixed clock for all runs, so records built against it come out the same on every run.
  engine::ManualClock clock(1'781'990'000'000);
  for (const DrawnRun& r : runs) {
    SCOPED_TRACE(r.name);
    auto d = r.record(&clock);
    draw_test::CallLogSurface surface;
    TAuswertung a;
    PrintOptions o;
    o.highSpeed = r.highSpeed;
    // DoProt must report Printed before the log is compared. Each run gets a new surface and a new
    // TAuswertung, so no state carries from one run to the next.
    ASSERT_EQ(a.DoProt(surface, *d, r.lang, r.protocol, r.graph, r.values, o), PrintResult::Printed);
    // The log file is named after the run, so several failing runs keep separate logs.
    if (surface.digest() != QLatin1String(r.digest)) surface.save(QStringLiteral("drawing_calls_%1.txt").arg(r.name));
    // The call count is printed with a failure as a first hint of how much changed.
    EXPECT_EQ(surface.digest().toStdString(), r.digest) << surface.log.size() << " calls";
  }
}

}  // namespace
}  // namespace report
