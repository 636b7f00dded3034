/*
 * Runs the command-line protocol. It parses the arguments, checks the file and the requested
 * parts, and creates a Qt application only if none exists yet, a GUI one only when a PDF is
 * wanted. It then loads the measurement file through a question handler that hands out the given
 * password at most once. Finally it either prints the text protocol to standard output or writes
 * the selected parts to a PDF. Every failure returns through fail with a distinct exit code, so
 * the caller can return its result directly.
 */
#include "report/cli_protocol.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "record/daten.h"
#include "record/questions.h"
#include "report/auswertung.h"
#include "texts/texts.h"

namespace report {

namespace {

// These values are the process exit status; cli_protocol.h documents the same four failure
// meanings.
constexpr int kExitOk = 0;
constexpr int kExitFile = 1;
constexpr int kExitUsage = 2;
constexpr int kExitPassword = 3;
constexpr int kExitPdf = 4;

const char* const kUsage =
    "usage: auralon-cli protocol FILE.rvm [--lang de|en] [--password P|-]\n"
    "                            [--pdf OUT.pdf [--parts protocol,values,graph] [--colour] [--marks]]\n";

// The password comes from the option only; a protocol run never writes to the file.
class CliQuestions final : public record::Questions {
 public:
  explicit CliQuestions(std::optional<QString> password) : password_(std::move(password)) {}
  // Every message question is answered with kAnswerRight and every file dialog is refused, so
  // loading never waits on a user.
  int ask(const record::MessageQuestion&) override { return record::kAnswerRight; }
  std::optional<QString> openFile(const record::FileQuestion&) override { return std::nullopt; }
  std::optional<QString> saveFile(const record::FileQuestion&) override { return std::nullopt; }
  std::optional<QString> password(const QString&, const QString&) override {
    // The password is returned only on the first request; later requests get nullopt, so a wrong
    // password is never offered twice.
    if (asked_) return std::nullopt;
    asked_ = true;
    return password_;
  }
  bool asked() const { return asked_; }

 private:
  std::optional<QString> password_;
  bool asked_ = false;
};

int fail(int code, const QString& message) {
  std::fprintf(stderr, "auralon-cli protocol: %s\n", message.toLocal8Bit().constData());
  // Only usage errors append the usage text; file, password and PDF errors print just the message.
  if (code == kExitUsage) std::fputs(kUsage, stderr);
  return code;
}

}  // namespace

int cliProtocol(int argc, char** argv) {
  QString file, pdf, parts = QStringLiteral("protocol,values,graph");
  std::optional<QString> password;
  int lang = 0;
  bool colour = false, marks = false;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    // next consumes the following argument by advancing the shared loop index i. Example: argv
    // {prog, --lang} gives argc 2, and at i=1 the test 2>=2 returns false, leaving out untouched.
    auto next = [&](QString& out) {
      if (i + 1 >= argc) return false;
      out = QString::fromLocal8Bit(argv[++i]);
      return true;
    };
    QString v;
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return kExitOk;
    } else if (a == QLatin1String("--lang")) {
      if (!next(v)) return fail(kExitUsage, QStringLiteral("--lang needs de or en"));
      // lang stays 0 without --lang; 0 later selects the current language for text and the print
      // language for a PDF.
      if (v.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0) lang = texts::kGerman;
      else if (v.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) lang = texts::kEnglish;
      else return fail(kExitUsage, QStringLiteral("unknown language '%1'").arg(v));
    } else if (a == QLatin1String("--password")) {
      if (!next(v)) return fail(kExitUsage, QStringLiteral("--password needs a value"));
      if (v == QLatin1String("-")) {
        std::string line;
        if (!std::getline(std::cin, line)) return fail(kExitPassword, QStringLiteral("no password on standard input"));
        // Strips a carriage return left by CRLF input. The line is read during parsing, so it is
        // consumed even if a later argument fails.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        v = QString::fromLocal8Bit(line.c_str());
      }
      password = v;
    } else if (a == QLatin1String("--pdf")) {
      if (!next(pdf)) return fail(kExitUsage, QStringLiteral("--pdf needs a file name"));
    } else if (a == QLatin1String("--parts")) {
      if (!next(parts)) return fail(kExitUsage, QStringLiteral("--parts needs a list"));
    } else if (a == QLatin1String("--colour") || a == QLatin1String("--color")) {
      colour = true;
    } else if (a == QLatin1String("--marks")) {
      marks = true;
    } else if (a.startsWith(QLatin1Char('-'))) {
      return fail(kExitUsage, QStringLiteral("unknown option '%1'").arg(a));
    } else if (file.isEmpty()) {
      file = a;
    } else {
      return fail(kExitUsage, QStringLiteral("only one measurement file, please"));
    }
  }
  if (file.isEmpty()) return fail(kExitUsage, QStringLiteral("no measurement file given"));

  bool wantProtocol = false, wantValues = false, wantGraph = false;
  // Empty pieces are skipped and names are trimmed and lowercased. Example: "Values, ,GRAPH"
  // selects values and graph but not protocol.
  for (const QString& p : parts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString s = p.trimmed().toLower();
    if (s == QLatin1String("protocol")) wantProtocol = true;
    else if (s == QLatin1String("values")) wantValues = true;
    else if (s == QLatin1String("graph")) wantGraph = true;
    else return fail(kExitUsage, QStringLiteral("unknown part '%1' (protocol, values, graph)").arg(p));
  }
  // The text output ignores parts, so an empty selection is an error only when a PDF is requested.
  if (!pdf.isEmpty() && !wantProtocol && !wantValues && !wantGraph)
    return fail(kExitUsage, QStringLiteral("--parts names no part"));

  if (!QFileInfo(file).isFile()) return fail(kExitFile, QStringLiteral("cannot read '%1'").arg(file));

  // Writing a PDF needs fonts and a paint engine, hence a GUI application; without a display the
  // offscreen platform serves.
  std::unique_ptr<QCoreApplication> app;
  // QCoreApplication needs argc and argv to stay valid for its whole lifetime, hence static
  // storage rather than locals.
  static int appArgc = 1;
  static char appName[] = "auralon-cli";
  static char* appArgv[] = {appName, nullptr};
  if (!QCoreApplication::instance()) {
    if (!pdf.isEmpty()) {
      // offscreen is set only when no platform is chosen and neither an X11 nor a Wayland display
      // exists.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
          qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
      app = std::make_unique<QGuiApplication>(appArgc, appArgv);
    } else {
      app = std::make_unique<QCoreApplication>(appArgc, appArgv);
    }
  } else if (!pdf.isEmpty() && !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // An existing non-GUI application cannot provide fonts or a paint engine, so the PDF is
    // refused.
    return fail(kExitPdf, QStringLiteral("writing a PDF needs the graphical part of the program"));
  }

  // app is declared before these objects, so on every return they are destroyed before the
  // application object.
  record::TDaten daten;
  CliQuestions questions(password);
  const int loaded = daten.LoadFromFile(file, record::kLoadFull, &questions);
  // Cancellation is reported as a password problem, worded by whether --password was given.
  if (loaded == record::kLoadCancelled)
    return fail(kExitPassword, password ? QStringLiteral("wrong password for '%1'").arg(file)
                                        : QStringLiteral("'%1' is enciphered: give --password").arg(file));
  if (loaded != record::kLoadOk)
    return fail(kExitFile, QStringLiteral("'%1' is not a readable measurement file").arg(file));

  TAuswertung a;
  if (pdf.isEmpty()) {
    // Lines are joined with newlines, encoded as UTF-8 and given a final newline.
    const QStringList lines = a.MemoProtokoll(&daten, lang ? lang : texts::CurrentLangId());
    const QByteArray out = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fflush(stdout);
    return kExitOk;
  }

  // GetFlags drives the values table and the graph, while the protocol part asks InsProtokoll per
  // quantity.
  bool leq = false, leqK = false, peak = false;
  daten.GetFlags(leq, leqK, peak);
  TPrintInfo pInfo, eInfo, gInfo;
  pInfo.selected = wantProtocol;
  pInfo.leq = daten.InsProtokoll(kQuantityLeq);
  pInfo.leqK = daten.InsProtokoll(kQuantityLeqK);
  pInfo.peak = daten.InsProtokoll(kQuantityPeak);
  eInfo.selected = wantValues;
  eInfo.option = marks;
  eInfo.leq = leq;
  eInfo.leqK = leqK;
  eInfo.peak = peak;
  gInfo.selected = wantGraph;
  gInfo.option = colour;
  gInfo.leq = leq;
  gInfo.leqK = leqK;
  gInfo.peak = peak;
  const PrintResult r = a.DoProtPdf(pdf, daten, lang ? lang : texts::PrintLangId(), pInfo, gInfo, eInfo);
  if (r != PrintResult::Printed) return fail(kExitPdf, QStringLiteral("cannot write '%1'").arg(pdf));
  // Status text goes to standard error, keeping standard output for protocol text only.
  std::fprintf(stderr, "wrote %s\n", pdf.toLocal8Bit().constData());
  return kExitOk;
}

}  // namespace report
