#pragma once
// Dialogs for tests: every call is recorded, questions and the folder
// chooser answer from scripted queues (No and "cancelled" once a queue is
// empty), and the clipboard is a text of its own. Thread-safe.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "ui/dialogs.h"

class RecordedDialogs : public Dialogs {
 public:
  enum class Kind { Message, Question, Folder, SaveFile, Open, ClipboardWrite, ClipboardRead };
  struct Call {
    Kind kind;
    // The message, question, folder or save-file chooser title, clipboard
    // text or opened target: a web address as given, a file by its path
    // (the file system's bytes).
    Text text;
    Text caption;  // a message's caption; the save-file chooser's default name
    MessageIcon icon = MessageIcon::None;
    FilePath startFolder;            // where a folder or save-file chooser opened
    std::vector<Text> offeredTypes;  // the save-file chooser's types, as it shows them ("CSV 文件 (*.csv)")
  };

  void QueueAnswer(bool yes);
  // The folder chooser's next answer, in the file system's bytes.
  void QueueFolder(const std::string& folder);
  // The save-file chooser's next answer: a full path, in the file system's
  // bytes, and the type chosen (an index into the types offered).
  void QueueSaveFile(const std::string& path, size_t type = 0);
  // From now on, opening an address or a file fails (no browser, say).
  void FailOpens(bool fail);
  std::vector<Call> Calls() const;
  // The recorded calls of one kind.
  std::vector<Call> CallsOf(Kind kind) const;
  Text Clipboard() const;

  void ShowMessageBox(const Text& text, const Text& caption, MessageIcon icon) override;
  bool AskYesNoQuestion(const Text& text, const Text& caption) override;
  FilePath ChooseFolderPath(const Text& title, const FilePath& startFolder) override;
  SaveFileAnswer ChooseSaveFilePath(const Text& title, const Text& defaultName, const FilePath& startFolder,
                                    const std::vector<SaveFileType>& types) override;
  bool OpenInShell(const Text& address) override;
  bool OpenFileInShell(const FilePath& file) override;
  void WriteClipboard(const Text& text) override;
  Text ReadClipboard() override;

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::deque<bool> answers_;
  std::deque<FilePath> folders_;
  std::deque<SaveFileAnswer> saveFiles_;
  Text clipboard_;
  bool failOpens_ = false;
};
