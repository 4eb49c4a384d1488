#include "ui/dialogs.h"

#include <array>
#include <filesystem>
#include <mutex>

#include "ui/qt_dialogs.h"
#include "ui/window_thread.h"

namespace {

std::mutex installedMutex;
std::shared_ptr<Dialogs> installed;

// The folder last chosen for each kind of export, for this run.
std::mutex lastFoldersMutex;
std::array<FilePath, kExportKindCount> lastFolders;

// Runs `use` with the installed dialogs on the window thread.
template <class Use>
void WithDialogs(Use&& use) {
  std::shared_ptr<Dialogs> dialogs = CurrentDialogs();
  RunControlOperation([&] { use(*dialogs); });
}

}  // namespace

std::shared_ptr<Dialogs> InstallDialogs(std::shared_ptr<Dialogs> dialogs) {
  std::lock_guard lock(installedMutex);
  std::shared_ptr<Dialogs> previous = std::move(installed);
  installed = std::move(dialogs);
  return previous;
}

std::shared_ptr<Dialogs> CurrentDialogs() {
  std::lock_guard lock(installedMutex);
  if (!installed) installed = std::make_shared<QtDialogs>();
  return installed;
}

const Text& DefaultMessageCaption() {
  static const Text caption = Gbk("信息：");
  return caption;
}

void ShowMessage(const Text& text) { ShowMessage(text, DefaultMessageCaption()); }

void ShowMessage(const Text& text, const Text& caption, MessageIcon icon) {
  WithDialogs([&](Dialogs& dialogs) { dialogs.ShowMessageBox(text, caption, icon); });
}

bool AskYesNo(const Text& text, const Text& caption) {
  bool yes = false;
  WithDialogs([&](Dialogs& dialogs) { yes = dialogs.AskYesNoQuestion(text, caption); });
  return yes;
}

FilePath ChooseFolder(const Text& title, ExportKind kind) {
  FilePath folder;
  WithDialogs([&](Dialogs& dialogs) {
    folder = dialogs.ChooseFolderPath(title, LastExportFolder(kind));
    if (!folder.empty()) SetLastExportFolder(kind, folder);
  });
  return folder;
}

FilePath ChooseSaveFile(const Text& title, const Text& defaultName, ExportKind kind) {
  FilePath path;
  WithDialogs([&](Dialogs& dialogs) {
    path = dialogs.ChooseSaveFilePath(title, defaultName, LastExportFolder(kind));
    if (!path.empty()) SetLastExportFolder(kind, FilePath(std::filesystem::path(path.native()).parent_path().native()));
  });
  return path;
}

FilePath LastExportFolder(ExportKind kind) {
  std::lock_guard lock(lastFoldersMutex);
  return lastFolders[static_cast<size_t>(kind)];
}

void ForgetExportFolders() {
  std::lock_guard lock(lastFoldersMutex);
  lastFolders.fill(FilePath());
}

void SetLastExportFolder(ExportKind kind, const FilePath& folder) {
  std::lock_guard lock(lastFoldersMutex);
  lastFolders[static_cast<size_t>(kind)] = folder;
}

bool OpenUrlOrFile(const Text& address) {
  bool opened = false;
  WithDialogs([&](Dialogs& dialogs) { opened = dialogs.OpenInShell(address); });
  return opened;
}

bool OpenUrlOrFile(const FilePath& file) {
  bool opened = false;
  WithDialogs([&](Dialogs& dialogs) { opened = dialogs.OpenFileInShell(file); });
  return opened;
}

void SetClipboardText(const Text& text) {
  WithDialogs([&](Dialogs& dialogs) { dialogs.WriteClipboard(text); });
}

Text GetClipboardText() {
  Text text;
  WithDialogs([&](Dialogs& dialogs) { text = dialogs.ReadClipboard(); });
  return text;
}

Text AddressNotOpenedMessage(const Text& address) {
  return Gbk("无法打开网页：\r\n") + address + Gbk("\r\n请检查电脑上是否安装并设置了默认浏览器。");
}

void OpenAddressOrSayWhy(const Text& address) {
  if (!OpenUrlOrFile(address))
    ShowMessage(AddressNotOpenedMessage(address), DefaultMessageCaption(), MessageIcon::Error);
}
