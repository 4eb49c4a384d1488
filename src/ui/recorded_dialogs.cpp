/*
 * Stands in for the real dialogs in tests: every call is appended to one list under a single
 * mutex, and the question, folder and save-file methods take their answers from queues a test
 * fills beforehand with QueueAnswer, QueueFolder and QueueSaveFile. A test then reads back the
 * recorded calls, all or of one kind, and the clipboard text.
 */
#include "ui/recorded_dialogs.h"

void RecordedDialogs::QueueAnswer(bool yes) {
  std::lock_guard lock(mutex_);
  answers_.push_back(yes);
}

void RecordedDialogs::QueueFolder(const std::string& folder) {
  std::lock_guard lock(mutex_);
  folders_.emplace_back(folder);
}

std::vector<RecordedDialogs::Call> RecordedDialogs::Calls() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller reads it without holding the lock while other threads keep
  // recording.
  return calls_;
}

std::vector<RecordedDialogs::Call> RecordedDialogs::CallsOf(Kind kind) const {
  std::lock_guard lock(mutex_);
  std::vector<Call> matching;
  for (const Call& call : calls_) {
    if (call.kind == kind) matching.push_back(call);
  }
  return matching;
}

Text RecordedDialogs::Clipboard() const {
  std::lock_guard lock(mutex_);
  return clipboard_;
}

void RecordedDialogs::ShowMessageBox(const Text& text, const Text& caption, MessageIcon icon) {
  std::lock_guard lock(mutex_);
  calls_.push_back({Kind::Message, text, caption, icon});
}

bool RecordedDialogs::AskYesNoQuestion(const Text& text, const Text& caption) {
  std::lock_guard lock(mutex_);
  calls_.push_back({Kind::Question, text, caption, MessageIcon::None});
  // The call is recorded before the queue is consulted, so an unanswered question still shows up;
  // an empty queue answers No.
  if (answers_.empty()) return false;
  bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

FilePath RecordedDialogs::ChooseFolderPath(const Text& title, const FilePath& startFolder) {
  std::lock_guard lock(mutex_);
  calls_.push_back({Kind::Folder, title, Text(), MessageIcon::None, startFolder});
  if (folders_.empty()) return FilePath();
  FilePath folder = folders_.front();
  folders_.pop_front();
  return folder;
}

void RecordedDialogs::QueueSaveFile(const std::string& path, size_t type) {
  std::lock_guard lock(mutex_);
  saveFiles_.push_back({FilePath(path), type});
}

SaveFileAnswer RecordedDialogs::ChooseSaveFilePath(const Text& title, const Text& defaultName,
                                                   const FilePath& startFolder,
                                                   const std::vector<SaveFileType>& types) {
  std::lock_guard lock(mutex_);
  std::vector<Text> offered;
  // Each type is recorded as the label it would carry in a chooser: name "CSV" with suffix "csv"
  // gives "CSV (*.csv)".
  for (const SaveFileType& type : types) offered.push_back(type.name + " (*." + type.suffix + ")");
  calls_.push_back({Kind::SaveFile, title, defaultName, MessageIcon::None, startFolder, std::move(offered)});
  if (saveFiles_.empty()) return {};
  SaveFileAnswer answer = saveFiles_.front();
  saveFiles_.pop_front();
  return answer;
}

bool RecordedDialogs::OpenInShell(const Text& address) {
  std::lock_guard lock(mutex_);
  calls_.push_back({Kind::Open, address, Text(), MessageIcon::None});
  // Fails when FailOpens(true) was called or the address is empty; the address is recorded either
  // way.
  return !failOpens_ && !address.empty();
}

void RecordedDialogs::FailOpens(bool fail) {
  std::lock_guard lock(mutex_);
  failOpens_ = fail;
}

bool RecordedDialogs::OpenFileInShell(const FilePath& file) {
  std::lock_guard lock(mutex_);
  // A file is recorded by its path bytes, under the same Open kind as web addresses.
  calls_.push_back({Kind::Open, file.native(), Text(), MessageIcon::None});
  return !failOpens_ && !file.empty();
}

void RecordedDialogs::WriteClipboard(const Text& text) {
  std::lock_guard lock(mutex_);
  calls_.push_back({Kind::ClipboardWrite, text, Text(), MessageIcon::None});
  clipboard_ = text;
}

Text RecordedDialogs::ReadClipboard() {
  std::lock_guard lock(mutex_);
  // A read is recorded with the text it returns.
  calls_.push_back({Kind::ClipboardRead, clipboard_, Text(), MessageIcon::None});
  return clipboard_;
}
