#pragma once
// Qt's own texts (the buttons and captions of file dialogs and message boxes:
// "Look in:", "Save", "Cancel") in the user's language. The program itself
// speaks Simplified Chinese, so that is the language they fall back to when
// Qt has no translation for the user's locale (a C or POSIX locale, say).
#include <QLocale>
#include <QString>

// Installs into the running application the translation of Qt's texts for
// `userLocale`, else for Simplified Chinese, replacing one installed earlier.
// Returns the name of the translation file loaded ("qtbase_zh_CN.qm"), or ""
// when none could be (the package that ships them is missing): Qt's English
// texts then stay. Window thread, after the QApplication exists.
QString InstallQtTranslations(const QLocale& userLocale);
