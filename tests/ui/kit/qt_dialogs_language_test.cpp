// Qt's own dialogs (standard buttons, file chooser, print dialog) speak the interface language, also
// after a switch at run time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "texts/qt_translation.h"
#include "texts/texts.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_qt_dialogs_language_tests";
char* argv_[] = {arg0_, nullptr};

class QtDialogsLanguage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc_, argv_);
  }
  void SetUp() override {
    if (!texts::QtGermanTranslationAvailable())
      GTEST_SKIP() << "Qt's German catalogue (qtbase_de.qm, Debian package qt6-translations-l10n) is not installed";
  }
  void TearDown() override { texts::SetCurrentLangId(texts::kEnglish); }

  static QString cancelText() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));  // mnemonics depend on the style
  }
  static QString fileDialogLabel() {
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    return label ? label->text() : QString();
  }
  static QString printDialogTitle() {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    return dialog.windowTitle();
  }
};

TEST_F(QtDialogsLanguage, StandardButtonsFileChooserAndPrintDialogFollowTheLanguage) {
  texts::SetCurrentLangId(texts::kGerman);
  EXPECT_EQ(cancelText(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(fileDialogLabel(), QStringLiteral("Datei&name:"));
  EXPECT_EQ(printDialogTitle(), QStringLiteral("Drucken"));
  {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box.resize(260, 50);
    box.grab().toImage().save(QDir::current().filePath("ui_qt_buttons_german.png"));
  }

  // Switched back at run time: Qt's English texts again.
  texts::SetCurrentLangId(texts::kEnglish);
  EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
  EXPECT_EQ(fileDialogLabel(), QStringLiteral("File &name:"));
  EXPECT_EQ(printDialogTitle(), QStringLiteral("Print"));

  // And German once more: the catalogue is taken up again, not stacked.
  texts::SetCurrentLangId(texts::kGerman);
  texts::SetCurrentLangId(texts::kGerman);
  EXPECT_EQ(cancelText(), QStringLiteral("Abbrechen"));
}

}  // namespace
