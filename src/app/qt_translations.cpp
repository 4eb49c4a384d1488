/*
 * Installs Qt's own qtbase catalogue, taken from Qt's translations folder, into the running
 * application. A function-local QPointer remembers the installed translator, so each call first
 * removes and deletes the previous one. The new translator is parented to the application
 * instance.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// One catalogue holds every text of Qt's widgets and dialogs.
constexpr char kCatalogue[] = "qtbase";

QPointer<QTranslator>& Installed() {
  static QPointer<QTranslator> installed;
  return installed;
}

}  // namespace

QString InstallQtTranslations(const QLocale& userLocale) {
  if (QTranslator* previous = Installed()) {
    QCoreApplication::removeTranslator(previous);
    delete previous;
  }
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(QCoreApplication::instance());
  const bool loaded = translator->load(userLocale, QString::fromLatin1(kCatalogue), QStringLiteral("_"), folder) ||
                      translator->load(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China),
                                       QString::fromLatin1(kCatalogue), QStringLiteral("_"), folder);
  // With neither file found, the earlier translator is already gone, so Qt's built-in English
  // texts show.
  if (!loaded) {
    delete translator;
    return QString();
  }
  QCoreApplication::installTranslator(translator);
  Installed() = translator;
  return QFileInfo(translator->filePath()).fileName();
}
