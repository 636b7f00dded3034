#pragma once
// Where a command may write its result. A writer never replaces a file the user did not ask to
// replace, never writes over one of its own inputs (however the path is spelt: a link, "..", a
// second name of the same file) and writes only regular files: a folder, a device node or a FIFO
// stays what it is.

#include <QString>
#include <QStringList>
#include <string>

#include "engine/clock.h"

namespace cli {

// Empty when `out` may be written; otherwise why not, in one sentence that names the file. An
// existing regular file is refused unless `replace` (the command's --force).
std::string outputProblem(const QString& out, const QStringList& inputs, bool replace);

// Whether `out` names an existing regular file (following links).
bool existingFile(const QString& out);

// A name beside `out` that is not taken: the time stamp of `localNow` appended before the
// extension, again while that name is taken too - as automatic measurement file names are made
// unique ("m.rvm" -> "m_2026-06-01_20-15-00.rvm").
QString freeName(const QString& out, engine::TDateTime localNow);

}  // namespace cli
