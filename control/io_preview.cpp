#include "control/io_preview.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "audio/audio_host.h"
#include "engine/message_sink.h"

namespace control {

// The audio layer's questions answered for a window that only listens: nothing is measured, and
// what the layer wants to tell the user becomes the preview's failure text.
class PreviewHost final : public audio::AudioHost {
 public:
  PreviewHost(int micConfig, engine::MessageSink& sink) : mics_(micConfig), sink_(sink) {}
  bool measurementRunning() const override { return false; }
  int micConfig() const override { return mics_; }
  engine::MeasureState measurementState() const override { return engine::kStateIdle; }
  void setMeasurementState(engine::MeasureState) override {}
  bool correctionRunning() const override { return false; }
  void inform(const QString& text, const QString&, bool) override {
    std::lock_guard lock(m_);
    last_ = text;
  }
  void addEvent(const QString&) override {}
  void requestDriverReset(int code) override { sink_.post(engine::kCodeDriverReset, code); }
  void audioFlagsChanged(int) override {}
  void resetCalculation() override {}
  void resetLevelMeter() override {}
  void resetJitterStatistics() override {}
  void setIOStartFlag(bool) override {}
  QString takeLast() {
    std::lock_guard lock(m_);
    return std::exchange(last_, QString());
  }

 private:
  int mics_;
  engine::MessageSink& sink_;
  std::mutex m_;
  QString last_;
};

IoPreview::IoPreview(const audio::AudioBackends& backends, int micConfig, engine::MessageSink& sink)
    : backends_(backends), sink_(sink), host_(std::make_unique<PreviewHost>(micConfig, sink)) {}

IoPreview::~IoPreview() { stop(); }

bool IoPreview::start(const audio::AudioConfig& cfg) {
  stop();
  cfg_ = cfg;
  failure_.clear();
  host_->takeLast();
  // what an earlier start left in the ring is not this input's signal
  std::fill(ring_.inRing1.begin(), ring_.inRing1.end(), 0.0);
  std::fill(ring_.inRing2.begin(), ring_.inRing2.end(), 0.0);
  if (!backends_.wave || !backends_.asio || !backends_.session) return false;
  io_ = std::make_unique<audio::AudioIO>(cfg_, *host_, sink_, ring_, recRing_, backends_);
  const bool ok = io_->IOStart();
  // a low-latency start that fell back to the wave driver is not what the user chose
  if (ok && cfg_.IoMode == cfg.IoMode) return true;
  const QString said = host_->takeLast();
  failure_ = !said.isEmpty() ? said : (io_->deviceName() + QLatin1Char(' ') + io_->failedStep()).trimmed();
  stop();
  return false;
}

void IoPreview::stop() {
  if (io_) io_->IOStop();
  io_.reset();
}

bool IoPreview::running() const { return io_ && io_->inputRunning(); }

bool IoPreview::twoInputs() const { return io_ && (io_->flags() & audio::kFlagSecondInputRunning); }

double IoPreview::levelDb(int input) const {
  if (!running() || (input == 1 && !twoInputs())) return kNoLevel;
  constexpr int kWindow = 4800;  // 100 ms
  const std::int32_t end = ring_.writePos();
  const std::vector<double>& r = input == 1 ? ring_.inRing2 : ring_.inRing1;
  double sum = 0;
  for (int k = 1; k <= kWindow; ++k) {
    std::int32_t i = end - k;
    if (i < 0) i += engine::InputRing::kSize;
    sum += r[std::size_t(i)] * r[std::size_t(i)];
  }
  if (sum <= 0) return kNoLevel;
  return 10.0 * std::log10(sum / kWindow);
}

}  // namespace control
