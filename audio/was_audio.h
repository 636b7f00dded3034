#pragma once
// TWasAudio (with TDeviceInfo, TDevInfo), the audio-session capture path (I/O mode 2, "Windows Audio Stream (WAS)" to the user): endpoint
// lists with probed 48 kHz formats, the capture client feeding the input ring from its own thread
// (TwasIn), the render client playing the test noise (TwasOut), session volumes and events.

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "audio/audio_session.h"
#include "engine/volume.h"

namespace engine {
class InputRing;
class MessageSink;
}  // namespace engine

namespace audio {

class NoiseGenerator;

struct TDeviceInfo {
  QString DeviceName;
  QString DeviceId;
  bool isExtensible = false;
  std::int32_t max48E = 0;  // highest depth accepted in exclusive mode (0 = none)
  std::int32_t max48S = 0;  // the same in shared mode
  bool IsMono = false;
  std::int32_t BufferNorm = -1;
  std::int32_t BufferMin = -1;
};

struct TDevInfo {
  std::int32_t minPerMs = 0;
  std::int32_t defPerMs = 0;
  std::uint32_t buffer = 0;
  std::uint32_t latenz = 0;
  bool isEx = false;
  std::int32_t id = -1;
  std::int32_t bits = 0;
  QString Guid;
  QString Name;
  bool isMono = false;
  std::uint32_t sr = 48000;
};

using engine::kNoVolume;
inline constexpr HResult kOpenFailed = 2200;      // the endpoint could not be activated

class TWasAudio final {
 public:
  TWasAudio(AudioSessionSystem& system, engine::InputRing& ring, NoiseGenerator& noise, engine::MessageSink& sink);
  ~TWasAudio();
  TWasAudio(const TWasAudio&) = delete;
  TWasAudio& operator=(const TWasAudio&) = delete;

  // Lists and probes every endpoint; session events are posted as `messSub` with the event kind.
  // exclMode: bit 2 probes exclusive mode, bit 1 shared mode.
  bool Init(int messSub, int exclMode);
  bool Rescan(int exclMode, bool fix48k);

  int Num_in() const;
  int Num_out() const;
  QString Name_in(int id) const;
  QString Name_out(int id) const;
  QString Guid_in(int id) const;
  QString Guid_out(int id) const;
  TDeviceInfo Get_Info_In(int id) const;
  TDeviceInfo Get_Info_Out(int id) const;
  int GetInId(const QString& id) const;
  int GetOutId(const QString& id) const;
  QString GetInDefault() const;
  QString GetOutDefault() const;

  // Open a client; negative = failure (-1 when not initialised), 2200 when the endpoint cannot be reached.
  HResult Init_Capture(const QString& devGuid);
  HResult Init_Render(const QString& devGuid);

  // Capture: start the client and TwasIn with the channel assignment (rightChannel = the second entry)
  // and the number of microphones. Returns the outcome.
  bool StartIn(bool rightChannel, bool twoInputs);
  void StopIn();
  bool inputRunning() const { return inRunning_.load(); }
  // Render: start the client and TwasOut.
  bool Start_Render();
  void Stop_Render();
  bool outputRunning() const { return outRunning_.load(); }

  TDevInfo GetInInfo() const { return devInfoIn; }
  TDevInfo GetOutInfo() const { return devInfoOut; }
  std::uint32_t Get_Out_Buffer_Size() const { return devInfoOut.buffer; }
  // Session volume in tenths of a dB; -100 when muted, kNoVolume when unavailable.
  std::int32_t GetInVol() const;
  std::int32_t GetOutVol() const;
  QString GetGRes() const { return gRes; }

  std::int32_t defaultInId = -1;
  std::int32_t defaultOutId = -1;

 private:
  class Events;
  bool listAll(int exclMode);
  bool listDirection(bool capture, int exclMode, std::vector<TDeviceInfo>& list, std::int32_t& defaultIndex);
  void probe(const QString& id, bool capture, int exclMode, TDeviceInfo& info);
  HResult openClient(const QString& devGuid, bool capture, std::unique_ptr<AudioClient>& client, TDevInfo& info,
                     SessionFormat& format);
  static std::int32_t volumeOf(AudioClient* client);
  void captureLoop();
  void renderLoop();
  void deviceFailed();

  AudioSessionSystem& system_;
  engine::InputRing& ring_;
  NoiseGenerator& noise_;
  engine::MessageSink& sink_;
  int messSub_ = 259;
  bool initialised_ = false;
  std::vector<TDeviceInfo> inList_, outList_;
  QString defaultInGuid_, defaultOutGuid_;
  TDevInfo devInfoIn, devInfoOut;
  QString gRes;

  std::unique_ptr<AudioClient> capture_;
  std::unique_ptr<Events> captureEvents_;
  SessionFormat inFormat_;
  std::vector<double> scratch1_, scratch2_;
  int pick1_ = 0;
  bool twoInputs_ = false;
  std::atomic<bool> inRunning_{false};
  std::atomic<bool> inStop_{false};
  std::atomic<bool> inFailed_{false};
  std::thread inThread_;

  std::unique_ptr<AudioClient> render_;
  std::unique_ptr<Events> renderEvents_;
  SessionFormat outFormat_;
  std::atomic<bool> outRunning_{false};
  std::atomic<bool> outStop_{false};
  std::thread outThread_;
};

}  // namespace audio
