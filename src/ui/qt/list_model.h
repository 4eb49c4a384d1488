#pragma once
// The rows of a report list: cells kept as GBK texts and turned into QString
// only when the view asks for them, an optional tick per row shown as the
// check box of column 0. Lives on the window thread; the control API is its
// only writer.
//
// Each row's cells are one shared, unchanging block (text/cell_row.h): the
// snapshots taken of a list hold the same blocks, and a worker handed them
// reads them while the list goes on changing. A numbered row keeps its
// number apart from its cells, so the block holds exactly the cells from
// column 1 that a snapshot keeps. The rows live in a deque: a growing list
// never moves the rows it already has.
#include <QAbstractTableModel>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "text/cell_row.h"
#include "text/text.h"
#include "ui/list_rows.h"

struct ListColumn {
  QString title;
  int width = 0;  // 0 hides the column
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class ListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  ListModel(std::vector<ListColumn> columns, bool checkable, QObject* parent = nullptr);

  const std::vector<ListColumn>& columns() const { return columns_; }
  bool checkable() const { return checkable_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Appends rows in one insertion; cells past the last column are dropped,
  // missing ones read as "". With `numbered`, column 0 of each row becomes the
  // row count right after that row's append and the given cells start at
  // column 1. Returns the index of the last row appended.
  int AppendRows(const std::vector<std::vector<Text>>& rows, bool numbered);
  int AppendRow(const std::vector<Text>& cells, bool numbered);
  // Appends rows whose cells from column 1 are the given shared blocks,
  // numbered as above, without copying their texts.
  int AppendNumberedSharedRows(const std::vector<SharedCellRow>& rowsFromColumn1);

  // A cell outside the list reads as "".
  Text Cell(int row, int column) const;
  std::vector<Text> RowCells(int row) const;
  // Every row's cells from column 1, shared with the list where the row
  // keeps its number apart (every numbered row the program appends).
  std::vector<SharedCellRow> SharedRowsFromColumn1() const;
  // Every row as it stands, sharing the cell blocks.
  ListRowsRead ReadRows() const;
  bool SetCell(int row, int column, const Text& text);
  bool RemoveRow(int row);
  void RemoveAllRows();
  // Removes every ticked row, keeping the others in order; returns how many
  // went.
  int RemoveTickedRows();
  // Removes every row whose cell in `column` repeats that of a row above it
  // (empty cells repeat nothing), keeping the first of each in order;
  // returns how many went.
  int RemoveRepeatedRows(int column);
  bool IsTicked(int row) const;
  bool SetTicked(int row, bool ticked);
  void SetAllTicked(bool ticked);

  // Moves the rows themselves into the order of `column`: as numbers (the
  // whole-number reading) or as text in Chinese collation order (pinyin).
  // Stable in both directions, so ties keep the order they had. Cells and
  // ticks travel with their rows (column 0's number included); selection
  // follows the rows too.
  void SortRows(int column, Qt::SortOrder order, bool asNumbers);

  // Rows drawn in bold: those whose cell in `column` `bold` says yes to. It
  // is asked on the window thread as rows are painted, so it must be quick
  // (a lookup). EmphasisChanged() has the shown rows asked again.
  void SetRowEmphasis(int column, std::function<bool(std::string_view cell)> bold);
  void EmphasisChanged();

 private:
  struct Row {
    SharedCellRow cells;
    int number = 0;  // above 0: column 0 shows it and `cells` start at column 1
    bool ticked = false;
  };
  Row MakeRow(const std::vector<Text>& cells, bool numbered, int number) const;
  // Removes the rows marked in `remove` (one flag per row); returns how many.
  int RemoveMarkedRows(const std::vector<bool>& remove);
  std::string_view CellText(const Row& row, int column, Text& numberText) const;
  bool ValidRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

  std::vector<ListColumn> columns_;
  bool checkable_;
  std::deque<Row> rows_;
  int emphasisColumn_ = -1;
  std::function<bool(std::string_view)> emphasis_;
};
