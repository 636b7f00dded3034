// The scene editor and the DMX page of the program options: keys and quick values edit the scene at
// once, Cancel puts the scene back, the page stores what it shows; screenshots in both languages and
// both colour layouts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "control/dmx_settings.h"
#include "draw/palette.h"
#include "net/dmx_data.h"
#include "texts/texts.h"
#include "ui/settings/dmx_setup.h"
#include "ui/kit/kit_widgets.h"
#include "ui/settings/options_dmx_page.h"

namespace {

// QApplication keeps the argument count and vector it is given for its whole life, so both live at
// namespace scope instead of on a stack frame.
int argc_ = 1;
char arg0_[] = "ui_dmx_tests";
char* argv_[] = {arg0_, nullptr};

// Every test here needs the application; made once for the whole program.
class App : public ::testing::Environment {
 public:
  void SetUp() override {
    // Created only if no application exists yet and never deleted, so the one instance serves
    // every test until the program ends.
    if (!QApplication::instance()) new QApplication(argc_, argv_);
  }
};
// Holding the result in a namespace-scope constant makes the registration run during static
// initialisation, before the tests start; Google Test takes ownership of the environment.
const auto* const kApp = ::testing::AddGlobalTestEnvironment(new App);

// Sends only a key press, synchronously and straight to the widget, whatever has focus; no release
// follows.
void key(QWidget& w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, k, m);
  QApplication::sendEvent(&w, &e);
}

TEST(DmxSetup, KeysSelectChannelsAndEditTheSceneAtOnce) {
  net::TDMXData data;
  ui::TDMXSetup ed(data, 17);  // warning
  // The editor built with 17 works on scenes[1], as the checks after the loop show, and it opens
  // on channel 0.
  EXPECT_EQ(ed.selectedChannel(), 0);
  struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    int channel;  // counted from 0
    int value;
  };
  // Each row acts on the state the row before left. Plain keys step by 1, Shift by 10 and Control
  // by 100, and values stop at 0 and 255: 211 + 100 gives 255, and Down at 0 stays 0. Shift+Right
  // from channel 1 lands on 9, then 19, and Control+Right lands on 99 and 199, so the jumps end on
  // every tenth or hundredth channel counted from 1. Values belong to channels, so moving shows
  // the new channel's 0.
  const Step steps[] = {
      {Qt::Key_Up, Qt::NoModifier, 0, 1},          {Qt::Key_Up, Qt::ShiftModifier, 0, 11},
      {Qt::Key_Up, Qt::ControlModifier, 0, 111},   {Qt::Key_Up, Qt::ControlModifier, 0, 211},
      {Qt::Key_Up, Qt::ControlModifier, 0, 255},   {Qt::Key_C, Qt::NoModifier, 0, 0},
      {Qt::Key_Down, Qt::NoModifier, 0, 0},        {Qt::Key_Right, Qt::NoModifier, 1, 0},
      {Qt::Key_F, Qt::NoModifier, 1, 255},         {Qt::Key_Right, Qt::ShiftModifier, 9, 0},
      {Qt::Key_Right, Qt::ShiftModifier, 19, 0},   {Qt::Key_Right, Qt::ControlModifier, 99, 0},
      {Qt::Key_Left, Qt::ShiftModifier, 89, 0},    {Qt::Key_Left, Qt::ControlModifier, 0, 0},
      {Qt::Key_Left, Qt::NoModifier, 0, 0},        {Qt::Key_Right, Qt::ControlModifier, 99, 0},
      {Qt::Key_Right, Qt::ControlModifier, 199, 0}, {Qt::Key_Down, Qt::ShiftModifier, 199, 0},
  };
  for (const Step& s : steps) {
    key(ed, s.key, s.mods);
    // The index of the row, so a failing expectation names its step.
    SCOPED_TRACE(&s - steps);
    EXPECT_EQ(ed.selectedChannel(), s.channel);
    EXPECT_EQ(ed.value(), s.value);
  }
  EXPECT_EQ(data.live().scenes[1][1], 255);  // in the scene itself
  EXPECT_EQ(data.live().scenes[0][1], 0);    // and only in the scene edited
  // The last channel is 512.
  ed.selectChannel(600);
  // selectChannel clamps 600 to the last index, 511, and Shift+Right there stays put.
  EXPECT_EQ(ed.selectedChannel(), 511);
  key(ed, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(ed.selectedChannel(), 511);
  ed.setValue(128);
  // Clears the whole scene, including channel 1's 255 and the 128 just set.
  ed.setAllZero();
  EXPECT_EQ(data.live().scenes[1], net::DmxScene{});
  EXPECT_TRUE(ui::TDMXSetup::caption(18).endsWith(texts::MainText(901)));
}

// Each test gets a fresh temporary settings file that already holds stored DMX values.
class DmxPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // dir_ is declared before settings_, so the settings are destroyed before the temporary
    // directory is removed.
    settings_ = std::make_unique<control::Settings>(
        std::make_unique<QSettings>(dir_.filePath("s.ini"), QSettings::IniFormat));
    net::DmxSettings d;
    d.use = true;
    d.ip = "10.77.0.2";
    d.universe = 3;
    d.scenes[0][0] = 50;
    d.scenes[2][4] = 200;
    control::SaveDmxSettings(*settings_, d);
  }
  QTemporaryDir dir_;
  std::unique_ptr<control::Settings> settings_;
};

TEST_F(DmxPage, CancelledEditorAndUnstoredPageLeaveTheScenesAsTheyWere) {
  net::TDMXData data;
  {
    ui::OptionsDmxPage page(&data, nullptr);
    page.load(*settings_);
    EXPECT_EQ(data.live().scenes[0][0], 50);
    // onEditorOpen gets the editor before it runs. The reject is queued with a zero timer, so it
    // fires inside the editor's own event loop and ends it.
    page.onEditorOpen = [](QDialog& d) {
      auto* ed = static_cast<ui::TDMXSetup*>(&d);
      ed->setValue(99);
      QTimer::singleShot(0, ed, &QDialog::reject);
    };
    // Rejected: editScene returns false, and the loaded 50 stays despite the 99 set in the editor.
    EXPECT_FALSE(page.editScene(16));
    EXPECT_EQ(data.live().scenes[0][0], 50);
    page.onEditorOpen = [](QDialog& d) {
      auto* ed = static_cast<ui::TDMXSetup*>(&d);
      ed->selectChannel(1);
      ed->setValue(77);
      QTimer::singleShot(0, ed, &QDialog::accept);
    };
    // Accepted: the 77 is in the live data at once, before anything is stored.
    EXPECT_TRUE(page.editScene(16));
    EXPECT_EQ(data.live().scenes[0][1], 77);
    // loadDefaults changes the shared data at once, without storing.
    page.loadDefaults();
    EXPECT_EQ(data.GetIp(), "192.168.0.91");
    EXPECT_EQ(data.GetSubUni(), 0);
  }
  // The dialog was left without storing: everything as it was when the page was shown.
  EXPECT_EQ(data.live().scenes[0][1], 0);
  EXPECT_EQ(data.GetIp(), "10.77.0.2");
  EXPECT_EQ(data.GetSubUni(), 3);
}

TEST_F(DmxPage, StoresWhatItShowsAndRefusesABadAddress) {
  net::TDMXData data;
  ui::OptionsDmxPage page(&data, nullptr);
  page.load(*settings_);
  EXPECT_TRUE(page.validate().isEmpty());
  // Takes the first line edit found under the page as the address field.
  auto* ip = page.findChild<QLineEdit*>();
  ASSERT_TRUE(ip);
  // 300 is outside the 0 to 255 range of an address part, so validate returns a message.
  ip->setText("10.77.0.300");
  // setText does not emit textEdited, which only user edits raise, so the signal is emitted by
  // hand for the page to take the new text.
  emit ip->textEdited(ip->text());
  EXPECT_FALSE(page.validate().isEmpty());
  ip->setText("10.77.0.9");
  emit ip->textEdited(ip->text());
  EXPECT_TRUE(page.validate().isEmpty());
  page.onEditorOpen = [](QDialog& d) {
    static_cast<ui::TDMXSetup*>(&d)->setValue(33);
    QTimer::singleShot(0, &d, &QDialog::accept);
  };
  // Accepted, so the 33 reaches the shared data that store writes.
  page.editScene(20);
  page.store(*settings_);
  const net::DmxSettings back = control::LoadDmxSettings(*settings_);
  EXPECT_EQ(back.ip, "10.77.0.9");
  EXPECT_EQ(back.scenes[3][0], 33);
  // A scene the editor never touched keeps its stored value.
  EXPECT_EQ(back.scenes[2][4], 200);
  EXPECT_TRUE(back.use);
  // A page without DMX settings is there but disabled.
  ui::OptionsDmxPage none(nullptr, nullptr);
  EXPECT_FALSE(none.isEnabled());
}

TEST_F(DmxPage, ScreenshotsInBothLanguagesAndLayouts) {
  net::TDMXData data;
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    for (int lang : {texts::kGerman, texts::kEnglish}) {
      texts::SetCurrentLangId(lang);
      // A tag such as de_sunny, used in both file names.
      const QString tag = QStringLiteral("%1_%2").arg(lang == texts::kGerman ? "de" : "en",
                                                      layout == draw::kLayoutSunny ? "sunny" : "dark");
      ui::OptionsDmxPage page(&data, nullptr);
      page.load(*settings_);
      // The page is shot at its minimum size.
      page.resize(page.minimumSize());
      EXPECT_TRUE(page.grab().save(QDir::current().filePath("ui_dmx_page_" + tag + ".png")));
      // Puts a non-zero value into the data before the editor opens, so the screenshot shows one.
      data.UpdateVal(18, 4, 200);
      ui::TDMXSetup ed(data, 18);
      ed.selectChannel(12);
      EXPECT_TRUE(ed.grab().save(QDir::current().filePath("ui_dmx_editor_" + tag + ".png")));
    }
  }
  // The language is global state and is set back after the loops.
  texts::SetCurrentLangId(texts::kGerman);
}

}  // namespace
