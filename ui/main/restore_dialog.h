#pragma once
// TRestoreDialog, the restore window of a measurement that did not end normally: a folder tree to choose the backup
// folder in (the one the start-up moved the backups to is chosen already), what was found there, and
// the two ways out: rebuild the measurement into a file (a file chooser asks where it goes), or delete
// the backups for good. The rebuilding itself is record::TRestoreBackup's.

#include <QDialog>
#include <QString>

#include "control/folders.h"
#include "record/questions.h"
#include "record/restore_backup.h"

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace ui {

class TFlatButton;

class TRestoreDialog : public QDialog {
  Q_OBJECT
 public:
  TRestoreDialog(record::Questions& questions, const control::Folders& folders, const QString& folder,
                 QWidget* parent = nullptr);

  // Chooses a folder (as a click into the tree does) and shows what it holds.
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }
  const record::RestoreInfo& Info() const { return info_; }
  QString InfoText() const;

  // The restore button: asks where the file goes (the user folder and the backup folder's name are
  // proposed), rebuilds the measurement there and closes; false when cancelled or failed (the reason
  // then stands in the information field).
  bool Restore();
  // The cancel button: asks whether the backups are to be deleted for good; deletes them and closes
  // when the answer is yes. The window's close box leaves them where they are.
  bool Discard();
  // The file the last restore wrote; empty when none.
  QString RestoredFile() const { return restored_; }

  TFlatButton* restoreButton() const { return ok_; }
  TFlatButton* discardButton() const { return cancel_; }
  QTreeView* folderTree() const { return tree_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void ShowInTree();

  record::Questions& questions_;
  control::Folders folders_;
  QString folder_;
  QString restored_;
  record::RestoreInfo info_;
  QFileSystemModel* model_ = nullptr;
  QTreeView* tree_ = nullptr;
  QLabel* infoLabel_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

}  // namespace ui
