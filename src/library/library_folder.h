#pragma once
// Where the item library lives: $XDG_DATA_HOME/marvane/, or
// ~/.local/share/marvane/ when XDG_DATA_HOME is unset, empty or not an
// absolute path (as the XDG base directory rules say).
#include <string>

constexpr char kLibraryFileName[] = "library.sqlite";

// The folder, without a trailing slash; empty when neither XDG_DATA_HOME nor
// HOME gives one.
// `name` is the program's folder name there ("marvane"; the demo has its own).
std::string LibraryFolder(const std::string& name = "marvane");
// `folder`/library.sqlite.
std::string LibraryFilePath(const std::string& folder);
