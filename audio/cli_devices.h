#pragma once
// `auralon-cli devices [--json]`: every driver kind with its devices or endpoints.

namespace audio {
int cliDevices(int argc, char** argv);
}
