// calibrate: one calibration or function check as the wizard runs it, accepted as "Apply" accepts it
// and stored where the desktop program stores it.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/qt_app.h"
#include "apps/cli/cli_questions.h"
#include "control/folders.h"
#include "calibration/headless_calibration.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "record/cal_log.h"
#include "texts/texts.h"

namespace cli {

namespace {

void out(const QString& line) { printLine(stdout, line); }
void err(const QString& line) { printLine(stderr, line); }

// Returns wave 0, asio 1, was 2 and -1 otherwise. The check accepts only non-negative results, so
// runCalibrate never stores -1.
int ioModeOf(std::string_view v) { return v == "wave" ? 0 : v == "asio" ? 1 : v == "was" ? 2 : -1; }

bool ioMode(std::string_view v, std::string& why) {
  why = "--io takes wave, asio or was";
  return ioModeOf(v) >= 0;
}
bool ref(std::string_view v, std::string& why) {
  double d;
  why = "--ref needs the calibrator's nominal level, 30 to 170 dB";
  return toNumber(v, d) && d >= 30.0 && d <= 170.0;
}
bool check(std::string_view v, std::string& why) {
  why = "--check takes before or after";
  return v == "before" || v == "after";
}
// Either case is accepted; runCalibrate tests both cases again when it sets referenceMic.
bool mic(std::string_view v, std::string& why) {
  why = "--mic takes M (measurement microphone) or R (reference microphone)";
  return v == "M" || v == "R" || v == "m" || v == "r";
}

const Option kOptions[] = {
    {"--input", Kind::Value, "FILE.wav", {}, "the calibrator's signal recorded to a file"},
    {"--io", Kind::Value, "wave|asio|was", {}, "live input: the driver kind", ioMode},
    {"--device", Kind::Value, "NAME", {}, "live input: the device"},
    {"--ref", Kind::Value, "DB", {}, "the calibrator's nominal level (dB)", ref},
    {"--check", Kind::Value, "before|after", {}, "a function check instead of a calibration", check},
    {"--calibrator", Kind::Value, "TEXT", {}, "type and serial number of the calibrator"},
    {"--mic", Kind::Value, "M|R", "M", "the microphone calibrated", mic},
    {"--json", Kind::Flag, {}, {}, "the result as one JSON object"},
};

// Without the check flag the command is a calibration, and before chooses between the two function
// checks.
QString kindName(const control::CalCommand& c) {
  if (!c.check) return QStringLiteral("calibration");
  return c.before ? QStringLiteral("check-before") : QStringLiteral("check-after");
}

int runCalibrate(const Args& args) {
  const bool live = !args.has("--input");
  // Exactly one of --input and --io must be given, together with --ref. Both or neither make live
  // equal to !has("--io"). For example, giving --input and --io makes both sides false, and giving
  // neither makes both true.
  if (live == !args.has("--io") || !args.has("--ref"))
    throw UsageFailure{UsageFailure::Refused, {}, "give --ref DB and either --input FILE or --io with --device"};
  // A device with a recording is refused rather than ignored.
  if (!live && args.has("--device"))
    throw UsageFailure{UsageFailure::Refused, "--device", "--device names a live input; a recording given with --input has none"};
  const auto app = startQt(QtNeed::Core);
  control::Settings settings;
  // The language is set from the settings before any text is produced.
  texts::SetCurrentLangId(settings.langAtEntry());
  // A settings-store problem is reported, but the calibration still runs.
  if (const QString problem = settings.storeProblem(); !problem.isEmpty())
    printLine(stderr, QStringLiteral("calibrate: ") + problem);
  const control::Folders folders = control::Folders::standard(settings.get(control::key::useMyDocuments));

  control::HeadlessCalOptions o;
  if (!live) o.input = args.text("--input");
  if (args.has("--io")) o.ioMode = ioModeOf(args.value("--io"));
  if (args.has("--device")) o.device = args.text("--device");
  // --ref was checked against 30 to 170 dB, so the return value of toNumber is not needed.
  toNumber(args.value("--ref"), o.ref);
  if (args.has("--check"))
    o.command = args.value("--check") == "before" ? control::CalCommand::checkBefore() : control::CalCommand::checkAfter();
  if (args.has("--calibrator")) o.calibrator = args.text("--calibrator");
  o.referenceMic = args.value("--mic") == "R" || args.value("--mic") == "r";

  // With tell set to err, every message box from the calibration run is printed to stderr and
  // answered with its right-most offered button, so nothing waits for a click.
  CommandQuestions questions({.tell = err});
  const control::HeadlessCalResult r = control::runHeadlessCalibration(o, settings, folders, questions, err);
  // A failed run passes its own exit code through unchanged, with the reason on stderr.
  if (r.exitCode != 0) {
    err(QStringLiteral("calibrate: ") + r.reason);
    return r.exitCode;
  }
  const QString time = QString::fromStdString(engine::formatIsoMs(r.time));
  if (args.has("--json")) {
    QJsonObject json{{"value", r.value},
                     {"crest", r.crest},
                     {"max_level", r.maxLevel},
                     {"log_difference", r.logDifference},
                     {"warnings", QJsonArray::fromStringList(r.warnings)},
                     {"kind", kindName(o.command)},
                     {"mic", o.referenceMic ? "R" : "M"},
                     {"time", time}};
    // The compact form keeps the whole result on one line of stdout.
    out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
  } else {
    // In summary mode the warnings go to stderr; in JSON mode they are only in the "warnings"
    // array.
    for (const QString& w : r.warnings) err(QStringLiteral("warning: ") + w);
    out(kindName(o.command) + QStringLiteral(" ") + QString::number(r.value, 'f', 2) + QStringLiteral(" dB crest ") +
        QString::number(r.crest, 'f', 1) + QStringLiteral(" dB max ") + QString::number(r.maxLevel, 'f', 1) +
        QStringLiteral(" dB time ") + time);
  }
  return kExitDone;
}

}  // namespace

constinit const Command kCalibrate{
    .name = "calibrate",
    .summary = "calibrate [options]       calibrate or check the measurement chain",
    .synopsis = "usage: auralon-cli calibrate (--input FILE | --io wave|asio|was --device NAME) --ref DB\n"
                "                             [--check before|after] [--calibrator TEXT] [--mic M|R] [--json]\n",
    .about = "Measures the calibrator's signal as the calibration window does (pre-check, 25 s steady level,\n"
             "crest factor) and stores the accepted result in the default record, the calibration settings\n"
             "and the calibration log. A later measure without --cal measures with it.\n",
    .options = kOptions,
    .run = runCalibrate,
    .refuse = refuseWithUsage,
};

}  // namespace cli
