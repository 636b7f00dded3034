#pragma once
// What the tests of the settings dialogs share: the application, a settings file in a temporary
// folder with the default record beside it, a snapshot of the file as written, waiting for the
// event loop, and a click on an option box as a user makes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <functional>
#include <memory>

#include "control/settings.h"
#include "record/daten.h"
#include "ui/kit/selbox.h"

namespace settings_dialogs {

inline void EnsureApp() {
  static int argc = 1;
  static char arg0[] = "ui_settings_dialog_tests";
  static char* argv[] = {arg0, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

// Every value of the settings file as it is on disk.
inline QMap<QString, QVariant> Snapshot(const QString& file) {
  QSettings s(file, QSettings::IniFormat);
  QMap<QString, QVariant> m;
  for (const QString& k : s.allKeys()) m.insert(k, s.value(k));
  return m;
}

// Lets events run until `ready` holds or `ms` have passed.
inline bool WaitFor(const std::function<bool()>& ready, int ms) {
  QElapsedTimer t;
  t.start();
  while (!ready()) {
    if (t.elapsed() > ms) return false;
    QTest::qWait(20);
  }
  return true;
}

// A click that toggles the box and tells its listeners, as the mouse does.
inline void Click(ui::TSelBox* b) {
  ASSERT_NE(b, nullptr);
  b->DoClick();
  emit b->clicked(b->GetIsSelected());
}

struct SettingsHome {
  QTemporaryDir dir;
  QString file;
  std::unique_ptr<control::Settings> settings;
  record::TDaten record;
  SettingsHome() {
    file = dir.filePath("s.ini");
    settings = std::make_unique<control::Settings>(std::make_unique<QSettings>(file, QSettings::IniFormat));
    record.InitValues();
  }
};

}  // namespace settings_dialogs
