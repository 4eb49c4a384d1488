#pragma once
// Files read and written whole, the way exports and keyword files are.
// Paths are in the file system's encoding (UTF-8 here); contents are bytes.
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

// Writes `bytes` as the whole content of `path`, creating or replacing it.
// The bytes go to a temporary file in the same folder, are flushed to disk
// and then renamed over the target, so a failure at any step leaves an
// existing file exactly as it was and no temporary file behind. A new file
// gets the usual permissions (0666 less the umask); a replaced one keeps its
// own. False when anything failed.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// The whole content of `path`; nothing when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::string& path);
