/*
 * Routes every dialog, shell-open and clipboard call through one installed Dialogs object, which
 * defaults to the Qt dialogs on first use. Each call runs on the window thread via
 * RunControlOperation. A mutex-guarded array remembers one export folder per ExportKind for the
 * run. ChooseFolder and ChooseSaveFile start their chooser in that kind's folder and store the
 * user's answer back. ChooseSaveFile also reconciles a typed suffix with the types offered.
 */
#include "ui/dialogs.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "ui/qt_dialogs.h"
#include "ui/window_thread.h"

namespace {

std::mutex installedMutex;
// Read and written only by InstallDialogs and CurrentDialogs, under installedMutex.
std::shared_ptr<Dialogs> installed;

// The folder last chosen for each kind of export, for this run.
std::mutex lastFoldersMutex;
// Indexed by the ExportKind value, so kExportKindCount must equal the number of ExportKind
// enumerators.
std::array<FilePath, kExportKindCount> lastFolders;

// Runs `use` with the installed dialogs on the window thread.
template <class Use>
void WithDialogs(Use&& use) {
  // The shared pointer is copied under the lock before the hop to the window thread, so the object
  // stays alive for the whole call even if another is installed meanwhile.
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
  // Created lazily on the first request, so code that installs its own dialogs before any call
  // never creates the Qt ones.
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
    // A cancelled chooser returns an empty path, which leaves the remembered folder as it was.
    if (!folder.empty()) SetLastExportFolder(kind, folder);
  });
  return folder;
}

namespace {

bool SameAsciiLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The answer with the type its suffix names, or with the chosen type's
// suffix added to a name that has none ("表格" or ".表格"). A suffix of
// another kind ("表格.txt") is kept as typed.
SaveFileAnswer ResolveSaveFileType(SaveFileAnswer answer, const std::vector<SaveFileType>& types) {
  if (answer.path.empty() || types.empty()) return answer;
  // A type index outside the offered list falls back to the first type.
  if (answer.type >= types.size()) answer.type = 0;
  const std::string& path = answer.path.native();
  // The name starts after the last '/', so a dot in a folder name is not taken for a suffix. A dot
  // at the very start of the name (".表格") counts as no suffix, and the result becomes ".表格.xlsx".
  const size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) {
    answer.path = FilePath(path + "." + types[answer.type].suffix);
    return answer;
  }
  const std::string_view suffix = std::string_view(path).substr(dot + 1);
  // Every type is checked and the last match wins. A suffix that no type has leaves the dialog's
  // choice. For example, "表格.XLSX" with types {txt, xlsx} gives type 1, because ASCII case is
  // folded.
  for (size_t type = 0; type < types.size(); ++type) {
    if (SameAsciiLetters(suffix, types[type].suffix)) answer.type = type;
  }
  return answer;
}

}  // namespace

SaveFileAnswer ChooseSaveFile(const Text& title, const Text& defaultName, ExportKind kind,
                              const std::vector<SaveFileType>& types) {
  SaveFileAnswer answer;
  WithDialogs([&](Dialogs& dialogs) {
    answer = ResolveSaveFileType(dialogs.ChooseSaveFilePath(title, defaultName, LastExportFolder(kind), types), types);
    // The remembered folder is the file's parent, so the next save dialog of this kind opens
    // beside the file just chosen.
    if (!answer.path.empty())
      SetLastExportFolder(kind, FilePath(std::filesystem::path(answer.path.native()).parent_path().native()));
  });
  return answer;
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
  // Only a failure reported at once lands here. OpenInShell reports later failures itself.
  if (!OpenUrlOrFile(address))
    ShowMessage(AddressNotOpenedMessage(address), DefaultMessageCaption(), MessageIcon::Error);
}
