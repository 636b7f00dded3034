#pragma once
// The look the protocol windows share: the palette's background, edit fields, lists and tabs as one
// style sheet, so that the entry, the end dialog and the viewer look like the rest of the program in
// both colour layouts.

#include <QString>

class QWidget;

namespace ui {

// A style sheet for dialogs built from the current palette and display scale.
QString DialogStyleSheet(double scale);
// Applies it to `w` (and so to its children).
void ApplyDialogStyle(QWidget* w);

}  // namespace ui
