#pragma once
// The Cancel (left) and OK (right) buttons at the bottom of the settings dialogs, in one row.

#include <QHBoxLayout>

namespace ui {

class TFlatButton;

struct DialogButtons {
  TFlatButton* ok = nullptr;
  TFlatButton* cancel = nullptr;
  QHBoxLayout* row = nullptr;  // for the dialog's layout to take
};

// Both buttons with their captions in the current language, scaled, reachable by keyboard; OK is the
// default button. The caller connects them.
DialogButtons MakeDialogButtons(QWidget* dialog, double scale);

}  // namespace ui
