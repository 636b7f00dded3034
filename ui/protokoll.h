/*
 * Declares a bare main-window class that takes the QMainWindow constructors.
 */
#pragma once
#include <QMainWindow>
namespace ui {
class TProtokoll : public QMainWindow {
  Q_OBJECT
 public:
  using QMainWindow::QMainWindow;
};
}  // namespace ui
