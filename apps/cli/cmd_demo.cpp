// demo OUT.wav: writes the demo recording (48 kHz, 3 minutes).

#include <QFile>
#include <cstdio>
#include <string>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/output_path.h"
#include "engine/demo_signal.h"
#include "engine/sound_file.h"
#include "record/file_io.h"

namespace cli {

namespace {

const Option kOptions[] = {
    {"--force", Kind::Flag},
};

int runDemo(const Args& args) {
  // The std::string form of the name is kept for the messages printed below.
  const std::string& out = args.arguments()[0];
  // The list of names OUT must not take is empty, because there is no input file.
  if (const std::string why = outputProblem(args.argument(0), {}, args.has("--force")); !why.empty()) {
    std::fprintf(stderr, "auralon-cli demo: %s\n", why.c_str());
    return kExitBadInput;
  }
  // Written beside the name and put in place whole: a full disk leaves the old file (or nothing).
  record::fileio::PendingFile file(args.argument(0), args.has("--force") ? record::fileio::PendingFile::Mode::Replace
                                                                          : record::fileio::PendingFile::Mode::CreateNew);
  // error stays empty only when the file could be opened, the WAV was written and the commit
  // succeeded. commit runs only after writeWav48k returns true, so a failed write is never put in
  // place.
  std::string error;
  if (!file.ok()) error = file.error().toLocal8Bit().toStdString();
  else if (engine::writeWav48k(QFile::encodeName(file.tempName()).toStdString(), engine::makeDemoSignal(), 2, error) &&
           !file.commit())
    error = file.error().toLocal8Bit().toStdString();
  if (!error.empty()) {
    std::fprintf(stderr, "auralon-cli demo: %s: %s\n", out.c_str(), error.c_str());
    return kExitNotWritten;
  }
  // On success only the written name goes to standard output.
  std::printf("%s\n", out.c_str());
  return kExitDone;
}

}  // namespace

constinit const Command kDemo{
    .name = "demo",
    .summary = "demo OUT.wav [--force]    write the demo recording (48 kHz, 3 minutes)",
    .synopsis = "usage: auralon-cli demo OUT.wav [--force]\n",
    .options = kOptions,
    .minArguments = 1,
    .maxArguments = 1,
    .run = runDemo,
    .refuse = refuseWithUsage,
};

}  // namespace cli
