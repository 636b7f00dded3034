/*
 * Checks the web display's protocol functions without any sockets. ParseWebCommand turns a posted
 * path into a command kind and argument, and CommandAllowed gates state-changing kinds by the
 * measurement state. WebDisplayState counts text changes per display slot, and AnswerFor and
 * BuildStatusLine turn a snapshot plus program state into the plain-text answers. EncryptKeyData
 * and DecryptKeyData store the display password under a phrase.
 */
#include "net/web_key_data.h"
#include "net/web_protocol.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

using K = net::WebCommand::Kind;

// Matching ignores case and an optional /js/ prefix and needs the whole keyword. GETWERT and
// GETLABEL take their last character as a digit. ABSVOL30 is the fixed volume command with
// argument −30. Any other ABSVOL number parses only when remote correction is on, as KorAbsVol
// carrying the number.
TEST(WebProtocol, CommandsAreRecognisedAsThePagePostsThem) {
  struct Case {
    const char* path;
    bool remoteCorrection;
    K kind;
    int arg;
  };
  const Case cases[] = {
      {"/GETWERT2", false, K::GetWert, 2},
      {"/js/getwert3", false, K::GetWert, 3},
      {"/js/GETWERTx", false, K::GetWert, 0},  // a non-digit last character counts as 0
      {"/GETWERT9", false, K::GetWert, 9},
      {"/GETLABEL1", false, K::GetLabel, 1},
      {"/GETHEADER", false, K::GetHeader, 0},
      {"/GETSTATUS", false, K::GetStatus, 0},
      {"/GETSTATUSX", false, K::Unknown, 0},  // only the whole word
      {"/STARTPINK", false, K::StartPink, 0},
      {"/stoppink", false, K::StopPink, 0},
      {"/PEAKRESET", false, K::PeakReset, 0},
      {"/ABSVOL30", false, K::AbsVolFixed, -30},
      {"/ABSVOL35", false, K::Unknown, 0},
      {"/ABSVOL35", true, K::KorAbsVol, 35},
      {"/KALNEXT", false, K::KalNext, 0},
      {"/KALNEX", false, K::Unknown, 0},     // a leading part of a keyword does nothing
      {"/KALNEXTX", false, K::Unknown, 0},
      {"/KALCANCEL", false, K::KalCancel, 0},
      {"/KALREPEAT", false, K::KalRepeat, 0},
      {"/KORNEXT", false, K::KorNext, 0},
      {"/KORCANCEL", false, K::KorCancel, 0},
      {"/KORVPLUS", false, K::KorVPlus, 0},
      {"/KORVMINUS", false, K::KorVMinus, 0},
      {"/INOISEON", false, K::INoiseOn, 0},
      {"/INOISEOFF", false, K::INoiseOff, 0},
      {"/KORREPEAT", false, K::KorRepeat, 0},
      {"/", false, K::Unknown, 0},
      {"", false, K::Unknown, 0},
  };
  for (const auto& c : cases) {
    const net::WebCommand cmd = net::ParseWebCommand(c.path, c.remoteCorrection);
    EXPECT_EQ(cmd.kind, c.kind) << c.path;
    EXPECT_EQ(cmd.arg, c.arg) << c.path;
  }
}

TEST(WebProtocol, StateChangingCommandsActOnlyInTheirStates) {
  struct Case {
    K kind;
    std::vector<int> allowedIn;
  };
  // States run from 0 to 6. A kind not listed in a state is refused there, and GetStatus is
  // allowed in all seven.
  const Case cases[] = {
      {K::StartPink, {1}}, {K::StopPink, {4}}, {K::PeakReset, {1, 4}}, {K::KalNext, {3}},
      {K::KalCancel, {3}}, {K::KorNext, {5}}, {K::KorAbsVol, {5}},     {K::AbsVolFixed, {5, 6}},
      {K::GetStatus, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    for (int state = 0; state <= 6; ++state) {
      net::WebCommand cmd;
      cmd.kind = c.kind;
      const bool expected = std::find(c.allowedIn.begin(), c.allowedIn.end(), state) != c.allowedIn.end();
      EXPECT_EQ(net::CommandAllowed(cmd, state), expected) << int(c.kind) << " in state " << state;
    }
  }
}

TEST(WebProtocol, CountersAdvanceOnlyWhenATextChanges) {
  net::WebDisplayState d;
  // publish takes slot, value, label and colour. The value changed twice (first publish, then
  // 85.4), so its counter is 2. The label changed once, and the colour field reads 3, the colour
  // last published.
  d.publish(2, "85.3;dB(A)", "LAeq 30 min", 1);
  d.publish(2, "85.3;dB(A)", "LAeq 30 min", 3);
  d.publish(2, "85.4;dB(A)", "LAeq 30 min", 3);
  d.publish(9, "x", "y", 1);  // out of range: ignored
  const auto s = d.snapshot();
  EXPECT_EQ(s.aStatusWert[2], 2);
  EXPECT_EQ(s.aStatusLabel[2], 1);
  EXPECT_EQ(s.aStatusColor[2], 3);
  EXPECT_EQ(s.aFeldWert[2], "85.4;dB(A)");
}

TEST(WebProtocol, AnswersAndTheStatusLine) {
  net::WebDisplayState d;
  d.publish(0, "99.1;dB(A)", "LAeq", 3);
  d.publish(2, "101.7; dB", "LCpeak", 1);
  const auto s = d.snapshot();
  net::WebProgramState p;
  p.statusMessung = 2;
  p.completedBlocks = 4;
  p.infoCounter = 7;
  p.calibrationStatus = "must not show";
  // The header text passed here is what GETHEADER answers. State-changing commands answer "---".
  auto answer = [&](const char* path) { return net::AnswerFor(net::ParseWebCommand(path, false), s, p, "Open Air"); };
  EXPECT_EQ(answer("/js/GETWERT2"), "101.7; dB");
  EXPECT_EQ(answer("/GETLABEL0"), "LAeq");
  EXPECT_EQ(answer("/GETWERT8"), "Invalid Wert Request: 8");
  EXPECT_EQ(answer("/GETLABEL9"), "Invalid Label Request: 9");
  EXPECT_EQ(answer("/GETHEADER"), "Open Air");
  EXPECT_EQ(answer("/STARTPINK"), "---");
  // The status line is its own length followed by the fields. In state 2 the calibration text
  // stays out even though it is set.
  const std::string rest = "1;0;1;0;0;0;0;0;2;3;0;1;0;0;0;0;0;1;0;1;0;0;0;0;0;4;7";
  EXPECT_EQ(answer("/GETSTATUS"), std::to_string(rest.size()) + ";" + rest);

  // The calibration and correction fields travel only in their states.
  p.statusMessung = 3;
  p.calibrationStatus = "2;45;94;3;1";
  const std::string calibrating = net::BuildStatusLine(s, p);
  // In state 3 the calibration fields follow the last two counters, completed blocks 4 and info
  // counter 7.
  EXPECT_TRUE(calibrating.ends_with(";4;7;2;45;94;3;1")) << calibrating;
  p.statusMessung = 5;
  p.correctionStatus = "Schritt 2";
  const std::string line = net::BuildStatusLine(s, p);
  // In state 5 the correction text is appended instead, and the calibration fields are gone.
  EXPECT_EQ(line.substr(line.size() - 10), ";Schritt 2");
  EXPECT_EQ(line.find("45;94"), std::string::npos);
}

// The round trip covers ASCII, non-ASCII and minimal four-character passwords. Fewer than four
// characters stores nothing. Input that is too short or not base64 decrypts to empty, and
// encryption is deterministic.
TEST(WebKeyData, PasswordSurvivesTheStoreAndNeedsThePhrase) {
  const QString phrase = "Auralon2026-WebDisplay";
  for (const QString& pw : {QString("geheim"), QString("Pässwörd-ÄÖÜ€"), QString("abcd")}) {
    const QString stored = net::EncryptKeyData(pw, phrase);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(pw));
    EXPECT_EQ(net::DecryptKeyData(stored, phrase), pw);
    // The wrong phrase has the same 22 characters as the right one, so the mismatch cannot come
    // from a length check.
    EXPECT_NE(net::DecryptKeyData(stored, "another phrase of 22ch"), pw);
  }
  EXPECT_TRUE(net::EncryptKeyData("abc", phrase).isEmpty());  // three characters are not kept
  EXPECT_TRUE(net::DecryptKeyData("ab", phrase).isEmpty());
  EXPECT_TRUE(net::DecryptKeyData("not base64 !!", phrase).isEmpty());
  // The stored form is fixed: what one version stored, the next must read.
  EXPECT_EQ(net::EncryptKeyData("geheim", phrase), net::EncryptKeyData("geheim", phrase));
}

}  // namespace
