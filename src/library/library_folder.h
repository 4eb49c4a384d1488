#pragma once
// Where the item library lives: $XDG_DATA_HOME/marvane/, or
// ~/.local/share/marvane/ when XDG_DATA_HOME is unset, empty or not an
// absolute path (as the XDG base directory rules say).
#include <string>

constexpr char kLibraryFileName[] = "library.sqlite";

// The folder, without a trailing slash; empty when neither XDG_DATA_HOME nor
// HOME gives one.
std::string LibraryFolder();
// `folder`/library.sqlite.
std::string LibraryFilePath(const std::string& folder);
