#pragma once
// The measurement station: everything one measurement needs, built the same way by the desktop
// program, the headless measurement and the tests. It owns the input and recording rings, the level
// value store, the level calculator, the level meter and the clip counter, the power guard, the
// measurement controller and, when a capture device is opened, the audio layer with the one adapter
// that answers what the audio layer asks of the program.
//
// Two ways to run it: live, the calculator and the level meter run on threads of their own
// (startThreads); on a sample clock (a file measured as fast as it can be read, tests) the driver
// calls tick() once per 25 ms of samples and nothing runs behind its back.
//
// The station never shows anything: posted codes go to the sink the program drains on its main
// thread, and the drained codes come back through handleMessage.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "control/controller.h"
#include "control/folders.h"
#include "control/power_guard.h"
#include "control/settings.h"
#include "engine/calcer.h"
#include "engine/clock.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "engine/vuthread.h"
#include "engine/wertcreate.h"
#include "record/questions.h"

namespace audio {
class AudioIO;
struct AudioConfig;
struct SystemBackends;
}  // namespace audio

namespace control {

class StationAudioHost;

class MeasurementStation {
 public:
  struct Config {
    const engine::Clock* clock = nullptr;
    Settings* settings = nullptr;
    Folders folders;
    record::Questions* questions = nullptr;
    engine::MessageSink* sink = nullptr;  // drained on the program's main thread
    // Audio around exceedances needs a ring of its own (about 90 s of audio); without it the
    // controller records nothing.
    bool exceedanceRecording = true;
    // Live: the calculator and level meter get their threads from startThreads(). Otherwise the
    // driver ticks them itself (tick()).
    bool liveThreads = true;
    // The power services; empty: the system's (UPower, logind), which do nothing where absent.
    std::unique_ptr<PowerSource> powerSource;
    std::unique_ptr<Inhibitor> inhibitor;

    // A station that its driver ticks itself (the headless commands, tests): no threads of its own,
    // no audio around exceedances, its codes posted to `sink`; the power services the system's.
    static Config ticked(const engine::Clock& clock, Settings& settings, const Folders& folders,
                         record::Questions& questions, engine::MessageSink& sink);
    // The same without the system's power services: always on mains, never inhibiting.
    Config withoutPowerServices() &&;
  };

  explicit MeasurementStation(Config config);
  ~MeasurementStation();
  MeasurementStation(const MeasurementStation&) = delete;
  MeasurementStation& operator=(const MeasurementStation&) = delete;

  // --- what the station owns ---
  engine::InputRing& ring() { return ring_; }
  engine::RecordingRing& recordingRing() { return recRing_; }
  engine::TWertCreate& store() { return *store_; }
  engine::TCalcer& calcer() { return *calcer_; }
  engine::TVuThread& levelMeter() { return *vu_; }
  engine::ClipCounter& clips() { return clips_; }
  PowerGuard& power() { return *power_; }
  MeasurementController& controller() { return *controller_; }
  // The measurement's time base over the configured clock: the configured clock while idle, a
  // monotonic count from the start while measuring.
  const engine::Clock& clock() const { return *timeBase_; }
  engine::MeasureClock& timeBase() { return *timeBase_; }
  Settings& settings() { return *cfg_.settings; }
  const Folders& folders() const { return cfg_.folders; }
  record::Questions& questions() { return *cfg_.questions; }

  // --- running ---
  // Live: the calculator's 25 ms thread and the level meter's 50 ms thread. Stopped by stopThreads()
  // or the destructor (a running measurement is stopped first, with the emergency copy).
  void startThreads();
  void stopThreads();
  // One 25 ms tick on a sample clock: the calculator, every second tick the level meter, every tenth
  // the exceedance recorder (its 250 ms visit).
  void tick();
  std::int64_t ticks() const { return ticks_; }

  // --- the capture device ---
  enum class AudioOpen { Opened, NoSuchDevice, NotRunning };
  // Opens the configured capture device; `ioMode` (0 wave, 1 low-latency, 2 audio session) and
  // `device` replace the configured ones when given. On failure nothing stays open and `why` says
  // what failed: the device choice, or the device and the step at which it did not start.
  AudioOpen openAudio(QString& why, int ioMode = -1, const QString& device = {});
  void closeAudio();
  audio::AudioIO* audio() { return audioIO_.get(); }
  // The last information the audio layer gave (any thread may give it), "caption: text" on one line.
  QString lastAudioInform() const;
  // Every information of the audio layer as it comes (called on the thread that gives it).
  std::function<void(const QString& line)> onAudioInform;

  // The correction-value wizard is open: the test noise may be switched while it is.
  std::atomic<bool> korrRun{false};

  // --- the closed 125 ms blocks ---
  // What every level display does when the calculator reports closed 125 ms blocks (code 45): it takes
  // the peaks held since the last closed blocks, and the next hold starts from nothing.
  struct BlockPeaks {
    double peak1 = 0.0;  // linear peak of the measurement input (full scale 1.0, no offset)
    double peak2 = 0.0;  // linear peak of the reference input
    // The measurement input's peak in dB with the peak offset; none without a signal.
    std::optional<double> peakDb;
  };
  BlockPeaks takeBlockPeaks();

  // --- messages ---
  // A drained (code, arg): the audio layer's own codes and its requests are answered here, every
  // other code goes to the controller. A failing capture device reaches the controller's failure
  // handling with the device's name.
  void handleMessage(int code, std::int64_t arg);

 private:
  Config cfg_;
  engine::InputRing ring_;
  engine::RecordingRing recRing_;
  engine::ClipCounter clips_{0};
  std::unique_ptr<engine::MeasureClock> timeBase_;
  std::unique_ptr<engine::TWertCreate> store_;
  std::unique_ptr<engine::TCalcer> calcer_;
  std::unique_ptr<engine::TVuThread> vu_;
  std::unique_ptr<PowerSource> powerSource_;
  std::unique_ptr<Inhibitor> inhibitor_;
  std::unique_ptr<PowerGuard> power_;
  std::unique_ptr<MeasurementController> controller_;
  std::unique_ptr<engine::CalcerThread> calcerThread_;
  std::unique_ptr<engine::VuThreadRunner> vuRunner_;
  std::unique_ptr<StationAudioHost> audioHost_;
  std::unique_ptr<audio::AudioConfig> audioCfg_;
  std::unique_ptr<audio::SystemBackends> backends_;
  std::unique_ptr<audio::AudioIO> audioIO_;
  std::int64_t ticks_ = 0;
  mutable std::mutex informLock_;
  QString lastInform_;
  friend class StationAudioHost;
};

}  // namespace control
