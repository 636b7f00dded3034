/*
 * Answers the logic's questions with desktop dialogs: message questions go to ShowMessage, file
 * questions to the system open and save choosers, and password questions to a modal TAskPassword.
 * For file questions, the folder and file name are first joined into one start path, and the
 * filter list is converted to the choosers' format. An empty chooser result becomes no answer.
 * TAskPassword places its widgets top to bottom in the constructor and paints only the background
 * and the prompt.
 */
#include "ui/kit/desktop_questions.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

namespace ui {

using draw::TPalette;
using draw::Palette;

namespace {

// Returns the folder alone when there is no file name. Returns the name alone when there is no
// folder or the name is already absolute. Otherwise joins them: folder "/data" and name "a.txt"
// give "/data/a.txt".
QString StartPath(const record::FileQuestion& q) {
  if (q.fileName.isEmpty()) return q.folder;
  if (q.folder.isEmpty() || QDir::isAbsolutePath(q.fileName)) return q.fileName;
  return QDir(q.folder).filePath(q.fileName);
}

// The choosers return an empty string when cancelled, so empty means no choice.
std::optional<QString> Chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path;
}
}  // namespace

// Each "label|patterns" entry becomes "label (patterns)" with semicolons turned into spaces, so
// "Text|*.txt;*.log" gives "Text (*.txt *.log)". Only the first bar splits, and entries without a
// bar pass through unchanged.
QString QtFileFilters(const QStringList& filters) {
  QStringList out;
  for (const QString& f : filters) {
    const qsizetype bar = f.indexOf(QLatin1Char('|'));
    if (bar < 0) {
      out << f;
      continue;
    }
    const QString patterns = f.mid(bar + 1).replace(QLatin1Char(';'), QLatin1Char(' '));
    out << f.left(bar).trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}

TAskPassword::TAskPassword(const QString& title, const QString& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt) {
  const double s = DisplayScale(parent);
  const TPalette& pal = Palette();
  setWindowTitle(title);
  setModal(true);
  const int sp = Scaled(16, s);
  const int w = Scaled(400, s);
  const QFont font = PanelFont(9, s);
  const QFontMetrics fm(font);
  // The height is measured by wrapping into the inner width with a very tall limit. The width is
  // then forced to the full inner width so that paintEvent wraps the same way.
  promptRect_ = fm.boundingRect(QRect(sp, sp, w - 2 * sp, 10000), Qt::TextWordWrap, prompt_);
  promptRect_.setWidth(w - 2 * sp);

  edit_ = new QLineEdit(this);
  edit_->setEchoMode(QLineEdit::Password);
  edit_->setFont(ComboFont(s));
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                      " padding: 2px 4px; lineedit-password-character: 8226; }")
                           .arg(pal.EditBackground.name(), pal.EditText.name(), pal.ControlFrameColor.name()));
  // Each widget starts half a margin below the previous one (the buttons a full margin), so the
  // dialog grows with the prompt's wrapped height.
  edit_->setGeometry(sp, promptRect_.bottom() + sp / 2, w - 2 * sp, ComboItemHeight(s) + Scaled(6, s));

  show_ = new TSelBox(this);
  show_->SetScale(s);
  show_->SetLabel(texts::id::kShowPassword);
  show_->setGeometry(sp, edit_->geometry().bottom() + sp / 2, show_->GetWidth() + Scaled(4, s), Scaled(22, s));
  connect(show_, &TSelBox::clicked, this,
          [this](bool on) { edit_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });

  ok_ = new TFlatButton(texts::MainText(texts::id::kOk), this);
  cancel_ = new TFlatButton(texts::MainText(texts::id::kCancel), this);
  for (TFlatButton* b : {ok_, cancel_}) {
    b->setScale(s);
    b->sizeToCaption();
  }
  ok_->setDefault(true);
  const int by = show_->geometry().bottom() + sp;
  ok_->move(w - sp - ok_->width(), by);
  cancel_->move(sp, by);
  connect(ok_, &TFlatButton::clicked, this, &QDialog::accept);
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  connect(edit_, &QLineEdit::returnPressed, this, &QDialog::accept);
  // The dialog has a fixed size: 400 x scale wide, and as tall as the button row plus one margin.
  setFixedSize(w, ok_->geometry().bottom() + sp);
  edit_->setFocus();
}

QString TAskPassword::GetPW() const { return edit_->text(); }

void TAskPassword::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.fillRect(rect(), pal.ScreenBackground);
  p.setFont(PanelFont(9, s));
  p.setPen(pal.TextColor);
  p.drawText(promptRect_, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, prompt_);
}

int DesktopQuestions::ask(const record::MessageQuestion& q) {
  return ShowMessage(q.text, q.title, q.left, owner_, q.right, q.centre, q.defaultAnswer);
}

std::optional<QString> DesktopQuestions::openFile(const record::FileQuestion& q) {
  return Chosen(QFileDialog::getOpenFileName(owner_, q.title, StartPath(q), QtFileFilters(q.filters)));
}

std::optional<QString> DesktopQuestions::saveFile(const record::FileQuestion& q) {
  return Chosen(QFileDialog::getSaveFileName(owner_, q.title, StartPath(q), QtFileFilters(q.filters)));
}

std::optional<QString> DesktopQuestions::password(const QString& title, const QString& prompt) {
  TAskPassword dlg(title, prompt, owner_);
  // Cancel, Escape or closing the window gives no answer. OK or Return gives the text, which may
  // be empty.
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.GetPW();
}

}  // namespace ui
