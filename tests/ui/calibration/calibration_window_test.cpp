// The calibration window and the small windows around it: what they show on each page, the keys,
// and screenshots in both languages and both layouts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTimer>
#include <QPageLayout>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "draw/palette.h"
#include "draw/vector_surface.h"
#include "engine/level_share.h"
#include "record/cal_log.h"
#include "record/daten.h"
#include "record/preset.h"
#include "texts/texts.h"
#include "ui/calibration/cal_list_print.h"
#include "ui/calibration/calibration_window.h"
#include "ui/kit/flat_button.h"
#include "ui/calibration/prestart_window.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

using namespace control;

namespace {

// Runs the calibration wizard model and its Qt windows against a fixed clock and a constant level,
// checking each page's buttons and keys, how the calibration log list filters, sums up, clears and
// prints, and saving PNG and PDF images to the current directory. All tests share one QApplication
// made on first use. Language and display layout are process-wide settings, so each test sets them
// before it builds its widgets. The wizard moves only when a test calls rightButton() or tick(),
// which is what makes the page sequence repeatable.
int argc_ = 1;
char arg0_[] = "ui_calibration_tests";
char* argv_[] = {arg0_, nullptr};
// Qt allows one QApplication per process, and widgets need it before they are built, so it is
// created only if none exists and is never deleted. argc_ and argv_ are globals because
// QApplication keeps referring to them for its whole lifetime.
void EnsureApp() {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
}

// Gives the same readings on every read, whatever the bool argument is. rmsSlow is the amplitude
// for levelDb: -20.3 dB gives 10^(-1.015), about 0.0966. peak is 3.0103 dB higher, which is
// rmsSlow times √2 as for a sine. calLeq divides by engine::kQ instead of 20.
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

// A grab that comes back empty or a save that fails is reported as a failure, but the test goes
// on. The file is written as <name>.png in the working directory.
void shoot(QWidget& w, const QString& name) {
  const QImage shot = w.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QDir::current().filePath(name + ".png")));
}

// Builds the suffix for file names and traces. German with layout 0 gives "de_sunny". Any other
// language gives "en", and any layout other than 0 gives "dark".
QString tag(int lang, int layout) {
  return QString("%1_%2").arg(lang == texts::kGerman ? "de" : "en").arg(layout == 0 ? "sunny" : "dark");
}

}  // namespace

// Takes one calibration through Beschreibung, Kalibrierung, VGL and Ende in every language and
// layout, with a screenshot on each page.
TEST(CalibrationWindow, PagesKeysAndScreenshots) {
  EnsureApp();
  // A fixed start time means every time the log or wizard stores is the same on each run.
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  // One earlier calibration in the log, at 113.9 dB.
  log.AddKal(113.9, "Type 4231 #2412", "", "UMC202", 1, 65551, 46000.0);
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    for (int layout : {0, 1}) {
      SCOPED_TRACE(tag(lang, layout).toStdString());
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      Sine src;
      CalibrationWizard model(src, clock, &log, 99.0, lang);
      model.SetMode({.lastCalTimeM = 46000.0, .lastKalVal = 113.9});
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
      // Text that is not a number hides the right button, so the page cannot be left. The valid
      // "94" brings the button back.
      w.levelEdit()->setText("abc");
      EXPECT_FALSE(w.rightButton()->isVisible());
      shoot(w, "cal_2_nominal_invalid_" + tag(lang, layout));
      w.levelEdit()->setText("94");
      EXPECT_TRUE(w.rightButton()->isVisible());
      QTest::keyClick(&w, Qt::Key_Return);  // Enter presses the right button
      ASSERT_EQ(model.page(), CalPage::VGL);
      EXPECT_EQ(w.rightButton()->caption(), texts::MainText(561, lang));
      shoot(w, "cal_3_measuring_page_" + tag(lang, layout));
      // The first press starts the measurement, and eight ticks bring the caption 562. The second
      // press starts the next step: 40 ticks leave it running for the screenshot, and 60 more
      // reach Ende.
      model.rightButton();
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
      // Escape ends the model's run, yet the dialog still reports Rejected.
      QTest::keyClick(&w, Qt::Key_Escape);
      EXPECT_TRUE(model.finished());
      EXPECT_EQ(w.result(), QDialog::Rejected);
    }
  }
}

// Four cases of calibration time and kalAb. No calibration (0.0) with kalAb gives state 1 and
// hides the measure button. now - 1.5 with kalAb gives state 2 and still allows measuring. The
// same age without kalAb gives 0. now - 0.1 gives 0.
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
    // The calibrate button is shown exactly when the state is not 0.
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

// Rows follow the order the entries were added, last first: row 0 is the 114.2 calibration and row
// 1 the 0.2 check. A calibration shows two decimals, while the check shows "0.2" with one.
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
      // Values with the decimal sign of the language.
      EXPECT_EQ(t.table()->item(0, 3)->text(), lang == texts::kGerman ? "114,20 dB" : "114.20 dB");
      EXPECT_EQ(t.table()->item(1, 3)->text(), lang == texts::kGerman ? "0,2 dB" : "0.2 dB");
      t.show();
      shoot(t, "callog_" + tag(lang, layout));
      // Only the single check remains after filtering.
      t.setFilter(record::kCalFilterChecks);
      EXPECT_EQ(t.table()->rowCount(), 1);
    }
}

namespace {

// Answers the next program message box with its left (true) or right button, and tells its text.
void answerNextMessage(bool left, QString* text) {
  // The message box is modal, so its own event loop runs this timer. If no TTMessage is active
  // yet, the lambda schedules itself again and keeps polling on every pass. The text is copied
  // before the click, because clicking closes the box. It must be called before the action that
  // opens the box, since that action blocks until the box closes.
  QTimer::singleShot(0, [left, text] {
    auto* box = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget());
    if (!box) return answerNextMessage(left, text);  // not shown yet
    if (text) *text = box->text();
    emit(left ? box->leftButton() : box->rightButton())->clicked();
  });
}

// Collects the visible, non-separator texts in menu order, so hidden actions do not count.
QStringList actionTexts(const QMenu* m) {
  QStringList out;
  for (const QAction* a : m->actions())
    if (!a->isSeparator() && a->isVisible()) out << a->text();
  return out;
}

}  // namespace

// With newCalMode 1 and values for both microphones, page Art offers three microphone boxes with
// box 2 (both) preselected. Box 1 gives dualMode 1, microphone 2 and reference only. Box 0 gives
// dualMode 1 and microphone 1. Box 2 gives dualMode 2 and microphone 1.
TEST(CalibrationWindow, KindPageOffersTheMicrophonesAndTheComparison) {
  EnsureApp();
  engine::ManualClock clock(1'781'000'000'000);
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    for (int layout : {0, 1}) {
      SCOPED_TRACE(tag(lang, layout).toStdString());
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      Sine src;
      // Two microphones: the choice of microphones, and no kinds (the last calibration used a calibrator).
      CalibrationWizard two(src, clock, nullptr, 99.0, lang);
      two.SetMode({.newCalMode = 1, .lastCalTimeM = 46000.0, .lastKalVal = 113.9, .lastCalTimeR = 46000.0,
                    .lastCalValR = 112.0});
      ui::TKalibrierung w(two, false);
      w.begin();
      w.show();
      ASSERT_EQ(two.page(), CalPage::Art);
      for (int choice = 0; choice < 3; ++choice) EXPECT_TRUE(w.micBox(choice)->isVisible());
      EXPECT_EQ(two.micChoice(), 2);  // both, preselected
      shoot(w, "cal_0_kind_two_mics_" + tag(lang, layout));
      struct Case {
        int box, dualMode, currentMic;
        bool onlyRef;
      } cases[] = {{1, 1, 2, true}, {0, 1, 1, false}, {2, 2, 1, false}};
      for (const Case& c : cases) {
        QTest::mouseClick(w.micBox(c.box), Qt::LeftButton);
        EXPECT_EQ(two.dualMode(), c.dualMode) << c.box;
        EXPECT_EQ(two.currentMic(), c.currentMic) << c.box;
        EXPECT_EQ(two.OnlyRef(), c.onlyRef) << c.box;
        EXPECT_EQ(two.micChoice(), c.box);
      }
      // One microphone and a previous comparison: the kinds, no microphones.
      CalibrationWizard cmp(src, clock, nullptr, 99.0, lang);
      // With one microphone and berechnungsArt 1, the microphone boxes stay hidden.
      cmp.SetMode({.lastCalTimeM = 46000.0, .berechnungsArt = 1, .lastKalVal = 113.9});
      ui::TKalibrierung v(cmp, false);
      v.begin();
      v.show();
      ASSERT_EQ(cmp.page(), CalPage::Art);
      for (int choice = 0; choice < 3; ++choice) EXPECT_FALSE(v.micBox(choice)->isVisible());
      shoot(v, "cal_0_kind_comparison_" + tag(lang, layout));
    }
  }
}

// The popup lists entry 931, then "94 dB" and "114 dB". A fourth entry, "930: …", appears only
// when the last reference level differs from the text in the field. The cases, with nothing typed
// and a last level of 94, 114 against 94, and 94 against 114, give no, yes and yes. "94.0" against
// 94 also hides it, so the values are compared as numbers.
TEST(CalibrationWindow, LevelPopupOffersTheUsualLevelsAndTheLastOne) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  engine::ManualClock clock(1'781'000'000'000);
  Sine src;
  struct Case {
    double last;
    QString typed;
    bool lastShown;
  } cases[] = {{94.0, "", false}, {114.0, "94", true}, {94.0, "114", true}, {94.0, "94.0", false}};
  // The chosen entry is written with the system locale's decimal point, not the language's, so the
  // expected text is built from this.
  const QString sep = QLocale::system().decimalPoint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    CalibrationWizard model(src, clock, nullptr, 99.0, texts::kEnglish);
    model.SetMode({.lastRefVal = c.last, .lastCalTimeM = 46000.0, .lastKalVal = 113.9});
    ui::TKalibrierung w(model, false);
    w.begin();
    model.rightButton();
    ASSERT_EQ(model.page(), CalPage::Kalibrierung);
    // The level as it stands is a valid one in the system's notation.
    EXPECT_TRUE(model.refValid()) << w.levelEdit()->text().toStdString();
    if (!c.typed.isEmpty()) w.levelEdit()->setText(c.typed);
    const QStringList entries = actionTexts(w.buildLevelMenu());
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[0], texts::MainText(931, texts::kEnglish));
    EXPECT_EQ(entries[1], "94 dB");
    EXPECT_EQ(entries[2], "114 dB");
    EXPECT_EQ(entries.size() == 4, c.lastShown);
    if (c.lastShown) {
      EXPECT_TRUE(entries[3].startsWith(texts::MainText(930, texts::kEnglish) + ": "));
    }
  }
  // Choosing an entry enters the level with the system's decimal sign, and the page accepts it.
  CalibrationWizard model(src, clock, nullptr, 99.0, texts::kEnglish);
  model.SetMode({.lastCalTimeM = 46000.0, .lastKalVal = 113.9});
  ui::TKalibrierung w(model, false);
  w.begin();
  model.rightButton();
  // "12" is not accepted. Choosing "114 dB" then writes "114" + sep + "0" (for example "114.0"),
  // makes the level valid at 114.0 and turns the right button into Next.
  w.levelEdit()->setText("12");
  EXPECT_FALSE(model.refValid());
  for (QAction* a : w.buildLevelMenu()->actions())
    if (a->text() == "114 dB") a->trigger();
  EXPECT_EQ(w.levelEdit()->text(), "114" + sep + "0");
  EXPECT_TRUE(model.refValid());
  EXPECT_DOUBLE_EQ(model.refVal(), 114.0);
  EXPECT_EQ(model.modeBRechts(), kBtnNext);
}

namespace {

// A log from two devices and one entry converted from the old file (no device).
void fillLog(record::TCalLog& log) {
  // Ids are given in the order entries are added, so ids 0 and 1 belong to UMC202 and ids 2 and 3
  // to Scarlett 2i2. Id 4 is the entry without a device (-1, "---"). Its time, 45990.0, is the
  // oldest, yet it is listed first, which shows that the list is ordered by id and not by time.
  log.AddKal(113.9, "Type 4231 #2412", "Halle 1", "UMC202", 1, 65551, 46000.0);
  log.AddOff(0.2, "Type 4231 #2412", "", "UMC202", 8, 65551, 46000.2);
  log.AddKal(114.2, "CAL200 #77", "Open Air", "Scarlett 2i2", 1, 65551, 46001.0);
  log.AddOff(-0.4, "CAL200 #77", "", "Scarlett 2i2", 16, 65551, 46001.5);
  log.AddKal(114.0, "Type 4231 #2412", "", "---", 1, -1, 45990.0);
}

}  // namespace

// Each case picks the kind and then the device through the menus, and checks the ids shown, the
// row count, which menu items are checked and the device line. The device line is blank and not
// bold when no device is chosen. "---" gets text 1166 instead of the device sentence.
TEST(CalibrationLogList, FiltersByKindAndDevice) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  fillLog(log);
  ui::TShowCalTable t(log);
  // The device menu: "List all", then each device once (the names compare without case).
  EXPECT_TRUE(t.deviceMenu()->menuAction()->isVisible());
  // "List all" (1165) comes first, then each device once, in the order it first appears in the
  // log.
  EXPECT_EQ(actionTexts(t.deviceMenu()), QStringList({texts::MainText(1165), "UMC202", "Scarlett 2i2", "---"}));
  struct Case {
    int filter;
    QString device;
    std::vector<int> ids;  // newest first
    QString line;          // the device line without a selection
  } cases[] = {
      {record::kCalFilterAll, "", {4, 3, 2, 1, 0}, ""},
      {record::kCalFilterCalibrations, "", {4, 2, 0}, ""},
      {record::kCalFilterChecks, "", {3, 1}, ""},
      {record::kCalFilterAll, "UMC202", {1, 0}, "List contains only entries created using UMC202"},
      {record::kCalFilterChecks, "Scarlett 2i2", {3}, "List contains only entries created using Scarlett 2i2"},
      {record::kCalFilterAll, "---", {4}, texts::MainText(1166)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.filter).arg(c.device).toStdString());
    // Through the menus, as the user chooses.
    t.filterAction(c.filter)->trigger();
    const QString entry = c.device.isEmpty() ? texts::MainText(1165) : c.device;
    for (QAction* a : t.deviceMenu()->actions())
      if (a->text() == entry) a->trigger();
    EXPECT_TRUE(t.filterAction(c.filter)->isChecked());
    EXPECT_EQ(t.shownIds(), c.ids);
    EXPECT_EQ(t.table()->rowCount(), int(c.ids.size()));
    EXPECT_EQ(t.deviceMenu()->menuAction()->isChecked(), !c.device.isEmpty());
    EXPECT_EQ(t.deviceLine(), c.line);
    EXPECT_EQ(t.deviceLineBold(), !c.line.isEmpty());
  }
  // The device names compare without case.
  t.setDevice("umc202");
  EXPECT_EQ(t.shownIds(), std::vector<int>({1, 0}));
  // A selected entry names its device, or says that none is known.
  t.setDevice(QString());
  t.setFilter(record::kCalFilterAll);
  // With an entry selected, the device line names that entry's device and is not bold, and the
  // summary starts with text 1087.
  t.table()->selectRow(1);  // id 3
  EXPECT_EQ(t.deviceLine(), "I/O used Scarlett 2i2");
  EXPECT_FALSE(t.deviceLineBold());
  EXPECT_TRUE(t.summary().startsWith(texts::MainText(1087)));
  t.table()->selectRow(0);  // id 4, converted from the old file
  EXPECT_EQ(t.deviceLine(), texts::MainText(1162));
  t.table()->clearSelection();
  // Spread and mean of what is listed; with every kind listed, of the calibrations (a deviation
  // averaged with a calibration value means nothing).
  EXPECT_EQ(t.summary(), QString::fromUtf8("\u03c3 0.12 dB   \u00d8 114.03 dB"));
  t.setFilter(record::kCalFilterChecks);
  // The checks are 0.2 and -0.4: the mean is -0.10, and each deviates by 0.3, so σ is 0.30.
  EXPECT_EQ(t.summary(), QString::fromUtf8("\u03c3 0.30 dB   \u00d8 -0.10 dB"));
  t.setDevice("UMC202");
  EXPECT_TRUE(t.summary().isEmpty());  // a single check

  // With a single device there is nothing to choose.
  record::TCalLog one(clock);
  one.AddKal(113.9, "Type 4231", "", "UMC202", 1, 65551, 46000.0);
  one.AddKal(114.0, "Type 4231", "", "UMC202", 1, 65551, 46001.0);
  ui::TShowCalTable single(one);
  // With a single device the menu is hidden, and setDevice("Other") filters nothing out.
  EXPECT_FALSE(single.deviceMenu()->menuAction()->isVisible());
  single.setDevice("Other");
  EXPECT_EQ(single.shownIds().size(), 2u);
  EXPECT_TRUE(single.deviceLine().isEmpty());
}

// With Scarlett 2i2 chosen, the rows are id 3 and id 2. The second TFlatButton removes the
// selected entry, and the whole list is cleared through clearAllAction. Both ask first, and the
// right button (false) cancels.
TEST(CalibrationLogList, ClearingAsksFirst) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  fillLog(log);
  ui::TShowCalTable t(log);
  t.setDevice("Scarlett 2i2");
  // One entry: "Cancel" keeps it, "Clear" removes it.
  t.table()->selectRow(0);  // id 3
  QString asked;
  answerNextMessage(false, &asked);
  // The answer must be scheduled before the click, because the click opens the message box, which
  // blocks until it is answered.
  emit t.findChildren<ui::TFlatButton*>()[1]->clicked();
  EXPECT_EQ(log.NumEntries(), 5);
  EXPECT_TRUE(asked.startsWith("Remove the calibration of ")) << asked.toStdString();
  t.table()->selectRow(0);
  answerNextMessage(true, nullptr);
  emit t.findChildren<ui::TFlatButton*>()[1]->clicked();
  ASSERT_EQ(log.NumEntries(), 4);
  EXPECT_EQ(t.shownIds(), std::vector<int>({2}));
  // The whole list.
  answerNextMessage(false, &asked);
  t.clearAllAction()->trigger();
  EXPECT_EQ(asked, texts::MainText(1017));
  EXPECT_EQ(log.NumEntries(), 4);
  answerNextMessage(true, nullptr);
  t.clearAllAction()->trigger();
  EXPECT_EQ(log.NumEntries(), 0);
  EXPECT_TRUE(t.shownIds().empty());
  // Clearing the whole list also drops the device filter and disables the action, since there is
  // nothing left to clear.
  EXPECT_TRUE(t.device().isEmpty());
  EXPECT_FALSE(t.clearAllAction()->isEnabled());
}

TEST(CalibrationLogList, PrintedListBreaksPagesBelowTheLowestLine) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kGerman);
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  // Enough entries for several pages, some with remarks that wrap over many lines.
  for (int i = 0; i < 40; ++i) {
    const QString remark = i % 7 == 3 ? QString("Messung auf der Hauptbühne, Mikrofon am FOH-Platz neu ausgerichtet. ").repeated(6)
                                      : QString();
    if (i % 3 == 2) log.AddOff(0.1 * (i % 5), "Typ 4231 #2412", remark, "UMC202", i % 2 ? 8 : 16, 65551, 46000.0 + i);
    else log.AddKal(114.0 + 0.01 * i, "Typ 4231 #2412", remark, "UMC202", 1, 65551, 46000.0 + i);
  }
  ui::TShowCalTable t(log);
  for (int filter : {record::kCalFilterAll, record::kCalFilterCalibrations}) {
    SCOPED_TRACE(filter);
    t.setFilter(filter);
    // The layout on a PDF writer of the resolution the PDF printer below works with.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    // The layout is measured on a PDF writer with the printer's resolution and zero margins, so
    // that the page count can be compared with the real print below.
    QPdfWriter writer(&pdf);
    writer.setResolution(printer.resolution());
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    const QRect page(QPoint(0, 0), writer.pageLayout().fullRectPixels(writer.resolution()).size());
    ui::CalListPrint list(log, t.shownIds(), filter, texts::kGerman);
    // There is one slot per shown id, in the order shown. Every slot must end above 90 % of the
    // page height.
    const std::vector<ui::CalListSlot> placed = list.layout(p, page);
    ASSERT_EQ(placed.size(), t.shownIds().size());
    const int bottom = int(std::lround(0.9 * page.height()));
    // The gap is measured between the first two slots, so both must be on page 0.
    ASSERT_EQ(placed[1].page, 0);
    const int gap = placed[1].top - (placed[0].top + placed[0].height);
    EXPECT_GT(gap, 0);
    int pages = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].id, t.shownIds()[i]);  // newest first
      EXPECT_LE(placed[i].top + placed[i].height, bottom) << i;
      if (i > 0) {
        // Either below the one before on the same page, or at the top of the next.
        if (placed[i].page == placed[i - 1].page) EXPECT_GT(placed[i].top, placed[i - 1].top + placed[i - 1].height);
        else {
          EXPECT_EQ(placed[i].page, placed[i - 1].page + 1);
          EXPECT_EQ(placed[i].top, placed[0].top);
          // It moved because it would not fit below the one before.
          EXPECT_GT(placed[i - 1].top + placed[i - 1].height + gap + placed[i].height, bottom);
        }
      }
      pages = placed[i].page + 1;
    }
    EXPECT_GE(pages, 2);
    p.end();
    // Printed on a PDF printer: the same pages.
    const QString file = QDir::current().filePath(QString("callog_print_%1.pdf").arg(filter));
    printer.setOutputFileName(file);
    EXPECT_EQ(t.printTo(printer), pages);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // "/Type /Page" also matches "/Type /Pages", so those matches are subtracted to count only the
    // page objects.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), pages);
  }
}

// The printed list's title keeps within the columns (the tenth of the sheet at either side stays free)
// in every language and for every kind of list; the first page of each is kept as an image.
TEST(CalibrationLogList, PrintedTitleStaysInsideTheColumns) {
  // Between 10 % and 90 % of the width, with 1 px allowed for rounding. On a sheet 1240 px wide,
  // the left edge must be at least 123 and the right edge at most 1117. The wrapped title must
  // also fit within the rect's width.
  EnsureApp();
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  fillLog(log);
  ui::TShowCalTable t(log);
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int filter : {record::kCalFilterAll, record::kCalFilterCalibrations, record::kCalFilterChecks}) {
      SCOPED_TRACE(testing::Message() << lang << " " << filter);
      texts::SetCurrentLangId(lang);
      t.setFilter(filter);
      QImage sheet = draw::NewSurfaceImage(QSize(1240, 1754), 150.0);  // A4 at 150 dpi
      sheet.fill(Qt::white);
      QPainter p(&sheet);
      const QRect page(QPoint(0, 0), sheet.size());
      ui::CalListPrint list(log, t.shownIds(), filter, lang);
      const QRect title = list.titleRect(p, page);
      EXPECT_GE(title.left(), int(0.1 * page.width()) - 1);
      EXPECT_LE(title.right(), int(0.9 * page.width()) + 1);
      EXPECT_LE(p.boundingRect(title, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, list.title()).width(),
                title.width());
      // The page is painted at time 46000.5 with an empty callback, and only the image is kept.
      list.paint(p, page, 46000.5, [] {});
      p.end();
      sheet.save(QDir::current().filePath(QString("callog_print_page_%1_%2.png").arg(lang).arg(filter)));
    }
}

// Screenshots of the list filtered to UMC202 and with a row selected. Also the remark editor for
// id 0, a calibration with title 1107, and for id 1, a check with title 1031.
TEST(CalibrationLogList, Screenshots) {
  EnsureApp();
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  fillLog(log);
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int layout : {0, 1}) {
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      ui::TShowCalTable t(log);
      t.show();
      t.setDevice("UMC202");
      shoot(t, "callog_device_" + tag(lang, layout));
      t.setDevice(QString());
      t.table()->selectRow(1);
      shoot(t, "callog_selected_" + tag(lang, layout));
      for (int id : {0, 1}) {  // a calibration and a check
        ui::TCalLogEdit e(log, id);
        e.show();
        EXPECT_EQ(e.windowTitle(), texts::MainText(id == 0 ? 1107 : 1031, lang));
        shoot(e, QString("callog_remark_%1_").arg(id) + tag(lang, layout));
      }
    }
}

// A check before measuring (kCheckBefore) uses a level 0.2 dB above the logged 114.3. It ends on
// page Warnung, whose right button has caption 939.
TEST(CalibrationWindow, CheckEndsOnItsMessageWithApply) {
  EnsureApp();
  engine::ManualClock clock(1'781'000'000'000);
  record::TCalLog log(clock);
  log.AddKal(114.3, "Type 4231 #2412", "", "UMC202", 1, 65551, 46000.0);
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int layout : {0, 1}) {
      SCOPED_TRACE(tag(lang, layout).toStdString());
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      Sine src;
      src.levelDb = -20.1;  // 0.2 dB above the calibration
      CalibrationWizard model(src, clock, &log, 99.0, lang);
      model.SetMode({.lastCalTimeM = 46000.5, .lastKalVal = 114.3, .kalPos = kCheckBefore});
      model.SetCalibratorText("Type 4231 #2412");
      ui::TKalibrierung w(model, false);
      w.begin();
      w.show();
      EXPECT_EQ(w.windowTitle(), texts::MainText(1080, lang));
      model.rightButton();
      for (int t = 0; t < 8; ++t) model.tick();
      model.rightButton();
      // kCheckTicks ticks are enough for the check to reach its end.
      for (int t = 0; t < CalibrationWizard::kCheckTicks; ++t) model.tick();
      ASSERT_EQ(model.page(), CalPage::Warnung);
      EXPECT_EQ(w.rightButton()->caption(), texts::MainText(939, lang));
      EXPECT_TRUE(w.rightButton()->isVisible());
      shoot(w, "cal_7_check_message_" + tag(lang, layout));
    }
}
