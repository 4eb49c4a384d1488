// A union result page from any reply body: decoding, the eleven
// extractions, the cells of every row and the snapshot of those rows.
// Besides crashes and sanitizer faults it checks that rows never reach past
// the shortest field list, that every row has its twelve cells in their
// places, and that the snapshot gives the rows back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "text/regex_matcher.h"
#include "union/union_page.h"
#include "union/union_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const Text page = DecodeUnionReply(body);
  FUZZ_CHECK(page.find('\0') == Text::npos);

  RegexMatcher matcher;
  UnionPageFields fields;
  ExtractUnionPage(matcher, page, fields);
  const size_t rows = fields.RowCount();
  bool someFieldHasExactlyRows = false;
  for (const std::vector<Text>& values : fields.fields) {
    FUZZ_CHECK(values.size() >= rows);
    someFieldHasExactlyRows |= values.size() == rows;
  }
  FUZZ_CHECK(someFieldHasExactlyRows);

  static const Text kNoDays = Gbk("当前主题没有天数");
  std::vector<std::vector<Text>> listRows;
  for (size_t j = 0; j < rows; ++j) {
    const bool highCommission = j % 2 == 0;
    std::vector<Text> cells = UnionRowCells(fields, j, highCommission);
    FUZZ_CHECK(cells.size() == 12);
    FUZZ_CHECK(cells[0] == fields.fields[kUnionFieldNick][j]);
    FUZZ_CHECK(cells[2] == fields.fields[kUnionFieldItemId][j]);
    FUZZ_CHECK(cells[9] == "https://detail.tmall.com/item.htm?id=" + cells[2]);
    FUZZ_CHECK(cells[10] == fields.fields[kUnionFieldPictUrl][j]);
    FUZZ_CHECK(cells[11] == (highCommission ? fields.fields[kUnionFieldDayLeft][j] : kNoDays));
    cells.insert(cells.begin(), std::to_string(j + 1));
    listRows.push_back(std::move(cells));
  }
  FUZZ_CHECK(UnionRowCells(fields, rows, true).empty());
  FUZZ_CHECK(UnionRowCells(fields, rows + 1000, false).empty());

  UnionSnapshot snapshot;
  TakeUnionSnapshot(snapshot, listRows, true);
  const std::vector<std::vector<Text>> back = UnionSnapshotRows(snapshot);
  FUZZ_CHECK(back.size() == rows);
  for (size_t j = 0; j < rows; ++j) {
    FUZZ_CHECK(std::vector<Text>(listRows[j].begin() + 1, listRows[j].end()) == back[j]);
  }
  return 0;
}
