#pragma once
// The item-address export file of both result lists: one address per line,
// top to bottom, every line (the last too) ended by CR LF, an empty cell an
// empty line; GBK bytes, no byte-order mark, no header line. Named
// "淘宝店铺地址_" + date text + ".txt" inside the folder the user chose.
#include <string>
#include <vector>

#include "text/text.h"

Bytes AddressListContent(const std::vector<Text>& addresses);

// The file's path for the file system (UTF-8): the chosen folder (GBK, as the
// folder chooser gives it), "/", then the name. A folder that already ends in
// "/" (the root) gives a doubled separator, which the file system accepts.
std::string AddressListPath(const Text& folder, const Text& dateText);
