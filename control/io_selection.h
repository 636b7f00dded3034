#pragma once
// The audio configuration as the configuration window edits it: what the three driver kinds offer on
// this machine, the configuration being chosen beside the stored one, whether the chosen input is still
// there, whether the stored calibration fits the choice, and what OK stores. No widgets: the window
// shows this model and forwards the user's choices.

#include <QString>
#include <QStringList>
#include <vector>

#include "audio/audio_config.h"
#include "audio/audio_io.h"

namespace control {

class Settings;

// What the machine offers each driver kind, read at once.
struct IoDeviceLists {
  struct Device {
    QString id;    // what the configuration stores (PCM name, driver id, endpoint id)
    QString text;  // what the user reads
  };
  std::vector<Device> waveIn, waveOut;
  std::vector<Device> asioDrivers;
  // The channels and rates of the low-latency driver that was looked at.
  QString asioProbed;  // its id
  QStringList asioInputs, asioOutputs;
  double asioRate = 0;  // the rate it runs at now
  bool asio48k = false, asio96k = false;
  QString asioError;  // why it could not be asked
  std::vector<Device> wasIn, wasOut;
  QString wasDefaultIn, wasDefaultOut;
  bool wasAvailable = false;
};

// Reads the lists; the channels of the low-latency driver `asioId` (or of the first one when it is
// not there).
IoDeviceLists scanAudioDevices(const audio::AudioBackends& backends, const QString& asioId);

// The audio setting the stored calibration was made with.
struct CalibrationAudio {
  int ioMode = -1;  // -1: no calibration has stored its setting
  int waveId = -1;
  bool channel = false;
  QString device;  // as the record's sound-card text gave it
  QString asioIn, asioGuid, wasIn;
  static CalibrationAudio fromSettings(const Settings& s);
};

class IoSelection {
 public:
  IoSelection(Settings& settings, const audio::AudioBackends& backends);

  // Reads the device lists again (a device came or went, or the user asked).
  void rescan();
  const IoDeviceLists& lists() const { return lists_; }
  const audio::AudioConfig& config() const { return cfg_; }
  const audio::AudioConfig& stored() const { return stored_; }
  int micConfig() const { return micConfig_; }
  bool twoMics() const { return micConfig_ == 3; }
  const CalibrationAudio& calibration() const { return cal_; }

  // --- the user's choices ---
  void setMode(int ioMode);
  void setWaveIn(const QString& name);
  void setWaveOut(const QString& name);  // empty: no noise output
  void setWaveAssignment(bool firstEntry);
  // A driver change reads its channels and keeps the chosen channels where the driver has them.
  void setAsioDriver(const QString& id);
  void setAsioInput(int channel);
  void setAsioReferenceInput(int channel);  // -1: none
  void setAsioOutput(int channel);          // -1: none
  void setAsio96(bool on);
  void setAsioBufferSize(int frames);
  void setAsioEngineV1(bool on);
  void setAsioReportAll(bool on);
  void setWasIn(const QString& id);
  void setWasOut(const QString& id);  // empty: no noise output
  void setWasAssignment(bool firstEntry);

  // --- what the window shows ---
  // The chosen input of the chosen driver kind is on the machine (the audio session's empty choice is
  // the server's default and counts as there while the server answers).
  bool inputPresent() const;
  // The chosen output (when one is chosen) is on the machine.
  bool outputPresent() const;
  // Puts the default device of the chosen driver kind in place of the chosen one.
  void resetToDefault();
  // The wave device number that goes with the chosen wave input: the stored one while the name is
  // unchanged, else its place in the list (-1 when unlisted).
  int waveId() const;
  // Why the stored calibration does not fit the choice: the readiness reasons (1 device, 2 channel,
  // 32 driver kind); 0 when it fits or when no calibration has stored its setting.
  int calibrationMismatch() const;

  // --- OK ---
  struct Confirmed {
    bool fellBackToWave = false;  // the low-latency choice was incomplete
    QString asioDevice;           // then: the device that was chosen
  };
  // Completes the choice as OK takes it: 32-bit samples in the extensible format for the wave driver;
  // an incomplete low-latency choice (no driver, or no measurement input) becomes the wave driver on
  // its default device.
  Confirmed confirm();
  // Writes the chosen configuration and the wave device numbers, and the settings file at once.
  // False when the file could not be written.
  bool store();

 private:
  void probeAsio(const QString& id);
  QString defaultWaveIn() const;

  Settings& settings_;
  audio::AudioBackends backends_;
  IoDeviceLists lists_;
  audio::AudioConfig stored_;
  audio::AudioConfig cfg_;
  int storedWaveId_ = -1;
  int micConfig_ = 1;
  CalibrationAudio cal_;
};

}  // namespace control
