// The program options: what a page shows of the stored values, that OK stores exactly the pages'
// values and writes the file at once, that Cancel puts every value back (also values a page applied at
// once), and that a page can refuse its values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "control/setting_keys.h"
#include "control/settings.h"
#include "draw/palette.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/flat_button.h"
#include "ui/main/main_commands.h"
#include "ui/main/main_window.h"
#include "ui/settings/options_dialog.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"
#include "tests/ui/settings_dialog_fixture.h"

namespace {

namespace key = control::key;
namespace tid = texts::id;

using settings_dialogs::EnsureApp;
using settings_dialogs::Snapshot;
using Fixture = settings_dialogs::SettingsHome;

ui::TSelBox* Box(QWidget& w, int textId) {
  for (ui::TSelBox* b : w.findChildren<ui::TSelBox*>())
    if (b->GetLabel() == texts::MainText(textId)) return b;
  return nullptr;
}

ui::OptionsPage* PageTitled(ui::TrvpOptionen& d, int textId) {
  for (int i = 0; i < d.pageCount(); ++i)
    if (d.page(i)->title() == texts::MainText(textId)) return d.page(i);
  return nullptr;
}

// The combo box that lists the text `itemTextId` among its entries.
QComboBox* ComboWith(QWidget& w, int itemTextId) {
  for (QComboBox* c : w.findChildren<QComboBox*>())
    if (c->findText(texts::MainText(itemTextId)) >= 0) return c;
  return nullptr;
}

TEST(Options, PagesShowTheStoredValuesWithTheirFallbacks) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Fixture f;
  f.settings->set(key::BlinkMode, 19);
  f.settings->set(key::AEMode, 7);  // not in the list
  f.settings->set(key::AELimit, 4);  // not in the list
  f.settings->set(key::FileName, false);
  f.settings->set(key::AutoFileName, false);
  f.settings->set(key::AutoStart, true);
  f.record.SetDrawInterval(45);
  ui::TrvpOptionen d(*f.settings);
  for (ui::OptionsPage* p : ui::MakeProgramPages(f.record)) d.addPage(p);

  ui::OptionsPage* visual = PageTitled(d, tid::kVisualPageTitle);
  ASSERT_NE(visual, nullptr);
  QComboBox* blink = ComboWith(*visual, tid::kNoFlashing);
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->currentIndex(), 3);
  EXPECT_TRUE(Box(*visual, tid::kFlashOverLimit)->GetIsSelected());
  EXPECT_EQ(ComboWith(*visual, 465)->currentData().toInt(), 1);  // bring to front: entry 1
  EXPECT_EQ(ComboWith(*visual, 470)->currentData().toInt(), 5);  // threshold: 5 dB

  ui::OptionsPage* rec = PageTitled(d, tid::kLoggingPageTitle);
  ASSERT_NE(rec, nullptr);
  QComboBox* interval = ComboWith(*rec, 374);
  ASSERT_NE(interval, nullptr);
  EXPECT_EQ(interval->currentText(), texts::MainText(380));  // "1 Minute"
  // Without a naming option the automatic start is cleared and cannot be chosen.
  ui::TSelBox* autoStart = Box(*rec, tid::kAutoStartOption);
  EXPECT_FALSE(autoStart->GetIsSelected());
  EXPECT_FALSE(autoStart->GetIsEnabled());
  ASSERT_TRUE(Box(*rec, tid::kAutoFileName)->DoClick());
  emit Box(*rec, tid::kAutoFileName)->clicked(true);
  EXPECT_TRUE(autoStart->GetIsEnabled());
  // The two naming options exclude each other.
  ASSERT_TRUE(Box(*rec, tid::kFixedFileName)->DoClick());
  emit Box(*rec, tid::kFixedFileName)->clicked(true);
  EXPECT_FALSE(Box(*rec, tid::kAutoFileName)->GetIsSelected());

  ASSERT_TRUE(d.Apply());
  EXPECT_EQ(f.record.GetDrawInterval(), 60);
  EXPECT_EQ(f.settings->get(key::BlinkMode), 19);
  EXPECT_EQ(f.settings->get(key::AEMode), 1);
  EXPECT_TRUE(f.settings->get(key::FileName));
  EXPECT_FALSE(f.settings->get(key::AutoFileName));
}

TEST(Options, OkStoresThePagesValuesAndWritesTheFileAtOnce) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Fixture f;
  f.settings->set(key::DisplayLayout, 0);
  f.settings->sync();
  const auto before = Snapshot(f.file);
  ui::TrvpOptionen d(*f.settings);
  for (ui::OptionsPage* p : ui::MakeProgramPages(f.record)) d.addPage(p);
  ui::OptionsPage* visual = PageTitled(d, tid::kVisualPageTitle);
  QComboBox* rlz = ComboWith(*visual, 454);
  rlz->setCurrentIndex(rlz->findData(0.0));
  ui::OptionsPage* audio = PageTitled(d, tid::kAudioRecordingHeading);
  QList<QSpinBox*> spins = audio->findChildren<QSpinBox*>();
  ASSERT_EQ(spins.size(), 3);
  spins[0]->setValue(7);
  spins[2]->setValue(500);  // beyond the range: the box keeps the largest value
  ui::OptionsPage* time = PageTitled(d, tid::kWebTime);
  Box(*time, tid::kAtMeasurementEnd)->DoClick();

  ASSERT_TRUE(d.Apply());
  // Read back by another reader of the file: written before the dialog closed.
  const auto after = Snapshot(f.file);
  EXPECT_DOUBLE_EQ(after.value("RLZ").toDouble(), 0.0);
  EXPECT_EQ(after.value("recVor").toInt(), 7);
  EXPECT_EQ(after.value("recMax").toInt(), 120);
  EXPECT_EQ(after.value("tsEnd").toInt(), 1);
  // Values that are no page's stay as they were.
  EXPECT_EQ(after.value("DisplayLayout"), before.value("DisplayLayout"));
  for (const QString& k : after.keys())
    EXPECT_NE(k, QStringLiteral("IOMode")) << "a value of the audio set-up was written";
}

// OK on untouched pages stores nothing of its own: a default the user never chose (the time-server
// query, a time server) does not become a stored choice, and no server is named until one is chosen.
TEST(Options, OkStoresOnlyWhatTheUserChanged) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kGerman);
  Fixture f;
  f.settings->set(key::LineWidth, 3);
  f.settings->sync();
  {
    ui::TrvpOptionen d(*f.settings);
    for (ui::OptionsPage* p : ui::MakeProgramPages(f.record)) d.addPage(p);
    ui::OptionsPage* time = PageTitled(d, tid::kWebTime);
    ASSERT_NE(time, nullptr);
    QList<QLineEdit*> edits = time->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 1);
    EXPECT_TRUE(edits[0]->text().isEmpty()) << "a server shown that nobody chose";
    ASSERT_TRUE(d.Apply());
  }
  const auto after = Snapshot(f.file);
  for (const char* name : {"tsUse", "tsHost", "tsStart", "DruckLeq", "BlinkMode", "RLZ", "ShowInfo", "Oben"})
    EXPECT_FALSE(after.contains(QString::fromLatin1(name))) << name;
  EXPECT_EQ(after.value("LineWidth").toInt(), 3);

  // A server picked, even the one a default would name, is the user's choice and is kept; emptied
  // again, it is gone.
  for (const char* host : {"pool.ntp.org", ""}) {
    ui::TrvpOptionen d(*f.settings);
    for (ui::OptionsPage* p : ui::MakeProgramPages(f.record)) d.addPage(p);
    PageTitled(d, tid::kWebTime)->findChildren<QLineEdit*>().front()->setText(QString::fromLatin1(host));
    ASSERT_TRUE(d.Apply());
    EXPECT_EQ(f.settings->contains(QStringLiteral("tsHost")), *host != 0) << host;
    if (*host) {
      EXPECT_EQ(Snapshot(f.file).value("tsHost").toString(), QString::fromLatin1(host));
    }
  }
}

// A page that applies at once while the dialog is open (as an output's scene editing does) and can
// refuse its values.
class TestPage : public ui::OptionsPage {
 public:
  QString refusal;
  int stored = 0;
  QString title() const override { return QStringLiteral("Test"); }
  void load(const control::Settings&) override {}
  QString validate() const override { return refusal; }
  void store(control::Settings& s) const override {
    const_cast<TestPage*>(this)->stored++;
    s.setInt("TestValue", 5);
  }
};

TEST(Options, CancelPutsEveryValueBack) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Fixture f;
  f.settings->set(key::LineWidth, 3);
  f.settings->set(key::ShowInfo, false);
  f.settings->sync();
  const auto before = Snapshot(f.file);
  {
    ui::TrvpOptionen d(*f.settings);
    for (ui::OptionsPage* p : ui::MakeProgramPages(f.record)) d.addPage(p);
    Box(*PageTitled(d, tid::kDisplayMenu), tid::kClickShowsDetails)->DoClick();
    // Applied at once by a page, and a new value: both go with the cancel.
    f.settings->set(key::LineWidth, 1);
    f.settings->setInt("DMX_USE", 1);
    f.settings->sync();
    emit d.cancelButton()->clicked();
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  EXPECT_EQ(Snapshot(f.file), before);
  EXPECT_EQ(f.settings->get(key::LineWidth), 3);
  EXPECT_FALSE(f.settings->contains(QStringLiteral("DMX_USE")));
}

TEST(Options, ARefusedPageKeepsTheDialogOpenAndStoresNothing) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  Fixture f;
  QTimer answer;
  int shown = 0;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
      ++shown;
      m->close();
    }
  });
  answer.start(30);
  ui::TrvpOptionen d(*f.settings);
  for (ui::OptionsPage* p : ui::MakeProgramPages(f.record)) d.addPage(p);
  auto* page = new TestPage;
  page->refusal = QStringLiteral("out of range");
  d.addPage(page, 2);  // slotted in at its place
  EXPECT_EQ(d.page(2), page);
  d.SetPage(0);
  EXPECT_FALSE(d.Apply());
  EXPECT_GE(shown, 1);
  EXPECT_EQ(d.currentPage(), 2);
  EXPECT_EQ(page->stored, 0);
  EXPECT_FALSE(f.settings->contains(QStringLiteral("TestValue")));
  page->refusal.clear();
  EXPECT_TRUE(d.Apply());
  EXPECT_EQ(page->stored, 1);
}

TEST(Options, TabsFollowTheLanguageAndTheKeys) {
  EnsureApp();
  Fixture f;
  texts::SetCurrentLangId(texts::kGerman);
  ui::TrvpOptionen d(*f.settings);
  for (ui::OptionsPage* p : ui::MakeProgramPages(f.record)) d.addPage(p);
  EXPECT_EQ(d.page(0)->title(), texts::MainText(tid::kDisplayMenu, texts::kGerman));
  texts::SetCurrentLangId(texts::kEnglish);
  d.retranslate();
  EXPECT_EQ(d.okButton()->caption(), texts::MainText(tid::kOk, texts::kEnglish));
  d.SetPage(0);
  QTest::keyClick(d.tabs(), Qt::Key_Right);
  EXPECT_EQ(d.currentPage(), 1);
  QTest::keyClick(d.tabs(), Qt::Key_Left);
  QTest::keyClick(d.tabs(), Qt::Key_Left);
  EXPECT_EQ(d.currentPage(), d.pageCount() - 1);
}

// From the menu: OK takes the values up at once (a peak release of 0 offers the peak reset).
TEST(Options, MenuOpensTheDialogAndTheWindowTakesTheValuesUp) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster window(settings, folders, {});
  EXPECT_FALSE(window.commandAction(ui::Command::ResetVuPeak)->isVisible());
  bool enabledWhileOpen = true;
  window.OpenOptions(-1, [&](ui::TrvpOptionen& d) {
    QTimer::singleShot(0, &d, [&window, &d, &enabledWhileOpen] {
      enabledWhileOpen = window.commandAction(ui::Command::Options)->isEnabled();
      // Every page at the index by which other places open it.
      ASSERT_EQ(d.pageCount(), 9);
      const std::pair<int, int> places[] = {{ui::TrvpOptionen::kRecording, tid::kLoggingPageTitle},
                                            {ui::TrvpOptionen::kCommunication, 345},
                                            {ui::TrvpOptionen::kVisual, tid::kVisualPageTitle},
                                            {ui::TrvpOptionen::kDmx, tid::kDmxPage},
                                            {ui::TrvpOptionen::kCalibrationLog, tid::kVerification},
                                            {ui::TrvpOptionen::kMisc, tid::kMiscPageTitle},
                                            {ui::TrvpOptionen::kTimeServer, tid::kWebTime}};
      for (auto [index, titleId] : places) EXPECT_EQ(d.page(index)->title(), texts::MainText(titleId)) << index;
      QComboBox* rlz = ComboWith(*PageTitled(d, tid::kVisualPageTitle), 454);
      ASSERT_NE(rlz, nullptr);
      rlz->setCurrentIndex(rlz->findData(0.0));
      emit d.okButton()->clicked();
    });
  });
  EXPECT_FALSE(enabledWhileOpen);
  EXPECT_DOUBLE_EQ(settings.get(key::RLZ), 0.0);
  EXPECT_TRUE(window.commandAction(ui::Command::ResetVuPeak)->isVisible());
  EXPECT_TRUE(window.commandAction(ui::Command::Options)->isEnabled());
}

// Screenshots of every page in both languages and both colour layouts, at the designed size and at
// twice the scale (kept beside the test for a look).
TEST(Options, Screenshots) {
  EnsureApp();
  Fixture f;
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      ui::TrvpOptionen d(*f.settings);
      for (ui::OptionsPage* p : ui::MakeProgramPages(f.record)) d.addPage(p);
      for (int page : {0, 2}) {
        d.SetPage(page);
        d.show();
        QTest::qWait(20);
        EXPECT_TRUE(d.grab().save(QDir::current().filePath(
            QStringLiteral("ui_options_%1_%2_%3.png").arg(lang == texts::kGerman ? "de" : "en").arg(layout).arg(page))));
      }
      d.reject();
    }
  texts::SetCurrentLangId(texts::kEnglish);
}

}  // namespace
