#include "ui/qt/list_view.h"

#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

ListView::ListView(std::vector<ListColumn> columns, bool checkable, QWidget* parent)
    : QTableView(parent), model_(new ListModel(std::move(columns), checkable, this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setShowGrid(false);
  setAlternatingRowColors(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setStretchLastSection(false);
  const std::vector<ListColumn>& layout = model_->columns();
  for (int column = 0; column < static_cast<int>(layout.size()); ++column) {
    if (layout[column].width <= 0) {
      setColumnHidden(column, true);
    } else {
      setColumnWidth(column, layout[column].width);
    }
  }
}

int ListView::RowAt(const QPoint& viewportPoint) const {
  QModelIndex index = indexAt(viewportPoint);
  return index.isValid() ? index.row() : -1;
}

int ListView::CurrentRow() const {
  int first = -1;
  for (const QModelIndex& index : selectionModel()->selectedRows()) {
    if (first < 0 || index.row() < first) first = index.row();
  }
  return first;
}

void ListView::SelectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  QModelIndex index = model_->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::mousePressEvent(QMouseEvent* event) {
  // A plain left press on the empty part below the rows keeps the selection,
  // so the current row stays current and a double click there acts on it.
  // The view would clear the selection (or start a rubber band) instead.
  emptyPress_ = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                RowAt(event->position().toPoint()) < 0;
  if (emptyPress_) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
  // Reported after the view's own handling, so a right press on a row has
  // already made that row the selected one, as report lists do.
  if (event->button() == Qt::RightButton) emit rightPressed(RowAt(event->position().toPoint()));
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
  // A drag that began on the empty part selects nothing.
  if (emptyPress_ && (event->buttons() & Qt::LeftButton)) return event->accept();
  QTableView::mouseMoveEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  if (emptyPress_ && event->button() == Qt::LeftButton) {
    emptyPress_ = false;
    return event->accept();
  }
  QTableView::mouseReleaseEvent(event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  // Also on the empty part of the list: the handlers then act on the
  // current row.
  if (event->button() == Qt::LeftButton) emit doubleClickedAnywhere(RowAt(event->position().toPoint()));
}

void ListView::ScrollToRow(int row) {
  if (row < 0 || row >= model()->rowCount()) return;
  executeDelayedItemsLayout();
  updateGeometries();
  scrollTo(model()->index(row, 0));
}

void ListView::EnableHeaderSorting(std::vector<int> numberColumns) {
  numberColumns_ = std::move(numberColumns);
  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(false);
  // Bound once: a second call only changes which columns are numbers.
  if (!sortingBound_) {
    sortingBound_ = true;
    connect(header, &QHeaderView::sectionClicked, this, &ListView::HeaderClicked);
    // New rows go to the end and a rebuild comes in its source's order: the
    // arrow would no longer tell the truth.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &ListView::ForgetSortedColumn);
    connect(model_, &QAbstractItemModel::modelReset, this, &ListView::ForgetSortedColumn);
  }
}

void ListView::SortByColumn(int column, Qt::SortOrder order) {
  if (column < 0 || column >= model_->columnCount()) return;
  const bool asNumbers = std::find(numberColumns_.begin(), numberColumns_.end(), column) != numberColumns_.end();
  model_->SortRows(column, order, asNumbers);
  sortedColumn_ = column;
  sortOrder_ = order;
  horizontalHeader()->setSortIndicator(column, order);
  horizontalHeader()->setSortIndicatorShown(true);
}

int ListView::SortedColumn() const { return sortedColumn_; }

void ListView::HeaderClicked(int column) {
  const Qt::SortOrder order =
      column == sortedColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  SortByColumn(column, order);
}

void ListView::ForgetSortedColumn() {
  if (sortedColumn_ < 0) return;
  sortedColumn_ = -1;
  horizontalHeader()->setSortIndicatorShown(false);
}

void ListView::AcceptFileDrops() {
  fileDrops_ = true;
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
}

void ListView::dragEnterEvent(QDragEnterEvent* event) {
  if (!fileDrops_ || !event->mimeData()->hasUrls()) return QTableView::dragEnterEvent(event);
  event->acceptProposedAction();
}

void ListView::dragMoveEvent(QDragMoveEvent* event) {
  if (!fileDrops_ || !event->mimeData()->hasUrls()) return QTableView::dragMoveEvent(event);
  event->acceptProposedAction();
}

void ListView::dropEvent(QDropEvent* event) {
  if (!fileDrops_ || !event->mimeData()->hasUrls()) return QTableView::dropEvent(event);
  // Only local files are reported; anything else in the drop names no file.
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) paths << (url.isLocalFile() ? url.toLocalFile() : QString());
  event->acceptProposedAction();
  emit filesDropped(paths);
}
