#pragma once
// A path as the file system spells it: the file system's own bytes (UTF-8 on
// this system), as the folder and save-file choosers and a file drop give
// them. Never a GBK Text: a folder named with characters that GBK lacks
// (Hangul, emoji) has no GBK form, so a path that went through one names
// another folder or none. Paths stay in this form from the dialog to the
// file call; the one place where GBK meets them is FileInFolder, which joins
// a file name made from the program's texts to a chosen folder.
#include <string>
#include <utility>

#include "text/text.h"

class FilePath {
 public:
  FilePath() = default;
  explicit FilePath(std::string native) : native_(std::move(native)) {}

  // The bytes to hand to the file system.
  const std::string& native() const { return native_; }
  // A cancelled chooser gives the empty path.
  bool empty() const { return native_.empty(); }

  friend bool operator==(const FilePath&, const FilePath&) = default;

 private:
  std::string native_;
};

// The file `gbkName` inside `folder`: the folder's bytes as they are, "/",
// then the name converted once from GBK to the file system's encoding. A
// folder that already ends in "/" (the root) gives a doubled separator,
// which the file system accepts.
FilePath FileInFolder(const FilePath& folder, const Text& gbkName);
