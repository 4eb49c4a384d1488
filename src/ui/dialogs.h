#pragma once
// Everything that talks to the user outside the windows, behind one seam:
// message boxes, the Yes/No question, the folder and save-file choosers,
// opening an address or a file with the desktop's default program, and the
// clipboard. The program installs the Qt dialogs at start-up; tests install
// a RecordedDialogs whose answers they script.
//
// Feature code calls the free functions below from any thread; they run the
// installed dialogs on the window thread (and honour a worker's token like
// every control operation).
//
// Paths are FilePaths, the file system's own bytes, from the chooser to the
// file call: a folder whose name GBK cannot spell still names that folder.
#include <memory>
#include <string>
#include <vector>

#include "text/text.h"
#include "ui/file_path.h"

enum class MessageIcon { None, Error, Warning };

// A type of file the save-file chooser offers: {"Excel 工作簿", "xlsx"}
// shows as "Excel 工作簿 (*.xlsx)".
struct SaveFileType {
  Text name;
  std::string suffix;  // without the dot
};

// What the save-file chooser gave: the path (empty when cancelled) and the
// type chosen in it, as an index into the types offered.
struct SaveFileAnswer {
  FilePath path;
  size_t type = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box with an OK button and no owner window.
  virtual void ShowMessageBox(const Text& text, const Text& caption, MessageIcon icon) = 0;
  // True for Yes.
  virtual bool AskYesNoQuestion(const Text& text, const Text& caption) = 0;
  // The chosen folder's path, empty when cancelled. The chooser opens in
  // `startFolder` (the user's home folder when empty).
  virtual FilePath ChooseFolderPath(const Text& title, const FilePath& startFolder) = 0;
  // A file to save to, offered under `defaultName` in `startFolder` (the
  // user's home folder when empty) as one of `types`, the first chosen at
  // first. The dialog asks before replacing a file.
  virtual SaveFileAnswer ChooseSaveFilePath(const Text& title, const Text& defaultName, const FilePath& startFolder,
                                            const std::vector<SaveFileType>& types) = 0;
  // An http(s) address; anything else is not opened. False when nothing was
  // opened. An opener that fails only later (a desktop without a browser)
  // says so itself, with AddressNotOpenedMessage.
  virtual bool OpenInShell(const Text& address) = 0;
  // A local file with its default program; false when nothing was opened.
  virtual bool OpenFileInShell(const FilePath& file) = 0;
  virtual void WriteClipboard(const Text& text) = 0;
  virtual Text ReadClipboard() = 0;
};

// Makes `dialogs` the program's dialogs and returns the ones it replaces.
// Without any installed, the Qt dialogs are used.
std::shared_ptr<Dialogs> InstallDialogs(std::shared_ptr<Dialogs> dialogs);
std::shared_ptr<Dialogs> CurrentDialogs();

// The caption of every message box that names none of its own: "信息：".
const Text& DefaultMessageCaption();

// The kinds of file the program saves. Each kind's folder and save dialogs
// open in the folder last chosen for that kind.
enum class ExportKind {
  AddressList,  // item addresses of either result list
  Table,        // a result list's whole table
  CustomKeywords,
  RankingKeywords,
  SuggestionKeywords,
  CategoryKeywords,
};
constexpr int kExportKindCount = 6;

void ShowMessage(const Text& text);
void ShowMessage(const Text& text, const Text& caption, MessageIcon icon = MessageIcon::None);
bool AskYesNo(const Text& text, const Text& caption);
// Both open in the folder last chosen for `kind` and remember the folder the
// user chooses (a save file's folder).
FilePath ChooseFolder(const Text& title, ExportKind kind);
// The file to save and its type: a suffix typed that one of `types` has
// decides the type; otherwise the type chosen in the dialog does, and a name
// typed without any suffix gets that type's. An empty path when cancelled.
SaveFileAnswer ChooseSaveFile(const Text& title, const Text& defaultName, ExportKind kind,
                              const std::vector<SaveFileType>& types);
// The folder last chosen for `kind`; empty before the first choice.
FilePath LastExportFolder(ExportKind kind);
void SetLastExportFolder(ExportKind kind, const FilePath& folder);
// Every kind back to none chosen, as at a fresh start.
void ForgetExportFolders();
// A web address (a GBK text) or a local file (a file system path).
bool OpenUrlOrFile(const Text& address);
bool OpenUrlOrFile(const FilePath& file);
void SetClipboardText(const Text& text);
Text GetClipboardText();

// "无法打开网页：" and the address, with a hint to set a default browser.
Text AddressNotOpenedMessage(const Text& address);
// Opens `address`; when that fails at once, an error box naming it.
void OpenAddressOrSayWhy(const Text& address);
