#pragma once
// auralon-cli info FILE [--password P] [--json]: shows a measurement file.
// Exit status: 0 loaded, 1 damaged or unsupported file, 2 usage, 3 wrong or missing password.

namespace record {

int cliInfo(int argc, char** argv);

}  // namespace record
