// make_manuals OUTDIR VERSION: writes auralon.1, auralon-cli.1 and the bash completion auralon-cli from the
// programs' option tables. Fails, and with it the build, when an option has nothing to say for the manual.

#include <cstdio>
#include <fstream>
#include <string>

#include "apps/cli/commands.h"
#include "packaging/manual/manual_pages.h"

namespace {

bool write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_manuals OUTDIR VERSION\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const std::string version = argv[2];
  const auto problems = manual::problems(cli::commands());
  for (const std::string& p : problems) std::fprintf(stderr, "make_manuals: %s\n", p.c_str());
  if (!problems.empty()) return 1;
  const bool ok = write(dir + "/auralon-cli.1", manual::cliPage(cli::commands(), version)) &&
                  write(dir + "/auralon.1", manual::desktopPage(version)) &&
                  write(dir + "/auralon-cli", manual::bashCompletion(cli::commands()));
  if (!ok) std::fprintf(stderr, "make_manuals: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
