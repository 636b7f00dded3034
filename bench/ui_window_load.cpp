// CPU load of the desktop program while it measures: the whole main window (calculator thread, level
// meter, displays, graph, clock) measuring an audio file replayed in real time, offscreen. Prints the
// process CPU time over the measuring time as a percentage of one core.
//
//   ui_window_load [SECONDS]   (default 30)

#include <sndfile.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/demo_signal.h"
#include "record/daten.h"
#include "texts/texts.h"
#include "ui/main/main_window.h"
#include "ui/kit/tmessage.h"

namespace {

double CpuSeconds(int who = RUSAGE_SELF) {
  rusage u{};
  getrusage(who, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

}  // namespace

// Counts the paint events each kind of widget receives.
class PaintCounter : public QObject {
 public:
  QMap<QByteArray, int> counts;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++counts[o->metaObject()->className()];
    return false;
  }
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  // The demo recording: pink noise rising through the warning into the limit.
  const std::vector<double> demo = engine::makeDemoSignal(seconds + 10.0);
  const QString wav = dir.filePath("demo.wav");
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(QFile::encodeName(wav).constData(), SFM_WRITE, &info);
  if (!f) return 1;
  sf_write_double(f, demo.data(), sf_count_t(demo.size()));
  sf_close(f);

  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster::Options options;
  options.inputFile = wav;
  ui::TRVProMaster window(settings, folders, options);
  window.resize(1437, 1070);
  window.show();
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) m->close();
  });
  answerer.start(100);

  control::MeasurementController& ctl = window.controller();
  ctl.DoFileName = true;
  ctl.sRecFileName = dir.filePath("load.rvm");
  ctl.OverWritePrompt = false;
  record::TDaten& d = ctl.defaultRecord();
  d.SetCalVal(120.0);
  d.SetCalTime(d.clock().nowLocal());
  for (int filter : {record::kFilterA, record::kFilterC, record::kFilterZ}) {
    d.SetKorrVal(filter, 0.0);
    d.SetKorrTime(filter, d.clock().nowLocal());
  }
  d.SetKorrArt(0);
  d.SetDrawInterval(std::getenv("INTERVAL") ? std::atoi(std::getenv("INTERVAL")) : 10);
  // The level meter sees the input first, so that the start does not ask about a silent input.
  {
    QEventLoop wait;
    QTimer::singleShot(300, &wait, &QEventLoop::quit);
    wait.exec();
  }
  if (!window.StartMeasurement()) {
    std::fprintf(stderr, "the measurement did not start\n");
    return 1;
  }
  // Let the start settle, then measure the steady state.
  auto runFor = [](int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  };
  runFor(2000);
  // Which panels repaint how often tells where the window's time goes.
  PaintCounter paints;
  qApp->installEventFilter(&paints);
  const double cpu0 = CpuSeconds();
  const double main0 = CpuSeconds(RUSAGE_THREAD);  // the window's own work runs on this thread
  QElapsedTimer wall;
  wall.start();
  runFor(seconds * 1000);
  const double cpu = CpuSeconds() - cpu0;
  const double mainCpu = CpuSeconds(RUSAGE_THREAD) - main0;
  const double elapsed = wall.elapsed() / 1000.0;
  std::printf("measuring %.0f s: main window thread %.1f %% of one core; whole process (with the calculator "
              "thread) %.1f %%\n",
              elapsed, 100.0 * mainCpu / elapsed, 100.0 * cpu / elapsed);
  qApp->removeEventFilter(&paints);
  for (auto it = paints.counts.cbegin(); it != paints.counts.cend(); ++it)
    std::printf("  %-22s %6.1f repaints/s\n", it.key().constData(), it.value() / elapsed);
  window.StopMeasurement();
  return 0;
}
