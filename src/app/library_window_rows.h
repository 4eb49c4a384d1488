#pragma once
// The rows of the 选品库 window: its columns, how a found item reads in each,
// and the model over the query that the list shows. The model holds the
// rows fetched so far and asks for the next page when the view scrolls to
// its end (canFetchMore / fetchMore); it never reads the library itself:
// the window's reading thread answers and the rows arrive with AppendRows.
#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

#include "library/library_find.h"
#include "results/table_columns.h"
#include "text/text.h"

enum class LibraryColumnId {
  kItemId,
  kTitle,
  kShop,
  kPrice,
  kRate,
  kMonthlySales,
  kFirstSeen,
  kLastSeen,
  kTimesSeen,
  kPickedPrice,
  kPriceChange,
  kPickedRate,
  kRateChange,
  kPickedAt,
  kCount
};

struct LibraryColumn {
  LibraryColumnId id;
  const char* title;  // UTF-8
  FindSort sort;      // what a header click sorts by
  CellKind kind;      // how an export types the cells
  int widthPixels;
};

// The columns shown for the picks (with their figures when picked and the
// change since) or for everything recorded.
const std::vector<LibraryColumn>& LibraryColumns(bool picks);
// Where a mode's list starts: the newest picks, the latest seen items.
FindSort DefaultLibrarySort(bool picks);

// The cell of `item` in a column, as GBK text. A change reads with its
// sign for the screen ("+1.10", "-0.50") and as a plain number for an
// export; a missing figure reads as "".
Text LibraryCellText(const FoundItem& item, LibraryColumnId column, bool forScreen);
// "2024-03-01 09:30".
Text LibraryTimeText(LibrarySeconds seconds);
// Hundredths as a number with two decimals: 1290 as "12.90", -5 as "-0.05".
Text HundredthsText(int64_t value);

// A found item with its texts for the screen made ahead (on the reading
// thread), so painting converts nothing.
struct LibraryRow {
  FoundItem item;
  std::vector<QString> shown;  // by LibraryColumnId
};
LibraryRow MakeLibraryRow(FoundItem item);

class LibraryRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit LibraryRowsModel(QObject* parent = nullptr);

  // Empties the list for a new find in the given mode.
  void Restart(bool picks);
  // A page of the current find; `more` when the find may have rows past it.
  void AppendRows(std::vector<LibraryRow> rows, bool more);
  // The find ended without its page (the library could not be read).
  void StopFetching();

  bool Picks() const { return picks_; }
  const std::vector<LibraryColumn>& Columns() const { return LibraryColumns(picks_); }
  const LibraryRow* RowAt(int row) const;
  bool HasMore() const { return more_; }
  bool Fetching() const { return fetching_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  void sort(int column, Qt::SortOrder order) override;

 signals:
  // The view reached the end of the rows fetched so far.
  void MoreWanted();
  void SortWanted(int column, Qt::SortOrder order);

 private:
  bool picks_ = true;
  bool more_ = false;
  bool fetching_ = false;
  std::vector<LibraryRow> rows_;
};
