// What auralon-cli says when it is asked for its usage or given a wrong line, word for word and with
// its exit status: scripts around the program read both. Run in-process through the program's own
// dispatch; every line here is refused before a command does any work.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/cli/commands.h"

namespace {

// One invocation and what it must produce: args go after the program's name, status is the exit
// status, and out and err hold everything written to standard output and standard error. run()
// returns the same type with args left empty.
struct Case {
  std::vector<std::string> args;  // after the program's name
  int status;
  std::string out;
  std::string err;
};

// The program's own usage, one line per command. It goes to standard output with status 0 when
// help is asked for, and to standard error with status 2 after an empty line or an unknown
// command, as the last test checks.
const std::string kProgramUsage =
    "usage: auralon-cli COMMAND [options]\n"
    "\n"
    "commands:\n"
    "  analyze FILE [options]   measure an audio file as if it had been captured\n"
    "  demo OUT.wav [--force]    write the demo recording (48 kHz, 3 minutes)\n"
    "  info FILE [--password P] [--json]   show a measurement file\n"
    "  csv FILE OUT [--sep comma|semicolon|tab|space] [--decimal point|comma] [--header] [--quantities "
    "leq,leqk,peak] [--lang de|en] [--password P] [--force]\n"
    "  convert IN OUT [--password P] [--new-password Q] [--force]   write a current-layout measurement file\n"
    "  devices [--json]          list audio drivers and devices\n"
    "  measure [options]         run one measurement headless\n"
    "  correction --mode ...     determine the correction values\n"
    "  restore [FOLDER] [--out FILE.rvm] [--force]   rebuild a measurement from its backups\n"
    "  protocol FILE.rvm [options]   print or write the measurement protocol\n"
    "  texts [--lang de|en] [--json]   list the text table (id, German, English)\n"
    "  calibrate [options]       calibrate or check the measurement chain\n"
    "  callog [--json] [--filter cal|check|all]   list the calibration log\n"
    "  artnet nodes [--json]     list the Art-Net nodes that answer a poll\n";

// Unlike the one-line summary in kProgramUsage, the csv usage wraps its options under the command.
// It follows most csv refusals on standard error, but not the refusal of '-' as a file name.
const std::string kCsvUsage =
    "usage: auralon-cli csv FILE OUT [--sep comma|semicolon|tab|space] [--decimal point|comma]\n"
    "                       [--header] [--quantities leq,leqk,peak] [--lang de|en] [--password P]\n"
    "                       [--force]\n";
// Printed alone for convert --help and appended after the --new-password refusal.
const std::string kConvertUsage = "usage: auralon-cli convert IN OUT [--password P] [--new-password Q] [--force]\n";
// The synopsis plus a paragraph on how measure behaves. Refusals of an unknown option or of an
// option without a value append it; refusals of a value out of range, such as --cal, --korr or
// --duration, print only their message.
const std::string kMeasureUsage =
    "usage: auralon-cli measure [--preset din|PATH] [--out FILE.rvm] [--duration MIN] [--interval S]\n"
    "                           [--input FILE.wav [--fast] | --io wave|asio|was --device NAME]\n"
    "                           [--cal DB] [--korr A,C,Z]\n"
    "                           [--record-exceedances] [--password P] [--force]\n"
    "Runs one measurement headless: a line for every value, block and event, backups while it runs,\n"
    "the file written at the end. Ctrl-C or SIGTERM stops at once and writes the file. An existing\n"
    "--out stays and the measurement takes the next free name, unless --force replaces it.\n";
// Printed to standard output for restore -h and to standard error after the extra-argument
// refusal.
const std::string kRestoreUsage =
    "usage: auralon-cli restore [FOLDER] [--out FILE.rvm] [--force]\n"
    "Rebuilds a measurement from its backups (default: the newest Backup_ folder).\n";
// Used for protocol -h and after every protocol refusal; --force sits inside the --pdf group,
// closed by the double bracket on the last line.
const std::string kProtocolUsage =
    "usage: auralon-cli protocol FILE.rvm [--lang de|en] [--password P|-]\n"
    "                            [--pdf OUT.pdf [--parts protocol,values,graph] [--colour] [--marks]\n"
    "                            [--force]]\n";

// Builds argv the way main receives it: the program's name first and a null pointer after the last
// argument. The pointers come from args' own strings, so args must not change size once argv is
// filled.
Case run(std::vector<std::string> args) {
  args.insert(args.begin(), "auralon-cli");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Both streams are captured even when a case expects one of them empty, so a stray line on
  // either one fails the comparison.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // argc counts the strings only; the trailing null pointer is not included.
  const int status = cli::dispatch(cli::commands(), static_cast<int>(args.size()), argv.data());
  Case r{{}, status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return r;
}

// Each line is either help, which prints to standard output with status 0, or a refusal, which
// prints to standard error with status 2 before any command work. The texts are compared byte for
// byte, so any change of wording, prefix or trailing newline fails here.
TEST(Refusals, EveryCommandSaysWhatItSaidBefore) {
  // The line is read in order, so '--leq 0 --frobnicate' reports --leq and never reaches the
  // unknown option. Hexadecimal, inf and nan are refused as numbers. 'info -h' prints its usage to
  // standard error with status 0. devices and measure start their messages with the command name
  // alone, the others with 'auralon-cli '. An empty --pdf value is refused like a missing one.
  const Case cases[] = {
      {{"analyze", "--help"},
       0,
       "usage: auralon-cli analyze FILE [options]\n"
       "Measures a 48 kHz (or 96 kHz) WAV/FLAC recording as if it had been captured.\n"
       "  --leq S          Leq window in seconds: negative moving, positive fixed blocks, -2 whole\n"
       "                   measurement (default 1800)\n"
       "  --leqk S         short-Leq window in seconds (default 10)\n"
       "  --peak N         peak window in samples: 2 peak, 1680 impulse, 6000 fast, 48000 slow (default 2)\n"
       "  --filters L,K,P  weighting A, C or Z of Leq, short Leq and peak (default A,A,C)\n"
       "  --offset DB      level offset of all three quantities: calibration plus correction (default 0)\n"
       "  --interval S     save interval in seconds (default 60)\n"
       "  --limits L,K,P   limits in dB (default 99,99,135)\n"
       "  --warn L,K,P     warning levels in dB (default 95,95,130)\n"
       "  --start T        local start time YYYY-MM-DDTHH:MM:SS[.mmm] (default 2026-01-01T00:00:00)\n"
       "  --channel C      left or right (default left)\n"
       "  --mics N         microphones: 2 measures a two-channel file, the measurement microphone on\n"
       "                   --channel, the reference microphone on the other (default 1)\n"
       "  --json           one JSON object on stdout instead of the summary\n"
       "  --progress       progress bar on stderr (default when stderr is a terminal)\n",
       ""},
      {{"analyze", "x.wav", "--leq", "0", "--frobnicate"},
       2,
       "",
       "auralon-cli analyze: --leq needs a whole number of seconds other than 0\n"},
      {{"analyze", "x.wav", "--warn", "1,,3"},
       2,
       "",
       "auralon-cli analyze: --warn: '' is not a number\n"},
      {{"analyze"},
       2,
       "",
       "auralon-cli analyze: no file given (see --help)\n"},
      {{"analyze", "x.wav", "--start", "2026-02-30T00:00:00"},
       2,
       "",
       "auralon-cli analyze: --start: 2026-02-30 is not a day of the calendar\n"},
      {{"analyze", "x.wav", "--start", "1899-12-31T12:00:00"},
       2,
       "",
       "auralon-cli analyze: --start: years before 1900 are not taken\n"},
      {{"analyze", "x.wav", "--offset", "0x10"}, 2, "", "auralon-cli analyze: --offset needs a number of dB\n"},
      {{"analyze", "x.wav", "--offset", "inf"}, 2, "", "auralon-cli analyze: --offset needs a number of dB\n"},
      {{"analyze", "x.wav", "--limits", "99,0x63,135"}, 2, "", "auralon-cli analyze: --limits: '0x63' is not a number\n"},
      {{"analyze", "x.wav", "--interval", "0x3c"}, 2, "", "auralon-cli analyze: --interval needs 1 to 86400 seconds\n"},
      {{"demo", "--help"}, 0, "usage: auralon-cli demo OUT.wav [--force]\n", ""},
      {{"csv", "--help"}, 0, kCsvUsage, ""},
      {{"demo"},
       2,
       "",
       "auralon-cli demo: an argument is missing\n"
       "usage: auralon-cli demo OUT.wav [--force]\n"},
      {{"info", "--bogus", "--help"},
       2,
       "",
       "auralon-cli info: unknown option '--bogus'\n"
       "usage: auralon-cli info FILE [--password P] [--json]\n"},
      {{"info", "-h"},
       0,
       "",
       "usage: auralon-cli info FILE [--password P] [--json]\n"},
      {{"info"},
       2,
       "",
       "auralon-cli info: no measurement file given\n"
       "usage: auralon-cli info FILE [--password P] [--json]\n"},
      {{"csv", "a", "b", "--lang", "fr"}, 2, "", "auralon-cli csv: --lang takes de or en\n" + kCsvUsage},
      {{"csv", "a", "b", "--sep", "pipe"}, 2, "", "auralon-cli csv: --sep takes comma, semicolon, tab or space\n" + kCsvUsage},
      {{"csv", "a", "b", "--quantities", "leq,foo"},
       2,
       "",
       "auralon-cli csv: --quantities takes a list of leq, leqk and peak\n" + kCsvUsage},
      {{"csv", "a"}, 2, "", "auralon-cli csv: an argument is missing\n" + kCsvUsage},
      {{"csv", "a", "b", "c"}, 2, "", "auralon-cli csv: one argument too many: 'c'\n" + kCsvUsage},
      {{"convert", "--help"}, 0, kConvertUsage, ""},
      {{"csv", "a", "b", "--sep", "comma", "--decimal", "comma"},
       2,
       "",
       "auralon-cli csv: --decimal comma needs another separator than comma (--sep semicolon, tab or space)\n" +
           kCsvUsage},
      {{"csv", "a", "-"}, 2, "", "auralon-cli csv: '-' is no file name here (the result is written to a file only)\n"},
      {{"protocol", "x.rvm", "--pdf", ""}, 2, "", "auralon-cli protocol: --pdf needs a file name\n" + kProtocolUsage},
      {{"convert", "a", "b", "--new-password", "x"},
       2,
       "",
       "auralon-cli convert: --new-password needs at least 2 characters (an empty one writes the file plain)\n" +
           kConvertUsage},
      {{"devices", "--help"},
       0,
       "usage: auralon-cli devices [--json]\n",
       ""},
      {{"devices", "-"},
       2,
       "",
       "devices: unknown option '-'\n"},
      {{"devices", "x"}, 2, "", "devices: one argument too many: 'x'\n"},
      {{"measure", "--help"}, 0, kMeasureUsage, ""},
      {{"measure", "--duration", "abc"}, 2, "", "measure: --duration needs a number of minutes above 0\n"},
      {{"measure", "--interval", "0x10"}, 2, "", "measure: --interval needs 1 to 86400 seconds\n"},
      {{"measure", "--frobnicate"}, 2, "", "measure: unknown option '--frobnicate'\n" + kMeasureUsage},
      {{"measure", "--out"}, 2, "", "measure: --out needs a value\n" + kMeasureUsage},
      {{"measure", "--cal", "20"}, 2, "", "measure: --cal needs 40 to 200 dB, the level full scale reads at\n"},
      {{"measure", "--cal", "200.5"}, 2, "", "measure: --cal needs 40 to 200 dB, the level full scale reads at\n"},
      {{"measure", "--cal", "0x78"}, 2, "", "measure: --cal needs 40 to 200 dB, the level full scale reads at\n"},
      {{"measure", "--cal", "nan"}, 2, "", "measure: --cal needs 40 to 200 dB, the level full scale reads at\n"},
      {{"measure", "--korr", "0,0,61"}, 2, "", "measure: --korr: each correction lies within -60 to +60 dB\n"},
      {{"measure", "--korr", "-60.5,0,0"}, 2, "", "measure: --korr: each correction lies within -60 to +60 dB\n"},
      {{"measure", "--korr", "inf,0,0"}, 2, "", "measure: --korr needs three numbers A,C,Z\n"},
      {{"measure", "--korr", "0x1,0,0"}, 2, "", "measure: --korr needs three numbers A,C,Z\n"},
      {{"measure", "--korr", "1,2,x"},
       2,
       "",
       "measure: --korr needs three numbers A,C,Z\n"},
      {{"measure", "--io", "oss"},
       2,
       "",
       "measure: --io takes wave, asio or was\n"},
      {{"restore", "-h"}, 0, kRestoreUsage, ""},
      {{"restore", "a", "b"}, 2, "", "restore: one argument too many: 'b'\n" + kRestoreUsage},
      {{"protocol", "-h"}, 0, kProtocolUsage, ""},
      {{"protocol"}, 2, "", "auralon-cli protocol: no measurement file given\n" + kProtocolUsage},
      {{"protocol", "x.rvm", "--pdf"}, 2, "", "auralon-cli protocol: --pdf needs a file name\n" + kProtocolUsage},
      {{"protocol", "x.rvm", "--lang", "fr"}, 2, "", "auralon-cli protocol: unknown language 'fr'\n" + kProtocolUsage},
      {{"protocol", "x.rvm", "--pdf", "a.pdf", "--parts", ","},
       2,
       "",
       "auralon-cli protocol: --parts names no part\n" + kProtocolUsage},
  };
  // Every case runs in the same process, one after another, through the full dispatch with the
  // command's name as the first argument.
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    // The joined line names the failing case in the test output; the trailing space after each
    // word does no harm here.
    SCOPED_TRACE(line);
    const Case r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// Some lines stop at the program level. An empty line is a refusal, with status 2 and the usage on
// standard error, while --help, -h and help print the usage to standard output with status 0.
// Command names are matched exactly, so 'Analyze' is unknown even though 'analyze' exists.
TEST(Refusals, TheProgramListsItsCommands) {
  struct Program {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{}, 2, "", kProgramUsage},
      {{"--help"}, 0, kProgramUsage, ""},
      {{"-h"}, 0, kProgramUsage, ""},
      {{"help"}, 0, kProgramUsage, ""},
      {{"bogus"}, 2, "", "auralon-cli: unknown command 'bogus'\n" + kProgramUsage},
      {{"Analyze"}, 2, "", "auralon-cli: unknown command 'Analyze'\n" + kProgramUsage},
  };
  for (const auto& c : cases) {
    // An empty line has no first word, so the trace names it '(nothing)' instead of indexing an
    // empty vector.
    SCOPED_TRACE(c.args.empty() ? std::string("(nothing)") : c.args[0]);
    const Case r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
