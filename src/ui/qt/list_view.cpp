#include "ui/qt/list_view.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

namespace {

// Numbers past seven digits are not made room for.
constexpr int kMostNumberDigits = 7;

int DecimalDigits(int64_t number) {
  int digits = 1;
  while (number >= 10) {
    number /= 10;
    ++digits;
  }
  return digits;
}

// The length of a cell's text when it is a whole number, else 0.
int NumberLength(const Text& cell) {
  if (cell.empty()) return 0;
  for (char c : cell) {
    if (c < '0' || c > '9') return 0;
  }
  return static_cast<int>(cell.size());
}

// Cells drawn as usual; a cell whose text is cut (by its column or the
// list's edge) shows its whole text, as shown, as its tooltip, and a cell
// read in full shows none. In a row drawn in bold, a cell that bold would cut
// but plain text fits is drawn plain: the emphasis never costs a price its
// last digits.
class CutTextTips : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* cell, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(cell, index);
    if (!cell->font.bold() || cell->text.isEmpty() || !cell->widget || cell->rect.isEmpty()) return;
    const int room = TextRoom(*cell, cell->widget);
    if (cell->fontMetrics.horizontalAdvance(cell->text) <= room) return;
    QFont plain = cell->font;
    plain.setBold(false);
    const QFontMetrics plainMetrics(plain);
    if (plainMetrics.horizontalAdvance(cell->text) > room) return;  // cut either way: the emphasis stays
    cell->font = plain;
    cell->fontMetrics = plainMetrics;
  }

 public:
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    if (index.isValid()) initStyleOption(&cell, index);
    auto* list = qobject_cast<ListView*>(view);
    if (index.isValid() && list && list->CellTipHandler() && index.column() == list->CellTipColumn()) {
      QToolTip::hideText();
      list->CellTipHandler()(index.row(), IsCut(cell, view) ? cell.text : QString(), event->globalPos(), option.rect);
      return true;
    }
    if (index.isValid() && IsCut(cell, view)) {
      QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
    } else {
      QToolTip::hideText();
    }
    return true;
  }

 private:
  // As the style draws the text: inside the text rectangle less a margin on
  // each side, and only what the viewport shows of it.
  static bool IsCut(const QStyleOptionViewItem& cell, const QAbstractItemView* view) {
    if (cell.text.isEmpty()) return false;
    const QRect shown = QRect(0, cell.rect.top(), view->viewport()->width(), cell.rect.height());
    return cell.fontMetrics.horizontalAdvance(cell.text) > TextRoom(cell, view, &shown);
  }
  // The width the style leaves the cell's text: its text rectangle, within
  // `shown` when given, less a margin on each side.
  static int TextRoom(const QStyleOptionViewItem& cell, const QWidget* view, const QRect* shown = nullptr) {
    const QStyle* style = view->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    if (shown) text &= *shown;
    return text.width() - 2 * margin;
  }
};

}  // namespace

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
  // Columns are put in the order one likes by dragging their titles.
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  setItemDelegate(new CutTextTips(this));
  const std::vector<ListColumn>& layout = model_->columns();
  for (int column = 0; column < static_cast<int>(layout.size()); ++column) {
    if (layout[column].width <= 0) {
      setColumnHidden(column, true);
    } else {
      setColumnWidth(column, layout[column].width);
    }
  }
}

void ListView::SetCellTip(int column, CellTip tip) {
  cellTipColumn_ = column;
  cellTip_ = std::move(tip);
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
  if (row < model()->rowCount() - 1) {
    endScrollPending_ = false;
    executeDelayedItemsLayout();
    updateGeometries();
    return scrollTo(model()->index(row, 0));
  }
  // The last row, as after every page a search appends. Any scroll makes the
  // (hidden) row header add up every row's position again after an
  // insertion, which grows with the list; so the scroll waits until the
  // window next serves its events, and the pages appended meanwhile share
  // one. Nothing is painted in between.
  if (endScrollPending_) return;
  endScrollPending_ = true;
  QMetaObject::invokeMethod(this, &ListView::ScrollToEnd, Qt::QueuedConnection);
}

void ListView::ScrollToEnd() {
  if (!endScrollPending_) return;
  endScrollPending_ = false;
  executeDelayedItemsLayout();
  updateGeometries();
  // The bottom of the scroll range shows the last row.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  if (!isColumnHidden(0) && columnViewportPosition(0) < 0)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columnViewportPosition(0));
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

void ListView::FitNumbersInFirstColumn() {
  if (fitNumbers_) return;
  fitNumbers_ = true;
  connect(model_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int, int last) { RowsAppended(last); });
  connect(model_, &QAbstractItemModel::dataChanged, this, &ListView::CellsChanged);
  if (model_->rowCount() > 0) RowsAppended(model_->rowCount() - 1);
}

int ListView::NumberColumnWidth(int digits) const {
  // Measured the way the cells are drawn: the widest digit repeated, with
  // the check box and the style's margins around it, in bold, as the rows of
  // items new to the item library are drawn.
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  QChar widest = u'0';
  for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) widest = QChar(digit);
  }
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.font = bold;
  option.fontMetrics = metrics;
  option.features = QStyleOptionViewItem::HasDisplay;
  if (model_->checkable()) {
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = Qt::Unchecked;
  }
  option.text = QString(digits, widest);
  option.displayAlignment = model_->columns().empty() ? Qt::AlignLeft : model_->columns()[0].alignment;
  return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
}

void ListView::RowsAppended(int last) {
  // Appended rows are numbered by the row count; a caller that writes its
  // own numbers writes the largest into the last row.
  NumbersReach(std::max(DecimalDigits(model_->rowCount()), NumberLength(model_->Cell(last, 0))));
}

void ListView::CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  if (topLeft.column() > 0 || (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))) return;
  int longest = 0;
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
    longest = std::max(longest, NumberLength(model_->Cell(row, 0)));
  }
  NumbersReach(longest);
}

void ListView::NumbersReach(int digits) {
  digits = std::min(digits, kMostNumberDigits);
  if (digits <= fittedDigits_ || isColumnHidden(0)) return;
  fittedDigits_ = digits;
  const int needed = NumberColumnWidth(digits);
  if (columnWidth(0) < needed) setColumnWidth(0, needed);
}

void ListView::GrowColumnWithList(int column) {
  if (column < 0 || column >= model_->columnCount() || isColumnHidden(column)) return;
  growingColumn_ = column;
  growingBase_ = columnWidth(column);
  designedWidth_ = width();
  grownBy_ = 0;
  // A width given to the column from outside (the user's drag, a remembered
  // layout) becomes its width at the designed size, less what the list
  // gained, so the gain keeps coming on top of it.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (section == growingColumn_ && !growing_) growingBase_ = size - grownBy_;
  });
  // The room for columns beside a vertical scroll bar, as with rows.
  const int room = designedWidth_ - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  int columns = 0;
  for (int c = 0; c < model_->columnCount(); ++c) {
    if (!isColumnHidden(c)) columns += columnWidth(c);
  }
  overflow_ = std::max(0, columns - room);
}

void ListView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  if (growingColumn_ < 0) return;
  const int grown = std::max(0, width() - designedWidth_ - overflow_);
  if (grown == grownBy_) return;
  grownBy_ = grown;
  ShowGrowingColumn();
}

void ListView::ShowGrowingColumn() {
  growing_ = true;
  setColumnWidth(growingColumn_, std::max(kLeastGrowingWidth, growingBase_ + grownBy_));
  growing_ = false;
}

int ListView::DesignedColumnWidth(int column) const {
  return column == growingColumn_ ? growingBase_ : columnWidth(column);
}

bool ListView::SetDesignedColumnWidth(int column, int width) {
  if (column == growingColumn_) {
    growingBase_ = width;
    ShowGrowingColumn();
    return true;
  }
  if (width < kLeastColumnWidth) return false;
  setColumnWidth(column, width);
  return true;
}
