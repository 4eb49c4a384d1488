#pragma once
// The report list widget: a table view over a ListModel with fixed row
// heights (so 100,000 rows stay quick), whole-row selection, hidden columns
// for width 0, and the mouse events the control API reports. Column borders
// are dragged to widen or narrow a column; a cell whose text is cut shows
// the whole text as its tooltip.
#include <QTableView>
#include <functional>

#include "ui/qt/list_model.h"

class ListView : public QTableView {
  Q_OBJECT

 public:
  ListView(std::vector<ListColumn> columns, bool checkable, QWidget* parent = nullptr);

  ListModel* listModel() const { return model_; }
  // The row under a point of the viewport, or -1.
  int RowAt(const QPoint& viewportPoint) const;
  // The first selected row, or -1.
  int CurrentRow() const;
  // Makes `row` the one selected row (and the current one).
  void SelectRow(int row);

  // Header clicks sort the rows by that column (a second click on the same
  // column reverses); `numberColumns` sort as numbers, the others as Chinese
  // text. The header shows an arrow on the sorted column until rows are
  // added or the list is rebuilt, when the shown order is no longer sorted.
  void EnableHeaderSorting(std::vector<int> numberColumns);
  void SortByColumn(int column, Qt::SortOrder order);
  // The sorted column, or -1 while the arrow is hidden.
  int SortedColumn() const;
  // Scrolls `row` into view, also right after rows were inserted (the
  // scroll range is brought up to date first). The last row comes into view
  // when the window next serves its events, before it paints.
  void ScrollToRow(int row);
  // From now on local files dropped on the list are reported by
  // filesDropped; without it the list takes no drops.
  void AcceptFileDrops();
  // Column 0 holds the row numbers: from now on it widens as the numbers
  // grow, so that the largest one (up to seven digits) is read in full beside
  // the check box. It never gets narrower than designed, a hidden column
  // stays hidden, and it is measured only when the longest number gains a
  // digit, not per row.
  void FitNumbersInFirstColumn();
  // The width that column 0 needs for a number of `digits` digits.
  int NumberColumnWidth(int digits) const;
  // From now on `column` takes the width the list gains beyond its present
  // (designed) width as the window grows: the gain first makes room for the
  // columns that did not fit at the designed width, the rest widens
  // `column` on top of the width it has, so a width the user dragged it to
  // is kept.
  void GrowColumnWithList(int column);
  // A column's width as it would be at the list's designed width (what a
  // growing column has without what the list gained, which is less than
  // nothing when it was dragged narrower than designed in a grown list),
  // and setting one so: widths remembered at one window size fit any
  // other. A width under kLeastColumnWidth is refused for the other
  // columns; the growing one never shows narrower than kLeastGrowingWidth.
  int DesignedColumnWidth(int column) const;
  bool SetDesignedColumnWidth(int column, int width);
  // The tooltip of cells in `column` is `tip`'s to show: it is given the
  // row, the cell's whole text when the cell cuts it (else empty), and where
  // the pointer and the cell are, and may show a tooltip later (an answer
  // that comes from another thread). Other columns keep the cut-text tip.
  using CellTip = std::function<void(int row, const QString& cutText, const QPoint& globalPos, const QRect& cell)>;
  void SetCellTip(int column, CellTip tip);
  int CellTipColumn() const { return cellTipColumn_; }
  const CellTip& CellTipHandler() const { return cellTip_; }
  static constexpr int kLeastColumnWidth = 8;
  static constexpr int kLeastGrowingWidth = 20;

 signals:
  void rightPressed(int row);
  void doubleClickedAnywhere(int row);
  void filesDropped(const QStringList& localPaths);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void HeaderClicked(int column);
  void ForgetSortedColumn();
  void ScrollToEnd();
  void RowsAppended(int last);
  void CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
  void NumbersReach(int digits);
  void ShowGrowingColumn();

  ListModel* model_;
  std::vector<int> numberColumns_;
  bool sortingBound_ = false;
  int sortedColumn_ = -1;
  bool fileDrops_ = false;
  bool fitNumbers_ = false;
  int fittedDigits_ = 0;
  bool emptyPress_ = false;  // the left button went down below the rows
  bool endScrollPending_ = false;
  int growingColumn_ = -1;
  int designedWidth_ = 0;  // the list's, when the growing column was chosen
  int overflow_ = 0;       // how far the columns went past the list's room then
  int grownBy_ = 0;        // the width last added to the growing column
  int growingBase_ = 0;    // the growing column's width less grownBy_ (may be below 0)
  bool growing_ = false;   // the list itself is setting the growing column's width
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  int cellTipColumn_ = -1;
  CellTip cellTip_;
};
