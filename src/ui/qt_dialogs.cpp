#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "ui/qt/qt_text.h"

void QtDialogs::ShowMessageBox(const Text& text, const Text& caption, MessageIcon icon) {
  QMessageBox::Icon shown = QMessageBox::NoIcon;
  if (icon == MessageIcon::Error) shown = QMessageBox::Critical;
  if (icon == MessageIcon::Warning) shown = QMessageBox::Warning;
  QMessageBox box(shown, ToQString(caption), ToQString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtDialogs::AskYesNoQuestion(const Text& text, const Text& caption) {
  QMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(text), QMessageBox::Yes | QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

namespace {

FilePath ToFilePath(const QString& path) { return FilePath(QFile::encodeName(path).toStdString()); }

}  // namespace

FilePath QtDialogs::ChooseFolderPath(const Text& title) {
  return ToFilePath(QFileDialog::getExistingDirectory(nullptr, ToQString(title)));
}

FilePath QtDialogs::ChooseSaveFilePath(const Text& title, const Text& defaultName) {
  return ToFilePath(
      QFileDialog::getSaveFileName(nullptr, ToQString(title), ToQString(defaultName), QStringLiteral("CSV (*.csv)")));
}

bool QtDialogs::OpenInShell(const Text& address) {
  const QString text = ToQString(address);
  if (!text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    return false;
  }
  return QDesktopServices::openUrl(QUrl(text));
}

bool QtDialogs::OpenFileInShell(const FilePath& file) {
  if (file.empty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file.native()))));
}

void QtDialogs::WriteClipboard(const Text& text) { QApplication::clipboard()->setText(ToQString(text)); }

Text QtDialogs::ReadClipboard() { return FromQString(QApplication::clipboard()->text()); }
