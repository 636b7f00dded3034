#pragma once
// The program's own folders, settings and runtime folder inside a test's temporary folder, for tests
// that start the real programs: a test never meets the user's measurements or another test's
// single-instance lock.

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace test_support {

inline QProcessEnvironment IsolatedEnvironment(const QTemporaryDir& dir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", dir.path());
  env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
  env.insert("XDG_DATA_HOME", dir.filePath("share"));
  env.insert("XDG_DOCUMENTS_DIR", dir.filePath("Documents"));
  env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
  QDir().mkpath(dir.filePath("runtime"));
  QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return env;
}

}  // namespace test_support
