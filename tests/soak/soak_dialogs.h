#pragma once
// The dialogs a person answers during the soak: message boxes are counted
// by their text (a long run must not keep every call, as the test recorder
// does), the folder chooser always picks the export folder, the save-file
// chooser a file in it, questions are answered No, and the clipboard is a
// text of its own. Thread-safe.
#include <map>
#include <mutex>
#include <string>

#include "ui/dialogs.h"

class SoakDialogs : public Dialogs {
 public:
  explicit SoakDialogs(std::string exportFolder);

  // How many message boxes showed `utf8`.
  int MessagesSaying(const std::string& utf8) const;
  int OpenedAddresses() const;
  // Every message text seen, with its count, as one line.
  std::string MessagesText() const;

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
  const std::string folder_;
  mutable std::mutex mutex_;
  std::map<std::string, int> messages_;  // UTF-8 text -> count
  int opened_ = 0;
  size_t savedFiles_ = 0;
  Text clipboard_;
};
