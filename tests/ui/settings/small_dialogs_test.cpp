// The basic setup and the low-headroom warning: what they show, that OK stores exactly their values
// and Cancel nothing, and that the basic setup comes up at the first start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "control/setting_keys.h"
#include "control/settings.h"
#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/settings/basic_setup.h"
#include "ui/kit/flat_button.h"
#include "ui/calibration/headroom_dialog.h"
#include "ui/main/main_commands.h"
#include "ui/main/main_window.h"
#include "ui/kit/selbox.h"
#include "tests/ui/settings_dialog_fixture.h"

namespace {

namespace key = control::key;
namespace tid = texts::id;

using settings_dialogs::Click;
using settings_dialogs::EnsureApp;
using settings_dialogs::Snapshot;

TEST(BasicSetup, OkStoresItsValuesAndMarksTheSetupDone) {
  EnsureApp();
  // Set in each test instead of relied on from an earlier one, since other tests switch the
  // language of the whole process.
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  control::Settings s(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  // Stored before the dialog opens, so the checks after Apply show a key outside the dialog
  // surviving it: it is still 3 and allowed in the list below.
  s.set(key::LineWidth, 3);  // no value of this dialog
  ui::TGrundeinstellung d(s);
  // The stored defaults: one microphone, meters by input, no class.
  EXPECT_TRUE(d.box(tid::kOneMic)->GetIsSelected());
  EXPECT_TRUE(d.box(tid::kVuByInput)->GetIsSelected());
  Click(d.box(tid::kMicAndReference));
  EXPECT_FALSE(d.box(tid::kOneMic)->GetIsSelected());
  Click(d.box(tid::kVuReferenceLeft));
  EXPECT_FALSE(d.box(tid::kVuByInput)->GetIsSelected());
  Click(d.box(tid::kClass1));
  Click(d.box(tid::kForcePassword));
  EXPECT_TRUE(d.box(tid::kAllowPassword)->GetIsSelected());  // forcing implies allowing
  // The flag picks the interval: true lands in kalIntervall (14) and false lands in offIntervall
  // (3).
  d.setInterval(true, 14);
  d.setInterval(false, 3);
  ASSERT_TRUE(d.Apply());
  // Read through a separate QSettings on the same path rather than through s.
  const auto file = Snapshot(dir.filePath("s.ini"));
  // Worked values of the clicks above: two microphones give InputAssign 3, reference on the left
  // gives vuAssign 1, and class 1 gives Precision 1.
  EXPECT_EQ(file.value("InputAssign").toInt(), 3);
  EXPECT_EQ(file.value("vuAssign").toInt(), 1);
  EXPECT_EQ(file.value("Precision").toInt(), 1);
  EXPECT_EQ(file.value("forcePW").toInt(), 1);
  EXPECT_EQ(file.value("allowPW").toInt(), 1);
  EXPECT_EQ(file.value("kalIntervall").toInt(), 14);
  EXPECT_EQ(file.value("offIntervall").toInt(), 3);
  EXPECT_EQ(file.value("Grundeinstellung").toInt(), 1);
  EXPECT_EQ(file.value("LineWidth").toInt(), 3);
  // Only one direction is checked: every key in the file must be in this list, but listed keys may
  // be absent.
  const QStringList mine = {"InputAssign", "vuAssign", "allowPW", "forcePW", "Precision", "kalErinnern",
                            "kalIntervall", "kalOnStart", "offErinnern", "offIntervall", "offOnStart",
                            "Grundeinstellung", "LineWidth"};
  for (const QString& k : file.keys()) EXPECT_TRUE(mine.contains(k)) << k.toStdString();
}

TEST(BasicSetup, CancelChangesNothing) {
  EnsureApp();
  QTemporaryDir dir;
  control::Settings s(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  // Class 2 is stored first, so the dialog showing kClass2 selected proves it reads the file. sync
  // puts the value on disk before the reference snapshot.
  s.set(key::Precision, 2);
  s.sync();
  const auto before = Snapshot(dir.filePath("s.ini"));
  {
    // Scoped so the dialog is destroyed before the second sync, so anything it writes on the way
    // out would show in the comparison.
    ui::TGrundeinstellung d(s);
    EXPECT_TRUE(d.box(tid::kClass2)->GetIsSelected());
    Click(d.box(tid::kMicAndReference));
    // Emitted directly, as a click would be, so the dialog need not be shown.
    emit d.cancelButton()->clicked();
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  // Flushes whatever s still holds, so a value that was set but not yet written would still make
  // the file differ.
  s.sync();
  EXPECT_EQ(Snapshot(dir.filePath("s.ini")), before);
}

// Two microphones offer the reference entries of the window; back to one takes them away. At the first
// start the basic setup comes up by itself.
TEST(BasicSetup, OpensAtTheFirstStartAndTheMicrophonesDecideTheReferenceEntries) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  control::Settings s(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster window(s, folders, {});
  // Replaced by a stub that returns false at once, so start up runs no real audio configuration
  // here.
  window.openAudioConfiguration = [] { return false; };
  window.show();
  int opened = 0;
  QTimer watch;
  // ContinueStartUp waits inside modal dialogs. This timer fires every 30 ms within their event
  // loops and answers whichever modal widget is active.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<ui::TGrundeinstellung*>(QApplication::activeModalWidget())) {
      // Counts the basic setups seen, so the test can show it came up exactly once.
      ++opened;
      Click(d->box(tid::kMicAndReference));
      emit d->okButton()->clicked();
    } else if (auto* w = QApplication::activeModalWidget()) {
      w->close();  // the messages of a start without input
    }
  });
  watch.start(30);
  EXPECT_FALSE(window.commandAction(ui::Command::SearchRef)->isVisible());
  window.ContinueStartUp();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(s.get(key::Grundeinstellung));
  EXPECT_EQ(s.get(key::InputAssign), 3);
  EXPECT_TRUE(window.commandAction(ui::Command::SearchRef)->isVisible());
  // Stopped first, because a running timer would click two microphones into the next dialog and
  // defeat the check for 1.
  watch.stop();
  ASSERT_TRUE(window.OpenBasicSetup([](ui::TGrundeinstellung& d) {
    // Deferred with a zero timer, so the clicks run from the event loop once the dialog is up
    // rather than before it opens.
    QTimer::singleShot(0, &d, [&d] {
      Click(d.box(tid::kOneMic));
      emit d.okButton()->clicked();
    });
  }));
  EXPECT_EQ(s.get(key::InputAssign), 1);
  EXPECT_FALSE(window.commandAction(ui::Command::SearchRef)->isVisible());
}

TEST(HeadroomWarning, NamesWhatCannotBeMonitored) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  struct Case {
    double level;
    int expected, notExpected;
  };
  // 105 dB must name both Leq and peak, 125 dB only the peak. Each case also checks that the other
  // message is absent.
  const Case cases[] = {{105.0, tid::kLeqAndPeakNotMonitored, tid::kPeakNotMonitored},
                        {125.0, tid::kPeakNotMonitored, tid::kLeqAndPeakNotMonitored}};
  for (const Case& c : cases) {
    const QString text = ui::TiLevelText(c.level);
    // int() truncates, so 105.0 gives "105 dB." right after the max-level text.
    EXPECT_TRUE(text.startsWith(texts::MainText(tid::kMaxSplPossible) + QString::number(int(c.level)) + " dB."));
    EXPECT_TRUE(text.contains(texts::MainText(c.expected))) << c.level;
    EXPECT_FALSE(text.contains(texts::MainText(c.notExpected))) << c.level;
    EXPECT_TRUE(text.endsWith(texts::MainText(tid::kDescribePrecautions)));
  }
}

TEST(HeadroomWarning, AnswersAndTheLimiterDescription) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kGerman);
  // A new dialog in each pass keeps one answer from carrying into the next. The codes are continue
  // 0, cancel 1 and calibrate 2.
  for (auto [which, expected] : {std::pair{ui::TiLevel::kContinue, 0}, std::pair{ui::TiLevel::kCancel, 1},
                                 std::pair{ui::TiLevel::kCalibrate, 2}}) {
    ui::TiLevel d(ui::TiLevelText(118.4), QStringLiteral("Limiter im Summenweg"));
    EXPECT_EQ(d.memo()->toPlainText(), QStringLiteral("Limiter im Summenweg"));
    // Edited after construction, so limitText must return the edited text rather than the one
    // given to the constructor.
    d.memo()->setPlainText(QStringLiteral("Limiter im Summenweg, -6 dB"));
    emit d.button(which)->clicked();
    EXPECT_EQ(d.answer(), expected);
    // Only continue accepts. Cancel and calibrate both reject, and answer() tells them apart.
    EXPECT_EQ(d.result(), which == ui::TiLevel::kContinue ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(d.limitText(), QStringLiteral("Limiter im Summenweg, -6 dB"));
  }
  texts::SetCurrentLangId(texts::kEnglish);
}

// Screenshots of both dialogs in both languages and colour layouts.
TEST(SmallDialogs, Screenshots) {
  EnsureApp();
  QTemporaryDir dir;
  control::Settings s(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      // The tag is "de" or "en", then the layout's number, which gives four distinct file names.
      const QString tag = QStringLiteral("%1_%2").arg(lang == texts::kGerman ? "de" : "en").arg(layout);
      ui::TGrundeinstellung b(s);
      b.show();
      // A short wait lets the event loop lay out and paint the dialog before grab().
      QTest::qWait(20);
      EXPECT_TRUE(b.grab().save(QDir::current().filePath("ui_basic_setup_" + tag + ".png")));
      ui::TiLevel l(ui::TiLevelText(105), QString());
      l.show();
      QTest::qWait(20);
      EXPECT_TRUE(l.grab().save(QDir::current().filePath("ui_headroom_" + tag + ".png")));
    }
  texts::SetCurrentLangId(texts::kEnglish);
}

}  // namespace
