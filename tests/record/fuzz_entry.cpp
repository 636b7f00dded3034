#include "fuzz_entry.h"

#include <QByteArray>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/preset.h"
#include "record/questions.h"

namespace record_fuzz {

namespace {

// Checks that a loaded record keeps its counts equal to its lists and can be written again.
void checkRecord(const record::TDaten& d) {
  const auto h = d.GetHeader().theData;
  if (h.NumWerte != d.GetWerteAnzahl() || h.NumBlock != d.GetNumBlocks() || h.NumSMS != d.GetSmsCount())
    __builtin_trap();
  (void)d.BuildFileImage();
  (void)d.GetLEQLabel(1);
  (void)d.GetPeakLabel(2);
  (void)d.GetKorrPattern(2);
}

}  // namespace

void runOne(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return;
  static const engine::ManualClock clock(1780315200000LL, 0);
  const int selector = data[0] % 5;
  const QByteArray input(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  switch (selector) {
    case 0:
    case 1: {
      // Plain file image, full load or silent header load.
      record::TDaten d(&clock);
      record::ScriptedQuestions q;
      q.fallbackAnswer = record::kAnswerRight;
      d.LoadFromBytes(input, QStringLiteral("fuzz.rvm"), selector == 0 ? record::kLoadFull : record::kLoadHeaderSilent, &q);
      checkRecord(d);
      break;
    }
    case 2: {
      // The enciphered path: the input is the plain image, enciphered and read back with its password.
      const QByteArray file = record::EncipherMeasurement(input, QStringLiteral("pw"));
      record::TDaten d(&clock);
      record::ScriptedQuestions q;
      q.passwords = {QStringLiteral("wrong"), QStringLiteral("pw")};
      q.answers = {record::kAnswerLeft};
      d.setRetryWait([](int) {});
      d.LoadFromBytes(file, QStringLiteral("fuzz.rvm"), record::kLoadFull, &q);
      checkRecord(d);
      break;
    }
    case 3: {
      // Raw bytes taken as an enciphered file.
      record::TDaten d(&clock);
      record::ScriptedQuestions q;
      q.passwords = {QStringLiteral("pw")};
      d.LoadFromBytes(input, QStringLiteral("fuzz.rvm"), record::kLoadHeaderPrompt, &q);
      checkRecord(d);
      break;
    }
    default: {
      // Preset text, plain and as it comes out of the preset cipher.
      const auto p = record::ParsePresetText(record::DecodePresetBytes(input), 45000.0);
      for (int i = 0; i < 4; ++i) (void)record::GetInfo(p, i, 1 + i % 2);
      (void)record::PresetToText(p);
      const QByteArray deciphered = record::DecipherCbc(record::BlockCipher::Blowfish,
                                                        record::TigerKey(QString::fromUtf16(record::kPresetKey)), input);
      (void)record::ParsePresetText(record::DecodePresetBytes(deciphered), 0.0);
      break;
    }
  }
}

}  // namespace record_fuzz
