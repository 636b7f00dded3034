// auralon-cli analyze end to end on small generated recordings: the JSON it prints, the 96 kHz path,
// channel choice, and the refusals of bad input.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun cli(const std::string& args, const std::string& prefix = {}) {
  static int counter = 0;
  const fs::path errFile = fs::temp_directory_path() / ("analyze_err_" + std::to_string(getpid()) + "_" +
                                                        std::to_string(counter++));
  const std::string cmd = prefix + AURALON_BIN_DIR + "/auralon-cli analyze " + args + " 2>" + errFile.string();
  CliRun r{};
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream e(errFile);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  fs::remove(errFile);
  return r;
}

class AnalyzeCli : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("analyze_" + std::to_string(getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A stereo file: left a 1 kHz sine of amplitude aL, right of amplitude aR.
  std::string writeSine(const std::string& name, int rate, double seconds, double aL, double aR,
                        int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) {
    const std::string path = (dir_ / name).string();
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<double> buf(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
      const double s = std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / rate);
      buf[2 * i] = aL * s;
      buf[2 * i + 1] = aR * s;
    }
    sf_writef_double(f, buf.data(), static_cast<sf_count_t>(frames));
    sf_close(f);
    return path;
  }

  QJsonObject json(const CliRun& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out));
    EXPECT_TRUE(doc.isObject()) << r.out;
    return doc.object();
  }

  fs::path dir_;
};

// A 1 kHz sine at −20 dBFS (amplitude 0.1) with an offset of 100 dB reads 100 − 20 − 3.01 dB: A and C
// weighting are unity at 1 kHz.
TEST_F(AnalyzeCli, MeasuresAFileAndPrintsEveryPart) {
  const auto path = writeSine("sine.wav", 48'000, 25.0, 0.1, 0.0);
  const auto j = json(cli(path + " --json --offset 100 --leq 60 --leqk 5 --interval 10 --start 2026-03-01T20:00:00"));
  const double expected = 100 - 20 - 10 * std::log10(2.0);
  EXPECT_NEAR(j["seconds"].toDouble(), 25.0, 1e-9);
  EXPECT_GT(j["realtime_factor"].toDouble(), 0.0);
  EXPECT_NEAR(j["leqk"].toDouble(), expected, 0.01);
  EXPECT_NEAR(j["leq_full"].toDouble(), expected, 0.01);
  // Fixed one-minute blocks: after 25 s the block's Leq holds 25/60 of the energy.
  const double q = 3 / std::log10(2.0);  // the exchange factor
  EXPECT_NEAR(j["leq"].toDouble(), expected + q * std::log10(25.0 / 60), 0.01);
  EXPECT_NEAR(j["max_leqk"].toObject()["value"].toDouble(), expected, 0.01);
  EXPECT_TRUE(j["max_peak"].toObject()["time"].toString().startsWith("2026-03-01T20:00:"));
  const auto values = j["values"].toArray();
  ASSERT_EQ(values.size(), 3);  // 20:00:10, 20:00:20 and the one closed by the end of the file
  EXPECT_EQ(values[0].toObject()["id"].toInt(), 1);
  EXPECT_EQ(values[0].toObject()["TimeStamp"].toString(), "2026-03-01T20:00:10.000");
  EXPECT_NEAR(values[1].toObject()["LeqK"].toDouble(), expected, 0.01);
  // Peak (C) of a sine: 20·log10(amplitude) + offset.
  EXPECT_NEAR(values[1].toObject()["Peak"].toDouble(), 80.0, 0.05);
  const auto blocks = j["blocks"].toArray();
  ASSERT_EQ(blocks.size(), 1);  // the block closed at the end of the file
  const auto b = blocks[0].toObject();
  for (const char* key : {"id", "valDif", "dBCMax", "currentCount", "PeakHighTime", "leq", "leqK", "start", "ende",
                          "next", "LeqHighTime", "LeqKHighTime", "clipCount", "remark"})
    EXPECT_TRUE(b.contains(key)) << key;
  EXPECT_EQ(b["start"].toString(), "2026-03-01T20:00:00.000");
  EXPECT_EQ(b["next"].toString(), "2026-03-01T20:01:00.000");
  const auto events = j["events"].toArray();
  ASSERT_GE(events.size(), 3);  // the first states of Leq, short Leq and peak
  EXPECT_EQ(events[0].toObject()["code"].toInt(), 57);
}

// In dB relative to full scale (the default offset 0) every level is negative: every save interval is
// listed all the same, and its levels are the ones the whole run reports.
TEST_F(AnalyzeCli, EverySaveIntervalIsListedAtNegativeLevels) {
  struct Case {
    double amplitude;  // of the 1 kHz sine
    double leq;        // its level in dBFS
  };
  const Case cases[] = {{0.1, -20 - 10 * std::log10(2.0)}, {0.001, -60 - 10 * std::log10(2.0)},
                        {0.85, 20 * std::log10(0.85) - 10 * std::log10(2.0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amplitude);
    const auto path = writeSine("quiet.wav", 48'000, 25.0, c.amplitude, 0.0);
    const auto j = json(cli(path + " --json --leqk 5 --interval 10"));
    const auto values = j["values"].toArray();
    ASSERT_EQ(values.size(), 3);
    for (int i = 0; i < 3; ++i) {
      const auto v = values[i].toObject();
      EXPECT_EQ(v["id"].toInt(), i + 1);
      EXPECT_NEAR(v["LeqK"].toDouble(), c.leq, 0.01);
      EXPECT_LT(v["leq"].toDouble(), 0.0);
    }
    EXPECT_NEAR(j["max_leqk"].toObject()["value"].toDouble(), c.leq, 0.01);
  }
}

TEST_F(AnalyzeCli, LimitsProduceEvents) {
  const auto path = writeSine("loud.wav", 48'000, 12.0, 0.5, 0.0);
  const auto j = json(cli(path + " --json --offset 100 --leqk 1 --limits 99,95,140 --warn 95,90,135"));
  // 100 − 6.02 − 3.01 = 90.97 dB: over the short-Leq warning (90), under its limit (95).
  bool warned = false;
  for (const auto& e : j["events"].toArray()) {
    const auto o = e.toObject();
    if (o["code"].toInt() == 56 && o["arg"].toInt() == 1) warned = true;
    EXPECT_NE(o["arg"].toInt(), 2);
  }
  EXPECT_TRUE(warned);
}

// 96 kHz is halved by averaging sample pairs; the 1 kHz level is unchanged.
TEST_F(AnalyzeCli, NinetySixKilohertzIsHalved) {
  const auto a = json(cli(writeSine("48.wav", 48'000, 6.0, 0.1, 0.0) + " --json --leqk 5"));
  const auto b = json(cli(writeSine("96.flac", 96'000, 6.0, 0.1, 0.0, SF_FORMAT_FLAC | SF_FORMAT_PCM_24) +
                          " --json --leqk 5"));
  EXPECT_NEAR(b["seconds"].toDouble(), 6.0, 1e-9);
  // Averaging pairs is a gentle low-pass: −0.0074 dB at 1 kHz.
  EXPECT_NEAR(b["leqk"].toDouble(), a["leqk"].toDouble(), 0.02);
}

TEST_F(AnalyzeCli, RightChannel) {
  const auto path = writeSine("lr.wav", 48'000, 6.0, 0.1, 0.01);
  const auto l = json(cli(path + " --json --leqk 5"));
  const auto r = json(cli(path + " --json --leqk 5 --channel right"));
  EXPECT_NEAR(l["leqk"].toDouble() - r["leqk"].toDouble(), 20.0, 0.01);
}

// Two microphones: the measurement microphone on --channel, the reference on the other channel. The
// measurement's numbers are those of a one-microphone run on its channel; the reference's short Leq and
// peak are its own channel's. Without --mics the output has no reference at all.
TEST_F(AnalyzeCli, TwoMicrophonesMeasureTheReferenceOnTheOtherChannel) {
  const auto path = writeSine("mr.wav", 48'000, 12.0, 0.1, 0.01);
  const std::string common = " --json --leqk 5 --offset 100 --interval 10";
  auto withoutSpeed = [](QJsonObject o) {
    o.remove("realtime_factor");
    o.remove("reference");
    return o;
  };
  const auto alone = json(cli(path + common));
  EXPECT_FALSE(alone.contains("reference"));
  const double rms = 10 * std::log10(2.0);  // a sine's level lies 3.01 dB under its peak
  struct Case {
    std::string channel;
    double measured, reference;  // sine amplitudes
  };
  // The reference microphone's own filters follow the weighting curves less closely than the
  // measurement microphone's (+0.13 dB for A at 1 kHz): within 0.2 dB, the peak with its onset within 0.5.
  QJsonObject refs[2];
  int k = 0;
  for (const Case& c : {Case{"left", 0.1, 0.01}, Case{"right", 0.01, 0.1}}) {
    SCOPED_TRACE(c.channel);
    const auto one = json(cli(path + common + " --channel " + c.channel));
    const auto two = json(cli(path + common + " --channel " + c.channel + " --mics 2"));
    EXPECT_EQ(withoutSpeed(two), withoutSpeed(one));
    const auto ref = refs[k++] = two["reference"].toObject();
    EXPECT_NEAR(ref["leqk"].toDouble(), 100 + 20 * std::log10(c.reference) - rms, 0.2);
    EXPECT_NEAR(ref["max_leqk"].toObject()["value"].toDouble(), ref["leqk"].toDouble(), 0.01);
    EXPECT_TRUE(ref["max_leqk"].toObject()["time"].toString().startsWith("2026-01-01T00:00:"));
    // Peak (C) of a sine: 20·log10(amplitude) + offset.
    EXPECT_NEAR(ref["max_peak"].toObject()["value"].toDouble(), 100 + 20 * std::log10(c.reference), 0.5);
    EXPECT_NEAR(two["leqk"].toDouble(), 100 + 20 * std::log10(c.measured) - rms, 0.01);
  }
  // Swapped, the reference hears the same sine ten times louder: exactly 20 dB more.
  EXPECT_NEAR(refs[1]["leqk"].toDouble() - refs[0]["leqk"].toDouble(), 20.0, 1e-4);
  EXPECT_NEAR(refs[1]["max_peak"].toObject()["value"].toDouble() - refs[0]["max_peak"].toObject()["value"].toDouble(),
              20.0, 1e-4);
  const auto summary = cli(path + " --mics 2 --offset 100");
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_NE(summary.out.find("measurement left channel, reference right channel"), std::string::npos) << summary.out;
  const auto at = summary.out.find("Reference microphone (right channel)\n  short Leq     5");
  ASSERT_NE(at, std::string::npos) << summary.out;
  const auto line = summary.out.substr(at, summary.out.find("\n  max short Leq ", at) - at);
  EXPECT_TRUE(line.ends_with(" dB (LAeq 10 s)")) << line;
  EXPECT_EQ(cli(path + " --offset 100").out.find("Reference microphone"), std::string::npos);
}

TEST_F(AnalyzeCli, ReadableSummary) {
  const auto r = cli(writeSine("s.wav", 48'000, 3.0, 0.1, 0.0) + " --leq -60");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("moving window of 60 s"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Save intervals"), std::string::npos);
}

// A recording that cannot be what it claims is named as damaged (status 1) instead of being measured:
// samples that are no numbers at all would read as silence, which at offset 0 is the 0.0 dB of full
// scale; a file that ends before its header says would be measured as a shorter recording.
TEST_F(AnalyzeCli, DamagedRecordingsAreNamedAsSuch) {
  auto writeMono = [&](const std::string& name, const std::vector<float>& samples) {
    const std::string path = (dir_ / name).string();
    SF_INFO info{};
    info.samplerate = 48'000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
    return path;
  };
  auto cut = [&](const std::string& from, const std::string& name) {
    const std::string path = (dir_ / name).string();
    fs::copy_file(from, path);
    fs::resize_file(path, fs::file_size(path) / 2);
    return path;
  };
  const std::size_t n = 48'000 * 3;
  const struct Case {
    std::string path;
    std::string mention;
  } damaged[] = {
      {writeMono("nan.wav", std::vector<float>(n, std::numeric_limits<float>::quiet_NaN())), "finite"},
      {writeMono("inf.wav", std::vector<float>(n, -std::numeric_limits<float>::infinity())), "finite"},
      {cut(writeSine("whole.flac", 48'000, 6.0, 0.1, 0.1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16), "cut.flac"), "ends"},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.path);
    const auto r = cli(c.path + " --json");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // Single samples that are no numbers are read as silence; digital silence is measured as it was.
  std::vector<float> mixed(n);
  for (std::size_t i = 0; i < n; ++i)
    mixed[i] = i % 1000 == 0 ? std::numeric_limits<float>::quiet_NaN()
                             : static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / 48'000));
  EXPECT_NEAR(json(cli(writeMono("mixed.wav", mixed) + " --json --leqk 1"))["leqk"].toDouble(), -23.0, 0.1);
  // Digital silence has no level: null, never the 0.0 dB of full scale.
  const std::string silence = writeMono("silence.wav", std::vector<float>(n, 0.0f));
  const auto quiet = json(cli(silence + " --json --interval 1"));
  for (const char* key : {"leq", "leqk", "leq_full"}) EXPECT_TRUE(quiet[key].isNull()) << key;
  EXPECT_TRUE(quiet["max_peak"].toObject()["value"].isNull());
  EXPECT_TRUE(quiet["values"].toArray()[0].toObject()["Peak"].isNull());
  const auto summary = cli(silence + " --offset 0");
  EXPECT_EQ(summary.status, 0);
  EXPECT_NE(summary.out.find("Leq           no level (digital silence)"), std::string::npos) << summary.out;
  EXPECT_EQ(summary.out.find("0.0 dB", summary.out.find("Final values")), std::string::npos) << summary.out;
}

// The length a WAV's header announces has to be in its bytes: cut in half it is damaged, as a cut FLAC
// is. A header that leaves the length open (a recorder that never knew its end) is read to the end of
// its bytes, and the output says so.
TEST_F(AnalyzeCli, TheLengthOfAWavComesFromItsHeaderOrIsNamed) {
  const std::string whole = writeSine("whole.wav", 48'000, 6.0, 0.1, 0.1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const std::string cut = (dir_ / "cut.wav").string();
  fs::copy_file(whole, cut);
  fs::resize_file(cut, fs::file_size(cut) / 2);
  const auto r = cli(cut + " --json");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("damaged: its header announces 6.0 s of audio, its bytes hold only 3.0 s"), std::string::npos)
      << r.err;

  std::string bytes;
  {
    std::ifstream in(whole, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto data = bytes.find("data");
  ASSERT_NE(data, std::string::npos);
  bytes.replace(data + 4, 4, std::string(4, '\xff'));
  const std::string open = (dir_ / "open.wav").string();
  std::ofstream(open, std::ios::binary) << bytes;
  const auto text = cli(open);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("taken from the bytes"), std::string::npos) << text.out;
  EXPECT_TRUE(json(cli(open + " --json"))["length_from_bytes"].toBool());
  EXPECT_FALSE(json(cli(whole + " --json"))["length_from_bytes"].toBool());
}

// Nothing the analysis prints is an impossible number: samples so large their energy overflows are
// damage, a start that would run past the year 9999 is refused, and a recording that ends right on the
// close of a save interval has no further interval after its end.
TEST_F(AnalyzeCli, NoImpossibleNumbersOrIntervals) {
  const std::string huge = (dir_ / "huge.wav").string();
  {
    SF_INFO info{};
    info.samplerate = 48'000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_DOUBLE;
    SNDFILE* f = sf_open(huge.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<double> s(48'000 * 2);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i % 2 ? 1e300 : -1e300);
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    sf_writef_double(f, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(f);
  }
  const auto big = cli(huge);
  EXPECT_EQ(big.status, 1);
  EXPECT_NE(big.err.find("beyond full scale"), std::string::npos) << big.err;
  EXPECT_EQ(big.out.find("inf"), std::string::npos) << big.out;

  const std::string minute = writeSine("minute.wav", 48'000, 60.0, 0.1, 0.1);
  const auto late = cli(minute + " --start 9999-12-31T23:59:30");
  EXPECT_EQ(late.status, 2);
  EXPECT_NE(late.err.find("9999"), std::string::npos) << late.err;
  EXPECT_EQ(late.out.find("10000"), std::string::npos);
  EXPECT_EQ(json(cli(minute + " --json --start 9999-12-31T23:58:00"))["seconds"].toDouble(), 60.0);

  const auto j = json(cli(writeSine("two.wav", 48'000, 120.0, 0.1, 0.1) + " --json --interval 60"));
  const auto values = j["values"].toArray();
  ASSERT_EQ(values.size(), 2) << j["values"].toString().toStdString();
  EXPECT_EQ(values[1].toObject()["TimeStamp"].toString(), "2026-01-01T00:02:00.000");
  EXPECT_FALSE(values[1].toObject()["Peak"].isNull());
}

// Only regular files are read: a FIFO (or a device) is refused at once instead of waiting for a writer.
TEST_F(AnalyzeCli, NonRegularInputIsRefusedAtOnce) {
  const std::string fifo = (dir_ / "pipe.wav").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir_.string()}) {
    SCOPED_TRACE(path);
    // `timeout` ends a run that blocks; it would report 124.
    const auto r = cli(path, "timeout 20 ");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("regular file"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(AnalyzeCli, BadInputIsRefusedWithOneLine) {
  const auto wrongRate = writeSine("441.wav", 44'100, 1.0, 0.1, 0.1);
  const auto empty = writeSine("empty.wav", 48'000, 0.0, 0.1, 0.1);
  const std::string text = (dir_ / "notes.wav").string();
  std::ofstream(text) << "this is not audio\n";
  const std::string good = writeSine("ok.wav", 48'000, 1.0, 0.1, 0.1);
  auto writeSilence = [&](const std::string& name, int channels) {
    const std::string path = (dir_ / name).string();
    SF_INFO info{};
    info.samplerate = 48'000;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    const std::vector<short> zeros(static_cast<std::size_t>(48'000 * channels), 0);
    sf_writef_short(f, zeros.data(), 48'000);
    sf_close(f);
    return path;
  };
  const std::string mono = writeSilence("mono.wav", 1);
  const std::string triple = writeSilence("three.wav", 3);
  struct Case {
    std::string args;
    std::string mention;
  };
  const Case cases[] = {
      {(dir_ / "missing.wav").string(), "missing.wav"},
      {text, "notes.wav"},
      {empty, "empty.wav"},
      {wrongRate, "44100"},
      {good + " --filters A,B,C", "--filters"},
      {good + " --leq", "--leq"},
      {good + " --leq 0", "--leq"},
      {good + " --leq 90", "whole number of minutes"},
      {good + " --leq -4000", "3750"},
      {good + " --interval -5", "--interval"},
      {good + " --start yesterday", "--start"},
      {good + " --limits 1,2", "--limits"},
      {good + " --channel middle", "--channel"},
      {good + " --mics 3", "--mics"},
      {mono + " --mics 2", "two channels"},
      {triple + " --mics 2", "two channels"},
      {good + " --frobnicate", "--frobnicate"},
      {"", "no file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
