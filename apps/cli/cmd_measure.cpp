// measure [options]: one measurement headless with the full controller.

#include <QStringList>
#include <array>
#include <cmath>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/qt_app.h"
#include "apps/cli/questions.h"
#include "control/folders.h"
#include "control/headless.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "texts/texts.h"

namespace cli {

static_assert(control::kExitOk == kExitDone && control::kExitUsage == kExitBadInput &&
              control::kExitBusy == kExitBusy && control::kExitNotStarted == kExitNotStarted &&
              control::kExitInput == kExitInputFailed && control::kExitSaveFailed == kExitSaveFailed);

namespace {

void out(const QString& line) { printLine(stdout, line); }
void err(const QString& line) { printLine(stderr, line); }

// Numbers as Qt reads them, in the C locale whatever the environment says.
bool toDouble(std::string_view s, double& v) {
  bool ok = false;
  v = QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())).toDouble(&ok);
  return ok && std::isfinite(v);
}

bool korrOf(std::string_view v, std::array<double, 3>& k) {
  const QStringList parts = QString::fromLocal8Bit(v.data(), static_cast<qsizetype>(v.size())).split(',');
  bool ok = parts.size() == 3;
  for (int p = 0; ok && p < 3; ++p) {
    k[static_cast<size_t>(p)] = parts[p].trimmed().toDouble(&ok);
    ok = ok && std::isfinite(k[static_cast<size_t>(p)]);
  }
  return ok;
}

int ioModeOf(std::string_view v) {
  const QString io = QString::fromLocal8Bit(v.data(), static_cast<qsizetype>(v.size())).toLower();
  return io == "wave" ? 0 : io == "asio" ? 1 : io == "was" ? 2 : -2;
}

bool duration(std::string_view v, std::string&) {
  double d;
  return toDouble(v, d) && d > 0;
}
bool interval(std::string_view v, std::string&) {
  double d;
  return toDouble(v, d) && d >= 1 && d <= 86400;
}
bool calibration(std::string_view v, std::string&) {
  double d;
  return toDouble(v, d);
}
bool korr(std::string_view v, std::string& why) {
  std::array<double, 3> k;
  why = "--korr needs three numbers A,C,Z";
  return korrOf(v, k);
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
};

double number(const Args& args, std::string_view option) {
  double d = 0;
  toDouble(args.value(option), d);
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
  if (args.has("--interval")) o.interval = static_cast<int>(number(args, "--interval"));
  if (args.has("--cal")) o.cal = number(args, "--cal");
  if (args.has("--korr")) {
    std::array<double, 3> k{};
    korrOf(args.value("--korr"), k);
    o.korr = k;
  }
  if (args.has("--io")) o.ioMode = ioModeOf(args.value("--io"));
  if (args.has("--device")) o.device = args.text("--device");
  return o;
}

int runMeasure(const Args& args) {
  const auto app = startQt(QtNeed::Core);
  const control::HeadlessOptions o = headlessOptions(args);
  control::Settings settings;
  texts::SetCurrentLangId(settings.langAtEntry());
  const control::Folders folders =
      control::Folders::standard(settings.get(control::key::useMyDocuments));
  // Every message box goes to stderr and is answered with its right-most button: the measurement
  // goes on where a window would wait.
  CommandQuestions questions({.tell = err});
  return control::runHeadlessMeasurement(o, settings, folders, questions, out, err);
}

// An option whose value explains itself is refused in one line; anything else gets the usage too.
void refuseMeasure(const Command& c, const UsageFailure& f) {
  if (!f.why.empty()) {
    err(QStringLiteral("measure: ") + QString::fromStdString(f.why));
    return;
  }
  err(QStringLiteral("measure: bad or incomplete option: ") + QString::fromLocal8Bit(f.argument.c_str()));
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
        "                           [--record-exceedances] [--password P]\n",
    .about = "Runs one measurement headless: a line for every value, block and event, backups while it runs,\n"
             "the file written at the end. Ctrl-C or SIGTERM stops at once and writes the file.\n",
    .options = kOptions,
    .run = runMeasure,
    .refuse = refuseMeasure,
};

}  // namespace cli
