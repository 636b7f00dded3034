// auralon-cli: the headless side of the program. The commands live in apps/cli; this file only
// hands the command line to them.

#include "apps/cli/commands.h"

int main(int argc, char** argv) { return cli::dispatch(cli::commands(), argc, argv); }
