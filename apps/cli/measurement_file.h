#pragma once
// Opening a measurement file for a command of the command line.

#include <QString>

#include "record/file_damage.h"

namespace record {
class TDaten;
}

namespace cli {

class CommandQuestions;

// Loads a measurement completely; on failure prints why ("auralon-cli COMMAND: ...") and answers
// the exit status: kExitDamaged for a missing, damaged or unknown file, kExitWrongPassword when
// the password is missing or wrong; kExitDone when loaded. Salvaging, a damaged file of which
// something could be read is loaded with a warning that names the damage (d.GetLoadDamage()).
int loadMeasurement(record::TDaten& d, const QString& file, CommandQuestions& questions, const char* command,
                    record::OnDamage onDamage = record::OnDamage::Refuse);

// What is wrong with a damaged measurement file, in a few words ("it ends at byte 812 inside its
// values ...").
QString damageText(const record::FileDamage& damage);

// Whether salvaging could read anything of a file with this damage.
bool salvageable(const record::FileDamage& damage);

}  // namespace cli
