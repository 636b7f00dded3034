#include "apps/cli/measurement_file.h"

#include <QFileInfo>
#include <cstdio>

#include "apps/cli/exit_codes.h"
#include "apps/cli/questions.h"
#include "record/daten.h"

namespace cli {

int loadMeasurement(record::TDaten& d, const QString& file, CommandQuestions& questions, const char* command) {
  const QByteArray name = file.toLocal8Bit();
  if (!QFileInfo(file).isFile()) {
    std::fprintf(stderr, "auralon-cli %s: cannot open '%s'\n", command, name.constData());
    return kExitDamaged;
  }
  // The password is asked only once here, so there is no pause before asking again to sit out.
  d.setRetryWait([](int) {});
  const int result = d.LoadFromFile(file, record::kLoadFull, &questions);
  if (result == record::kLoadCancelled) {
    std::fprintf(stderr, "auralon-cli %s: %s password for '%s'\n", command,
                 questions.used() ? "wrong" : "missing", name.constData());
    return kExitWrongPassword;
  }
  if (result != record::kLoadOk) {
    std::fprintf(stderr, "auralon-cli %s: '%s' is damaged or not a measurement file this program reads\n",
                 command, name.constData());
    return kExitDamaged;
  }
  return kExitDone;
}

}  // namespace cli
