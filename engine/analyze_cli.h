#pragma once
// auralon-cli analyze and demo.

namespace engine {

// analyze FILE [options]: argv[0] is the command name.
int cliAnalyze(int argc, char** argv);
// demo OUT.wav: writes the demo recording.
int cliDemo(int argc, char** argv);

}  // namespace engine
