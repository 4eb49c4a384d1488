#include "keywords/keyword_file_drop.h"

#include <filesystem>
#include <system_error>

#include "keywords/keyword_files.h"
#include "keywords/keyword_state.h"
#include "ui/whole_file.h"
#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {
// Rows per carried insertion: small enough that the window thread stays
// free between batches.
constexpr size_t kRowsPerBatch = 4000;
}  // namespace

void KeywordFilesDropped(ListControl customList, const std::vector<std::string>& paths) {
  if (paths.size() != 1 || paths[0].empty()) return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(paths[0], error)) return;
  EndCustomListFill();
  CurrentKeywordState().customListFill =
      StartWorker([customList, path = paths[0]](int64_t) { ListKeywordFile(customList, path); });
}

void ListKeywordFile(ListControl customList, std::string path) {
  const std::optional<Bytes> file = ReadWholeFile(path);
  if (!file || BytesToText(*file).empty()) return;
  const std::vector<Text> keywords = KeywordFileLines(*file);
  std::vector<std::vector<Text>> batch;
  size_t next = 0;
  bool first = true;
  do {
    batch.clear();
    for (; next < keywords.size() && batch.size() < kRowsPerBatch; ++next)
      batch.push_back({keywords[next], Text("10")});
    RunControlOperation([&] {
      // The old rows go in the same operation as the first new ones.
      if (first) customList.DeleteAllRows();
      if (!batch.empty()) customList.AppendNumberedRows(batch);
    });
    first = false;
  } while (next < keywords.size());
}
