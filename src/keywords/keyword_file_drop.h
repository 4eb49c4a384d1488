#pragma once
// A keyword file dropped on the custom keyword list replaces the list with
// the file's keywords, each with the page count "10".
#include <string>
#include <vector>

#include "ui/list_control.h"

// Window thread. Exactly one local file is taken; several files, a folder
// or an unreadable or empty file change nothing and show nothing. The file
// is read and split on a worker and listed in batches, so a large file
// never holds the window still. A new drop ends the one still listing, as
// does anything else that empties or replaces the list.
void KeywordFilesDropped(ListControl customList, const std::vector<std::string>& paths);
// The worker routine.
void ListKeywordFile(ListControl customList, std::string path);
