// auralon-cli: the headless side of the program. Each command lives in the library it belongs to;
// this file only dispatches. A command joins as soon as its library is built and provides its header.

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/analyze_cli.h"
#if defined(AURALON_WITH_RECORD) && __has_include("record/cli_info.h")
#include "record/cli_info.h"
#define AURALON_HAS_INFO 1
#endif
#if defined(AURALON_WITH_RECORD) && __has_include("record/cli_files.h")
#include "record/cli_files.h"
#define AURALON_HAS_FILE_TOOLS 1
#endif
#if defined(AURALON_WITH_AUDIO) && __has_include("audio/cli_devices.h")
#include "audio/cli_devices.h"
#define AURALON_HAS_DEVICES 1
#endif
#if defined(AURALON_WITH_CONTROL) && __has_include("control/cli_measure.h")
#include "control/cli_measure.h"
#define AURALON_HAS_MEASURE 1
#endif
#if defined(AURALON_WITH_REPORT) && __has_include("report/cli_protocol.h")
#include "report/cli_protocol.h"
#define AURALON_HAS_PROTOCOL 1
#endif

namespace {

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[0] is the command name
  const char* usage;
};

const Command kCommands[] = {
    {"analyze", engine::cliAnalyze, "analyze FILE [options]   measure an audio file as if it had been captured"},
    {"demo", engine::cliDemo, "demo OUT.wav              write the demo recording (48 kHz, 3 minutes)"},
#ifdef AURALON_HAS_INFO
    {"info", record::cliInfo, "info FILE [--password P] [--json]   show a measurement file"},
#endif
#ifdef AURALON_HAS_FILE_TOOLS
    {"csv", record::cliCsv, "csv FILE OUT [--sep comma|semicolon|tab|space] [--decimal point|comma] [--header] [--quantities leq,leqk,peak] [--lang de|en] [--password P]"},
    {"convert", record::cliConvert, "convert IN OUT [--password P] [--new-password Q]   write a current-layout measurement file"},
#endif
#ifdef AURALON_HAS_DEVICES
    {"devices", audio::cliDevices, "devices [--json]          list audio drivers and devices"},
#endif
#ifdef AURALON_HAS_MEASURE
    {"measure", control::cliMeasure, "measure [options]         run one measurement headless"},
    {"restore", control::cliRestore, "restore [FOLDER] [--out FILE.rvm]   rebuild a measurement from its backups"},
#endif
#ifdef AURALON_HAS_PROTOCOL
    {"protocol", report::cliProtocol, "protocol FILE.rvm [options]   print or write the measurement protocol"},
#endif
};

int usage(FILE* out) {
  std::fprintf(out, "usage: auralon-cli COMMAND [options]\n\ncommands:\n");
  for (const auto& c : kCommands) std::fprintf(out, "  %s\n", c.usage);
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage(stderr);
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help"))
    return usage(stdout);
  for (const auto& c : kCommands)
    if (!std::strcmp(argv[1], c.name)) return c.run(argc - 1, argv + 1);
  std::fprintf(stderr, "auralon-cli: unknown command '%s'\n", argv[1]);
  return usage(stderr);
}
