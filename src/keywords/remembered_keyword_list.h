#pragma once
// The custom keyword list kept between runs: one file of UTF-8 lines,
// "keyword<TAB>page count", after a first line that names the format and its
// version. Written whole from the list's rows and listed back after the main
// window's first paint, in batches, as a dropped keyword file is.
#include <functional>
#include <string>
#include <vector>

#include "text/text.h"
#include "ui/list_control.h"
#include "ui/list_rows.h"
#include "ui/worker.h"

// The version this program writes; a file of a later version is still read
// as far as its lines look like keywords.
constexpr int kKeywordListFileVersion = 1;

// The file for the custom list's rows (column 1 the keyword, column 2 the
// page count).
Bytes KeywordListFileBytes(const ListRowsRead& rows);

struct KeywordListFile {
  enum class State { Read, Unreadable, Newer };
  State state = State::Read;
  // Each row as the list holds it: keyword, page count.
  std::vector<std::vector<Text>> rows;
  // Lines whose page count was no number (they get "10") or whose keyword
  // was empty (left out).
  int badLines = 0;
};
KeywordListFile ReadKeywordListFile(const Bytes& file);

struct KeywordListLoad {
  bool found = false;  // the file was there and was read
  KeywordListFile file;
};
// Window thread. Reads `path` and adds its keywords in the custom list on a
// worker, as a dropped file is; a drop or anything else that empties the
// list ends it (EndCustomListFill). `done` runs on the window thread once
// every row is listed, and not at all when the load was ended. Returns the
// worker, which no longer runs once the list is complete or the load ended.
WorkerHandle LoadKeywordList(ListControl customList, std::string path,
                             std::function<void(const KeywordListLoad&)> done);
