#pragma once
// TMessProtokollEingabe: the data of the measurement protocol — event, organiser, place, measuring
// company, signatory, PA system — on two pages, and a third page that imports them from an earlier
// measurement file (folder tree, preview, what to take over). Fields the standard requires are
// labelled in bold. Nothing reaches the record before OK; the main window writes it back.

#include <QDialog>
#include <QList>
#include <QStringList>

#include "control/folders.h"
#include "record/questions.h"
#include "report/protocol_texts.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeView;

namespace ui {

class TFlatButton;

class TMessProtokollEingabe : public QDialog {
  Q_OBJECT
 public:
  enum Page : int { kPageEvent = 0, kPagePa = 1, kPageImport = 2 };

  TMessProtokollEingabe(record::Questions& questions, const control::Folders& folders, QWidget* parent = nullptr);

  void SetData(const report::ProtocolTexts& t);
  // The measurements the data may be for, each named and with its present texts, shown above the
  // pages; the fields show the texts of `current`. With more than one the user chooses; a change of
  // choice shows the other measurement's texts unless the fields were edited meanwhile.
  void SetTargets(const QStringList& names, const QList<report::ProtocolTexts>& texts, int current = 0);
  int GetTarget() const;
  QString TargetText() const;
  QComboBox* targetBox() const { return target_; }
  report::ProtocolTexts GetData() const;
  QString GetHinweisText() const;   void SetHinweisText(const QString& s);
  QString GetVAOrtText() const;     void SetVAOrtText(const QString& s);
  QString GetPAText() const;        void SetPaText(const QString& s);

  void SetPage(int page);
  int GetPage() const;

  // Import page: the file chosen in the tree (as a click does), the kind, the import button.
  void SelectImportFile(const QString& path);
  void SetImportKind(int kind);
  QString ImportPreviewText() const;
  bool ImportAvailable() const;
  bool DoImport();
  // Clears the fields of the page shown.
  void ClearPage();

  // For tests: the controls by their names.
  QLineEdit* edit(const QString& name) const;
  QPlainTextEdit* memo(const QString& name) const;
  TFlatButton* okButton() const { return ok_; }
  TFlatButton* cancelButton() const { return cancel_; }
  TFlatButton* importButton() const { return import_; }
  QLabel* label(const QString& name) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* BuildEventPage();
  QWidget* BuildPaPage();
  QWidget* BuildImportPage();
  QLineEdit* AddLine(QWidget* page, const QString& name);
  QPlainTextEdit* AddMemo(QWidget* page, const QString& name, int lines);
  QLabel* AddLabel(QWidget* page, const QString& name, int textId, bool required);
  void UpdatePreview();

  record::Questions& questions_;
  control::Folders folders_;
  QTabWidget* tabs_ = nullptr;
  QLineEdit *edVAName = nullptr, *edVeranstalter = nullptr, *edVAAnschrift = nullptr, *edVAPLZ = nullptr,
            *edVAOrt = nullptr, *edVAZeit = nullptr;
  QPlainTextEdit *mVAOrt = nullptr, *mHinweise = nullptr, *mPAInfo = nullptr;
  QLineEdit *edMessFA = nullptr, *edUnterzeichnung = nullptr, *edPATel = nullptr, *edPATeam = nullptr;
  QFileSystemModel* files_ = nullptr;
  QTreeView* tree_ = nullptr;
  QLabel* preview_ = nullptr;
  QComboBox* kind_ = nullptr;
  QLabel* targetLabel_ = nullptr;
  QComboBox* target_ = nullptr;
  QList<report::ProtocolTexts> targetTexts_;
  int shownTarget_ = 0;
  QString importFile_;
  bool importable_ = false;
  TFlatButton* import_ = nullptr;
  TFlatButton* clear_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

}  // namespace ui
