#pragma once
// The desktop program's answer to the questions the logic asks (TAskPassword is its password prompt): the program's message box, the
// system file choosers and the password prompt.

#include <QDialog>
#include <functional>

#include "record/questions.h"

class QLineEdit;

namespace ui {

class TSelBox;
class TFlatButton;

// The password prompt: a text, a masked field, "Show password", OK and Cancel. Return confirms.
class TAskPassword : public QDialog {
  Q_OBJECT
 public:
  TAskPassword(const QString& title, const QString& prompt, QWidget* parent = nullptr);
  QString GetPW() const;
  QLineEdit* edit() const { return edit_; }
  TSelBox* showBox() const { return show_; }
  TFlatButton* okButton() const { return ok_; }
  TFlatButton* cancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QLineEdit* edit_ = nullptr;
  TSelBox* show_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
  QString prompt_;
  QRect promptRect_;
};

// The text table keeps file filters as "Auralon Report|*.rvm"; the file dialogs want
// "Auralon Report (*.rvm)", several joined by ";;".
QString QtFileFilters(const QStringList& filters);

class DesktopQuestions : public record::Questions {
 public:
  explicit DesktopQuestions(QWidget* owner = nullptr) : owner_(owner) {}
  void setOwner(QWidget* owner) { owner_ = owner; }

  int ask(const record::MessageQuestion& q) override;
  std::optional<QString> openFile(const record::FileQuestion& q) override;
  std::optional<QString> saveFile(const record::FileQuestion& q) override;
  std::optional<QString> password(const QString& title, const QString& prompt) override;
  // The pre-start status window; empty: the start goes on.
  std::function<int(const record::PreStartQuestion&)> onPreStart;
  int preStart(const record::PreStartQuestion& q) override { return onPreStart ? onPreStart(q) : record::kPreStartStart; }
  // The headroom warning; empty: the limiter description is kept and the start goes on.
  std::function<std::optional<QString>(const record::HeadroomQuestion&)> onHeadroom;
  std::optional<QString> headroom(const record::HeadroomQuestion& q) override {
    return onHeadroom ? onHeadroom(q) : q.limitText;
  }

 private:
  QWidget* owner_;
};

}  // namespace ui
