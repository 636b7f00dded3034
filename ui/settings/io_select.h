#pragma once
// TIOSelect (with TIOLevelMeter): the audio configuration window. The driver kind (wave driver = ALSA, low-latency driver
// = JACK, audio session = PulseAudio) and, for it, the device, the input channels with their
// assignment, the reference input for two microphones, the sample rate and buffer size of the
// low-latency driver and the test-noise output. While it is open the chosen input runs on a preview
// of its own and its level meters show the signal; a device that goes away is shown as such with a
// reset to the default device; and it says whether the stored calibration fits the choice.
// Cancel stores nothing; OK stores the configuration and writes the settings file before it closes.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "audio/audio_io.h"
#include "control/io_preview.h"
#include "control/io_selection.h"
#include "engine/message_sink.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QStackedWidget;
class QVariant;
class QVBoxLayout;

namespace control {
class Settings;
}

namespace ui {

class TFlatButton;
class TSelBox;

// One input's level: a bar from -60 to 0 dB full scale with its value.
class TIOLevelMeter : public QWidget {
  Q_OBJECT
 public:
  explicit TIOLevelMeter(double scale, QWidget* parent = nullptr);
  void SetLabel(const QString& label);
  void SetLevel(double dB);  // control::IoPreview::kNoLevel: no signal
  double Level() const { return level_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString label_;
  double level_ = control::IoPreview::kNoLevel;
  double scale_;
};

// What the audio layer of the preview posts, carried to the main thread.
class IoPreviewSink : public QObject, public engine::MessageSink {
  Q_OBJECT
 public:
  void post(int code, std::int64_t arg) override;
 signals:
  void message(int code, qint64 arg);
};

class TIOSelect : public QDialog {
  Q_OBJECT
 public:
  // `scale` 0: the display's.
  TIOSelect(control::Settings& settings, const audio::AudioBackends& backends, QWidget* owner = nullptr,
            double scale = 0);
  ~TIOSelect() override;

  control::IoSelection& model() { return model_; }
  const control::IoPreview& preview() const { return preview_; }

  // The controls, for the keyboard and for tests.
  TSelBox* modeBox(int ioMode) const { return modes_[ioMode]; }
  QComboBox* waveIn() const { return waveIn_; }
  QComboBox* waveAssign() const { return waveAssign_; }
  QComboBox* waveOut() const { return waveOut_; }
  QComboBox* asioDevice() const { return asioDevice_; }
  QComboBox* asioInput() const { return asioInput_; }
  QComboBox* asioRefInput() const { return asioRefInput_; }
  QComboBox* asioOut() const { return asioOut_; }
  QComboBox* asioRate() const { return asioRate_; }
  QComboBox* asioBuffer() const { return asioBuffer_; }
  TSelBox* asioEngineV1() const { return asioEngineV1_; }
  TSelBox* asioReportAll() const { return asioReportAll_; }
  QComboBox* wasIn() const { return wasIn_; }
  QComboBox* wasAssign() const { return wasAssign_; }
  QComboBox* wasOut() const { return wasOut_; }
  TFlatButton* okButton() const { return ok_; }
  TFlatButton* cancelButton() const { return cancel_; }
  TFlatButton* resetButton() const { return reset_; }
  TFlatButton* rescanButton() const { return rescan_; }
  TIOLevelMeter* meter(int input) const { return input == 1 ? meterR_ : meterM_; }
  // The line under the device choice: the device is gone, or the preview did not start.
  QString deviceStatus() const;
  bool deviceGone() const { return gone_; }
  // The line about the stored calibration.
  QString calibrationNote() const;

  // What OK does: the choice completed, an incomplete low-latency choice reported, the configuration
  // stored and the file written. False (the dialog stays open) when the file could not be written.
  bool Apply();
  void Retranslate();

 protected:
  void changeEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void Build();
  void BuildModeRow(QVBoxLayout* box);
  QWidget* BuildWavePage();
  QWidget* BuildAsioPage();
  QWidget* BuildSessionPage();
  void BuildStatusRow(QVBoxLayout* box);
  void BuildLevelMeters(QVBoxLayout* box);
  void BuildButtons(QVBoxLayout* box);
  QComboBox* MakeCombo(std::function<void(const QVariant&)> onChange);
  QWidget* MakePage(QGridLayout*& grid);
  void Fill();
  void Refresh();
  void Changed();
  void RestartPreview();
  void OnPreviewMessage(int code, qint64 arg);
  void RefreshMeters();
  void Rescan();
  QLabel* AddRow(QGridLayout* grid, int row, QWidget* field);

  control::Settings& settings_;
  control::IoSelection model_;
  IoPreviewSink sink_;
  control::IoPreview preview_;
  double scale_ = 1.0;
  bool filling_ = false;
  bool gone_ = false;

  QLabel* modeHeading_ = nullptr;
  TSelBox* modes_[3] = {};
  QStackedWidget* stack_ = nullptr;
  QComboBox *waveIn_ = nullptr, *waveAssign_ = nullptr, *waveOut_ = nullptr;
  QComboBox *asioDevice_ = nullptr, *asioInput_ = nullptr, *asioRefInput_ = nullptr, *asioOut_ = nullptr,
            *asioRate_ = nullptr, *asioBuffer_ = nullptr;
  TSelBox* asioEngineV1_ = nullptr;
  TSelBox* asioReportAll_ = nullptr;
  QComboBox *wasIn_ = nullptr, *wasAssign_ = nullptr, *wasOut_ = nullptr;
  // the labels beside the fields, with their text ids
  std::vector<std::pair<QLabel*, int>> labels_;
  QLabel* asioRefLabel_ = nullptr;
  QLabel* asioRateNote_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* levelHeading_ = nullptr;
  TIOLevelMeter* meterM_ = nullptr;
  TIOLevelMeter* meterR_ = nullptr;
  QLabel* calNote_ = nullptr;
  TFlatButton* reset_ = nullptr;
  TFlatButton* rescan_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
  QTimer restart_;
  QTimer meterTimer_;
};

}  // namespace ui
