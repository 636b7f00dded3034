// info FILE [--password P] [--json]: shows a measurement file. A damaged file is shown as far as it
// could be read, marked as damaged, and the status says so.

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/measurement_file.h"
#include "apps/cli/cli_questions.h"
#include "record/daten.h"
#include "record/daten_summary.h"

namespace cli {

namespace {

const Option kOptions[] = {
    {"--password", Kind::Value, "P"},
    {"--json", Kind::Flag},
};

int runInfo(const Args& args) {
  const QString file = args.argument(0);
  // An empty name counts as missing. refuseInfo turns that into "no measurement file given".
  if (file.isEmpty()) throw UsageFailure{UsageFailure::MissingArgument, {}, {}};
  CommandQuestions questions({.password = args.given("--password")});
  record::TDaten d;
  // The file is loaded in salvage mode, so a damaged file is read as far as possible instead of
  // refused. Other load failures end the command with their own status.
  if (const int status = loadMeasurement(d, file, questions, "info", record::OnDamage::Salvage); status != kExitDone)
    return status;
  const record::FileDamage damage = d.GetLoadDamage();
  if (args.has("--json")) {
    QJsonObject json = record::measurementJson(d);
    // The "damaged" key is added only when there is damage, so the JSON of a sound file has no
    // such key.
    if (damage.damaged()) json.insert(QStringLiteral("damaged"), damageText(damage));
    // Compact form keeps the object on one line, and the newline is added by hand after it.
    const QByteArray out = QJsonDocument(json).toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fputc('\n', stdout);
  } else {
    // The DAMAGED line comes first and uses the same 22-character label column as the summary
    // lines.
    if (damage.damaged()) std::printf("%-22s %s\n", "DAMAGED", damageText(damage).toLocal8Bit().constData());
    for (const auto& line : record::measurementSummary(d, file))
      std::printf("%-22s %s\n", line.label.toLocal8Bit().constData(), line.value.toLocal8Bit().constData());
  }
  // The command returns kExitDamaged when stdout cannot be flushed or the file was damaged, even
  // though its contents were shown.
  return std::fflush(stdout) == 0 && !damage.damaged() ? kExitDone : kExitDamaged;
}

// A missing file gets its own text; every other failure uses reason(f). In both cases the usage
// text follows.
void refuseInfo(const Command& c, const UsageFailure& f) {
  const std::string why = f.kind == UsageFailure::MissingArgument ? "no measurement file given" : reason(f);
  std::fprintf(stderr, "auralon-cli info: %s\n", why.c_str());
  printUsage(c, stderr);
}

}  // namespace

constinit const Command kInfo{
    .name = "info",
    .summary = "info FILE [--password P] [--json]   show a measurement file",
    .synopsis = "usage: auralon-cli info FILE [--password P] [--json]\n",
    .options = kOptions,
    .minArguments = 1,
    .maxArguments = 1,
    .run = runInfo,
    .refuse = refuseInfo,
    .help = Help::ToStderr,
    .look = OptionLook::NotLoneDash,
};

}  // namespace cli
