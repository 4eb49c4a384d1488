#pragma once
// The dialogs the program shows: Qt message boxes, QFileDialog's folder
// chooser, QDesktopServices and the system clipboard. Window thread only.
#include "ui/dialogs.h"

class QtDialogs : public Dialogs {
 public:
  void ShowMessageBox(const Text& text, const Text& caption, MessageIcon icon) override;
  bool AskYesNoQuestion(const Text& text, const Text& caption) override;
  Text ChooseFolderPath(const Text& title) override;
  Text ChooseSaveFilePath(const Text& title, const Text& defaultName) override;
  bool OpenInShell(const Text& target) override;
  void WriteClipboard(const Text& text) override;
  Text ReadClipboard() override;
};
