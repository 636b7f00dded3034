// measure [options]: one measurement headless with the full controller.

#include <QFileInfo>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/output_path.h"
#include "apps/cli/qt_app.h"
#include "apps/cli/cli_questions.h"
#include "control/folders.h"
#include "control/given_values.h"
#include "control/headless.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "control/startup.h"
#include "texts/texts.h"

namespace cli {

// runMeasure returns the headless run's code unchanged, so each control code must equal the
// command-line code of the same meaning. A mismatch stops the build instead of giving wrong exit
// statuses.
static_assert(control::kExitOk == kExitDone && control::kExitUsage == kExitBadInput &&
              control::kExitBusy == kExitBusy && control::kExitNotStarted == kExitNotStarted &&
              control::kExitNoAudio == kExitRefused && control::kExitSaveFailed == kExitSaveFailed);

namespace {

void out(const QString& line) { printLine(stdout, line); }
void err(const QString& line) { printLine(stderr, line); }

using control::kMaxCalDb;
using control::kMinCalDb;

// Needs exactly three comma-separated numbers: "1, 0,-2" gives {1, 0, -2}, while "1,2" fails.
// Parsing stops at the first bad part, and k may then be partly written.
bool korrOf(std::string_view v, std::array<double, 3>& k) {
  const QStringList parts = QString::fromLocal8Bit(v.data(), static_cast<qsizetype>(v.size())).split(',');
  bool ok = parts.size() == 3;
  for (int p = 0; ok && p < 3; ++p) ok = toNumber(parts[p].trimmed().toStdString(), k[static_cast<size_t>(p)]);
  return ok;
}

int ioModeOf(std::string_view v) {
  const QString io = QString::fromLocal8Bit(v.data(), static_cast<qsizetype>(v.size())).toLower();
  // Case-insensitive mapping: wave gives 0, asio 1, was 2. Anything else gives -2, which ioMode
  // refuses.
  return io == "wave" ? 0 : io == "asio" ? 1 : io == "was" ? 2 : -2;
}

bool duration(std::string_view v, std::string& why) {
  double d;
  why = "--duration needs a number of minutes above 0";
  return toNumber(v, d) && d > 0;
}
bool interval(std::string_view v, std::string& why) {
  double d;
  why = "--interval needs 1 to 86400 seconds";
  return toNumber(v, d) && d >= 1 && d <= 86400;
}
bool calibration(std::string_view v, std::string& why) {
  double d;
  // The range in the message is built from kMinCalDb and kMaxCalDb, while the test itself is
  // CalibrationInRange.
  why = "--cal needs " + QString::number(kMinCalDb).toStdString() + " to " + QString::number(kMaxCalDb).toStdString() +
        " dB, the level full scale reads at";
  return toNumber(v, d) && control::CalibrationInRange(d);
}
bool korr(std::string_view v, std::string& why) {
  std::array<double, 3> k;
  why = "--korr needs three numbers A,C,Z";
  // A shape error keeps the first message; only a correction outside the range replaces it.
  if (!korrOf(v, k)) return false;
  for (double x : k)
    if (!control::CorrectionInRange(x)) {
      why = "--korr: each correction lies within -60 to +60 dB";
      return false;
    }
  return true;
}
bool ioMode(std::string_view v, std::string& why) {
  why = "--io takes wave, asio or was";
  return ioModeOf(v) >= 0;
}

const Option kOptions[] = {
    {"--preset", Kind::Value, "din|PATH"},
    {"--out", Kind::Value, "FILE.rvm"},
    {"--duration", Kind::Value, "MIN", {}, {}, duration},
    {"--interval", Kind::Value, "S", {}, {}, interval},
    {"--input", Kind::Value, "FILE.wav"},
    {"--fast", Kind::Flag},
    {"--io", Kind::Value, "wave|asio|was", {}, {}, ioMode},
    {"--device", Kind::Value, "NAME"},
    {"--cal", Kind::Value, "DB", {}, {}, calibration},
    {"--korr", Kind::Value, "A,C,Z", {}, {}, korr},
    {"--record-exceedances", Kind::Flag},
    {"--password", Kind::Value, "P"},
    {"--force", Kind::Flag},
};

// Gives 0 when parsing fails. It is used only for options whose checkers also parse their values
// with toNumber.
double number(const Args& args, std::string_view option) {
  double d = 0;
  toNumber(args.value(option), d);
  return d;
}

control::HeadlessOptions headlessOptions(const Args& args) {
  control::HeadlessOptions o;
  o.fast = args.has("--fast");
  o.recordExceedances = args.has("--record-exceedances");
  if (args.has("--preset")) o.preset = args.text("--preset");
  if (args.has("--out")) o.out = args.text("--out");
  if (args.has("--input")) o.input = args.text("--input");
  if (args.has("--password")) o.password = args.text("--password");
  if (args.has("--duration")) o.durationMin = number(args, "--duration");
  // The fraction is cut off: "--interval 2.9" gives 2 seconds.
  if (args.has("--interval")) o.interval = static_cast<int>(number(args, "--interval"));
  if (args.has("--cal")) o.cal = number(args, "--cal");
  // The result of korrOf is not checked here. k starts zeroed, so a part left unparsed stays 0.
  if (args.has("--korr")) {
    std::array<double, 3> k{};
    korrOf(args.value("--korr"), k);
    o.korr = k;
  }
  // Without --io, o.ioMode keeps the default that HeadlessOptions gives it.
  if (args.has("--io")) o.ioMode = ioModeOf(args.value("--io"));
  if (args.has("--device")) o.device = args.text("--device");
  return o;
}

// Where the measurement goes: never over its input, the preset or the program's own backups; an
// existing file stays and the measurement takes the next free name, unless --force replaces it.
// Empty when `o.out` is fine (perhaps renamed); otherwise why not.
std::string chooseOut(const Args& args, control::HeadlessOptions& o, const control::Folders& folders) {
  // Without --out there is no path to check, and the empty string means no objection.
  if (o.out.isEmpty()) return {};
  // The input, the preset, the default record path and every backup name in the data folder are
  // the names the measurement must not take.
  QStringList inputs = {o.input, o.preset, folders.defaultRecordPath()};
  for (const QString& name : control::backupFileNames()) inputs << folders.basisPfad + '/' + name;
  // Passing true keeps outputProblem from refusing a file only because it exists; that case is
  // handled below by renaming.
  if (std::string why = outputProblem(o.out, inputs, true); !why.empty()) return why;
  // Both folders are canonicalised, so another spelling of the data folder or a link to it is
  // still caught. A parent folder that does not exist gives an empty path and skips this test.
  const QString folder = QFileInfo(QFileInfo(o.out).absolutePath()).canonicalFilePath();
  if (!folder.isEmpty() && folder == QFileInfo(folders.basisPfad).canonicalFilePath())
    return "the program's data folder " + folders.basisPfad.toLocal8Bit().toStdString() +
           " holds the backups of the measurement; write the file elsewhere";
  // Without --force, an existing OUT stays untouched. freeName builds another name using the
  // current local time, the new name is announced on stderr, and it is taken.
  if (existingFile(o.out) && !args.has("--force")) {
    const QString free = freeName(o.out, engine::SystemClock::instance().nowLocal());
    err(QStringLiteral("measure: ") + o.out + QStringLiteral(" exists and stays; the measurement goes to ") + free);
    o.out = free;
  }
  return {};
}

int runMeasure(const Args& args) {
  // app is held for the whole run, because the controller needs the Qt core for as long as it
  // measures.
  const auto app = startQt(QtNeed::Core);
  control::HeadlessOptions o = headlessOptions(args);
  control::Settings settings;
  // The language is set from the settings before any message is printed.
  texts::SetCurrentLangId(settings.langAtEntry());
  // A problem with the settings store is only reported; the measurement still runs.
  if (const QString problem = settings.storeProblem(); !problem.isEmpty())
    printLine(stderr, QStringLiteral("measure: ") + problem);
  const control::Folders folders =
      control::Folders::standard(settings.get(control::key::useMyDocuments));
  if (const std::string why = chooseOut(args, o, folders); !why.empty()) {
    err(QStringLiteral("measure: ") + QString::fromLocal8Bit(why.c_str()));
    return kExitBadInput;
  }
  // Every message box goes to stderr and is answered with its right-most button: the measurement
  // goes on where a window would wait.
  CommandQuestions questions({.tell = err});
  // The controller's result is the exit code; the static_assert above keeps the values the same.
  return control::runHeadlessMeasurement(o, settings, folders, questions, out, err);
}

// An option whose value explains itself is refused in one line; anything else gets the usage too.
void refuseMeasure(const Command& c, const UsageFailure& f) {
  // When the option's checker gave a message, that one line is all the user sees.
  if (!f.why.empty()) {
    err(QStringLiteral("measure: ") + QString::fromStdString(f.why));
    return;
  }
  err(QStringLiteral("measure: ") + QString::fromLocal8Bit(reason(f).c_str()));
  // stderr is flushed after the usage so the whole refusal appears before the exit.
  std::fputs(usageText(c).c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

constinit const Command kMeasure{
    .name = "measure",
    .summary = "measure [options]         run one measurement headless",
    .synopsis =
        "usage: auralon-cli measure [--preset din|PATH] [--out FILE.rvm] [--duration MIN] [--interval S]\n"
        "                           [--input FILE.wav [--fast] | --io wave|asio|was --device NAME]\n"
        "                           [--cal DB] [--korr A,C,Z]\n"
        "                           [--record-exceedances] [--password P] [--force]\n",
    .about = "Runs one measurement headless: a line for every value, block and event, backups while it runs,\n"
             "the file written at the end. Ctrl-C or SIGTERM stops at once and writes the file. An existing\n"
             "--out stays and the measurement takes the next free name, unless --force replaces it.\n",
    .options = kOptions,
    .run = runMeasure,
    .refuse = refuseMeasure,
};

}  // namespace cli
