#pragma once
// auralon-cli commands over measurement files (argv[0] is the command name):
//   csv FILE OUT [--sep comma|semicolon|tab|space] [--decimal point|comma] [--header]
//       [--quantities leq,leqk,peak] [--lang de|en] [--password P]
//   convert IN OUT [--password P] [--new-password Q]
// Exit status: 0 done, 1 damaged or unsupported input or nothing written, 2 usage, 3 wrong or
// missing password.

namespace record {

int cliCsv(int argc, char** argv);
int cliConvert(int argc, char** argv);

}  // namespace record
