// The calibration window and the small windows around it: what they show on each page, the keys,
// and screenshots in both languages and both layouts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "draw/palette.h"
#include "engine/level_share.h"
#include "record/cal_log.h"
#include "record/daten.h"
#include "record/preset.h"
#include "texts/texts.h"
#include "ui/calibration_window.h"
#include "ui/flat_button.h"
#include "ui/prestart_window.h"

using namespace control;

namespace {

// Runs the calibration wizard, the pre-start window and the calibration log list in both languages
// and both layouts, checking pages, visible buttons and formatted values, and saving screenshots
// to the working directory. All tests share one QApplication made on first use. Language and
// layout are process-wide settings, so they are set before each widget is built.
int argc_ = 1;
char arg0_[] = "ui_calibration_tests";
char* argv_[] = {arg0_, nullptr};
// Only one QApplication may exist. argc_ and argv_ stay alive as globals because QApplication
// keeps referring to them.
void EnsureApp() {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
}

// The readings never change: rmsSlow is 10^(levelDb/20), about 0.0966 at -20.3 dB, and peak is √2
// higher (3.0103 dB). The bool argument is ignored.
struct Sine : CalLevelSource {
  double levelDb = -20.3;
  CalReadings read(bool) override {
    CalReadings r;
    r.rmsSlow = std::pow(10.0, levelDb / 20.0);
    r.peak = std::pow(10.0, (levelDb + 3.0103) / 20.0);
    r.calLeq = std::pow(10.0, levelDb / engine::kQ);
    return r;
  }
};

// A failed grab or save is reported, but the test continues.
void shoot(QWidget& w, const QString& name) {
  const QImage shot = w.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QDir::current().filePath(name + ".png")));
}

// German with layout 0 gives "de_sunny". Anything else gives "en" or "dark".
QString tag(int lang, int layout) {
  return QString("%1_%2").arg(lang == texts::kGerman ? "de" : "en").arg(layout == 0 ? "sunny" : "dark");
}

}  // namespace

// Goes through Beschreibung, Kalibrierung, VGL and Ende. An invalid level hides the right button,
// Return presses it, and Escape finishes the model while the dialog is Rejected.
TEST(CalibrationWindow, PagesKeysAndScreenshots) {
  EnsureApp();
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  log.AddKal(113.9, "Type 4231 #2412", "", "UMC202", 1, 65551, 46000.0);
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    for (int layout : {0, 1}) {
      SCOPED_TRACE(tag(lang, layout).toStdString());
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      Sine src;
      CalibrationWizard model(src, clock, &log, 99.0, lang);
      model.SetMode(0, 94.0, 46000.0, 0, 113.9, kCalRun, false, 0, 0, 0);
      model.SetCalibratorText("Type 4231 #2412");
      ui::TKalibrierung w(model, true);
      w.begin();
      w.show();
      EXPECT_EQ(model.page(), CalPage::Beschreibung);
      shoot(w, "cal_1_description_" + tag(lang, layout));
      QTest::keyClick(&w, Qt::Key_Tab);
      w.rightButton()->setFocus();
      model.rightButton();
      ASSERT_EQ(model.page(), CalPage::Kalibrierung);
      w.levelEdit()->setText("abc");
      EXPECT_FALSE(w.rightButton()->isVisible());
      shoot(w, "cal_2_nominal_invalid_" + tag(lang, layout));
      w.levelEdit()->setText("94");
      EXPECT_TRUE(w.rightButton()->isVisible());
      QTest::keyClick(&w, Qt::Key_Return);  // Enter presses the right button
      ASSERT_EQ(model.page(), CalPage::VGL);
      EXPECT_EQ(w.rightButton()->caption(), texts::MainText(561, lang));
      shoot(w, "cal_3_measuring_page_" + tag(lang, layout));
      model.rightButton();
      // Eight ticks after the first press give caption 562. After the second press, 100 ticks in
      // all reach Ende.
      for (int t = 0; t < 8; ++t) model.tick();
      EXPECT_EQ(w.rightButton()->caption(), texts::MainText(562, lang));
      shoot(w, "cal_4_precheck_" + tag(lang, layout));
      model.rightButton();
      for (int t = 0; t < 40; ++t) model.tick();
      shoot(w, "cal_5_measuring_" + tag(lang, layout));
      for (int t = 0; t < 60; ++t) model.tick();
      ASSERT_EQ(model.page(), CalPage::Ende);
      EXPECT_TRUE(w.middleButton()->isVisible());
      shoot(w, "cal_6_result_" + tag(lang, layout));
      QTest::keyClick(&w, Qt::Key_Escape);
      EXPECT_TRUE(model.finished());
      EXPECT_EQ(w.result(), QDialog::Rejected);
    }
  }
}

// No calibration with kalAb gives state 1 and no measure button. now - 1.5 gives state 2 with
// kalAb and 0 without it, and now - 0.1 gives 0. The calibrate button shows only for a state other
// than 0.
TEST(CalibrationWindow, PreStartSaysWhatIsMissing) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  engine::ManualClock clock(1'781'000'000'000);
  record::TDaten d(&clock);
  const record::TRVPreset preset = record::DinPreset();
  const engine::TDateTime now = clock.nowLocal();
  struct Case {
    engine::TDateTime cal;
    bool kalAb;
    int state;
    bool measure;
  } cases[] = {{0.0, true, 1, false}, {now - 1.5, true, 2, true}, {now - 1.5, false, 0, true}, {now - 0.1, true, 0, true}};
  for (const Case& c : cases) {
    d.SetCalTime(c.cal);
    record::TRVPreset p = preset;
    p.kalAb = c.kalAb;
    ui::TPreStart w(d, p, now, 0, "m.rvm");
    EXPECT_EQ(w.calibrationState(), c.state);
    EXPECT_EQ(!w.measureButton()->isHidden(), c.measure);
    EXPECT_EQ(!w.calibrateButton()->isHidden(), c.state != 0);
  }
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int layout : {0, 1}) {
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      d.SetCalTime(now - 1.5);
      d.SetVeranstaltung("Open Air am See");
      ui::TPreStart w(d, preset, now, 0, "/home/messung/open_air.rvm");
      w.show();
      shoot(w, "prestart_" + tag(lang, layout));
    }
}

// The last entry added comes first: row 0 is the 114.2 calibration and row 1 is the check. The
// checks filter leaves a single row.
TEST(CalibrationWindow, LogListShowsNewestFirst) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  log.AddKal(113.9, "Type 4231 #2412", "Halle 1", "UMC202", 1, 65551, 46000.0);
  log.AddOff(0.2, "Type 4231 #2412", "", "UMC202", 8, 65551, 46000.2);
  log.AddKal(114.2, "Type 4231 #2412", "", "UMC202", 1, 65551, 46001.0);
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int layout : {0, 1}) {
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      ui::TShowCalTable t(log);
      ASSERT_EQ(t.table()->rowCount(), 3);
      // German writes a decimal comma. Calibrations show two decimals, and the check shows one.
      const bool german = lang == texts::kGerman;
      EXPECT_EQ(t.table()->item(0, 3)->text(), german ? "114,20 dB" : "114.20 dB");
      EXPECT_EQ(t.table()->item(1, 3)->text(), german ? "0,2 dB" : "0.2 dB");
      t.show();
      shoot(t, "callog_" + tag(lang, layout));
      t.setFilter(record::kCalFilterChecks);
      EXPECT_EQ(t.table()->rowCount(), 1);
    }
}
