// The audio-file source: a real WAV file on disk replayed into the ring, pumped or in real time.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <thread>

#include "audio/audio_host.h"
#include "audio/file_source.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "engine/sound_file.h"

namespace audio {
namespace {

class FileSourceTest : public ::testing::Test {
 protected:
  // Writes 9600 stereo frames at 48 kHz, which is 9600 / 48000 = 0.2 s. The left channel is a sine
  // and the right a constant, so the ring shows which file channel landed where.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("two.wav");
    std::vector<double> frames;
    for (int i = 0; i < 9600; ++i) {  // 0.2 s, left 1 kHz at 0.5, right constant -0.25
      frames.push_back(0.5 * std::sin(2 * M_PI * 1000.0 * i / 48000.0));
      frames.push_back(-0.25);
    }
    std::string err;
    ASSERT_TRUE(engine::writeWav48k(path.toStdString(), frames, 2, err)) << err;
  }
  QTemporaryDir dir;
  QString path;
  engine::InputRing ring;
  engine::RecordingSink sink;
};

TEST_F(FileSourceTest, PumpsBothChannelsAsFastAsAsked) {
  FileSource src(ring, sink);
  QString err;
  // File channels 0 and 1 go to inRing1 and inRing2, as the checks below show.
  ASSERT_TRUE(src.open(path, 0, 1, err)) << err.toStdString();
  EXPECT_NEAR(src.seconds(), 0.2, 1e-9);
  EXPECT_EQ(src.pump(1000), 1000);
  EXPECT_EQ(ring.writePos(), 1000);
  // pump returns the frames it actually wrote: after 1000, only 9600 - 1000 = 8600 remain, however
  // many are asked for. Past the end it returns 0.
  EXPECT_EQ(src.pump(100'000), 8600);
  EXPECT_EQ(src.pump(10), 0);
  EXPECT_TRUE(src.finished());
  // Writing began at ring position 0, so index 12 holds frame 12 of the file.
  EXPECT_NEAR(ring.inRing1[12], 0.5 * std::sin(2 * M_PI * 1000.0 * 12 / 48000.0), 1e-6);
  EXPECT_NEAR(ring.inRing2[12], -0.25, 1e-6);
}

TEST_F(FileSourceTest, RightChannelAloneAndBadChoices) {
  FileSource src(ring, sink);
  QString err;
  // A second channel of -1 feeds nothing to inRing2, which stays at zero.
  ASSERT_TRUE(src.open(path, 1, -1, err));
  src.pump(10);
  EXPECT_NEAR(ring.inRing1[5], -0.25, 1e-6);
  EXPECT_EQ(ring.inRing2[5], 0.0);

  // Channel 2 does not exist in a two-channel file, and the error gives the channel count.
  EXPECT_FALSE(src.open(path, 2, -1, err));
  EXPECT_TRUE(err.contains("2 channel"));
  EXPECT_FALSE(src.open(dir.filePath("missing.wav"), 0, -1, err));
  EXPECT_TRUE(err.contains("missing.wav"));
}

TEST_F(FileSourceTest, RealTimeReplayEndsWithTheEndCode) {
  FileSource src(ring, sink);
  QString err;
  ASSERT_TRUE(src.open(path, 0, -1, err));
  // The file is replayed on its own at its real pace, so the 0.2 s file should end well within the
  // 500 × 10 ms the loop allows.
  ASSERT_TRUE(src.startRealTime());
  for (int i = 0; i < 500 && !src.finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(src.finished());
  EXPECT_EQ(src.framesDone(), 9600);
  // The end message is polled for separately, for up to 100 × 5 ms.
  for (int i = 0; i < 100 && sink.snapshot().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto msgs = sink.take();
  ASSERT_EQ(msgs.size(), 1u);
  // Exactly one message marks the end: the audio-failed code with kArgFileEnded as argument.
  EXPECT_EQ(msgs[0].code, engine::kCodeAudioFailed);
  EXPECT_EQ(msgs[0].arg, kArgFileEnded);
  src.stop();
}

}  // namespace
}  // namespace audio
