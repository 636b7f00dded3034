// csv FILE OUT [options]: writes the values of a measurement as a CSV file. A damaged FILE is refused
// unless --salvage takes what can still be read of it.

#include <QStringList>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/measurement_file.h"
#include "apps/cli/output_path.h"
#include "apps/cli/cli_questions.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace cli {

namespace {
// The message is set before the test, so after a false return the caller finds it ready; the four
// words accepted here are the same ones that separatorOf below turns into characters.
bool separator(std::string_view v, std::string& why) {
  why = "--sep takes comma, semicolon, tab or space";
  return v == "comma" || v == "semicolon" || v == "tab" || v == "space";
}
bool decimalMark(std::string_view v, std::string& why) {
  why = "--decimal takes point or comma";
  return v == "point" || v == "comma";
}
bool language(std::string_view v, std::string& why) {
  why = "--lang takes de or en";
  return v == "de" || v == "en";
}

// Lower-cases the value and splits it at commas, dropping empty pieces: "LEQ,,Peak" gives leq and
// peak. Both the check and runCsv use it, so a list that passes the check is read the same way
// when it is used.
QStringList quantityList(const QString& v) { return v.toLower().split(QLatin1Char(','), Qt::SkipEmptyParts); }
bool quantities(std::string_view v, std::string& why) {
  why = "--quantities takes a list of leq, leqk and peak";
  const QStringList list = quantityList(QString::fromLocal8Bit(v.data(), static_cast<qsizetype>(v.size())));
  for (const QString& q : list)
    if (q != "leq" && q != "leqk" && q != "peak") return false;
  // A value of only commas, such as ",,", leaves an empty list and is refused even though no entry
  // was wrong.
  return !list.isEmpty();
}

const Option kOptions[] = {
    {"--sep", Kind::Value, "comma|semicolon|tab|space", "comma", {}, separator},
    {"--decimal", Kind::Value, "point|comma", "point", {}, decimalMark},
    {"--header", Kind::Flag},
    {"--quantities", Kind::Value, "leq,leqk,peak", {}, {}, quantities},
    {"--lang", Kind::Value, "de|en", {}, {}, language},
    {"--password", Kind::Value, "P"},
    {"--salvage", Kind::Flag},
    {"--force", Kind::Flag},
};

// Only semicolon, tab and space have their own branches; every other value, comma included, gives
// ','.
QChar separatorOf(const std::string& v) {
  if (v == "semicolon") return QLatin1Char(';');
  if (v == "tab") return QLatin1Char('\t');
  if (v == "space") return QLatin1Char(' ');
  return QLatin1Char(',');
}

int runCsv(const Args& args) {
  const QString in = args.argument(0), out = args.argument(1);
  // A decimal comma between commas would split every number in two: without a separator given, the
  // semicolon goes with it, as spreadsheets with a decimal comma read it.
  const bool decimalComma = args.value("--decimal") == "comma";
  // The clash counts only when --sep is actually given as comma. Without --sep the semicolon is
  // chosen further down, so "--decimal comma" on its own is accepted.
  if (decimalComma && args.has("--sep") && args.value("--sep") == "comma")
    throw UsageFailure{UsageFailure::Refused, "--decimal",
                       "--decimal comma needs another separator than comma (--sep semicolon, tab or space)"};
  // Checked before anything is loaded, so a bad OUT is refused without reading FILE. FILE is
  // passed as the one name OUT must not take.
  if (const std::string why = outputProblem(out, {in}, args.has("--force")); !why.empty()) {
    std::fprintf(stderr, "auralon-cli csv: %s\n", why.c_str());
    return kExitBadInput;
  }
  int lang = texts::CurrentLangId();
  // Only de and en pass the option's check, so every value other than de means English.
  if (args.has("--lang")) lang = args.value("--lang") == "de" ? texts::kGerman : texts::kEnglish;
  CommandQuestions questions({.password = args.given("--password")});
  record::TDaten d;
  const auto onDamage = args.has("--salvage") ? record::OnDamage::Salvage : record::OnDamage::Refuse;
  // Any status other than kExitDone, such as a refused damaged file or a missing password, becomes
  // the command's exit status unchanged.
  if (const int status = loadMeasurement(d, in, questions, "csv", onDamage); status != kExitDone) return status;
  // Without a choice the quantities are those the record shows, as the viewer preselects them.
  bool wLeq, wLeqK, wPeak;
  // GetFlags sets all three flags, so each has a value even when --quantities does not replace
  // them.
  d.GetFlags(wLeq, wLeqK, wPeak);
  // A given list replaces the record's choice completely: "--quantities peak" turns Leq and LeqK
  // off even if the record shows them.
  if (args.has("--quantities")) {
    const QStringList chosen = quantityList(args.text("--quantities"));
    wLeq = chosen.contains("leq");
    wLeqK = chosen.contains("leqk");
    wPeak = chosen.contains("peak");
  }
  // With --salvage a load can succeed and still hold nothing. That case ends here with
  // kExitDamaged, before any output file is written.
  if (d.GetWerteAnzahl() == 0) {
    std::fprintf(stderr, "auralon-cli csv: the measurement holds no values\n");
    return kExitDamaged;
  }
  // The language is switched just before the kReplace text is fetched on the next line, so the
  // overwrite answer is in the chosen language.
  texts::SetCurrentLangId(lang);
  // --force is the answer to the overwrite question.
  CommandQuestions overwrite({.allowedAction = texts::MainText(texts::id::kReplace)});
  const QChar decimal = args.value("--decimal") == "comma" ? QLatin1Char(',') : QLatin1Char('.');
  // Worked cases: "--decimal comma" without --sep gives ';'. "--decimal comma --sep tab" gives a
  // tab. "--decimal point" without --sep gives separatorOf of the unset value, which is ','.
  const QChar separator = decimalComma && !args.has("--sep") ? QLatin1Char(';') : separatorOf(args.value("--sep"));
  // A false return from SaveAsCSV, whatever its cause, is reported as kExitNotWritten.
  if (!d.SaveAsCSV(out, separator, decimal, args.has("--header"), wLeq, wLeqK, wPeak,
                   &overwrite)) {
    std::fprintf(stderr, "auralon-cli csv: cannot write '%s'\n", out.toLocal8Bit().constData());
    return kExitNotWritten;
  }
  return kExitDone;
}

}  // namespace

// Exactly two positional arguments are allowed: FILE and OUT.
constinit const Command kCsv{
    .name = "csv",
    .summary = "csv FILE OUT [--sep comma|semicolon|tab|space] [--decimal point|comma] [--header] [--quantities "
               "leq,leqk,peak] [--lang de|en] [--password P] [--force]",
    .synopsis = "usage: auralon-cli csv FILE OUT [--sep comma|semicolon|tab|space] [--decimal point|comma]\n"
                "                       [--header] [--quantities leq,leqk,peak] [--lang de|en] [--password P]\n"
                "                       [--force]\n",
    .options = kOptions,
    .minArguments = 2,
    .maxArguments = 2,
    .run = runCsv,
    .refuse = refuseWithUsage,
    .look = OptionLook::NotLoneDash,
};

}  // namespace cli
