#pragma once
// The item-address export file of both result lists: one address per line,
// top to bottom, every line (the last too) ended by CR LF, an empty cell an
// empty line; GBK bytes, no byte-order mark, no header line. Named
// "淘宝店铺地址_" + date text + ".txt" inside the folder the user chose.
#include <vector>

#include "text/text.h"
#include "ui/file_path.h"

Bytes AddressListContent(const std::vector<Text>& addresses);

// The file inside the chosen folder (FileInFolder: the folder's own bytes,
// "/", the name). A folder that already ends in "/" (the root) gives a
// doubled separator, which the file system accepts.
FilePath AddressListPath(const FilePath& folder, const Text& dateText);
