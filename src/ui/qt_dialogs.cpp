#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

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

// Where a chooser opens: the folder given, or the user's home folder (never
// the folder the program was started from).
QString StartFolder(const FilePath& folder) {
  if (folder.empty()) return QDir::homePath();
  return QFile::decodeName(QByteArray::fromStdString(folder.native()));
}

}  // namespace

FilePath QtDialogs::ChooseFolderPath(const Text& title, const FilePath& startFolder) {
  return ToFilePath(QFileDialog::getExistingDirectory(nullptr, ToQString(title), StartFolder(startFolder)));
}

SaveFileAnswer QtDialogs::ChooseSaveFilePath(const Text& title, const Text& defaultName, const FilePath& startFolder,
                                             const std::vector<SaveFileType>& types) {
  QFileDialog dialog(nullptr, ToQString(title), StartFolder(startFolder));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  QStringList suffixes;
  for (const SaveFileType& type : types) {
    suffixes << QString::fromStdString(type.suffix);
    filters << ToQString(type.name) + QStringLiteral(" (*.") + suffixes.back() + QLatin1Char(')');
  }
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) {
    dialog.selectNameFilter(filters.front());
    dialog.setDefaultSuffix(suffixes.front());
  }
  dialog.selectFile(ToQString(defaultName));
  // The name follows the type chosen: "表格.xlsx" becomes "表格.csv", and a
  // name typed without a suffix gets the chosen type's before the dialog
  // asks about replacing a file.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const qsizetype chosen = filters.indexOf(filter);
    if (chosen < 0) return;
    dialog.setDefaultSuffix(suffixes[chosen]);
    const QStringList typed = dialog.selectedFiles();
    if (typed.size() != 1) return;
    const QFileInfo file(typed.front());
    if (file.isDir() || !suffixes.contains(file.suffix(), Qt::CaseInsensitive)) return;
    dialog.selectFile(file.completeBaseName() + QLatin1Char('.') + suffixes[chosen]);
  });
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosenFiles = dialog.selectedFiles();
  if (chosenFiles.isEmpty()) return {};
  return {ToFilePath(chosenFiles.front()),
          static_cast<size_t>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
}

bool QtDialogs::OpenInShell(const Text& address) {
  const QString text = ToQString(address);
  if (!text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    return false;
  }
  // xdg-open is watched: with no browser set up it starts and then fails,
  // which QDesktopServices cannot tell. Its end is awaited on the window
  // thread's event loop, never by blocking; the process object is left
  // without a parent so that closing the program never ends a browser that
  // the opener runs in its own place.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl(text));
  auto* process = new QProcess();
  process->setProgram(opener);
  process->setArguments({QUrl(text).toString(QUrl::FullyEncoded)});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  const Text shown = address;
  const auto failed = [shown] {
    ShowMessage(AddressNotOpenedMessage(shown), DefaultMessageCaption(), MessageIcon::Error);
  };
  QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    if (status != QProcess::NormalExit || code != 0) failed();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    failed();
  });
  process->start();
  return true;
}

bool QtDialogs::OpenFileInShell(const FilePath& file) {
  if (file.empty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file.native()))));
}

void QtDialogs::WriteClipboard(const Text& text) { QApplication::clipboard()->setText(ToQString(text)); }

Text QtDialogs::ReadClipboard() { return FromQString(QApplication::clipboard()->text()); }
