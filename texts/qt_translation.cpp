/*
 * Keeps at most one translator for Qt's own texts installed. UseQtTranslation moves the call onto
 * the application's thread, and apply swaps the installed translator. QtGermanTranslationAvailable
 * only loads a probe translator that it never installs.
 */
#include "texts/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTranslator>

#include "texts/texts.h"

namespace texts {
namespace {

const QString kCatalogue = QStringLiteral("qtbase");

QString translationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

// Runs on the application's thread only.
void apply(int langId) {
  // The QPointer reads as null if the translator, a child of the application, was deleted
  // elsewhere, instead of dangling.
  static QPointer<QTranslator> installed;
  static int installedLang = 0;
  if (installed && installedLang == langId) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  // Cleared before loading, so a failed load leaves nothing recorded and the next call tries
  // again.
  installedLang = 0;
  if (langId != kGerman) return;
  auto* t = new QTranslator(app);
  if (!t->load(QLocale(QLocale::German, QLocale::Germany), kCatalogue, QStringLiteral("_"), translationsFolder())) {
    // Without the catalogue Qt's dialogs stay English; the program's own texts are not affected.
    delete t;
    return;
  }
  QCoreApplication::installTranslator(t);
  installed = t;
  installedLang = langId;
}

}  // namespace

void UseQtTranslation(int langId) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QThread::currentThread() != app->thread()) {
    // Queued, so this call returns before the change is made.
    QMetaObject::invokeMethod(app, [langId] { apply(langId); }, Qt::QueuedConnection);
    return;
  }
  apply(langId);
}

bool QtGermanTranslationAvailable() {
  QTranslator probe;
  return probe.load(QLocale(QLocale::German, QLocale::Germany), kCatalogue, QStringLiteral("_"), translationsFolder());
}

}  // namespace texts
