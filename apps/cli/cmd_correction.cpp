// correction --mode ...: the correction-value wizard without a window.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/qt_app.h"
#include "apps/cli/cli_questions.h"
#include "control/folders.h"
#include "control/given_values.h"
#include "correction/headless_korr.h"
#include "correction/korr_wizard.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "texts/texts.h"

namespace cli {
namespace {

void out(const QString& line) { printLine(stdout, line); }
void err(const QString& line) { printLine(stderr, line); }

// Unknown words give -1, which the check refuses.
int modeOf(std::string_view v) {
  if (v == "one") return control::kKorrOneMic;
  if (v == "none") return control::kKorrNoCorrection;
  if (v == "two") return control::kKorrTwoMics;
  if (v == "file") return control::kKorrFromFile;
  if (v == "direct") return control::kKorrDirect;
  return -1;
}

bool mode(std::string_view v, std::string& why) {
  why = "--mode takes one, two, none, direct or file";
  // A mode is accepted only when modeOf gives a positive value.
  return modeOf(v) > 0;
}
bool duration(std::string_view v, std::string& why) {
  double d;
  why = "--duration takes 15, 30, 45, 60 or 120 seconds";
  return toNumber(v, d) && (d == 15 || d == 30 || d == 45 || d == 60 || d == 120);
}
bool level(std::string_view v, std::string& why) {
  double d;
  why = "--level takes -60 to 0 dB";
  // d == int(d) refuses fractions, e.g. -20.5.
  return toNumber(v, d) && d >= -60 && d <= 0 && d == static_cast<int>(d);
}
bool values(std::string_view v, std::string& why) {
  why = "--values needs three numbers A,C,Z within -60 to +60 dB";
  // The same parser is used again in runCorrection, so dereferencing its result there is on a
  // value this check has already accepted.
  return control::ParseCorrections(QString::fromLocal8Bit(v.data(), static_cast<qsizetype>(v.size()))).has_value();
}
bool ioMode(std::string_view v, std::string& why) {
  why = "--io takes wave, asio or was";
  return v == "wave" || v == "asio" || v == "was";
}

const Option kOptions[] = {
    {"--mode", Kind::Value, "one|two|none|direct|file", {}, {}, mode},
    {"--place", Kind::Value, "FILE"},
    {"--position", Kind::Value, "FILE"},
    {"--input", Kind::Value, "STEREO_FILE"},
    {"--values", Kind::Value, "A,C,Z", {}, {}, values},
    {"--text", Kind::Value, "TEXT"},
    {"--from", Kind::Value, "FILE.rvm"},
    {"--duration", Kind::Value, "S", "15", {}, duration},
    {"--level", Kind::Value, "DB", "-20", {}, level},
    {"--io", Kind::Value, "wave|asio|was", {}, {}, ioMode},
    {"--device", Kind::Value, "NAME"},
    {"--json", Kind::Flag},
};

QString iso(engine::TDateTime t) { return QString::fromStdString(engine::formatIsoMs(t)); }

QJsonObject toJson(const control::HeadlessKorrResult& r) {
  // r.mode indexes this table directly, so the order of the names must follow the values of the
  // mode constants.
  static const char* kModes[] = {"", "one", "none", "two", "file", "direct"};
  QJsonArray places;
  for (const control::KorrPlaceResult& p : r.places)
    places.append(QJsonObject{{"text", p.text}, {"time", iso(p.time)}, {"A", p.values[0]}, {"C", p.values[1]}, {"Z", p.values[2]}});
  return QJsonObject{{"mode", QLatin1String(kModes[r.mode])}, {"A", r.korr[0]}, {"C", r.korr[1]}, {"Z", r.korr[2]},
                     {"time", iso(r.time)}, {"places", places}};
}

// What each way needs; empty when the line has it.
std::string missing(const Args& args, int m) {
  // Giving --device alone already counts as live, the same test that runCorrection uses for
  // o.live.
  const bool live = args.has("--io") || args.has("--device");
  switch (m) {
    case control::kKorrOneMic:
      if (args.texts("--place").isEmpty()) return "--mode one needs --place (a recording, or live a description) for every place";
      // Places are needed in both cases; only recordings also need the position file.
      if (!live && !args.has("--position")) return "--mode one needs --position FILE, the recording at the measurement position";
      return {};
    case control::kKorrTwoMics:
      if (!live && !args.has("--input")) return "--mode two needs --input STEREO_FILE (M left, R right)";
      return {};
    case control::kKorrDirect:
      if (!args.has("--values")) return "--mode direct needs --values A,C,Z";
      // The text is trimmed first, so "  abcde  " counts as 5 characters and is refused.
      if (args.text("--text").trimmed().size() < 6) return "--mode direct needs --text with a description of six characters or more";
      return {};
    case control::kKorrFromFile:
      if (!args.has("--from")) return "--mode file needs --from FILE.rvm";
      return {};
    // --mode none needs nothing more.
    default:
      return {};
  }
}

int runCorrection(const Args& args) {
  const auto app = startQt(QtNeed::Core);
  // --mode has no default, so it is required before anything else is checked.
  if (!args.has("--mode")) {
    err(QStringLiteral("correction: --mode is needed"));
    return kExitBadInput;
  }
  control::HeadlessKorrOptions o;
  o.mode = modeOf(args.value("--mode"));
  if (const std::string why = missing(args, o.mode); !why.empty()) {
    err(QStringLiteral("correction: ") + QString::fromStdString(why));
    return kExitBadInput;
  }
  o.places = args.texts("--place");
  o.position = args.text("--position");
  o.input = args.text("--input");
  o.text = args.text("--text");
  o.from = args.text("--from");
  if (args.has("--values")) o.values = *control::ParseCorrections(args.text("--values"));
  // d is reused for --level after --duration; both values have already passed their checks.
  double d = 15;
  toNumber(args.value("--duration"), d);
  o.duration = static_cast<int>(d);
  toNumber(args.value("--level"), d);
  o.noiseLevel = static_cast<int>(d);
  o.live = args.has("--io") || args.has("--device");
  if (args.has("--io")) {
    const std::string io = args.value("--io");
    // Anything other than wave or asio maps to 2; the check allows only was besides those.
    o.ioMode = io == "wave" ? 0 : io == "asio" ? 1 : 2;
  }
  o.device = args.text("--device");
  // Live, each measuring step starts when the user is ready: a line on standard input (Enter at the
  // terminal); at its end the step starts at once.
  o.waitForUser = [](const QString& what) {
    err(QStringLiteral("correction: put the microphone at the ") + what + QStringLiteral(" and press Enter"));
    char line[256];
    // At end of input fgets fails and the step starts without waiting.
    if (!std::fgets(line, sizeof line, stdin)) return;
  };

  control::Settings settings;
  texts::SetCurrentLangId(settings.langAtEntry());
  if (const QString problem = settings.storeProblem(); !problem.isEmpty())
    printLine(stderr, QStringLiteral("correction: ") + problem);
  const control::Folders folders = control::Folders::standard(settings.get(control::key::useMyDocuments));
  CommandQuestions questions({.tell = err});
  control::HeadlessKorrResult result;
  const bool json = args.has("--json");
  // With --json, progress lines go to stderr, so stdout carries only the final JSON object.
  auto print = json ? std::function<void(const QString&)>(err) : std::function<void(const QString&)>(out);
  const int rc = control::runHeadlessCorrection(o, settings, folders, questions, result, print, err);
  // The JSON is printed only on success; any other rc is returned without output on stdout.
  if (rc == kExitDone && json)
    out(QString::fromUtf8(QJsonDocument(toJson(result)).toJson(QJsonDocument::Compact)));
  return rc;
}

}  // namespace

constinit const Command kCorrection{
    .name = "correction",
    .summary = "correction --mode ...     determine the correction values",
    .synopsis =
        "usage: auralon-cli correction --mode one --place FILE [--place FILE ...] --position FILE [--json]\n"
        "       auralon-cli correction --mode two --input STEREO_FILE [--json]\n"
        "       auralon-cli correction --mode none [--text TEXT]\n"
        "       auralon-cli correction --mode direct --values A,C,Z --text TEXT\n"
        "       auralon-cli correction --mode file --from FILE.rvm\n"
        "       live: --mode one|two --io wave|asio|was [--device NAME] --place TEXT ... [--level DB]\n",
    .about = "Determines the correction values between the loudest place the audience reaches and the\n"
             "measurement position, as the desktop wizard does, and stores them in the default record and\n"
             "the measurement-location store; a later measure without --korr uses them. Recordings hold the\n"
             "test noise as heard at each place (two microphones: M left, R right). Live, the test noise plays\n"
             "on the output and each step starts with a line on standard input. The places given replace the\n"
             "stored ones. --text describes the measurement position (direct: the calculation).\n",
    .options = kOptions,
    .run = runCorrection,
    .refuse = refuseWithUsage,
};

}  // namespace cli
