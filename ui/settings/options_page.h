#pragma once
// One page of the program options. The options dialog owns the pages; a page that belongs to an
// output (web display, DMX) is written beside that output and slots in through this interface.

#include <QString>
#include <QWidget>

namespace control {
class Settings;
}

namespace ui {

class OptionsPage : public QWidget {
 public:
  using QWidget::QWidget;
  ~OptionsPage() override = default;

  // The caption of the page's tab in the current interface language.
  virtual QString title() const = 0;
  // Shows what the settings hold.
  virtual void load(const control::Settings& settings) = 0;
  // Empty when what the page shows may be stored; otherwise the message to show (the dialog stays
  // open and nothing is stored).
  virtual QString validate() const { return {}; }
  // Writes what the page shows into the settings (only after every page validated).
  virtual void store(control::Settings& settings) const = 0;
  // Follows a switch of the interface language while the dialog is open.
  virtual void retranslate() {}
};

}  // namespace ui
