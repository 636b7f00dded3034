/*
 * Builds a fixed-size modal window from a folder-only file system tree, an information label and
 * two flat buttons, all sized from one display scale. The chosen folder lives in folder_:
 * SetFolder normalises it, selects it in the tree and has record::TRestoreBackup evaluate it,
 * which fills info_ and decides whether the restore button shows. Tree selection and the model's
 * background loading both lead back into SetFolder or ShowInTree. Restore asks questions_ for a
 * target file and accepts the dialog on success; Discard rejects it once the backups were cleared.
 */
#include "ui/main/restore_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeView>

#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace id = texts::id;

TRestoreDialog::TRestoreDialog(record::Questions& questions, const control::Folders& folders, const QString& folder,
                               QWidget* parent)
    : QDialog(parent), questions_(questions), folders_(folders) {
  const double s = DisplayScale(parent);
  const draw::TPalette& pal = draw::Palette();
  setWindowTitle(texts::MainText(id::kRestoreMenuEntry));
  setModal(true);
  const int sp = Scaled(16, s);
  const int w = Scaled(560, s);

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setReadOnly(true);
  // An empty tree base path falls back to the user folder.
  const QString root = folders_.treeBasePath.isEmpty() ? folders_.userPfad : folders_.treeBasePath;
  model_->setRootPath(root);
  tree_ = new QTreeView(this);
  tree_->setModel(model_);
  tree_->setRootIndex(model_->index(root));
  // Only column 0, the name, stays visible; the model's size, type and date columns are hidden.
  for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->header()->hide();
  tree_->setFont(ComboFont(s));
  tree_->setStyleSheet(QStringLiteral("QTreeView { background: %1; color: %2; border: 1px solid %3; }")
                           .arg(pal.EditBackground.name(), pal.EditText.name(), pal.ControlFrameColor.name()));
  tree_->setGeometry(sp, sp, w - 2 * sp, Scaled(240, s));

  infoLabel_ = new QLabel(this);
  infoLabel_->setWordWrap(true);
  infoLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  infoLabel_->setFont(PanelFont(9, s));
  infoLabel_->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(pal.TextColor.name()));
  // Each control stands one gap sp below the previous one, and the dialog's fixed height follows
  // from the buttons' bottom edge.
  infoLabel_->setGeometry(sp, tree_->geometry().bottom() + sp, w - 2 * sp, Scaled(170, s));

  ok_ = new TFlatButton(texts::MainText(id::kRestoreBackup), this);
  cancel_ = new TFlatButton(texts::MainText(id::kCancelRestore), this);
  for (TFlatButton* b : {ok_, cancel_}) {
    b->setScale(s);
    b->sizeToCaption();
  }
  ok_->setDefault(true);
  const int by = infoLabel_->geometry().bottom() + sp;
  // Both buttons share one row: restore at the right edge, cancel at the left.
  ok_->move(w - sp - ok_->width(), by);
  cancel_->move(sp, by);
  connect(ok_, &TFlatButton::clicked, this, [this] { Restore(); });
  connect(cancel_, &TFlatButton::clicked, this, [this] { Discard(); });
  setFixedSize(w, ok_->geometry().bottom() + sp);

  // The folders are read in the background: once the ones above the chosen folder are there, it is
  // brought into view again.
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
    // Folders arrive one by one; once a loaded path is a prefix of the chosen one, its index may
    // have become valid, so the selection is tried again.
    if (folder_.startsWith(path)) ShowInTree();
  });
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // A click in the tree goes through SetFolder, so the information text and the restore
            // button follow the selection.
            if (current.isValid()) SetFolder(model_->filePath(current));
          });
  // An empty start folder falls back to the user folder.
  SetFolder(folder.isEmpty() ? folders_.userPfad : folder);
}

void TRestoreDialog::SetFolder(const QString& folder) {
  // Stored with forward slashes, so the prefix test against the model's loaded paths compares like
  // with like.
  folder_ = QDir::fromNativeSeparators(folder);
  ShowInTree();
  info_ = record::TRestoreBackup().Evaluate(folder_, texts::CurrentLangId());
  infoLabel_->setText(info_.info);
  ok_->setVisible(info_.canRestore);
}

void TRestoreDialog::ShowInTree() {
  const QModelIndex at = model_->index(folder_);
  // Not loaded yet: nothing to select now, directoryLoaded brings it back here later.
  if (!at.isValid()) return;
  // The folders above it opened, so that the chosen one is seen where it lies.
  for (QModelIndex up = at.parent(); up.isValid(); up = up.parent()) tree_->expand(up);
  // The comparison ends the loop: setting the current index emits currentChanged, which calls
  // SetFolder and so this method again.
  if (tree_->currentIndex() != at) tree_->setCurrentIndex(at);
  tree_->scrollTo(at, QAbstractItemView::PositionAtCenter);
}

QString TRestoreDialog::InfoText() const { return infoLabel_->text(); }

bool TRestoreDialog::Restore() {
  // Also guards direct calls, not only the button, which is merely hidden.
  if (!info_.canRestore) return false;
  record::FileQuestion where;
  where.title = texts::MainText(id::kRestoreTargetTitle);
  // The measurement goes where measurements are kept, named after the folder it comes from.
  where.folder = folders_.userPfad;
  where.fileName = QFileInfo(folder_).fileName() + QStringLiteral(".rvm");
  where.filters = {texts::MainText(id::kReportFileFilter)};
  const auto target = questions_.saveFile(where);
  // No answer or an empty name counts as cancelled.
  if (!target || target->isEmpty()) return false;
  QString file = *target;
  // A name typed without an extension gets .rvm, e.g. "run1" becomes "run1.rvm"; any other
  // extension is kept as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".rvm");
  record::TRestoreBackup restore(&questions_);
  if (!restore.Restore(folder_, file)) {
    // The error stands below the folder's information and the dialog stays open for another try.
    infoLabel_->setText(info_.info + QStringLiteral("\n\n") + restore.lastError());
    return false;
  }
  restored_ = restore.GetRestoreFile();
  accept();
  return true;
}

bool TRestoreDialog::Discard() {
  // The dialog closes only when AskAndClear returns true; otherwise it stays open.
  if (!record::TRestoreBackup(&questions_).AskAndClear(folder_)) return false;
  reject();
  return true;
}

void TRestoreDialog::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
