#pragma once
// A report list (result lists, keyword lists). Rows and columns count from 0;
// column 0 is the row's own text and, in the result lists, carries the row's
// check box ("ticked"). A cell outside the list reads as "".
//
// A row is appended with all its cells in one operation, so a worker that is
// stopped never leaves a half-filled row behind.
#include <functional>
#include <string>
#include <vector>

#include "text/cell_row.h"
#include "ui/control_handle.h"
#include "ui/list_rows.h"

class ListControl : public ControlHandle {
 public:
  ListControl() = default;
  ListControl(const Window& window, std::string_view name) : ControlHandle(window, name) {}

  // Appends one row, unticked; returns its index (-1 when the list is gone).
  int AppendRow(const std::vector<Text>& cells);
  // Appends one row whose column 0 is the list's row count right after the
  // append and whose columns from 1 on are `cellsFromColumn1`. The numbers are
  // never rewritten later, so deleting rows leaves gaps and repeats.
  int AppendNumberedRow(const std::vector<Text>& cellsFromColumn1);
  // Many rows in one insertion (rebuilding a list from a snapshot).
  void AppendRows(const std::vector<std::vector<Text>>& rows);
  void AppendNumberedRows(const std::vector<std::vector<Text>>& rowsFromColumn1);
  // The same from rows kept in a snapshot: the list shares their texts.
  void AppendNumberedSharedRows(const std::vector<SharedCellRow>& rowsFromColumn1);

  Text Cell(int row, int column) const;
  void SetCell(int row, int column, const Text& text);
  // All cells of one row, or of every row, read in one operation.
  std::vector<Text> Row(int row) const;
  std::vector<std::vector<Text>> Rows() const;
  // Every row's cells from column 1 in one operation, shared with the list
  // rather than copied (what a snapshot keeps).
  std::vector<SharedCellRow> SharedRowsFromColumn1() const;
  // Every row in one operation, without copying the texts, for reading
  // elsewhere (see ui/list_rows.h).
  ListRowsRead ReadRows() const;
  int RowCount() const;
  int ColumnCount() const;
  // The column titles, from column 0.
  std::vector<Text> ColumnTitles() const;

  void DeleteRow(int row);
  void DeleteAllRows();
  // Deletes every ticked row in one operation; the others keep their order
  // and their cells. Returns how many were deleted.
  int DeleteTickedRows();
  // Deletes every row whose cell in `column` repeats that of a row above it
  // (an empty cell repeats nothing), keeping the first of each; the others
  // keep their order. Returns how many were deleted.
  int DeleteRepeatedRows(int column);
  void ScrollIntoView(int row);
  // Makes `row` the selected row.
  void Select(int row);
  // The first selected row, or -1.
  int CurrentRow() const;

  // Sorting by header clicks (off unless enabled): `numberColumns` sort as
  // whole numbers, the others as Chinese text; a second click reverses. The
  // rows themselves move, so every later read sees the shown order.
  void EnableHeaderSorting(const std::vector<int>& numberColumns);
  // As a header click would, in the given direction.
  void SortByColumn(int column, bool descending);
  // The column the header's arrow marks, or -1.
  int SortedColumn() const;

  // How the columns are shown: each column's width in pixels by column
  // number (0 for a hidden column) and the column numbers in their shown
  // order, left to right. The user changes both by dragging the header. A
  // column that grows with the list counts without what the list grew by,
  // so a layout fits the list at any size.
  struct ColumnLayout {
    std::vector<int> widths;
    std::vector<int> order;
    bool operator==(const ColumnLayout&) const = default;
  };
  ColumnLayout Columns() const;
  // Shows the columns as `layout` says, as far as it fits the list: a hidden
  // column stays hidden; a width over kMostColumnWidth, under 8 (for a
  // column that does not grow with the list) or for a column the list lacks
  // is left as it is; an order is taken only when it names every column
  // once. What was not taken reads back differently from `layout`.
  void SetColumns(const ColumnLayout& layout);
  static constexpr int kMostColumnWidth = 4000;
  // A column was widened, narrowed or moved (by the user, or the number
  // column widening as its numbers grow).
  void OnColumnsChanged(std::function<void()> handler);

  bool IsTicked(int row) const;
  void SetTicked(int row, bool ticked);
  void SetAllTicked(bool ticked);

  // The row count changed (rows appended, deleted, the list emptied or
  // rebuilt): `handler` gets the new count once the window next serves its
  // events, once however many changes came before, so a long list's rows
  // cost nothing each.
  void OnRowCountChanged(std::function<void(int rows)> handler);
  // Left click on a row.
  void OnItemClick(std::function<void(int row)> handler);
  // Right button pressed over the list: the row under the pointer (already
  // selected by the press) or -1 over the empty part.
  void OnRightClick(std::function<void(int row)> handler);
  // Double click anywhere on the list: the row under the pointer or -1.
  void OnDoubleClick(std::function<void(int row)> handler);
  // Local files dropped on the list: their paths as the file system's own
  // bytes (UTF-8 here; see ui/file_path.h), in the order dropped. The list
  // accepts file drops once a handler is set; other drops are ignored.
  void OnFilesDropped(std::function<void(const std::vector<std::string>& paths)> handler);
};
