// convert IN OUT [--password P] [--new-password Q] [--salvage]: writes a measurement in the current
// layout. A damaged IN is refused unless --salvage takes what can still be read of it.

#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/measurement_file.h"
#include "apps/cli/questions.h"
#include "record/daten.h"

namespace cli {

namespace {

const Option kOptions[] = {
    {"--password", Kind::Value, "P"},
    {"--new-password", Kind::Value, "Q"},
    {"--salvage", Kind::Flag},
};

int runConvert(const Args& args) {
  const QString in = args.argument(0), out = args.argument(1);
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
    .summary = "convert IN OUT [--password P] [--new-password Q]   write a current-layout measurement file",
    .synopsis = "usage: auralon-cli convert IN OUT [--password P] [--new-password Q]\n",
    .options = kOptions,
    .minArguments = 2,
    .maxArguments = 2,
    .run = runConvert,
    .refuse = refuseWithUsage,
    .help = Help::None,
    .look = OptionLook::NotLoneDash,
};

}  // namespace cli
