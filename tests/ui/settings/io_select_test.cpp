// The audio configuration window on simulated devices: it shows the stored choice, OK stores exactly
// its values and writes the file before it closes, Cancel changes nothing, a vanished device is shown
// with its reset, the calibration line follows the choice, the keyboard reaches everything, and the
// window follows the language and fits the screen at 100 % and 200 %.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <functional>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "audio/backends/sim_asio.h"
#include "audio/backends/sim_session.h"
#include "audio/backends/sim_wave.h"
#include "control/settings.h"
#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/flat_button.h"
#include "tests/ui/desktop_home.h"
#include "ui/settings/io_select.h"
#include "ui/main/main_commands.h"
#include "ui/kit/selbox.h"
#include "tests/ui/settings_dialog_fixture.h"

namespace {

namespace tid = texts::id;

int argc_ = 1;
char arg0_[] = "ui_io_select_tests";
char* argv_[] = {arg0_, nullptr};
// Creates the application only once for all tests and never deletes it.
void EnsureApp() {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
}

using settings_dialogs::Snapshot;
using settings_dialogs::WaitFor;

// Selects the entry whose data equals the given value. An ASSERT here ends only this helper, and
// its message prints the value that was not found.
void Choose(QComboBox* box, const QVariant& data) {
  ASSERT_NE(box, nullptr);
  const int at = box->findData(data);
  ASSERT_GE(at, 0) << data.toString().toStdString();
  box->setCurrentIndex(at);
}

// Simulated devices and a settings file in a temporary folder: two wave inputs and one output, a
// JACK driver with four inputs, and two session inputs and one output with "mic" as the default
// input.
struct Rig {
  Rig() {
    EnsureApp();
    waveSys.addIn("default");
    waveSys.addIn("hw:1,0");
    waveSys.addOut("default");
    auto jack = asioSys.add("jack:default", "JACK");
    jack->numInputs = 4;
    sessionSys.add("mic", "USB Mic", true)->accepts = {{false, 2, 16, true}};
    sessionSys.add("line", "Line In", true)->accepts = {{false, 2, 16, true}};
    sessionSys.add("spk", "Speakers", false)->accepts = {{false, 2, 16, true}};
    sessionSys.defaultIn = "mic";
    settings.setInt("LineWidth", 3);  // no value of the window
    // The stored wave input, which the window must show on opening.
    settings.setString("WaveInName", "hw:1,0");
    settings.sync();
  }
  // Pointers into this Rig, so it must outlive every window built from them.
  audio::AudioBackends backends() { return {&waveSys, &asioSys, &sessionSys}; }
  QString file() const { return dir.filePath("s.ini"); }

  QTemporaryDir dir;
  // dir is declared before settings, so it is built first and the file can lie in it. The
  // constructor body runs after both exist.
  control::Settings settings{std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat)};
  audio::SimWaveSystem waveSys;
  audio::SimAsioSystem asioSys;
  audio::SimSessionSystem sessionSys;
};

TEST(IoSelect, OkStoresTheChoiceAndWritesTheFileBeforeTheWindowCloses) {
  texts::SetCurrentLangId(texts::kEnglish);
  Rig r;
  r.settings.setInt("InputAssign", 3);
  ui::TIOSelect d(r.settings, r.backends());
  // the stored choice is shown
  EXPECT_TRUE(d.modeBox(audio::kIoWave)->GetIsSelected());
  EXPECT_EQ(d.waveIn()->currentData().toString(), "hw:1,0");
  EXPECT_EQ(d.waveAssign()->currentText(), texts::MainText(tid::kAssignMeasureLeft)) << "two microphones";
  EXPECT_TRUE(d.preview().running());

  // the low-latency driver: its channels, the reference input of the second microphone, no output
  d.modeBox(audio::kIoAsio)->DoClick();
  emit d.modeBox(audio::kIoAsio)->clicked(true);
  EXPECT_FALSE(d.modeBox(audio::kIoWave)->GetIsSelected());
  EXPECT_EQ(d.asioInput()->count(), 4);
  EXPECT_TRUE(d.asioRefInput()->isVisibleTo(&d));
  Choose(d.asioInput(), 2);
  Choose(d.asioRefInput(), 3);
  // -1 is the entry for no output.
  Choose(d.asioOut(), -1);
  Choose(d.asioBuffer(), 256);
  d.asioReportAll()->DoClick();
  emit d.asioReportAll()->clicked(true);
  bool closedAfterTheFile = false;
  // The slot reads the file at the moment accepted is emitted. IoMode 1 there shows that the file
  // was written before the window closed.
  QObject::connect(&d, &QDialog::accepted, [&] { closedAfterTheFile = Snapshot(r.file()).value("IoMode").toInt() == 1; });
  emit d.okButton()->clicked();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(closedAfterTheFile);
  EXPECT_FALSE(d.preview().running()) << "the device is free for the program's own input";

  // Keys are named as the file stores them. The last three are values the window never touched,
  // and they must survive OK unchanged.
  const auto file = Snapshot(r.file());
  EXPECT_EQ(file.value("IoMode").toInt(), 1);
  EXPECT_EQ(file.value("ASIOGuid").toString(), "jack:default");
  EXPECT_EQ(file.value("ASIODeviceName").toString(), "JACK");
  EXPECT_EQ(file.value("AsioInputID").toInt(), 2);
  EXPECT_EQ(file.value("ASIOInputIDV").toInt(), 3);
  EXPECT_EQ(file.value("ASIOOutputID").toInt(), -1);
  EXPECT_EQ(file.value("amb").toInt(), 256);
  EXPECT_EQ(file.value("arar").toInt(), 1);
  EXPECT_EQ(file.value("cbm1").toInt(), 0);
  EXPECT_EQ(file.value("WaveInName").toString(), "hw:1,0");
  EXPECT_EQ(file.value("LineWidth").toInt(), 3);
  EXPECT_EQ(file.value("InputAssign").toInt(), 3);
}

TEST(IoSelect, CancelChangesNothing) {
  Rig r;
  r.settings.setInt("IoMode", 2);
  r.settings.setString("wasIn", "line");
  // Flushed so the snapshot taken next holds the settings just set.
  r.settings.sync();
  const auto before = Snapshot(r.file());
  {
    // The window lives in its own scope, so anything it writes when destroyed is already in the
    // file at the comparison.
    ui::TIOSelect d(r.settings, r.backends());
    EXPECT_EQ(d.wasIn()->currentData().toString(), "line");
    Choose(d.wasIn(), "mic");
    Choose(d.wasAssign(), false);
    Choose(d.wasOut(), "spk");
    d.modeBox(audio::kIoWave)->DoClick();
    emit d.modeBox(audio::kIoWave)->clicked(true);
    emit d.cancelButton()->clicked();
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  // Flushes whatever the settings object still holds, so a pending write would also show as a
  // change.
  r.settings.sync();
  EXPECT_EQ(Snapshot(r.file()), before);
}

// The chosen input vanishes while the window is open: the next reading of the lists shows it as
// missing, the reset offers the default device, and the calibration line follows the choice.
TEST(IoSelect, AVanishedDeviceIsShownAndTheResetChoosesTheDefault) {
  texts::SetCurrentLangId(texts::kEnglish);
  Rig r;
  r.settings.setInt("IoMode", 2);
  r.settings.setString("wasIn", "line");
  // the calibration was made on the line input
  r.settings.setInt("KalIOMode", 2);
  r.settings.setString("KalWasIn", "line");
  r.settings.setBool("KalC1", true);
  r.settings.setBool("WasKanal", true);
  r.settings.setString("KalIODev", "Line In");
  ui::TIOSelect d(r.settings, r.backends());
  EXPECT_FALSE(d.deviceGone());
  EXPECT_FALSE(d.resetButton()->isVisibleTo(&d));
  // KalWasIn matches the stored wasIn, so the note says the calibration fits and names the device.
  EXPECT_TRUE(d.calibrationNote().startsWith(texts::MainText(tid::kIoCalibrationFits)));
  EXPECT_TRUE(d.calibrationNote().contains("Line In"));

  // Removes the second session endpoint, "line", which is the stored input. The window sees the
  // loss only on the rescan.
  r.sessionSys.endpoints.erase(r.sessionSys.endpoints.begin() + 1);
  emit d.rescanButton()->clicked();
  EXPECT_TRUE(d.deviceGone());
  EXPECT_TRUE(d.deviceStatus().contains(texts::MainText(tid::kDeviceNotConnected)));
  EXPECT_TRUE(d.resetButton()->isVisibleTo(&d));
  EXPECT_TRUE(d.wasIn()->currentText().contains(texts::MainText(tid::kDeviceNotConnected))) << "what was chosen stays in view";
  // With its input gone, the preview is stopped.
  EXPECT_FALSE(d.preview().running());

  emit d.resetButton()->clicked();
  EXPECT_FALSE(d.deviceGone());
  // The reset takes the system's default input, "mic". Because that no longer matches KalWasIn,
  // the note turns to the other-setting text.
  EXPECT_EQ(d.wasIn()->currentData().toString(), "mic");
  EXPECT_TRUE(d.deviceStatus().isEmpty());
  EXPECT_TRUE(d.calibrationNote().startsWith(texts::MainText(tid::kIoCalibrationOtherSetting)));
  // The preview restarts asynchronously, so it is polled for up to 10 s.
  EXPECT_TRUE(WaitFor([&] { return d.preview().running(); }, 10000));
}

TEST(IoSelect, TheKeyboardChoosesTheDriverKindAndReturnConfirms) {
  Rig r;
  ui::TIOSelect d(r.settings, r.backends());
  d.show();
  // Focus and key clicks need a window that is shown and exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  // The three mode boxes are indexed 0 to 2.
  for (int m = 0; m < 3; ++m) EXPECT_EQ(d.modeBox(m)->focusPolicy(), Qt::StrongFocus);
  EXPECT_NE(d.waveIn()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(d.okButton()->focusPolicy(), Qt::StrongFocus);
  d.modeBox(audio::kIoWas)->setFocus();
  // Space on the focused WAS box selects it and deselects the wave box.
  QTest::keyClick(d.modeBox(audio::kIoWas), Qt::Key_Space);
  EXPECT_TRUE(d.modeBox(audio::kIoWas)->GetIsSelected());
  EXPECT_FALSE(d.modeBox(audio::kIoWave)->GetIsSelected());
  // Return accepts the window, and the file then holds IoMode 2, the mode of the WAS box.
  QTest::keyClick(&d, Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Snapshot(r.file()).value("IoMode").toInt(), 2);
}

// Every text follows the language, also while the window is open; the window fits 1366 x 768 at
// 100 % and a 4K screen at 200 %; screenshots in both languages and both colour layouts.
TEST(IoSelect, FollowsTheLanguageFitsTheScreenAndScreenshots) {
  Rig r;
  r.settings.setInt("InputAssign", 3);
  r.settings.setInt("KalIOMode", 1);
  texts::SetCurrentLangId(texts::kGerman);
  {
    ui::TIOSelect d(r.settings, r.backends());
    EXPECT_EQ(d.windowTitle(), texts::MainText(tid::kIoSelectCaption, texts::kGerman));
    EXPECT_EQ(d.modeBox(audio::kIoWas)->GetLabel(), texts::MainText(tid::kIoModeWas, texts::kGerman));
    // The window takes the new language on a LanguageChange event, which is sent here by hand
    // after the switch.
    texts::SetCurrentLangId(texts::kEnglish);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&d, &change);
    EXPECT_EQ(d.windowTitle(), texts::MainText(tid::kIoSelectCaption, texts::kEnglish));
    EXPECT_EQ(d.modeBox(audio::kIoWas)->GetLabel(), texts::MainText(tid::kIoModeWas, texts::kEnglish));
    EXPECT_EQ(d.okButton()->caption(), texts::MainText(tid::kOk, texts::kEnglish));
  }
  for (double scale : {1.0, 2.0}) {
    for (int lang : {texts::kGerman, texts::kEnglish}) {
      texts::SetCurrentLangId(lang);
      // The fourth argument scales the window. Each of the three modes is then selected and
      // measured in turn.
      ui::TIOSelect d(r.settings, r.backends(), nullptr, scale);
      for (int m = 0; m < 3; ++m) {
        d.modeBox(m)->DoClick();
        emit d.modeBox(m)->clicked(true);
        // The larger of the minimum size hint and the size hint, so neither may exceed the screen.
        const QSize need = d.minimumSizeHint().expandedTo(d.sizeHint());
        // the taskbar takes about 40 pixels of the height
        EXPECT_LE(need.width(), int(1366 * scale)) << scale << " mode " << m;
        // At 2.0 the limits double to 2732 × 1456.
        EXPECT_LE(need.height(), int(728 * scale)) << scale << " mode " << m;
      }
    }
  }
  // Two languages, two layouts and two modes give eight screenshots.
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int layout : {draw::kLayoutSunny, draw::kLayoutDark})
      for (int mode : {audio::kIoWave, audio::kIoAsio}) {
        texts::SetCurrentLangId(lang);
        draw::SetDisplayLayout(layout);
        ui::TIOSelect d(r.settings, r.backends());
        d.modeBox(mode)->DoClick();
        emit d.modeBox(mode)->clicked(true);
        d.show();
        // Lets the shown window lay out and paint before it is grabbed.
        QTest::qWait(30);
        // The language code followed by the layout and mode values as numbers.
        const QString tag = QStringLiteral("%1_%2_%3").arg(lang == texts::kGerman ? "de" : "en").arg(layout).arg(mode);
        EXPECT_TRUE(d.grab().save(QDir::current().filePath("ui_io_select_" + tag + ".png")));
      }
  // Language and layout are global, so both are set back for the tests that follow.
  draw::SetDisplayLayout(draw::kLayoutSunny);
  texts::SetCurrentLangId(texts::kEnglish);
}


// From the main window: refused while a measurement runs; Cancel leaves the replayed file as the
// input and the settings file as it was.
TEST(IoSelect, TheMainWindowRefusesWhileMeasuringAndCancelKeepsTheInput) {
  texts::SetCurrentLangId(texts::kEnglish);
  EnsureApp();
  desktop_test::DesktopHome home;
  // Records the program's message boxes, which are read back below.
  desktop_test::BoxWatch boxes;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  home.settings->sync();
  // The snapshot is taken after sync, so it holds the whole state before the window opens.
  const auto before = Snapshot(home.dir.filePath("s.ini"));
  const QString input = window.StatusText(2);
  // The status line names the input, and the file prefix shows that a replayed file is the input.
  ASSERT_TRUE(input.startsWith(texts::MainText(tid::kFilePrefix))) << input.toStdString();

  bool opened = false;
  // OpenAudioConfiguration hands the window to the callback before it runs and returns false when
  // the window was cancelled. The cancel is queued so it runs inside the window's loop.
  EXPECT_FALSE(window.OpenAudioConfiguration([&](ui::TIOSelect& d) {
    opened = true;
    QTimer::singleShot(0, &d, [&d] {
      d.modeBox(audio::kIoAsio)->DoClick();
      emit d.modeBox(audio::kIoAsio)->clicked(true);
      emit d.cancelButton()->clicked();
    });
  }));
  EXPECT_TRUE(opened);
  // The same status text shows that the input was restarted as it was.
  EXPECT_EQ(window.StatusText(2), input);
  home.settings->sync();
  EXPECT_EQ(Snapshot(home.dir.filePath("s.ini")), before);

  home.NameTheFile(window, "m.rvm");
  QTest::qWait(300);  // the tone reaches the level meter, so the start need not ask about silence
  ASSERT_TRUE(window.StartMeasurement());
  opened = false;
  // While measuring, the window is not created at all, so the callback never runs.
  EXPECT_FALSE(window.OpenAudioConfiguration([&](ui::TIOSelect&) { opened = true; }));
  EXPECT_FALSE(opened);
  ASSERT_FALSE(boxes.seen.isEmpty());
  EXPECT_EQ(boxes.seen.last().text, texts::MainText(tid::kNoAudioChangeWhileMeasuring));
  // The menu command is disabled as well.
  EXPECT_FALSE(window.commandAction(ui::Command::AudioConfiguration)->isEnabled());
  window.StopMeasurement();
  // Polls for up to 5 s (100 × 50 ms) until the measurement has ended, before the window is
  // destroyed.
  for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(50);
}

}  // namespace
