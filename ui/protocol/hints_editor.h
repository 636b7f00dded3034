#pragma once
// THinweise: the editor of the measurement's hints (the procedure notes of the protocol). Not modal,
// so that the measurement stays in view; OK and Cancel tell the owner, who reads the text.

#include <QDialog>

class QPlainTextEdit;

namespace ui {

class TFlatButton;

class THinweise : public QDialog {
  Q_OBJECT
 public:
  explicit THinweise(QWidget* parent = nullptr);
  void SetTheHints(const QString& text);
  QString GetTheHints() const;
  bool IsChanged() const;
  QPlainTextEdit* memo() const { return memo_; }
  TFlatButton* okButton() const { return ok_; }

 signals:
  void confirmed();  // OK: the owner stores the text
  void cancelled();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QPlainTextEdit* memo_ = nullptr;
  QString original_;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

}  // namespace ui
