#pragma once
// auralon-cli protocol FILE.rvm [--lang de|en] [--password P]
//                    [--pdf OUT.pdf [--parts protocol,values,graph] [--colour] [--marks]]
// Without --pdf the text protocol goes to standard output; with it the printed protocol is written
// as a PDF file (no display needed). "--password -" reads the password from the first line of
// standard input, so that it does not show in the process list.
// Exit status: 0 done, 1 file not readable or damaged, 2 usage, 3 wrong or missing password,
// 4 the PDF could not be written.

namespace report {

int cliProtocol(int argc, char** argv);

}  // namespace report
