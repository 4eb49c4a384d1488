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

#include "text/text.h"
#include "ui/file_path.h"

enum class MessageIcon { None, Error, Warning };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box with an OK button and no owner window.
  virtual void ShowMessageBox(const Text& text, const Text& caption, MessageIcon icon) = 0;
  // True for Yes.
  virtual bool AskYesNoQuestion(const Text& text, const Text& caption) = 0;
  // The chosen folder's path, empty when cancelled.
  virtual FilePath ChooseFolderPath(const Text& title) = 0;
  // A file to save to, offered under `defaultName` in the last folder used;
  // its path, empty when cancelled. The dialog asks before replacing a file.
  virtual FilePath ChooseSaveFilePath(const Text& title, const Text& defaultName) = 0;
  // An http(s) address; anything else is not opened. False when nothing was
  // opened.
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

void ShowMessage(const Text& text);
void ShowMessage(const Text& text, const Text& caption, MessageIcon icon = MessageIcon::None);
bool AskYesNo(const Text& text, const Text& caption);
FilePath ChooseFolder(const Text& title);
FilePath ChooseSaveFile(const Text& title, const Text& defaultName);
// A web address (a GBK text) or a local file (a file system path).
bool OpenUrlOrFile(const Text& address);
bool OpenUrlOrFile(const FilePath& file);
void SetClipboardText(const Text& text);
Text GetClipboardText();
