/*
 * Wraps the ListView widget behind ref_. Each method runs one lambda through WithWidget, forwards
 * to the view or its ListModel, and copies any result out through a captured local, so a caller
 * gets that local's starting value (-1, 0 or empty) whenever the lambda does not run. Row contents
 * live in the model; column widths and order live in the view's horizontal header. The two
 * On...Changed methods fold bursts of Qt signals into one zero-delay timer call.
 */
#include "ui/list_control.h"

#include <QFile>
#include <QHeaderView>
#include <QTimer>

#include "ui/qt/list_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_ref.h"

int ListControl::AppendRow(const std::vector<Text>& cells) {
  int row = -1;
  // false: the cells are taken as they are, from column 0, with no number put in front.
  WithWidget<ListView>(ref_, [&](ListView& view) { row = view.listModel()->AppendRow(cells, false); });
  return row;
}

int ListControl::AppendNumberedRow(const std::vector<Text>& cellsFromColumn1) {
  int row = -1;
  // true: the model writes the number into column 0 and places these cells from column 1 on.
  WithWidget<ListView>(ref_, [&](ListView& view) { row = view.listModel()->AppendRow(cellsFromColumn1, true); });
  return row;
}

void ListControl::AppendRows(const std::vector<std::vector<Text>>& rows) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.listModel()->AppendRows(rows, false); });
}

void ListControl::AppendNumberedRows(const std::vector<std::vector<Text>>& rowsFromColumn1) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.listModel()->AppendRows(rowsFromColumn1, true); });
}

void ListControl::AppendNumberedSharedRows(const std::vector<SharedCellRow>& rowsFromColumn1) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.listModel()->AppendNumberedSharedRows(rowsFromColumn1); });
}

Text ListControl::Cell(int row, int column) const {
  Text cell;
  WithWidget<ListView>(ref_, [&](ListView& view) { cell = view.listModel()->Cell(row, column); });
  return cell;
}

void ListControl::SetCell(int row, int column, const Text& text) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.listModel()->SetCell(row, column, text); });
}

std::vector<Text> ListControl::Row(int row) const {
  std::vector<Text> cells;
  WithWidget<ListView>(ref_, [&](ListView& view) { cells = view.listModel()->RowCells(row); });
  return cells;
}

std::vector<std::vector<Text>> ListControl::Rows() const {
  std::vector<std::vector<Text>> rows;
  WithWidget<ListView>(ref_, [&](ListView& view) {
    const ListModel& model = *view.listModel();
    // Reserves once, then copies each row through RowCells in the model's current order.
    rows.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) rows.push_back(model.RowCells(row));
  });
  return rows;
}

std::vector<SharedCellRow> ListControl::SharedRowsFromColumn1() const {
  std::vector<SharedCellRow> rows;
  WithWidget<ListView>(ref_, [&](ListView& view) { rows = view.listModel()->SharedRowsFromColumn1(); });
  return rows;
}

ListRowsRead ListControl::ReadRows() const {
  ListRowsRead rows;
  WithWidget<ListView>(ref_, [&](ListView& view) { rows = view.listModel()->ReadRows(); });
  return rows;
}

int ListControl::RowCount() const {
  int count = 0;
  WithWidget<ListView>(ref_, [&](ListView& view) { count = view.listModel()->rowCount(); });
  return count;
}

int ListControl::ColumnCount() const {
  int count = 0;
  WithWidget<ListView>(ref_, [&](ListView& view) { count = view.listModel()->columnCount(); });
  return count;
}

std::vector<Text> ListControl::ColumnTitles() const {
  std::vector<Text> titles;
  WithWidget<ListView>(ref_, [&](ListView& view) {
    const ListModel& model = *view.listModel();
    for (int column = 0; column < model.columnCount(); ++column)
      titles.push_back(FromQString(model.headerData(column, Qt::Horizontal).toString()));
  });
  return titles;
}

void ListControl::DeleteRow(int row) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.listModel()->RemoveRow(row); });
}

void ListControl::DeleteAllRows() {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.listModel()->RemoveAllRows(); });
}

int ListControl::DeleteTickedRows() {
  int removed = 0;
  WithWidget<ListView>(ref_, [&](ListView& view) { removed = view.listModel()->RemoveTickedRows(); });
  return removed;
}

int ListControl::DeleteRepeatedRows(int column) {
  int removed = 0;
  WithWidget<ListView>(ref_, [&](ListView& view) { removed = view.listModel()->RemoveRepeatedRows(column); });
  return removed;
}

void ListControl::ScrollIntoView(int row) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.ScrollToRow(row); });
}

void ListControl::Select(int row) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.SelectRow(row); });
}

int ListControl::CurrentRow() const {
  int row = -1;
  WithWidget<ListView>(ref_, [&](ListView& view) { row = view.CurrentRow(); });
  return row;
}

void ListControl::EnableHeaderSorting(const std::vector<int>& numberColumns) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.EnableHeaderSorting(numberColumns); });
}

void ListControl::SortByColumn(int column, bool descending) {
  WithWidget<ListView>(
      ref_, [&](ListView& view) { view.SortByColumn(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder); });
}

int ListControl::SortedColumn() const {
  int column = -1;
  WithWidget<ListView>(ref_, [&](ListView& view) { column = view.SortedColumn(); });
  return column;
}

ListControl::ColumnLayout ListControl::Columns() const {
  ColumnLayout layout;
  WithWidget<ListView>(ref_, [&](ListView& view) {
    const QHeaderView* header = view.horizontalHeader();
    const int count = view.model()->columnCount();
    for (int column = 0; column < count; ++column) {
      // Hidden sections report 0 rather than their kept width, so a layout never carries a hidden
      // column's width.
      layout.widths.push_back(header->isSectionHidden(column) ? 0 : view.DesignedColumnWidth(column));
    }
    // logicalIndex maps each shown slot, left to right, to its column number; with no moves the
    // order reads 0, 1, 2, ...
    for (int visual = 0; visual < count; ++visual) layout.order.push_back(header->logicalIndex(visual));
  });
  return layout;
}

void ListControl::SetColumns(const ColumnLayout& layout) {
  WithWidget<ListView>(ref_, [&](ListView& view) {
    QHeaderView* header = view.horizontalHeader();
    const int count = view.model()->columnCount();
    // Columns past the end of layout.widths keep their width, so a shorter layout only touches the
    // first columns.
    for (int column = 0; column < count && column < static_cast<int>(layout.widths.size()); ++column) {
      const int width = layout.widths[static_cast<size_t>(column)];
      // Hidden sections are skipped so they stay hidden, and a width outside ±kMostColumnWidth is
      // ignored rather than clamped.
      if (header->isSectionHidden(column) || width < -kMostColumnWidth || width > kMostColumnWidth) continue;
      view.SetDesignedColumnWidth(column, width);
    }
    // Widths are already applied at this point, so an order of the wrong length is dropped on its
    // own without undoing them.
    if (static_cast<int>(layout.order.size()) != count) return;
    std::vector<bool> named(static_cast<size_t>(count), false);
    // Rejects the whole order at the first number that is out of range or named twice, before any
    // section moves: with 3 columns, {2, 0, 2} stops at the second 2.
    for (int column : layout.order) {
      if (column < 0 || column >= count || named[static_cast<size_t>(column)]) return;
      named[static_cast<size_t>(column)] = true;
    }
    // Fills slots left to right. Moving the wanted column into slot `visual` only shifts sections
    // at or after that slot, so filled slots stay put. With order {2, 0, 1} starting from 0, 1, 2,
    // slot 0 takes column 2 (giving 2, 0, 1) and the later moves change nothing.
    for (int visual = 0; visual < count; ++visual) {
      header->moveSection(header->visualIndex(layout.order[static_cast<size_t>(visual)]), visual);
    }
  });
}

void ListControl::OnColumnsChanged(std::function<void()> handler) {
  WithWidget<ListView>(ref_, [&](ListView& view) {
    QHeaderView* header = view.horizontalHeader();
    // Once per turn of the event loop however many sections moved.
    auto pending = std::make_shared<bool>(false);
    // pending is shared by every signal of this connection: the first one sets it and queues a
    // zero-delay timer, and later ones in the same turn return at once.
    const auto changed = [header, pending, handler] {
      if (*pending) return;
      *pending = true;
      // The timer clears pending before calling handler, so a change the handler itself makes
      // queues a fresh call. With header as context, the timer is dropped if the header is
      // destroyed first.
      QTimer::singleShot(0, header, [pending, handler] {
        *pending = false;
        handler();
      });
    };
    // Moves and resizes share one pending flag, so any mix of them in one turn still gives a
    // single call.
    QObject::connect(header, &QHeaderView::sectionMoved, header, changed);
    QObject::connect(header, &QHeaderView::sectionResized, header, changed);
  });
}

bool ListControl::IsTicked(int row) const {
  bool ticked = false;
  WithWidget<ListView>(ref_, [&](ListView& view) { ticked = view.listModel()->IsTicked(row); });
  return ticked;
}

void ListControl::SetTicked(int row, bool ticked) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.listModel()->SetTicked(row, ticked); });
}

void ListControl::SetAllTicked(bool ticked) {
  WithWidget<ListView>(ref_, [&](ListView& view) { view.listModel()->SetAllTicked(ticked); });
}

void ListControl::OnRowCountChanged(std::function<void(int rows)> handler) {
  WithWidget<ListView>(ref_, [&](ListView& view) {
    QAbstractItemModel* model = view.model();
    auto pending = std::make_shared<bool>(false);
    // Uses the same folding as OnColumnsChanged, keyed to the model. The count is read when the
    // timer fires, so it is the count after every change of that turn.
    const auto changed = [model, pending, handler] {
      if (*pending) return;
      *pending = true;
      QTimer::singleShot(0, model, [model, pending, handler] {
        *pending = false;
        handler(model->rowCount());
      });
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, model, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, model, changed);
  });
}

void ListControl::OnItemClick(std::function<void(int row)> handler) {
  WithWidget<ListView>(ref_, [&](ListView& view) {
    // Passes on only the row of the clicked index; the column is dropped.
    QObject::connect(&view, &QAbstractItemView::clicked, &view,
                     [handler](const QModelIndex& index) { handler(index.row()); });
  });
}

void ListControl::OnRightClick(std::function<void(int row)> handler) {
  // The handler is connected straight to the view's signal, which supplies the row.
  WithWidget<ListView>(ref_, [&](ListView& view) { QObject::connect(&view, &ListView::rightPressed, &view, handler); });
}

void ListControl::OnDoubleClick(std::function<void(int row)> handler) {
  WithWidget<ListView>(
      ref_, [&](ListView& view) { QObject::connect(&view, &ListView::doubleClickedAnywhere, &view, handler); });
}

void ListControl::OnFilesDropped(std::function<void(const std::vector<std::string>& paths)> handler) {
  WithWidget<ListView>(ref_, [&](ListView& view) {
    // Each call adds one more connection, so two handlers set in turn both run on one drop.
    view.AcceptFileDrops();
    QObject::connect(&view, &ListView::filesDropped, &view, [handler](const QStringList& paths) {
      std::vector<std::string> files;
      // QFile::encodeName gives the path in the local file system's encoding, the same bytes that
      // FilePath keeps.
      for (const QString& path : paths) files.push_back(QFile::encodeName(path).toStdString());
      handler(files);
    });
  });
}
