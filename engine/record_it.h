#pragma once
// TRecordIt, audio recording around a limit exceedance: a pre-run taken from the recording ring, then everything
// the calculator writes into the ring while the exceedance lasts (every re-trigger extends the run-on),
// bounded by a maximum length; finally a mono 16-bit 48 kHz WAV file with a LIST/INFO chunk.
//
// Live, Start() runs the recorder on its own thread that visits the ring every 250 ms. An offline
// driver (the sample clock runs faster than the wall clock) calls Begin(), Tick() for every 250 ms of
// samples and Finish() instead.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/input_ring.h"
#include "engine/message_codes.h"
#include "engine/message_sink.h"

namespace engine {

class TRecordIt {
 public:
  static constexpr int kRecordFailedArg = 2;
  static constexpr int kTickMs = 250;
  static constexpr int kSampleRate = 48'000;
  static constexpr const char* kArtist = "Auralon2026";  // 11 characters, the IART text

  TRecordIt(RecordingRing& ring, MessageSink& sink);
  ~TRecordIt();
  TRecordIt(const TRecordIt&) = delete;
  TRecordIt& operator=(const TRecordIt&) = delete;

  // File, pre-run in samples, run-on in seconds, track number, maximum length in seconds.
  void Init(const std::string& FN, std::int32_t preRunSamples, std::int32_t runTimeS, std::int32_t TrackId,
            std::int32_t maxTime);
  // The event title written as INAM (Latin-1 bytes); empty leaves the chunk out.
  void SetTitle(const std::string& latin1Title) { title_ = latin1Title; }

  // The recording continues for another run-on time. Any thread.
  void ReTrigger() { cdc.store(rtl, std::memory_order_release); }
  // Ends the recording at the next visit. Any thread.
  void StopRec();

  // Live: runs Begin / Tick every 250 ms / Finish on a thread of its own.
  void Start();
  // True from Start (or Begin) until the file is written.
  bool Running() const { return running_.load(std::memory_order_acquire); }
  // Waits for the thread to finish (live only).
  void Join();

  // Offline driving. Begin takes the pre-run; false when there is no ring (nothing to record).
  bool Begin();
  // One 250 ms visit; false when the recording has ended (then call Finish).
  bool Tick();
  // Writes the file and posts the completion (or failure) code.
  void Finish();

  std::int32_t TrackId() const { return tidl; }
  const std::string& FileName() const { return fnl; }
  std::size_t SampleCount() const { return samples_.size(); }

  // round(sample × 32 767), held at the 16-bit range for samples beyond full scale.
  static std::int16_t ToPcm16(double sample);
  // The whole WAV image: header, samples, LIST/INFO with INAM (when the title is not empty), ITRK, IART.
  static std::vector<std::uint8_t> BuildWav(const std::vector<std::int16_t>& samples, const std::string& title,
                                            std::int32_t track);

 private:
  void appendRange(std::int32_t from, std::int32_t to);
  void run();

  RecordingRing& ring_;
  MessageSink& sink_;

  std::string fnl;
  std::int32_t prl = 0;
  std::int32_t rtl = 0;
  std::int32_t tidl = 0;
  std::int32_t mzl = 0;
  std::atomic<std::int32_t> cdc{0};
  std::atomic<bool> stopIt{false};
  std::string title_;

  std::int32_t readPos_ = 0;
  bool failed_ = false;
  std::vector<std::int16_t> samples_;

  std::atomic<bool> running_{false};
  std::mutex m_;
  std::condition_variable cv_;
  std::thread thread_;
};

}  // namespace engine
