#pragma once
// What the desktop program's tests share: a program home in a temporary folder with a replayed tone as
// its input, a watch that answers the program's message boxes and keeps what they said, and the
// backups a measurement leaves behind when the program dies.

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "control/folders.h"
#include "control/settings.h"
#include "engine/sound_file.h"
#include "record/daten.h"
#include "ui/kit/flat_button.h"
#include "ui/main/main_window.h"
#include "ui/kit/tmessage.h"

namespace desktop_test {

// Mono 48 kHz, a 1 kHz tone of `amplitude` for `seconds`.
inline bool WriteToneWav(const QString& path, double seconds, double amplitude) {
  std::vector<double> samples(static_cast<std::size_t>(seconds * 48'000));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * std::sin(2 * M_PI * 1000.0 * double(i) / 48'000.0);
  std::string error;
  return engine::writeWav48k(QFile::encodeName(path).toStdString(), samples, 1, error);
}

// The program's settings, data and user folders in a temporary folder; the input a replayed tone,
// calibrated as the start command does it (--cal 120 --korr 0,0,0).
struct DesktopHome {
  QTemporaryDir dir;
  std::unique_ptr<control::Settings> settings;
  control::Folders folders;
  ui::TRVProMaster::Options options;
  explicit DesktopHome(double amplitude = 0.1, double seconds = 20.0) {
    const QString wav = dir.filePath("tone.wav");
    WriteToneWav(wav, seconds, amplitude);
    settings = std::make_unique<control::Settings>(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
    // A program whose basic setup was done: the start goes on without asking for it.
    settings->setBool("Grundeinstellung", true);
    folders = control::Folders::under(dir.path());
    folders.create();
    options.inputFile = wav;
    options.calibration = 120;
    options.corrections = std::array<double, 3>{0, 0, 0};
  }
  // The measurement is saved under `name` in the home, without asking.
  void NameTheFile(ui::TRVProMaster& window, const QString& name) {
    control::MeasurementController& ctl = window.controller();
    ctl.DoFileName = true;
    ctl.sRecFileName = dir.filePath(name);
    ctl.OverWritePrompt = false;
  }
};

// Every message box that comes up is kept (header and text) and answered with its right button, or
// closed when it has none.
struct BoxWatch {
  struct Box {
    QString header, text;
  };
  QList<Box> seen;
  QTimer timer;
  BoxWatch() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget());
      if (!m || m->property("answered").toBool()) return;
      m->setProperty("answered", true);
      seen.append({m->header(), m->text()});
      if (m->rightButton())
        emit m->rightButton()->clicked();
      else
        m->close();
    });
    timer.start(30);
  }
};

// The backups a recording of `values` one-second values leaves in `folder` when the program dies
// after their last backup: what the restore must give back.
inline std::vector<engine::TSaveIT6> LeaveBackups(const QString& folder, int values, const QString& event) {
  record::TDaten d;
  const engine::TDateTime start = d.clock().nowLocal() - 1.0 / 24.0;
  d.SetStartTime(start);
  d.SetVeranstaltung(event);
  d.SetDrawInterval(1);
  QDir().mkpath(folder);
  std::vector<engine::TSaveIT6> written;
  if (!d.StartMessung(folder)) return written;
  for (int i = 0; i < values; ++i) {
    engine::TSaveIT6 v;
    v.id = i + 1;
    v.TimeStamp = start + (i + 1) / 86400.0;
    v.leq = 80.0 + 0.25 * i;
    v.LeqK = 82.0 + 0.25 * i;
    v.Peak = 110.0 + 0.5 * i;
    v.clipCount = i % 3;
    d.AddWert(v);
    written.push_back(v);
    // Both value backups get every value, each at every second save. In a measurement the saves lie
    // a save interval apart; the restore tells the newer backup by its write time, so they must not
    // fall into the same millisecond here either.
    QThread::msleep(5);
    d.SecSave(true);
  }
  return written;
}

}  // namespace desktop_test
