#pragma once
// Simulated wave devices: the test chooses the device list and which call fails, delivers captured
// frames by hand and plays the written buffers one by one.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "audio/wave_device.h"

namespace audio {

struct SimWaveState {
  WaveDeviceCaps caps;
  // result of each call (0 = success)
  int openResult = kWaveOk, prepareResult = kWaveOk, addResult = kWaveOk, startResult = kWaveOk;
  // live state
  WaveFormat format;
  WaveInClient* inClient = nullptr;
  WaveOutClient* outClient = nullptr;
  std::deque<WaveHeader*> queue;  // added (capture) or written (playback) buffers
  bool open = false, started = false;
  std::vector<std::uint8_t> lastPlayed;

  // Capture: fills the next queued buffer with `frames` frames from value(frame, channel) (full scale
  // 1.0, converted to the opened depth) and hands it to the client. False when no buffer is queued.
  bool deliver(int frames, const std::function<double(int, int)>& value);
  // Capture: hands raw interleaved bytes to the client.
  bool deliverRaw(const std::vector<std::uint8_t>& bytes);
  // Playback: the next written buffer finished playing (its bytes are kept in lastPlayed).
  bool playOne();
};

class SimWaveIn final : public WaveIn {
 public:
  explicit SimWaveIn(std::shared_ptr<SimWaveState> s) : s_(std::move(s)) {}
  int open(const WaveFormat& format, WaveInClient* client) override;
  int prepareHeader(WaveHeader* h) override;
  int addBuffer(WaveHeader* h) override;
  int start() override;
  int stop() override;
  int reset() override;
  int unprepareHeader(WaveHeader* h) override;
  int close() override;

 private:
  std::shared_ptr<SimWaveState> s_;
};

class SimWaveOut final : public WaveOut {
 public:
  explicit SimWaveOut(std::shared_ptr<SimWaveState> s) : s_(std::move(s)) {}
  int open(const WaveFormat& format, WaveOutClient* client) override;
  int prepareHeader(WaveHeader* h) override;
  int write(WaveHeader* h) override;
  int reset() override;
  int unprepareHeader(WaveHeader* h) override;
  int close() override;

 private:
  std::shared_ptr<SimWaveState> s_;
};

class SimWaveSystem final : public WaveSystem {
 public:
  std::vector<std::shared_ptr<SimWaveState>> ins, outs;
  std::shared_ptr<SimWaveState> addIn(const QString& name);
  std::shared_ptr<SimWaveState> addOut(const QString& name);

  int numIn() override { return static_cast<int>(ins.size()); }
  WaveDeviceCaps inCaps(int id) override;
  int numOut() override { return static_cast<int>(outs.size()); }
  WaveDeviceCaps outCaps(int id) override;
  std::unique_ptr<WaveIn> createIn(int id) override;
  std::unique_ptr<WaveOut> createOut(int id) override;
};

}  // namespace audio
