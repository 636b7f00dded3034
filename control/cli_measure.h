#pragma once
// auralon-cli measure / restore: one measurement headless with the full controller, and the rebuild
// of an interrupted measurement from its backups. argv[0] is the command name.

namespace control {

int cliMeasure(int argc, char** argv);
int cliRestore(int argc, char** argv);

}  // namespace control
