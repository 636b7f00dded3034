#pragma once
// The Qt application a command needs. The offline commands run without one; the headless measurement
// needs the event loop and timers, and drawing a PDF needs fonts and paint engines.

#include <QCoreApplication>
#include <memory>

namespace cli {

enum class QtNeed {
  Core,  // events, timers, settings, D-Bus
  Gui,   // also fonts and paint engines; without a display the offscreen platform serves
};

// Starts the application unless one runs already (as when the tests run a command inside their own);
// the application lives as long as the returned pointer.
std::unique_ptr<QCoreApplication> startQt(QtNeed need);

// Whether the running application can draw.
bool canDraw();

}  // namespace cli
