// The restore window: what it shows for a backup folder, where it proposes to put the rebuilt
// measurement, and its two ways out. A screenshot of it is kept beside the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFileSystemModel>
#include <QTreeView>
#include <cstring>

#include "record/daten.h"
#include "record/questions.h"
#include "record/restore_backup.h"
#include "tests/ui/desktop_home.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/desktop_questions.h"
#include "ui/kit/flat_button.h"
#include "ui/protocol/protocol_entry.h"
#include "ui/main/restore_dialog.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_main_window_tests";
char* argv_[] = {arg0_, nullptr};

namespace id = texts::id;

struct RestoreWindow : ::testing::Test {
  QTemporaryDir dir;
  control::Folders folders;
  QString backup;  // a restore folder as the start-up makes it
  void SetUp() override {
    if (!QApplication::instance()) new QApplication(argc_, argv_);
    texts::SetCurrentLangId(texts::kEnglish);
    folders = control::Folders::under(dir.path());
    ASSERT_TRUE(folders.create());
    backup = folders.userPfad + "/Backup_2026_03_14_0001";
  }
  void TearDown() override { texts::SetCurrentLangId(texts::kEnglish); }
};

TEST_F(RestoreWindow, ShowsWhatWasFoundAndRebuildsEveryBackedUpValue) {
  const auto written = desktop_test::LeaveBackups(backup, 25, "Stadtfest");
  ASSERT_EQ(written.size(), 25u);
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    SCOPED_TRACE(lang);
    texts::SetCurrentLangId(lang);
    record::ScriptedQuestions q;
    const QString target = dir.filePath(QString("restored%1.rvm").arg(lang));
    q.files = {target};
    ui::TRestoreDialog dialog(q, folders, backup);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.Folder(), backup);
    EXPECT_EQ(dialog.InfoText(), record::TRestoreBackup().Evaluate(backup, lang).info);
    EXPECT_TRUE(dialog.InfoText().startsWith("Stadtfest"));
    EXPECT_TRUE(dialog.restoreButton()->isVisible());
    EXPECT_EQ(dialog.windowTitle(), texts::MainText(id::kRestoreMenuEntry, lang));
    EXPECT_EQ(dialog.restoreButton()->caption(), texts::MainText(id::kRestoreBackup, lang));
    // The folder tree has the backup folder chosen.
    const QModelIndex current = dialog.folderTree()->currentIndex();
    EXPECT_TRUE(current.isValid());
    EXPECT_TRUE(dialog.folderTree()->isVisible());
    const QImage shot = dialog.grab().toImage();
    EXPECT_TRUE(shot.save(QDir::current().filePath(lang == texts::kGerman ? "ui_restore_window_de.png"
                                                                           : "ui_restore_window_en.png")));

    ASSERT_TRUE(dialog.Restore());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.RestoredFile(), target);
    // Where it goes: the user folder, named after the backup folder, in the window's language.
    ASSERT_EQ(q.askedFiles.size(), 1);
    EXPECT_EQ(q.askedFiles[0].title, texts::MainText(id::kRestoreTargetTitle, lang));
    EXPECT_EQ(q.askedFiles[0].folder, folders.userPfad);
    EXPECT_EQ(q.askedFiles[0].fileName, "Backup_2026_03_14_0001.rvm");
    // Confirmed with the file's name.
    ASSERT_FALSE(q.asked.isEmpty());
    EXPECT_TRUE(q.asked.back().text.contains(target));

    record::TDaten restored;
    ASSERT_EQ(restored.LoadFromFile(target, record::kLoadFull), record::kLoadOk);
    ASSERT_EQ(restored.GetWerteAnzahl(), 25);
    for (int i = 0; i < 25; ++i) {
      const engine::TSaveIT6 v = restored.GetWert(i);
      EXPECT_EQ(std::memcmp(&v, &written[std::size_t(i)], sizeof v), 0) << "value " << i;
    }
    EXPECT_EQ(restored.GetVeranstaltung(), "Stadtfest");
  }
  EXPECT_TRUE(QFile::exists(backup + "/werteBackup1.rvb")) << "restoring keeps the backups";
}

TEST_F(RestoreWindow, CancelDeletesTheBackupsOnlyWhenConfirmed) {
  desktop_test::LeaveBackups(backup, 3, "Kirmes");
  record::ScriptedQuestions q;
  q.answers = {record::kAnswerRight, record::kAnswerLeft};  // "Cancel", then "Clear"
  ui::TRestoreDialog dialog(q, folders, backup);
  dialog.show();
  EXPECT_FALSE(dialog.Discard());
  EXPECT_TRUE(dialog.isVisible()) << "the window stays open";
  EXPECT_TRUE(QFile::exists(backup + "/werteBackup1.rvb"));
  ASSERT_EQ(q.asked.size(), 1);
  EXPECT_EQ(q.asked[0].text, texts::MainText(id::kRestoreCancelQuestion));
  EXPECT_TRUE(dialog.Discard());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  for (const QString& f : record::TRestoreBackup::BackupFileNames())
    EXPECT_FALSE(QFile::exists(backup + "/" + f)) << f.toStdString();
  EXPECT_TRUE(dialog.RestoredFile().isEmpty());
}

TEST_F(RestoreWindow, AFolderWithoutBackupsOffersNoRestore) {
  record::ScriptedQuestions q;
  ui::TRestoreDialog dialog(q, folders, folders.userPfad);
  dialog.show();
  EXPECT_EQ(dialog.InfoText(), texts::MainText(id::kSelectBackupFolder));
  EXPECT_FALSE(dialog.restoreButton()->isVisible());
  EXPECT_FALSE(dialog.Restore());
  EXPECT_TRUE(q.askedFiles.isEmpty());
  // Choosing the backup folder in the tree shows what it holds.
  desktop_test::LeaveBackups(backup, 2, "Kirmes");
  dialog.SetFolder(backup);
  EXPECT_TRUE(dialog.restoreButton()->isVisible());
  EXPECT_TRUE(dialog.InfoText().startsWith("Kirmes"));
}

// A backup holding what no measurement writes is not offered for a restore: the window says what is
// wrong and where, in the user's language.
TEST_F(RestoreWindow, ADamagedBackupIsNamedAndNotOffered) {
  desktop_test::LeaveBackups(backup, 6, "Stadtfest");
  const QString values = backup + "/werteBackup1.rvb";
  QFile f(values);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  ASSERT_GE(bytes.size(), 5 * 44);  // the first file got values 1-5 at the fifth save
  const double impossible = 1e6;
  std::memcpy(bytes.data() + 3 * 44 + 36, &impossible, sizeof impossible);  // value 4's Leq
  ASSERT_TRUE(f.seek(0));
  ASSERT_EQ(f.write(bytes), bytes.size());
  f.close();
  QFile::remove(backup + "/werteBackup2.rvb");
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    SCOPED_TRACE(lang);
    texts::SetCurrentLangId(lang);
    record::ScriptedQuestions q;
    ui::TRestoreDialog dialog(q, folders, backup);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.Info().damaged);
    EXPECT_FALSE(dialog.restoreButton()->isVisible());
    EXPECT_TRUE(dialog.InfoText().contains(texts::MainText(id::kBackupDamaged, lang))) << dialog.InfoText().toStdString();
    EXPECT_TRUE(dialog.InfoText().contains(lang == texts::kGerman ? "werteBackup1.rvb, Wert 4: Pegel von 1.000.000,00 dB"
                                                                  : "werteBackup1.rvb, value 4: a level of 1,000,000.00 dB"))
        << dialog.InfoText().toStdString();
    EXPECT_FALSE(dialog.Restore());
    EXPECT_TRUE(q.askedFiles.isEmpty());
    EXPECT_TRUE(dialog.grab().toImage().save(
        QDir::current().filePath(lang == texts::kGerman ? "ui_restore_damaged_de.png" : "ui_restore_damaged_en.png")));
  }
}

// The folder trees of the restore window and of the protocol import show the program's own folder,
// never the file system root with other users' folders.
TEST_F(RestoreWindow, FolderTreesAreRootedAtTheProgramsFolder) {
  record::ScriptedQuestions q;
  ui::TRestoreDialog restore(q, folders, folders.userPfad);
  ui::TMessProtokollEingabe entry(q, folders);
  auto rootOf = [](QTreeView* tree) {
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    return model ? model->filePath(tree->rootIndex()) : QString();
  };
  EXPECT_EQ(rootOf(restore.folderTree()), folders.userPfad);
  QTreeView* importTree = entry.findChild<QTreeView*>(QStringLiteral("tvImport"));
  ASSERT_NE(importTree, nullptr);
  EXPECT_EQ(rootOf(importTree), folders.userPfad);
  // The standard folders: the program's folder in the documents, or the documents with the option.
  for (bool documentsOnly : {false, true}) {
    const control::Folders standard = control::Folders::standard(documentsOnly);
    EXPECT_NE(standard.treeBasePath, QDir::rootPath()) << documentsOnly;
    EXPECT_TRUE(standard.userPfad.startsWith(standard.treeBasePath)) << documentsOnly;
    if (!documentsOnly) EXPECT_EQ(standard.treeBasePath, standard.userPfad);
  }
}

// The file choosers get the text table's filters in the form they understand.
TEST(FileFilters, TextTableFiltersBecomeDialogFilters) {
  struct Case {
    QStringList in;
    QString out;
  };
  const Case cases[] = {
      {{"Auralon Report|*.rvm"}, "Auralon Report (*.rvm)"},
      {{"Audio|*.wav;*.flac"}, "Audio (*.wav *.flac)"},
      {{"Audio (*.wav)"}, "Audio (*.wav)"},
      {{"A|*.a", "B|*.b"}, "A (*.a);;B (*.b)"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::QtFileFilters(c.in), c.out) << c.in.join(" / ").toStdString();
}

}  // namespace
