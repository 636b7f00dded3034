/*
 * Provides a non-modal editor for the hints text. The caller loads the text with SetTheHints,
 * which also keeps it as the baseline for IsChanged, and reads it back with GetTheHints. OK hides
 * the window and emits confirmed. Cancel, Escape and the close box emit cancelled; Cancel and
 * Escape also hide the window. The dialog never calls accept or reject itself, so callers react
 * only to the two signals.
 */
#include "ui/protocol/hints_editor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace id = texts::id;

THinweise::THinweise(QWidget* parent) : QDialog(parent) {
  setWindowTitle(texts::MainText(id::kHintsEditorTitle));
  setModal(false);
  ApplyDialogStyle(this);
  const double s = DisplayScale(parent);
  auto* root = new QVBoxLayout(this);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("mHinweise"));
  // Tab moves the focus instead of inserting a tab, so the buttons can be reached from the
  // keyboard.
  memo_->setTabChangesFocus(true);
  root->addWidget(memo_, 1);
  auto* buttons = new QHBoxLayout;
  cancel_ = new TFlatButton(texts::MainText(id::kCancel), this);
  ok_ = new TFlatButton(texts::MainText(id::kOk), this);
  ok_->setDefault(true);
  buttons->addStretch(1);
  for (TFlatButton* b : {cancel_, ok_}) {
    b->setScale(s);
    b->sizeToCaption();
    b->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(b);
  }
  root->addLayout(buttons);
  connect(ok_, &TFlatButton::clicked, this, [this] {
    hide();
    emit confirmed();
  });
  connect(cancel_, &TFlatButton::clicked, this, [this] {
    hide();
    emit cancelled();
  });
  resize(Scaled(560, s), Scaled(380, s));
}

void THinweise::SetTheHints(const QString& text) {
  original_ = text;
  memo_->setPlainText(text);
}
QString THinweise::GetTheHints() const { return memo_->toPlainText(); }
// Compares against the text of the last SetTheHints, so typing and then undoing back to that text
// counts as unchanged.
bool THinweise::IsChanged() const { return memo_->toPlainText() != original_; }

void THinweise::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    hide();
    emit cancelled();
    return;
  }
  // Enter belongs to the memo (a new line of the schedule), never to the window.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

void THinweise::closeEvent(QCloseEvent* e) {
  // The close is allowed, and the edits count as cancelled, like Escape.
  e->accept();
  emit cancelled();
}

}  // namespace ui
