/*
 * Joins a chosen folder's native bytes to a GBK file name.
 */
#include "ui/file_path.h"

#include "text/codepage.h"

FilePath FileInFolder(const FilePath& folder, const Text& gbkName) {
  return FilePath(folder.native() + "/" + GbkToUtf8(gbkName));
}
