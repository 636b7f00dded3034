/*
 * Shared helpers for the record tests: QString printers for gtest failure messages, whole-file
 * read and write through QFile, and a path builder under the test data folder.
 */
#pragma once
// Small helpers shared by the record tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
QT_END_NAMESPACE

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// True only when every byte was written, so an empty array yields an empty file and true.
inline bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

inline QString fixture(const QString& name) {
  return QStringLiteral(AURALON_TEST_DATA "/record/") + name;
}
