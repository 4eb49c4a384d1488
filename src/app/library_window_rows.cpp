/*
 * Defines the list's two column sets and the text of each cell. PickColumns is the full set;
 * EverythingColumns is the same list, in the same order, without the five pick-only columns.
 * MakeLibraryRow fills the screen text for every LibraryColumnId rather than only the shown ones,
 * indexed by id, so data() looks a cell up by column.id in either mode. LibraryRowsModel holds the
 * fetched rows plus two flags. Restart sets fetching_, AppendRows or StopFetching clears it, and
 * fetchMore sets it again before emitting MoreWanted, so at most one page is ever asked for at a
 * time.
 */
#include "app/library_window_rows.h"

#include <cstdio>

#include "library/library_time.h"
#include "text/text_ops.h"
#include "ui/qt/qt_text.h"

namespace {

using Id = LibraryColumnId;

const std::vector<LibraryColumn>& PickColumns() {
  // The figures beside their value when picked and the change since, so the
  // change is in view without scrolling.
  static const std::vector<LibraryColumn> columns = {
      {Id::kItemId, "商品ID", FindSort::kItemId, CellKind::Identifier, 100},
      {Id::kTitle, "商品标题", FindSort::kTitle, CellKind::Text, 230},
      {Id::kShop, "店铺", FindSort::kShop, CellKind::Text, 110},
      {Id::kPrice, "价格", FindSort::kPrice, CellKind::Decimal, 65},
      {Id::kPickedPrice, "加入时价格", FindSort::kPickedPrice, CellKind::Decimal, 75},
      {Id::kPriceChange, "价格变化", FindSort::kPriceChange, CellKind::Decimal, 65},
      {Id::kRate, "佣金比率", FindSort::kRate, CellKind::Decimal, 65},
      {Id::kPickedRate, "加入时佣金比率", FindSort::kPickedRate, CellKind::Decimal, 100},
      {Id::kRateChange, "佣金比率变化", FindSort::kRateChange, CellKind::Decimal, 90},
      {Id::kMonthlySales, "月销量", FindSort::kMonthlySales, CellKind::WholeNumber, 60},
      {Id::kFirstSeen, "首次发现", FindSort::kFirstSeen, CellKind::Text, 115},
      {Id::kLastSeen, "最近发现", FindSort::kLastSeen, CellKind::Text, 115},
      {Id::kTimesSeen, "次数", FindSort::kTimesSeen, CellKind::WholeNumber, 45},
      {Id::kPickedAt, "加入时间", FindSort::kPickedAt, CellKind::Text, 115},
  };
  return columns;
}

const std::vector<LibraryColumn>& EverythingColumns() {
  // The set is built once, on first use, from PickColumns.
  static const std::vector<LibraryColumn> columns = [] {
    std::vector<LibraryColumn> all;
    for (const LibraryColumn& column : PickColumns()) {
      const bool ofPick = column.id == Id::kPickedPrice || column.id == Id::kPriceChange ||
                          column.id == Id::kPickedRate || column.id == Id::kRateChange || column.id == Id::kPickedAt;
      if (!ofPick) all.push_back(column);
    }
    return all;
  }();
  return columns;
}

// A change needs the pick plus both figures. For example, a price of 1290 now against 1180 when
// picked gives 110, which reads "+1.10" on screen.
std::optional<int64_t> Change(const FoundItem& item, ItemFigure figure) {
  if (!item.pickedAt || !item.figures[figure] || !item.pickedFigures[figure]) return std::nullopt;
  return *item.figures[figure] - *item.pickedFigures[figure];
}

Text Hundredths(const std::optional<int64_t>& value) { return value ? HundredthsText(*value) : Text(); }

}  // namespace

const std::vector<LibraryColumn>& LibraryColumns(bool picks) { return picks ? PickColumns() : EverythingColumns(); }

FindSort DefaultLibrarySort(bool picks) { return picks ? FindSort::kPickedAt : FindSort::kLastSeen; }

Text HundredthsText(int64_t value) {
  // The magnitude is negated in unsigned form, so the most negative int64_t still gets its value.
  // For example, -5 gives 5, split into 0 and 05: "-0.05".
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char text[32];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", value < 0 ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
  return text;
}

Text LibraryTimeText(LibrarySeconds seconds) {
  const LocalTime t = ToLocalTime(seconds);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

Text LibraryCellText(const FoundItem& item, LibraryColumnId column, bool forScreen) {
  switch (column) {
    case Id::kItemId:
      return IntToText(item.itemId);
    case Id::kTitle:
      return item.title;
    case Id::kShop:
      return item.shop;
    case Id::kPrice:
      return Hundredths(item.figures[kFigurePrice]);
    case Id::kRate:
      return Hundredths(item.figures[kFigureRate]);
    case Id::kMonthlySales:
      return item.figures[kFigureMonthlySales] ? IntToText(*item.figures[kFigureMonthlySales]) : Text();
    case Id::kFirstSeen:
      return LibraryTimeText(item.firstSeen);
    case Id::kLastSeen:
      return LibraryTimeText(item.lastSeen);
    case Id::kTimesSeen:
      return IntToText(item.timesSeen);
    case Id::kPickedPrice:
      return item.pickedAt ? Hundredths(item.pickedFigures[kFigurePrice]) : Text();
    case Id::kPickedRate:
      return item.pickedAt ? Hundredths(item.pickedFigures[kFigureRate]) : Text();
    case Id::kPriceChange:
    case Id::kRateChange: {
      const std::optional<int64_t> change = Change(item, column == Id::kPriceChange ? kFigurePrice : kFigureRate);
      if (!change) return Text();
      // Only a positive change gets "+" on screen. Zero reads "0.00", and a negative already
      // carries its "-".
      return (forScreen && *change > 0 ? "+" : "") + HundredthsText(*change);
    }
    case Id::kPickedAt:
      return item.pickedAt ? LibraryTimeText(*item.pickedAt) : Text();
    case Id::kCount:
      break;
  }
  return Text();
}

LibraryRow MakeLibraryRow(FoundItem item) {
  LibraryRow row;
  // `shown` has one entry per id, kCount in all, whichever mode the row is shown in.
  row.shown.reserve(static_cast<size_t>(Id::kCount));
  for (int c = 0; c < static_cast<int>(Id::kCount); ++c) {
    row.shown.push_back(ToQString(LibraryCellText(item, static_cast<Id>(c), true)));
  }
  row.item = std::move(item);
  return row;
}

LibraryRowsModel::LibraryRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void LibraryRowsModel::Restart(bool picks) {
  beginResetModel();
  picks_ = picks;
  rows_.clear();
  more_ = false;
  // While fetching_ is set, canFetchMore stays false, so a view cannot ask again before the first
  // page arrives.
  fetching_ = true;  // the first page is on its way
  endResetModel();
}

void LibraryRowsModel::AppendRows(std::vector<LibraryRow> rows, bool more) {
  fetching_ = false;
  more_ = more;
  // The flags are set even for an empty page, so `more` false still ends the fetching.
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
  for (LibraryRow& row : rows) rows_.push_back(std::move(row));
  endInsertRows();
}

// With both flags cleared, the view stops asking for pages until the next Restart.
void LibraryRowsModel::StopFetching() {
  fetching_ = false;
  more_ = false;
}

const LibraryRow* LibraryRowsModel::RowAt(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<size_t>(row)];
}

int LibraryRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LibraryRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Columns().size());
}

QVariant LibraryRowsModel::data(const QModelIndex& index, int role) const {
  const LibraryRow* row = RowAt(index.row());
  if (!row || index.column() < 0 || index.column() >= columnCount()) return {};
  const LibraryColumn& column = Columns()[static_cast<size_t>(index.column())];
  // The tooltip role returns the same text only for the title, which a narrow column may cut off.
  if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && column.id == Id::kTitle)) {
    return row->shown[static_cast<size_t>(column.id)];
  }
  if (role == Qt::TextAlignmentRole && (column.kind == CellKind::Decimal || column.kind == CellKind::WholeNumber)) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant LibraryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  return QString::fromUtf8(Columns()[static_cast<size_t>(section)].title);
}

bool LibraryRowsModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && more_ && !fetching_;
}

void LibraryRowsModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  fetching_ = true;
  emit MoreWanted();
}

// The model never reorders rows_ itself; for a valid column it only emits SortWanted.
void LibraryRowsModel::sort(int column, Qt::SortOrder order) {
  if (column >= 0 && column < columnCount()) emit SortWanted(column, order);
}
