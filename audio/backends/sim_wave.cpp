/*
 * Backs the simulated wave devices: SimWaveIn and SimWaveOut forward every call to a SimWaveState
 * shared with the SimWaveSystem that made them, so a test holding that state sets the result codes
 * and watches the queue, flags and client pointers change. Capture buffers go from addBuffer into
 * the queue and leave it only when the test calls deliver or deliverRaw; playback buffers go from
 * write into the queue and leave through playOne. Open must come first, since the client pointer
 * it stores receives each finished buffer.
 */
#include "audio/backends/sim_wave.h"

#include <cstring>

#include "audio/sample_format.h"

namespace audio {

// The frame count is capped by what the buffer holds: with a 1920-byte buffer and 16-bit stereo
// (blockAlign 4), a request for 1000 frames writes 480 and reports 1920 bytes recorded. Samples
// are interleaved, so frame i, channel c lands at byte (i * channels + c) * bytes-per-sample.
bool SimWaveState::deliver(int frames, const std::function<double(int, int)>& value) {
  if (queue.empty() || !inClient || !started) return false;
  WaveHeader* h = queue.front();
  queue.pop_front();
  const int bps = format.bits / 8;
  const int n = std::min<int>(frames, static_cast<int>(h->bufferLength) / format.blockAlign());
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < format.channels; ++c)
      writePcmSample(format.bits, value(i, c), h->data + (i * format.channels + c) * bps);
  h->bytesRecorded = static_cast<std::uint32_t>(n * format.blockAlign());
  h->done = true;
  inClient->waveInData(h);
  return true;
}

// Bytes beyond the buffer length are dropped; a shorter packet leaves the rest of the buffer as it
// was, and bytesRecorded tells the client how much is valid.
bool SimWaveState::deliverRaw(const std::vector<std::uint8_t>& bytes) {
  if (queue.empty() || !inClient || !started) return false;
  WaveHeader* h = queue.front();
  queue.pop_front();
  const size_t n = std::min<size_t>(bytes.size(), h->bufferLength);
  std::memcpy(h->data, bytes.data(), n);
  h->bytesRecorded = static_cast<std::uint32_t>(n);
  h->done = true;
  inClient->waveInData(h);
  return true;
}

// Unlike capture, this needs no start call, because opening an output already marks it started;
// lastPlayed copies the whole buffer length, not just the bytes the client filled.
bool SimWaveState::playOne() {
  if (queue.empty() || !outClient) return false;
  WaveHeader* h = queue.front();
  queue.pop_front();
  lastPlayed.assign(h->data, h->data + h->bufferLength);
  h->done = true;
  outClient->waveOutDone(h);
  return true;
}

int SimWaveIn::open(const WaveFormat& format, WaveInClient* client) {
  if (s_->openResult != kWaveOk) return s_->openResult;
  s_->format = format;
  s_->inClient = client;
  s_->open = true;
  return kWaveOk;
}

int SimWaveIn::prepareHeader(WaveHeader* h) {
  if (s_->prepareResult != kWaveOk) return s_->prepareResult;
  h->prepared = true;
  return kWaveOk;
}

int SimWaveIn::addBuffer(WaveHeader* h) {
  if (s_->addResult != kWaveOk) return s_->addResult;
  // An unprepared header is refused even when addResult is success, so the prepare-then-add order
  // is enforced.
  if (!h->prepared) return kWaveUnprepared;
  s_->queue.push_back(h);
  return kWaveOk;
}

int SimWaveIn::start() {
  if (s_->startResult != kWaveOk) return s_->startResult;
  s_->started = true;
  return kWaveOk;
}

int SimWaveIn::stop() {
  s_->started = false;
  return kWaveOk;
}

// Queued headers are marked done and dropped without a client callback, so nothing can be
// delivered until buffers are added again.
int SimWaveIn::reset() {
  s_->started = false;
  for (WaveHeader* h : s_->queue) h->done = true;
  s_->queue.clear();
  return kWaveOk;
}

int SimWaveIn::unprepareHeader(WaveHeader* h) {
  h->prepared = false;
  return kWaveOk;
}

int SimWaveIn::close() {
  s_->open = false;
  s_->inClient = nullptr;
  return kWaveOk;
}

int SimWaveOut::open(const WaveFormat& format, WaveOutClient* client) {
  if (s_->openResult != kWaveOk) return s_->openResult;
  s_->format = format;
  s_->outClient = client;
  s_->open = true;
  // Playback counts as started as soon as it opens; output has no separate start call.
  s_->started = true;
  return kWaveOk;
}

int SimWaveOut::prepareHeader(WaveHeader* h) {
  // Prepare on output ignores prepareResult, which only the capture side consults.
  h->prepared = true;
  return kWaveOk;
}

int SimWaveOut::write(WaveHeader* h) {
  if (!h->prepared) return kWaveUnprepared;
  s_->queue.push_back(h);
  return kWaveOk;
}

int SimWaveOut::reset() {
  for (WaveHeader* h : s_->queue) h->done = true;
  s_->queue.clear();
  return kWaveOk;
}

int SimWaveOut::unprepareHeader(WaveHeader* h) {
  h->prepared = false;
  return kWaveOk;
}

int SimWaveOut::close() {
  s_->open = false;
  s_->started = false;
  s_->outClient = nullptr;
  return kWaveOk;
}

std::shared_ptr<SimWaveState> SimWaveSystem::addIn(const QString& name) {
  auto s = std::make_shared<SimWaveState>();
  s->caps.name = name;
  s->caps.description = name;
  ins.push_back(s);
  return s;
}

std::shared_ptr<SimWaveState> SimWaveSystem::addOut(const QString& name) {
  auto s = std::make_shared<SimWaveState>();
  s->caps.name = name;
  s->caps.description = name;
  outs.push_back(s);
  return s;
}

WaveDeviceCaps SimWaveSystem::inCaps(int id) {
  // An out-of-range id yields default-constructed caps rather than an error.
  return id >= 0 && id < numIn() ? ins[static_cast<size_t>(id)]->caps : WaveDeviceCaps{};
}

WaveDeviceCaps SimWaveSystem::outCaps(int id) {
  return id >= 0 && id < numOut() ? outs[static_cast<size_t>(id)]->caps : WaveDeviceCaps{};
}

std::unique_ptr<WaveIn> SimWaveSystem::createIn(int id) {
  if (id < 0 || id >= numIn()) return nullptr;
  // Each handle shares the device's state, so several handles on one id see the same queue and
  // flags.
  return std::make_unique<SimWaveIn>(ins[static_cast<size_t>(id)]);
}

std::unique_ptr<WaveOut> SimWaveSystem::createOut(int id) {
  if (id < 0 || id >= numOut()) return nullptr;
  return std::make_unique<SimWaveOut>(outs[static_cast<size_t>(id)]);
}

}  // namespace audio
