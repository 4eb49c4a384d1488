#pragma once
// The dialogs the program shows: Qt message boxes, QFileDialog's folder and
// save-file choosers, the desktop's opener (xdg-open, watched so that a
// desktop without a browser is reported, else QDesktopServices) and the
// system clipboard. Paths pass
// between Qt and the program through QFile::encodeName/decodeName, the file
// system's own bytes. Window thread only.
#include "ui/dialogs.h"

class QtDialogs : public Dialogs {
 public:
  void ShowMessageBox(const Text& text, const Text& caption, MessageIcon icon) override;
  bool AskYesNoQuestion(const Text& text, const Text& caption) override;
  FilePath ChooseFolderPath(const Text& title, const FilePath& startFolder) override;
  SaveFileAnswer ChooseSaveFilePath(const Text& title, const Text& defaultName, const FilePath& startFolder,
                                    const std::vector<SaveFileType>& types) override;
  bool OpenInShell(const Text& address) override;
  bool OpenFileInShell(const FilePath& file) override;
  void WriteClipboard(const Text& text) override;
  Text ReadClipboard() override;
};
