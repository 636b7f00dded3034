/*
 * Builds one style sheet from the current palette and display scale and sets it on a widget, and
 * Qt passes it on to all the widget's children. The string captures the palette colours at the
 * moment of the call, so a later palette change shows only after ApplyDialogStyle runs again.
 */
#include "ui/kit/dialog_style.h"

#include <QWidget>

#include "draw/palette.h"
#include "ui/kit/kit_widgets.h"

namespace ui {

QString DialogStyleSheet(double scale) {
  const draw::TPalette& p = draw::Palette();
  // Only the base font size is scaled: scale 1.5 gives lround(19.5) = 20 px.
  const int fontPx = Scaled(13, scale);
  // The first arg call fills %1 to %6 (background, text, edit background, edit text, frame,
  // accent). The next fills the lowest remaining marker, %7, with the font size, and the last
  // fills %8 with the panel fill and %9 with the disabled text colour.
  return QStringLiteral(
             "QDialog, QMainWindow, QWidget#page { background: %1; color: %2; font-size: %7px; }"
             "QLabel, QCheckBox, QRadioButton { color: %2; background: transparent; }"
             "QCheckBox:disabled, QRadioButton:disabled, QLabel:disabled { color: %9; }"
             "QCheckBox::indicator, QAbstractItemView::indicator { width: 12px; height: 12px;"
             " border: 1px solid %5; background: %3; }"
             "QCheckBox::indicator:checked, QAbstractItemView::indicator:checked { background: %6; }"
             "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit,"
             " QDateTimeEdit, QListWidget, QTreeView, QTableView { background: %3; color: %4; border: 1px solid %5;"
             " selection-background-color: %6; selection-color: %3; }"
             "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus, QTreeView:focus,"
             " QTableView:focus, QListWidget:focus, QTimeEdit:focus { border: 2px solid %6; }"
             "QComboBox QAbstractItemView { background: %3; color: %4; }"
             "QTableView { alternate-background-color: %8; gridline-color: %5; }"
             "QGroupBox { border: 1px solid %5; margin-top: 1.6em; padding-top: 0.4em; }"
             "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: %2; }"
             "QHeaderView::section { background: %8; color: %2; border: 1px solid %5; padding: 2px; }"
             "QTabWidget::pane { border: 1px solid %5; background: %1; }"
             "QTabBar::tab { background: %8; color: %2; padding: 6px 14px; border: 1px solid %5; }"
             "QTabBar::tab:selected { background: %1; color: %6; border-bottom: 2px solid %6; }"
             "QMenuBar, QMenu { background: %8; color: %2; }"
             "QMenu::item:selected, QMenuBar::item:selected { background: %6; color: %3; }"
             "QMenu::item:disabled { color: %9; }")
      .arg(p.ScreenBackground.name(), p.TextColor.name(), p.EditBackground.name(), p.EditText.name(),
           p.ControlFrameColor.name(), p.AccentColor.name())
      .arg(fontPx)
      .arg(p.PanelFill.name(), p.DisabledTextColor.name());
}

// The scale comes from whichever screen w is on at the time of the call.
void ApplyDialogStyle(QWidget* w) { w->setStyleSheet(DialogStyleSheet(DisplayScale(w))); }

}  // namespace ui
