// callog: the calibration log, newest entry first.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/qt_app.h"
#include "calibration/calibration_command.h"
#include "control/folders.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "record/cal_log.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace cli {

namespace {

// Only these three words pass; runCallog maps anything but cal and check to all.
bool filter(std::string_view v, std::string& why) {
  why = "--filter takes cal, check or all";
  return v == "cal" || v == "check" || v == "all";
}

const Option kOptions[] = {
    {"--filter", Kind::Value, "cal|check|all", "all", "which entries", filter},
    {"--json", Kind::Flag, {}, {}, "the entries as a JSON array"},
};

// A mode outside the three known kinds is shown as its number rather than dropped.
QString kindName(int mode) {
  switch (mode) {
    case record::kCalKindCalibration: return QStringLiteral("calibration");
    case record::kCalKindCheckBefore: return QStringLiteral("check-before");
    case record::kCalKindCheckAfter: return QStringLiteral("check-after");
    default: return QString::number(mode);
  }
}

int runCallog(const Args& args) {
  const auto app = startQt(QtNeed::Core);
  control::Settings settings;
  texts::SetCurrentLangId(settings.langAtEntry());
  if (const QString problem = settings.storeProblem(); !problem.isEmpty())
    printLine(stderr, QStringLiteral("callog: ") + problem);
  const control::Folders folders = control::Folders::standard(settings.get(control::key::useMyDocuments));
  record::TCalLog log;
  // A damaged log still lists what was loaded before the damage, but the run ends with
  // kExitDamaged even after a complete listing.
  const bool damaged = control::loadCalLog(log, folders) == record::CalLogLoad::Damaged;
  if (damaged) {
    QString line = QStringLiteral("callog: the calibration log ") + control::calLogPath(folders) +
                   QStringLiteral(" is damaged; only the entries before the damage are listed");
    // The copy's path is mentioned only when the log reports one.
    if (!log.damagedCopy().isEmpty()) line += QStringLiteral(" (the file was copied to ") + log.damagedCopy() + ')';
    printLine(stderr, line);
  }
  const int status = damaged ? kExitDamaged : kExitDone;
  const std::string f = args.value("--filter");
  const int mask = f == "cal" ? record::kCalFilterCalibrations : f == "check" ? record::kCalFilterChecks
                                                                              : record::kCalFilterAll;
  std::vector<int> ids = log.EntryIds(mask);
  // With every kind listed, the calibrations stand for the list in the mean and spread.
  const int summaryMask = mask == record::kCalFilterAll ? record::kCalFilterCalibrations : mask;
  // Reversed so the list runs newest first.
  std::reverse(ids.begin(), ids.end());
  if (args.has("--json")) {
    QJsonArray all;
    for (int id : ids) {
      const double delta = log.GetDelta(id);
      all.append(QJsonObject{{"id", id},
                             {"time", QString::fromStdString(engine::formatIsoMs(log.GetEntryDateTime(id)))},
                             {"kind", kindName(log.GetEntryMode(id))},
                             {"value", log.GetEntryVal(id)},
                             {"delta", delta == record::TCalLog::kNoDelta ? QJsonValue() : QJsonValue(delta)},
                             {"calibrator", log.GetEntryCalStr(id)},
                             {"remark", log.GetEntryRemark(id)},
                             {"device", log.GetEntryDevice(id)},
                             {"volume", log.GetEntryVolume(id)}});
    }
    printLine(stdout, QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
    // The JSON output carries no mean or spread line; the exit status is the same as for the text
    // listing.
    return status;
  }
  const int lang = texts::CurrentLangId();
  for (int id : ids) {
    // GetEntryIsOff picks the letter for a check or a calibration.
    const bool check = log.GetEntryIsOff(id);
    printLine(stdout, texts::MainText(check ? texts::id::kCalLogLetterCheck : texts::id::kCalLogLetterCalibration, lang) + QStringLiteral(" ") + log.GetEntryStr(id, lang) +
                          QStringLiteral(" | ") + log.GetEntryCalStr(id) + QStringLiteral(" | ") +
                          log.GetEntryRemark(id) + QStringLiteral(" | ") + log.GetEntryDevice(id));
  }
  // The condition counts every listed entry, while the figures use summaryMask. For example,
  // "--filter all" with one calibration and one check still prints a mean, taken over calibrations
  // only.
  if (ids.size() > 1)
    printLine(stdout, QStringLiteral("\u00d8 %1 dB  \u03c3 %2 dB")
                          .arg(QString::number(log.GetAverage(summaryMask), 'f', 2),
                               QString::number(log.GetSD(summaryMask), 'f', 2)));
  return status;
}

}  // namespace

constinit const Command kCallog{
    .name = "callog",
    .summary = "callog [--json] [--filter cal|check|all]   list the calibration log",
    .synopsis = "usage: auralon-cli callog [--json] [--filter cal|check|all]\n",
    .about = "Lists the calibrations and function checks of the calibration log, the newest first.\n",
    .options = kOptions,
    .run = runCallog,
    .refuse = refuseWithUsage,
};

}  // namespace cli
