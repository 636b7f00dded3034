// convert IN OUT [--password P] [--new-password Q] [--salvage]: writes a measurement in the current
// layout. A damaged IN is refused unless --salvage takes what can still be read of it.

#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/measurement_file.h"
#include "apps/cli/output_path.h"
#include "apps/cli/cli_questions.h"
#include "record/daten.h"
#include "record/file_cipher.h"

namespace cli {

namespace {

// A password too short to encipher would leave the file plain without a word; empty says so openly.
bool newPassword(std::string_view v, std::string& why) {
  why = "--new-password needs at least " + std::to_string(record::kMinCipherPasswordChars) +
        " characters (an empty one writes the file plain)";
  return v.empty() || QString::fromLocal8Bit(v.data(), static_cast<qsizetype>(v.size())).size() >=
                          record::kMinCipherPasswordChars;
}

const Option kOptions[] = {
    {"--password", Kind::Value, "P"},
    {"--new-password", Kind::Value, "Q", {}, {}, newPassword},
    {"--salvage", Kind::Flag},
    {"--force", Kind::Flag},
};

int runConvert(const Args& args) {
  const QString in = args.argument(0), out = args.argument(1);
  if (const std::string why = outputProblem(out, {in}, args.has("--force")); !why.empty()) {
    std::fprintf(stderr, "auralon-cli convert: %s\n", why.c_str());
    return kExitBadInput;
  }
  CommandQuestions questions({.password = args.given("--password")});
  record::TDaten d;
  const auto onDamage = args.has("--salvage") ? record::OnDamage::Salvage : record::OnDamage::Refuse;
  if (const int status = loadMeasurement(d, in, questions, "convert", onDamage); status != kExitDone) return status;
  // A file that was enciphered stays enciphered with its password unless another one is given
  // (an empty --new-password writes it plain).
  const QString target = args.given("--new-password").value_or(questions.used().value_or(QString()));
  if (!d.SaveToFile(out, target)) {
    std::fprintf(stderr, "auralon-cli convert: cannot write '%s'\n", out.toLocal8Bit().constData());
    return kExitNotWritten;
  }
  return kExitDone;
}

}  // namespace

constinit const Command kConvert{
    .name = "convert",
    .summary = "convert IN OUT [--password P] [--new-password Q] [--force]   write a current-layout measurement file",
    .synopsis = "usage: auralon-cli convert IN OUT [--password P] [--new-password Q] [--force]\n",
    .options = kOptions,
    .minArguments = 2,
    .maxArguments = 2,
    .run = runConvert,
    .refuse = refuseWithUsage,
    .look = OptionLook::NotLoneDash,
};

}  // namespace cli
