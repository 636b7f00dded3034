#pragma once
// The correction-value wizard without a window: `auralon-cli correction`. The same model as the
// desktop wizard, fed from recordings (one per place) or live from the audio input with the test
// noise on the output; the result goes where the wizard stores it: the default record (Default.rvm)
// and the measurement-location store.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "control/folders.h"
#include "control/settings.h"
#include "engine/clock.h"
#include "record/questions.h"

namespace control {

struct HeadlessKorrOptions {
  int mode = 0;                 // KorrMode: 1 one, 2 none, 3 two, 4 file, 5 direct
  QStringList places;           // mode 1: recordings (offline) or descriptions (live)
  QString position;             // mode 1 offline: the recording at the measurement position
  QString input;                // mode 3 offline: stereo recording, M left, R right
  QString text;                 // the measurement position's description; mode 5: the calculation
  std::array<double, 3> values{};  // mode 5
  QString from;                 // mode 4: the measurement file
  int duration = 15;            // seconds per measuring step
  int noiseLevel = -20;         // dB, the test noise (live)
  bool live = false;
  int ioMode = -1;
  QString device;
  QString instanceFolder;       // single-instance lock; empty: default
  // Live: waits until the user is ready for the next step (a line on the terminal); the text says
  // where the microphone goes.
  std::function<void(const QString& what)> waitForUser;
};

struct KorrPlaceResult {
  QString text;
  engine::TDateTime time = 0;
  std::array<double, 3> values{};  // one microphone: levels in dB re full scale; two: corrections dB
};

struct HeadlessKorrResult {
  int mode = 0;
  std::array<double, 3> korr{};
  engine::TDateTime time = 0;
  std::vector<KorrPlaceResult> places;
  QString failure;  // the wizard's reason when it did not finish
};

// 0 done, 2 bad input (a file that cannot be read), 4 the wizard refused (no signal, jitter, changed
// noise, a recording too short, no audio), 1 the result could not be stored.
int runHeadlessCorrection(const HeadlessKorrOptions& o, Settings& settings, const Folders& folders,
                          record::Questions& questions, HeadlessKorrResult& result,
                          const std::function<void(const QString&)>& print,
                          const std::function<void(const QString&)>& printError);

}  // namespace control
