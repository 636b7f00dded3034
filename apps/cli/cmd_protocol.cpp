// protocol FILE.rvm [--lang de|en] [--password P|-] [--pdf OUT.pdf [--parts protocol,values,graph]
// [--colour] [--marks]]: without --pdf the text protocol goes to standard output; with it the printed
// protocol is written as a PDF file (no display needed). "--password -" reads the password from the
// first line of standard input, so that it does not show in the process list. A damaged file is
// refused unless --salvage takes what can still be read of it.

#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/measurement_file.h"
#include "apps/cli/output_path.h"
#include "apps/cli/qt_app.h"
#include "apps/cli/cli_questions.h"
#include "record/daten.h"
#include "report/auswertung.h"
#include "texts/texts.h"

namespace cli {

namespace {

// Unlike the csv check, this one ignores case, and the message quotes the value that was refused.
bool language(std::string_view v, std::string& why) {
  const QString s = QString::fromLocal8Bit(v.data(), static_cast<qsizetype>(v.size()));
  if (s.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
    return true;
  why = QStringLiteral("unknown language '%1'").arg(s).toLocal8Bit().toStdString();
  return false;
}

const Option kOptions[] = {
    {"--lang", Kind::Value, "de|en", {}, {}, language},
    {"--password", Kind::Value, "P|-"},
    {"--pdf", Kind::Value, "OUT.pdf"},
    {"--parts", Kind::Value, "protocol,values,graph", "protocol,values,graph"},
    {"--colour", Kind::Flag, {}, {}, {}, nullptr, "--color"},
    {"--marks", Kind::Flag},
    {"--salvage", Kind::Flag},
    {"--force", Kind::Flag},
};

// Any option not matched above gets the --parts message.
const char* missingValue(std::string_view option) {
  if (option == "--lang") return "--lang needs de or en";
  if (option == "--password") return "--password needs a value";
  if (option == "--pdf") return "--pdf needs a file name";
  return "--parts needs a list";
}

// Prints the message and returns the code, so callers can write "return fail(...)". It is also
// called only to print a warning, with its result dropped.
int fail(int code, const QString& message) {
  std::fprintf(stderr, "auralon-cli protocol: %s\n", message.toLocal8Bit().constData());
  return code;
}

struct Parts {
  bool protocol = false, values = false, graph = false;
};

// Example: " Protocol,graph" gives protocol and graph, while "tables" throws. The list is parsed
// even without --pdf, so a bad --parts value is refused either way.
Parts partsOf(const Args& args) {
  Parts parts;
  for (const QString& p : args.text("--parts").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString s = p.trimmed().toLower();
    if (s == QLatin1String("protocol")) parts.protocol = true;
    else if (s == QLatin1String("values")) parts.values = true;
    else if (s == QLatin1String("graph")) parts.graph = true;
    else
      throw UsageFailure{UsageFailure::Refused, "--parts",
                         QStringLiteral("unknown part '%1' (protocol, values, graph)").arg(p).toLocal8Bit().toStdString()};
  }
  // A list naming no part is refused only when a PDF is asked for.
  if (!args.text("--pdf").isEmpty() && !parts.protocol && !parts.values && !parts.graph)
    throw UsageFailure{UsageFailure::Refused, "--parts", "--parts names no part"};
  return parts;
}

int toPdf(const Args& args, record::TDaten& daten, const Parts& parts, int lang) {
  const QString pdf = args.text("--pdf");
  // The values and graph parts follow the quantities the record shows; the protocol part asks
  // InsProtokoll for each quantity instead.
  bool leq = false, leqK = false, peak = false;
  daten.GetFlags(leq, leqK, peak);
  report::TPrintInfo pInfo, eInfo, gInfo;
  pInfo.selected = parts.protocol;
  pInfo.leq = daten.InsProtokoll(report::kQuantityLeq);
  pInfo.leqK = daten.InsProtokoll(report::kQuantityLeqK);
  pInfo.peak = daten.InsProtokoll(report::kQuantityPeak);
  eInfo.selected = parts.values;
  eInfo.option = args.has("--marks");
  eInfo.leq = leq;
  eInfo.leqK = leqK;
  eInfo.peak = peak;
  gInfo.selected = parts.graph;
  gInfo.option = args.has("--colour");
  gInfo.leq = leq;
  gInfo.leqK = leqK;
  gInfo.peak = peak;
  report::TAuswertung a;
  // lang 0 means no --lang was given, so the print language is used.
  const report::PrintResult r = a.DoProtPdf(pdf, daten, lang ? lang : texts::PrintLangId(), pInfo, gInfo, eInfo);
  if (r != report::PrintResult::Printed) return fail(kExitPdfNotWritten, QStringLiteral("cannot write '%1'").arg(pdf));
  std::fprintf(stderr, "wrote %s\n", pdf.toLocal8Bit().constData());
  return kExitDone;
}

int runProtocol(const Args& args) {
  const QString file = args.argument(0);
  if (file.isEmpty()) throw UsageFailure{UsageFailure::MissingArgument, {}, {}};
  // 0 stands for "not given". It is replaced later by PrintLangId for a PDF, or by CurrentLangId
  // for text.
  int lang = 0;
  if (args.has("--lang")) lang = args.text("--lang").compare(QLatin1String("de"), Qt::CaseInsensitive) == 0
                                     ? texts::kGerman
                                     : texts::kEnglish;
  // A --pdf with an empty value is refused here, because wantPdf below tests only for non-empty
  // text.
  if (args.has("--pdf") && args.text("--pdf").isEmpty())
    throw UsageFailure{UsageFailure::Refused, "--pdf", "--pdf needs a file name"};
  std::optional<QString> password = args.given("--password");
  // "-" reads one line from standard input. End of input ends the command with the wrong-password
  // code, and an empty line gives an empty password. A trailing '\r' from CRLF input is dropped.
  if (password == QLatin1String("-")) {
    std::string line;
    if (!std::getline(std::cin, line)) return fail(kExitWrongPassword, QStringLiteral("no password on standard input"));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    password = QString::fromLocal8Bit(line.c_str());
  }
  const Parts parts = partsOf(args);
  const bool wantPdf = !args.text("--pdf").isEmpty();
  // Checked before Qt starts and before the file is loaded, so a missing FILE fails early.
  if (!QFileInfo(file).isFile()) return fail(kExitDamaged, QStringLiteral("cannot read '%1'").arg(file));
  if (wantPdf) {
    if (const std::string why = outputProblem(args.text("--pdf"), {file}, args.has("--force")); !why.empty())
      return fail(kExitBadInput, QString::fromLocal8Bit(why.c_str()));
  }

  // The graphical part is started only for a PDF; the text protocol needs only the core.
  const auto app = startQt(wantPdf ? QtNeed::Gui : QtNeed::Core);
  if (wantPdf && !canDraw())
    return fail(kExitRefused, QStringLiteral("writing a PDF needs the graphical part of the program"));

  record::TDaten daten;
  // The password comes from the option only; a protocol run never writes to the file.
  CommandQuestions questions({.password = password, .askTerminal = false});
  const bool salvage = args.has("--salvage");
  const int loaded =
      daten.LoadFromFile(file, record::kLoadFull, &questions, salvage ? record::OnDamage::Salvage : record::OnDamage::Refuse);
  // A cancelled load means the password was missing or wrong, and the message depends on which of
  // the two it was.
  if (loaded == record::kLoadCancelled)
    return fail(kExitWrongPassword, password ? QStringLiteral("wrong password for '%1'").arg(file)
                                             : QStringLiteral("'%1' is enciphered: give --password").arg(file));
  const record::FileDamage damage = daten.GetLoadDamage();
  // Damage that could be salvaged is refused with a hint to use --salvage. The hint is left out
  // when --salvage was already given and still failed.
  if (loaded != record::kLoadOk && salvageable(damage))
    return fail(kExitDamaged, QStringLiteral("'%1' is damaged: %2%3")
                                  .arg(file, damageText(damage),
                                       salvage ? QString() : QStringLiteral("; --salvage uses what can still be read")));
  if (loaded != record::kLoadOk)
    return fail(kExitDamaged, QStringLiteral("'%1' is not a readable measurement file").arg(file));
  // The file loaded but was damaged, which happens after salvage. This prints a warning only, and
  // the run goes on.
  if (damage.damaged())
    fail(kExitDone, QStringLiteral("'%1' is damaged: %2; going on with what could still be read").arg(file, damageText(damage)));

  if (wantPdf) return toPdf(args, daten, parts, lang);
  report::TAuswertung a;
  const QStringList lines = a.MemoProtokoll(&daten, lang ? lang : texts::CurrentLangId());
  // The lines are joined with '\n' and encoded as UTF-8, and a final newline is added.
  const QByteArray out = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
  std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
  std::fflush(stdout);
  return kExitDone;
}

// A checker's own message wins over the texts below. The default branch covers a missing argument
// and any other kind of failure.
void refuseProtocol(const Command& c, const UsageFailure& f) {
  std::string why = f.why;
  if (why.empty()) {
    switch (f.kind) {
      case UsageFailure::UnknownOption: why = "unknown option '" + f.argument + "'"; break;
      case UsageFailure::MissingValue: why = missingValue(f.argument); break;
      case UsageFailure::ExtraArgument: why = "only one measurement file, please"; break;
      default: why = "no measurement file given"; break;
    }
  }
  std::fprintf(stderr, "auralon-cli protocol: %s\n", why.c_str());
  printUsage(c, stderr);
}

}  // namespace

// Exactly one positional argument is allowed: the measurement file.
constinit const Command kProtocol{
    .name = "protocol",
    .summary = "protocol FILE.rvm [options]   print or write the measurement protocol",
    .synopsis = "usage: auralon-cli protocol FILE.rvm [--lang de|en] [--password P|-]\n"
                "                            [--pdf OUT.pdf [--parts protocol,values,graph] [--colour] [--marks]\n"
                "                            [--force]]\n",
    .options = kOptions,
    .minArguments = 1,
    .maxArguments = 1,
    .run = runProtocol,
    .refuse = refuseProtocol,
};

}  // namespace cli
