/*
 * Implements the csv and convert commands of auralon-cli. Each command walks argv from index 1 and
 * takes options through optionValue. Every other argument is collected as a file name, and exactly
 * two are required. The input is then loaded in full with loadForCommand and written through
 * TDaten, with SaveAsCSV for csv and SaveToFile for convert. An unknown option, a bad value or a
 * missing value ends in the usage text and exit status 2.
 */
#include "record/cli_files.h"

#include <QStringList>
#include <cstdio>
#include <cstring>

#include "record/cli_common.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace record {

using namespace cli;

namespace {

// Prints the synopsis and returns the usage status, so a caller can return the call directly.
int csvUsage() {
  std::fprintf(stderr,
               "usage: auralon-cli csv FILE OUT [--sep comma|semicolon|tab|space] [--decimal point|comma]\n"
               "                       [--header] [--quantities leq,leqk,peak] [--lang de|en] [--password P]\n");
  return kExitUsage;
}

int convertUsage() {
  std::fprintf(stderr, "usage: auralon-cli convert IN OUT [--password P] [--new-password Q]\n");
  return kExitUsage;
}

}  // namespace

int cliCsv(int argc, char** argv) {
  QStringList files;
  std::optional<QString> password;
  QChar sep = QLatin1Char(',');
  QChar decimal = QLatin1Char('.');
  bool header = false;
  std::optional<QStringList> quantities;
  // The default language is the one currently set; --lang replaces it.
  int lang = texts::CurrentLangId();
  for (int i = 1; i < argc; ++i) {
    QString v;
    bool missing = false;
    // --header is a plain switch compared exactly, and it takes no value.
    if (!std::strcmp(argv[i], "--header")) {
      header = true;
    } else if (optionValue(argc, argv, i, "--sep", v, missing)) {
      if (missing) return csvUsage();
      if (v == "comma") sep = QLatin1Char(',');
      else if (v == "semicolon") sep = QLatin1Char(';');
      else if (v == "tab") sep = QLatin1Char('\t');
      else if (v == "space") sep = QLatin1Char(' ');
      else return csvUsage();
    } else if (optionValue(argc, argv, i, "--decimal", v, missing)) {
      if (missing) return csvUsage();
      if (v == "point") decimal = QLatin1Char('.');
      else if (v == "comma") decimal = QLatin1Char(',');
      else return csvUsage();
    } else if (optionValue(argc, argv, i, "--quantities", v, missing)) {
      if (missing) return csvUsage();
      // Case is ignored and empty items are dropped, so "LEQ,,peak" gives leq and peak. A value
      // made only of commas leaves an empty list, which the check below refuses.
      quantities = v.toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
      for (const QString& q : *quantities)
        if (q != "leq" && q != "leqk" && q != "peak") return csvUsage();
      if (quantities->isEmpty()) return csvUsage();
    } else if (optionValue(argc, argv, i, "--lang", v, missing)) {
      if (missing) return csvUsage();
      if (v == "de") lang = texts::kGerman;
      else if (v == "en") lang = texts::kEnglish;
      else return csvUsage();
    } else if (optionValue(argc, argv, i, "--password", v, missing)) {
      if (missing) return csvUsage();
      password = v;
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return csvUsage();
    } else {
      files << QString::fromLocal8Bit(argv[i]);
    }
  }
  if (files.size() != 2) return csvUsage();

  CliQuestions questions(password);
  TDaten d;
  if (const int status = loadForCommand(d, files[0], questions, "csv"); status != kExitLoaded) return status;
  // Without a choice the quantities are those the record shows, as the viewer preselects them.
  bool wLeq, wLeqK, wPeak;
  // The starting point is the record's own flags. GetFlags turns on all three when the record
  // selects none.
  d.GetFlags(wLeq, wLeqK, wPeak);
  // An explicit list replaces all three flags, so any quantity not named is left out of the
  // export.
  if (quantities) {
    wLeq = quantities->contains("leq");
    wLeqK = quantities->contains("leqk");
    wPeak = quantities->contains("peak");
  }
  // Checked before writing so the message names the actual cause; SaveAsCSV would only return
  // false.
  if (d.GetWerteAnzahl() == 0) {
    std::fprintf(stderr, "auralon-cli csv: the measurement holds no values\n");
    return kExitDamaged;
  }
  // Set only after loading. The export's labels and dates, and the Replace text the overwrite
  // question is matched against, are then looked up in the chosen language.
  texts::SetCurrentLangId(lang);
  // Naming OUT on the command line is the answer to the overwrite question.
  CliQuestions overwrite(std::nullopt);
  // SaveAsCSV asks before replacing an existing OUT. This object answers left only to a question
  // whose left button is the Replace text; any other question is cancelled.
  overwrite.allowedAction = texts::MainText(texts::id::kReplace);
  // When the separator is a comma, SaveAsCSV writes a decimal point even if --decimal comma was
  // given.
  if (!d.SaveAsCSV(files[1], sep, decimal, header, wLeq, wLeqK, wPeak, &overwrite)) {
    std::fprintf(stderr, "auralon-cli csv: cannot write '%s'\n", files[1].toLocal8Bit().constData());
    return kExitDamaged;
  }
  return kExitLoaded;
}

int cliConvert(int argc, char** argv) {
  QStringList files;
  std::optional<QString> password, newPassword;
  for (int i = 1; i < argc; ++i) {
    QString v;
    bool missing = false;
    if (optionValue(argc, argv, i, "--new-password", v, missing)) {
      if (missing) return convertUsage();
      newPassword = v;
    } else if (optionValue(argc, argv, i, "--password", v, missing)) {
      if (missing) return convertUsage();
      password = v;
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return convertUsage();
    } else {
      files << QString::fromLocal8Bit(argv[i]);
    }
  }
  // Both IN and OUT are required. Extra names, or a single one, give the usage text.
  if (files.size() != 2) return convertUsage();
  CliQuestions questions(password);
  TDaten d;
  if (const int status = loadForCommand(d, files[0], questions, "convert"); status != kExitLoaded) return status;
  // A file that was enciphered stays enciphered with its password unless another one is given
  // (an empty --new-password writes it plain).
  const QString target = newPassword ? *newPassword : questions.used().value_or(QString());
  if (!d.SaveToFile(files[1], target)) {
    std::fprintf(stderr, "auralon-cli convert: cannot write '%s'\n", files[1].toLocal8Bit().constData());
    return kExitDamaged;
  }
  return kExitLoaded;
}

}  // namespace record
