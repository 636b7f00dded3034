// auralon-cli: the headless side of the program. The commands live in apps/cli; this file only
// hands the command line to them.

#include <cstdio>
#include <string_view>

#include "apps/cli/commands.h"
#include "apps/program_version.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("auralon-cli %s\n", apps::kVersion);
    return 0;
  }
  return cli::dispatch(cli::commands(), argc, argv);
}
