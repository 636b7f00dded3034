/*
 * Creates the Qt application a command needs, unless one already exists, and tells whether the
 * running application can draw.
 */
#include "apps/cli/qt_app.h"

#include <QGuiApplication>

namespace cli {

std::unique_ptr<QCoreApplication> startQt(QtNeed need) {
  // If an application is already running, nullptr is returned and the running one is used.
  if (QCoreApplication::instance()) return nullptr;
  // Qt keeps references to the arguments for the application's whole life.
  static int argc = 1;
  static char name[] = "auralon-cli";
  static char* argv[] = {name, nullptr};
  if (need == QtNeed::Core) return std::make_unique<QCoreApplication>(argc, argv);
  // With no display setting at all, the offscreen platform is chosen so that the GUI application
  // can start on a headless machine.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(argc, argv);
}

bool canDraw() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace cli
