// The main window's input: the capture device, an audio file replayed in real time as the capture
// source, the watch over whether samples still arrive, and a stored measurement shown in the graph.

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "audio/audio_io.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/tmessage.h"
#include "ui/main/main_window.h"
#include "ui/main/panels.h"

namespace ui {

namespace {

constexpr int kFeedChunk = 1200;  // 25 ms at 48 kHz

double ToDbFs(double amplitude) { return amplitude > 1e-10 ? 20.0 * std::log10(amplitude) : -200.0; }

}  // namespace

void TRVProMaster::openInput(const QString& inputFile) {
  if (!inputFile.isEmpty()) OpenAudioFile(inputFile);
  if (!source_) StartLiveAudio();
}

// The replay of an audio file runs on a precise timer that an opened file starts.
void TRVProMaster::prepareFeed() {
  feedBuffer_.resize(kFeedChunk * 8);
  connect(&feedTimer_, &QTimer::timeout, this, &TRVProMaster::FeedAudio);
  feedTimer_.setTimerType(Qt::PreciseTimer);
}

bool TRVProMaster::liveAudio() const { return station_ && station_->audio(); }

void TRVProMaster::StartLiveAudio() {
  QString why;
  if (station_->openAudio(why) == control::MeasurementStation::AudioOpen::Opened) {
    SetStatus(2, station_->audio()->deviceName());
    // a device chosen after a start without one: the complaint about it is over
    if (!measuring() && StatusText(0).startsWith(texts::MainText(texts::id::kNoAudioDeviceSelected))) SetStatus(0, QString());
    RefreshIconBar();
    return;
  }
  // No usable device: the program runs on, says so, and the audio file source stays offered.
  why = station_->lastAudioInform();
  SetStatusWorded(0, [why] {
    return texts::MainText(texts::id::kNoAudioDeviceSelected) + (why.isEmpty() ? QString() : QStringLiteral("  (") + why + ')');
  });
}

bool TRVProMaster::OpenAudioFile(const QString& path) {
  std::string error;
  auto f = engine::SoundFile::open(QFile::encodeName(path).toStdString(), error);
  if (!f) {
    ShowMessage(texts::MainText(texts::id::kFileNotFound) + QStringLiteral("\n") + path + QStringLiteral("\n") + QString::fromStdString(error),
                texts::id::kProgramName, 0, this, texts::id::kOk);
    return false;
  }
  // One writer to the input ring at a time: the file replaces the device.
  station_->closeAudio();
  source_ = std::move(f);
  sourceName_ = QFileInfo(path).fileName();
  fedFrames_ = 0;
  sourceClock_.start();
  controller_->defaultRecord().SetSoundCard(texts::MainText(texts::id::kFilePrefix) + sourceName_);
  RefreshSourceStatus();
  SetStatus(0, QString());
  feedTimer_.start(25);
  RefreshIconBar();
  return true;
}

bool TRVProMaster::OpenMeasurementFile(const QString& path) {
  record::TDaten& d = controller_->displayRecord();
  if (d.LoadFromFile(path, record::kLoadFull, &questions_) != record::kLoadOk) {
    ShowMessage(texts::MainText(texts::id::kFileNotFound) + QStringLiteral("\n") + path, texts::id::kProgramName, 0, this, texts::id::kOk);
    return false;
  }
  SetStatus(1, QFileInfo(path).fileName());
  RefreshGraph();
  return true;
}

void TRVProMaster::FeedAudio() {
  if (!source_) return;
  // The file is replayed in real time: as many frames as the wall clock says are due.
  const std::int64_t due = sourceClock_.elapsed() * 48;
  while (fedFrames_ + kFeedChunk <= due) {
    const std::int64_t n = source_->read48k(0, feedBuffer_.data(), kFeedChunk);
    if (n > 0) station_->ring().write(feedBuffer_.data(), nullptr, std::int32_t(n));
    fedFrames_ += kFeedChunk;
    if (n < kFeedChunk) {
      // The end of the file ends the measurement as its planned end would.
      source_.reset();
      feedTimer_.stop();
      RefreshSourceStatus();
      if (measuring()) controller_->StopMessung(control::kStopEndTime);
      return;
    }
  }
}

void TRVProMaster::NoteInput(std::int64_t nowMs) {
  const bool wasAlive = inputWatch_.alive();
  const bool alive = inputWatch_.Note(station_->ring().writePos(), nowMs);
  if (!alive) {
    // A stopped input leaves no level behind: the meter goes dark and the displays show no value.
    vuMeter_->SetLevels(-200, -200);
    lastPeakDb_ = 0;
    if (wasAlive) RefreshDisplays();
    return;
  }
  double p1 = 0, p2 = 0, r2 = 0, r1 = 0;
  vu_->getLevels(p1, p2, r2, r1);
  vuMeter_->SetLevels(ToDbFs(r1), ToDbFs(p1));
}

// The input in the status line, worded in the current language: a replayed file, or the end it came to.
void TRVProMaster::RefreshSourceStatus() {
  if (source_)
    SetStatus(2, texts::MainText(texts::id::kFilePrefix) + sourceName_);
  else if (!sourceName_.isEmpty() && !liveAudio())
    SetStatus(2, sourceName_ + QStringLiteral(" \u2014 ") + texts::MainText(texts::id::kEndOfFileReached));
}

}  // namespace ui
