/*
 * Writes the custom keyword list to a file, reads such a file back, and lists a read file in the
 * custom list control on a worker. KeywordListFileBytes writes a versioned first line, then one
 * UTF-8 line per row from the list's GBK cells. ReadKeywordListFile checks that first line, then
 * splits each later line at its last tab into a keyword and a page count, converting back to GBK.
 * LoadKeywordList calls EndCustomListFill, reads on a worker it stores in the keyword state's
 * customListFill, hands the rows to the window thread in batches, then calls done.
 */
#include "keywords/remembered_keyword_list.h"

#include <charconv>

#include "keywords/keyword_state.h"
#include "text/codepage.h"
#include "ui/whole_file.h"
#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {

constexpr std::string_view kFirstLinePrefix = "# marvane keyword list ";
// Rows per carried insertion, as for a dropped file: small enough that the
// window thread stays free between batches.
constexpr size_t kRowsPerBatch = 4000;
// Page counts as the custom keyword window takes them.
constexpr size_t kMostPageCountDigits = 6;

// Accepts one to six ASCII digits, leading zeros included: "0" and "007" pass, while "" and
// "1234567" fail.
bool IsPageCount(std::string_view text) {
  if (text.empty() || text.size() > kMostPageCountDigits) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Drops every trailing CR and LF, so a file with CRLF line ends reads the same as one with LF.
std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

}  // namespace

Bytes KeywordListFileBytes(const ListRowsRead& rows) {
  Bytes out;
  // Only a capacity guess: 64 bytes for the first line plus 24 per row.
  out.reserve(64 + rows.size() * 24);
  out += kFirstLinePrefix;
  // The first line reads, for example, "# marvane keyword list 1".
  out += std::to_string(kKeywordListFileVersion);
  out += '\n';
  for (size_t r = 0; r < rows.size(); ++r) {
    // A keyword is one line of a keyword file, so it holds no line end; a
    // tab inside one would be read back as the page count's separator, so
    // the page count is what follows the last tab.
    out += GbkToUtf8(rows.Cell(r, 1));
    out += '\t';
    out += GbkToUtf8(rows.Cell(r, 2));
    out += '\n';
  }
  return out;
}

KeywordListFile ReadKeywordListFile(const Bytes& file) {
  KeywordListFile result;
  std::string_view rest(file);
  // With no newline the whole file is the first line, and the prefix removal below then leaves no
  // rows.
  const size_t firstEnd = rest.find('\n');
  const std::string_view first = TrimLineEnd(rest.substr(0, firstEnd));
  int version = 0;
  // from_chars stops at the first non-digit, so "1x" after the prefix still gives version 1, while
  // "-1" parses but fails the check.
  if (first.substr(0, kFirstLinePrefix.size()) != kFirstLinePrefix ||
      std::from_chars(first.data() + kFirstLinePrefix.size(), first.data() + first.size(), version).ec != std::errc() ||
      version < 1) {
    result.state = KeywordListFile::State::Unreadable;
    return result;
  }
  // A newer file is still read line by line.
  if (version > kKeywordListFileVersion) result.state = KeywordListFile::State::Newer;
  rest.remove_prefix(firstEnd == std::string_view::npos ? rest.size() : firstEnd + 1);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = TrimLineEnd(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty()) continue;
    // "abc\t5" gives keyword "abc" and count "5". A line with no tab is all keyword with an empty
    // count, so it counts as bad and gets "10".
    const size_t tab = line.rfind('\t');
    const std::string_view keyword = tab == std::string_view::npos ? line : line.substr(0, tab);
    const std::string_view pages = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    // A line such as "\t5" has no keyword; it is counted as bad and not listed.
    if (keyword.empty()) {
      ++result.badLines;
      continue;
    }
    if (!IsPageCount(pages)) ++result.badLines;
    result.rows.push_back({Utf8ToGbk(keyword), IsPageCount(pages) ? Text(pages) : Text("10")});
  }
  return result;
}

WorkerHandle LoadKeywordList(ListControl customList, std::string path,
                             std::function<void(const KeywordListLoad&)> done) {
  // Ends a fill still under way before the new worker takes its place in customListFill.
  EndCustomListFill();
  CurrentKeywordState().customListFill = StartWorker([customList, path, done](int64_t) mutable {
    KeywordListLoad load;
    if (const std::optional<Bytes> file = ReadWholeFile(path)) {
      load.found = true;
      load.file = ReadKeywordListFile(*file);
    }
    const std::vector<std::vector<Text>>& rows = load.file.rows;
    std::vector<std::vector<Text>> batch;
    // 9000 rows go out as three window-thread operations of 4000, 4000 and 1000 rows.
    for (size_t next = 0; next < rows.size();) {
      batch.assign(rows.begin() + static_cast<std::ptrdiff_t>(next),
                   rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), next + kRowsPerBatch)));
      next += batch.size();
      RunControlOperation([&] { customList.AppendNumberedRows(batch); });
    }
    // A missing file still reaches done, with found false and no rows.
    RunControlOperation([&] { done(load); });
  });
  return CurrentKeywordState().customListFill;
}
