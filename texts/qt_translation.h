#pragma once
// Qt's own texts (standard buttons, file chooser, print dialog) in the interface language.

namespace texts {

// Installs Qt's translation for `langId` on the running application (German: Qt's German catalogue;
// English: none, Qt's own texts are English) and removes the one installed before. Without an
// application nothing happens; called from another thread, the change is made on the application's
// thread. SetCurrentLangId calls it, so every language switch takes Qt's dialogs along.
void UseQtTranslation(int langId);

// Whether Qt's German catalogue is installed on this system.
bool QtGermanTranslationAvailable();

}  // namespace texts
