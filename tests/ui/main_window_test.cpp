// The whole desktop window around a real measurement: an audio file replayed in real time that rises
// through the warning into the limit, started and ended like a user would; the measurement file and
// a screenshot are checked (the screenshot is kept beside the test as an artefact).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "record/daten.h"
#include "texts/texts.h"
#include "ui/flat_button.h"
#include "ui/main_window.h"
#include "ui/palette.h"
#include "ui/panels.h"
#include "ui/tmessage.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_main_window_tests";
char* argv_[] = {arg0_, nullptr};

// Mono 48 kHz sine segments (seconds, amplitude).
bool WriteTone(const QString& path, std::initializer_list<std::pair<double, double>> parts) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<float> buf;
  std::int64_t n = 0;
  for (auto [seconds, amp] : parts)
    for (int i = 0; i < int(seconds * 48000); ++i, ++n) buf.push_back(float(amp * std::sin(2 * M_PI * 1000 * n / 48000.0)));
  sf_write_float(f, buf.data(), sf_count_t(buf.size()));
  sf_close(f);
  return true;
}

TEST(MainWindow, MeasuresAnAudioFileAndWritesTheMeasurement) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString wav = dir.filePath("show.wav");
  ASSERT_TRUE(WriteTone(wav, {{2.0, 0.001}, {3.0, 0.9}, {2.5, 0.001}}));

  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.setInt("DisplayLayout", ui::kLayoutDark);
  const control::Folders folders = control::Folders::under(dir.path());

  // Any message box that comes up is answered with its right button, so nothing waits for a user.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
      if (m->rightButton()) emit m->rightButton()->clicked();
      else m->close();
    }
  });
  answerer.start(50);

  ui::TRVProMaster::Options options;
  options.inputFile = wav;
  ui::TRVProMaster window(settings, folders, options);
  window.resize(1300, 900);
  window.show();

  control::MeasurementController& ctl = window.controller();
  const QString file = dir.filePath("show.rvm");
  ctl.DoFileName = true;
  ctl.sRecFileName = file;
  ctl.OverWritePrompt = false;
  record::TDaten& d = ctl.defaultRecord();
  d.SetCalVal(140.0);
  d.SetCalTime(d.clock().nowLocal());
  for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) {
    d.SetKorrVal(f, 0.0);
    d.SetKorrTime(f, d.clock().nowLocal());
  }
  d.SetKorrArt(0);
  d.SetDrawInterval(1);

  ASSERT_TRUE(window.StartMeasurement());
  EXPECT_TRUE(window.measuring());
  // Into the loud part: the displays show the limit state; keep a screenshot.
  QTest::qWait(4200);
  EXPECT_TRUE(window.measuring());
  const QImage shot = window.grab().toImage();
  EXPECT_TRUE(shot.save(QDir::current().filePath("ui_main_window_measuring.png")));
  // The end of the file ends the measurement.
  for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(100);
  EXPECT_FALSE(window.measuring());

  ASSERT_TRUE(QFileInfo::exists(file));
  record::TDaten saved;
  ASSERT_EQ(saved.LoadFromFile(file, record::kLoadFull), record::kLoadOk);
  EXPECT_GE(saved.GetWerteAnzahl(), 4);
  double maxPeak = 0;
  for (int i = 0; i < saved.GetWerteAnzahl(); ++i) maxPeak = std::max(maxPeak, double(saved.GetWert(i).Peak));
  EXPECT_GT(maxPeak, saved.GetMaxPeak());  // the loud part went over the peak limit
  // Level-state events were recorded.
  EXPECT_GT(saved.GetSmsCount(), 0);

  // The language switch relabels the menus and the displays at once.
  window.SetLanguage(texts::kGerman);
  EXPECT_EQ(window.startActionText(), texts::MainText(225, texts::kGerman));
  EXPECT_TRUE(window.topPanel()->Slot(0).info.caption.contains(texts::MainText(121, texts::kGerman)))
      << window.topPanel()->Slot(0).info.caption.toStdString();
  window.SetLayout(ui::kLayoutSunny);
  window.grab().toImage().save(QDir::current().filePath("ui_main_window_after.png"));
  window.SetLanguage(texts::kEnglish);
  EXPECT_EQ(window.startActionText(), texts::MainText(225, texts::kEnglish));
  EXPECT_TRUE(window.topPanel()->Slot(0).info.caption.contains(texts::MainText(121, texts::kEnglish)));
}

}  // namespace

namespace {

TEST(MainWindow, StartsWithoutAnAudioDeviceAndSaysSo) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster window(settings, folders, {});
  window.show();
  QTest::qWait(100);
  // Either a device runs (its name stands at the right) or the status line says that none does.
  const bool noDevice = window.StatusText(0).startsWith(texts::MainText(3, texts::kEnglish));
  EXPECT_TRUE(noDevice || !window.StatusText(2).isEmpty()) << window.StatusText(0).toStdString();
  EXPECT_FALSE(window.measuring());
}

}  // namespace
