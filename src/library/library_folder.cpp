/*
 * Finds the library folder from XDG_DATA_HOME, else HOME plus /.local/share, skipping any value
 * that is not an absolute path.
 */
#include "library/library_folder.h"

#include <cstdlib>

namespace {

std::string AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  std::string path = value;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string LibraryFolder(const std::string& name) {
  std::string data = AbsoluteEnvironmentPath("XDG_DATA_HOME");
  if (data.empty()) {
    const std::string home = AbsoluteEnvironmentPath("HOME");
    if (home.empty()) return {};
    // A root value is dropped before joining: HOME "/" gives "/.local/share", not
    // "//.local/share".
    data = (home == "/" ? std::string() : home) + "/.local/share";
  }
  return (data == "/" ? std::string() : data) + "/" + name;
}

std::string LibraryFilePath(const std::string& folder) { return folder + "/" + kLibraryFileName; }
