/*
 * Creates OK and Cancel as children of the dialog and places them in one horizontal row.
 */
#include "ui/kit/dialog_buttons.h"

#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/flat_button.h"

namespace ui {

DialogButtons MakeDialogButtons(QWidget* dialog, double scale) {
  DialogButtons b;
  b.ok = new TFlatButton(texts::MainText(texts::id::kOk), dialog);
  b.cancel = new TFlatButton(texts::MainText(texts::id::kCancel), dialog);
  b.ok->setDefault(true);
  for (TFlatButton* x : {b.ok, b.cancel}) {
    x->setScale(scale);
    x->setFocusPolicy(Qt::StrongFocus);
  }
  b.row = new QHBoxLayout;
  b.row->addWidget(b.cancel);
  // The stretch keeps Cancel at the left edge and OK at the right.
  b.row->addStretch();
  b.row->addWidget(b.ok);
  return b;
}

}  // namespace ui
