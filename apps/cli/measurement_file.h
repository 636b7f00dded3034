#pragma once
// Opening a measurement file for a command of the command line.

#include <QString>

namespace record {
class TDaten;
}

namespace cli {

class CommandQuestions;

// Loads a measurement completely; on failure prints why ("auralon-cli COMMAND: ...") and answers
// the exit status: kExitDamaged for a missing, damaged or unknown file, kExitWrongPassword when
// the password is missing or wrong; kExitDone when loaded.
int loadMeasurement(record::TDaten& d, const QString& file, CommandQuestions& questions, const char* command);

}  // namespace cli
