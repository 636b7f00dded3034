/*
 * Stands in for the program behind the audio layer in tests. The query methods answer from public
 * fields that a test sets directly, and every message, event, reset request, flag change and reset
 * call is recorded for checking afterwards. Messages, events and reset requests sit behind one
 * mutex and are read back as copies; the queried state lives in atomics.
 */
#pragma once
// A program stand-in for the audio layer's tests: keeps every message, event and request.

#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <vector>

#include "audio/audio_host.h"

namespace audio::testing {

class FakeHost : public AudioHost {
 public:
  struct Info {
    QString text, caption;
    bool isError;
  };
  // Set these to steer what the query overrides return; being atomic, they can change while
  // another thread reads them.
  std::atomic<bool> measuring{false};
  std::atomic<int> mics{1};
  std::atomic<engine::MeasureState> state{engine::kStateSearch};
  std::atomic<bool> correction{false};
  std::atomic<int> lastFlags{0};
  // Each counts the calls of its matching reset method.
  int calcResets = 0, meterResets = 0, jitterResets = 0;
  // One entry per setIOStartFlag call, in call order.
  std::vector<bool> ioStartFlags;

  bool measurementRunning() const override { return measuring; }
  int micConfig() const override { return mics; }
  engine::MeasureState measurementState() const override { return state; }
  void setMeasurementState(engine::MeasureState s) override { state = s; }
  bool correctionRunning() const override { return correction; }
  void inform(const QString& text, const QString& caption, bool isError) override {
    std::lock_guard lock(m_);
    infos_.push_back({text, caption, isError});
  }
  void addEvent(const QString& text) override {
    std::lock_guard lock(m_);
    events_ << text;
  }
  void requestDriverReset(int code) override {
    std::lock_guard lock(m_);
    resets_.push_back(code);
  }
  void audioFlagsChanged(int flags) override { lastFlags = flags; }
  void resetCalculation() override { ++calcResets; }
  void resetLevelMeter() override { ++meterResets; }
  void resetJitterStatistics() override { ++jitterResets; }
  void setIOStartFlag(bool on) override { ioStartFlags.push_back(on); }

  // Each accessor returns a copy taken under the lock, so a test can walk it while other threads
  // keep appending.
  std::vector<Info> infos() const {
    std::lock_guard lock(m_);
    return infos_;
  }
  QStringList events() const {
    std::lock_guard lock(m_);
    return events_;
  }
  std::vector<int> resets() const {
    std::lock_guard lock(m_);
    return resets_;
  }
  // Matches part against text or caption. It loops over the copy from infos(), so the lock is not
  // held while matching.
  bool informed(const QString& part) const {
    for (const auto& i : infos())
      if (i.text.contains(part) || i.caption.contains(part)) return true;
    return false;
  }

 private:
  // mutable so the const accessors can lock it.
  mutable std::mutex m_;
  std::vector<Info> infos_;
  QStringList events_;
  std::vector<int> resets_;
};

}  // namespace audio::testing
