// demo OUT.wav: writes the demo recording (48 kHz, 3 minutes).

#include <cstdio>
#include <string>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "engine/demo_signal.h"
#include "engine/sound_file.h"

namespace cli {

namespace {

int runDemo(const Args& args) {
  const std::string& out = args.arguments()[0];
  std::string error;
  if (!engine::writeWav48k(out, engine::makeDemoSignal(), 2, error)) {
    std::fprintf(stderr, "auralon-cli demo: %s: %s\n", out.c_str(), error.c_str());
    return kExitNotWritten;
  }
  std::printf("%s\n", out.c_str());
  return kExitDone;
}

}  // namespace

constinit const Command kDemo{
    .name = "demo",
    .summary = "demo OUT.wav              write the demo recording (48 kHz, 3 minutes)",
    .synopsis = "usage: auralon-cli demo OUT.wav\n",
    .minArguments = 1,
    .maxArguments = 1,
    .run = runDemo,
    .refuse = refuseWithUsage,
    .help = Help::None,
};

}  // namespace cli
