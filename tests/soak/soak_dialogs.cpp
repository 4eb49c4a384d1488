/*
 * Answers the program's dialogs without a person, under one mutex for every method. Message boxes
 * add to a count keyed by their UTF-8 text, and shell openings only add to a counter. Folder and
 * save choices point into the export folder given at construction, and the clipboard is a field
 * read back as written.
 */
#include "soak/soak_dialogs.h"

#include "text/codepage.h"

SoakDialogs::SoakDialogs(std::string exportFolder) : folder_(std::move(exportFolder)) {}

int SoakDialogs::MessagesSaying(const std::string& utf8) const {
  std::lock_guard lock(mutex_);
  const auto found = messages_.find(utf8);
  return found == messages_.end() ? 0 : found->second;
}

int SoakDialogs::OpenedAddresses() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

std::string SoakDialogs::MessagesText() const {
  std::lock_guard lock(mutex_);
  std::string text;
  for (const auto& [message, count] : messages_)
    text += (text.empty() ? "" : ", ") + message + " x" + std::to_string(count);
  return text;
}

void SoakDialogs::ShowMessageBox(const Text& text, const Text&, MessageIcon) {
  std::lock_guard lock(mutex_);
  // Equal texts share one entry, so memory stays bounded however many boxes appear.
  ++messages_[GbkToUtf8(text)];
}

bool SoakDialogs::AskYesNoQuestion(const Text&, const Text&) { return false; }

FilePath SoakDialogs::ChooseFolderPath(const Text&, const FilePath&) { return FilePath(folder_); }

// Each type in turn, the first as the dialog offers it.
SaveFileAnswer SoakDialogs::ChooseSaveFilePath(const Text&, const Text&, const FilePath&,
                                               const std::vector<SaveFileType>& types) {
  std::lock_guard lock(mutex_);
  // With three types, successive calls answer 0, 1, 2, 0 and so on; an empty list answers 0
  // without advancing the counter.
  const size_t type = types.empty() ? 0 : savedFiles_++ % types.size();
  return {FilePath(folder_ + "/table"), type};
}

bool SoakDialogs::OpenInShell(const Text& address) {
  std::lock_guard lock(mutex_);
  ++opened_;
  // Every call is counted, but only a non-empty address counts as opened.
  return !address.empty();
}

bool SoakDialogs::OpenFileInShell(const FilePath& file) {
  std::lock_guard lock(mutex_);
  ++opened_;
  return !file.empty();
}

void SoakDialogs::WriteClipboard(const Text& text) {
  std::lock_guard lock(mutex_);
  clipboard_ = text;
}

Text SoakDialogs::ReadClipboard() {
  std::lock_guard lock(mutex_);
  return clipboard_;
}
