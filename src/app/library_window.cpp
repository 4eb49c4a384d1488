/*
 * Shows the library as a table of found items, fetched one page at a time on a reading thread,
 * beside a chart of the chosen item's price and commission-rate history, with opening the item's
 * page, removing a pick and exporting the current find. The controller builds its rows model,
 * binds the window's buttons, boxes and shortcuts, and starts a find at once. Every read is posted
 * to LibraryReadingThread and its answer returns to the window thread by a queued call. A find
 * generation drops answers of finds overtaken by newer ones, and a separate history generation
 * drops stale charts. At most one window exists, held in openWindow with its controller; opening
 * it for another folder closes the first.
 */
#include "app/library_window.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <atomic>
#include <cmath>
#include <memory>
#include <utility>

#include "app/library_window_chart.h"
#include "app/library_window_export.h"
#include "app/library_window_reader.h"
#include "app/library_window_rows.h"
#include "app/remembered_settings.h"
#include "results/table_columns.h"
#include "results/union_filter_rules.h"
#include "text/clock.h"
#include "text/codepage.h"
#include "ui/dialogs.h"
#include "ui/qt/qt_text.h"
#include "windows/library_window.h"

namespace {

// Rows a page of the list fetches: a few screens, read in milliseconds.
constexpr int kPageRows = 200;

// The cell of a found item that holds its page's address, by the result
// list's own column table (cells count from the list's column 1).
size_t AddressCell(ListKind kind) {
  // Any kind other than kHighCommission reads the union table's columns.
  const ResultTable& table = kind == ListKind::kHighCommission ? HighCommissionResultTable() : UnionResultTable();
  for (size_t c = 0; c < table.columns.size(); ++c) {
    // Table columns count from 0 but cells from the list's column 1, so a link in table column 5
    // is cell 4.
    if (table.columns[c].kind == CellKind::Link) return c - 1;
  }
  // With no link column, OpenItemPage's `cell < size` check fails and it works with an empty
  // address.
  return SIZE_MAX;
}

// A range box's number in hundredths; nothing when the box is empty or
// holds no number.
std::optional<int64_t> Hundredths(const QLineEdit* edit) {
  bool ok = false;
  // Text that is not a number, including empty text, leaves `ok` false.
  const double value = edit->text().trimmed().toDouble(&ok);
  // The 1e12 ceiling keeps `value * 100` well within int64_t; negative numbers count as no number.
  if (!ok || !std::isfinite(value) || value < 0 || value > 1e12) return std::nullopt;
  // Rounds to the nearest hundredth, so "3.14" gives 314 and "20" gives 2000.
  return static_cast<int64_t>(std::llround(value * 100));
}

// Parented to the window, so it is deleted along with the window.
class LibraryWindowController : public QObject {
 public:
  LibraryWindowController(LibraryWindow* window, HistoryChart* chart, std::string folder)
      : QObject(window), window_(window), chart_(chart), folder_(folder), reading_(std::move(folder)) {
    model_ = new LibraryRowsModel(this);
    window_->list->setModel(model_);
    Bind();
    Find();
  }
  // Stops the reading thread first, because its posted work captures `this` and queues calls back
  // to it.
  ~LibraryWindowController() override { reading_.Stop(); }

  const std::string& Folder() const { return folder_; }

  // The current find again from its first row (the picks changed).
  void Reread() { Run(query_); }

 private:
  void Bind() {
    LibraryWindow* w = window_;
    QObject::connect(w->findButton, &QPushButton::clicked, this, [this] { Find(); });
    for (QLineEdit* edit : {w->findEdit, w->priceFromEdit, w->priceToEdit, w->rateFromEdit, w->rateToEdit}) {
      QObject::connect(edit, &QLineEdit::returnPressed, this, [this] { Find(); });
    }
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
      // A spin box has no returnPressed, so Return and Enter inside daysBox start a find through
      // shortcuts.
      auto* enter = new QShortcut(key, w->daysBox, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
      QObject::connect(enter, &QShortcut::activated, this, [this] { Find(); });
    }
    QObject::connect(w->picksRadio, &QRadioButton::toggled, this, [this](bool) { Find(); });
    QObject::connect(w->openButton, &QPushButton::clicked, this, [this] { OpenItemPage(); });
    QObject::connect(w->list, &QTableView::doubleClicked, this, [this] { OpenItemPage(); });
    QObject::connect(w->removeButton, &QPushButton::clicked, this, [this] { RemovePick(); });
    QObject::connect(w->exportButton, &QPushButton::clicked, this, [this] { Export(); });
    auto* remove = new QShortcut(QKeySequence::Delete, w->list, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(remove, &QShortcut::activated, this, [this] { RemovePick(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w, nullptr, nullptr, Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, w, &QWidget::close);
    QObject::connect(model_, &LibraryRowsModel::MoreWanted, this, [this] { FetchPage(); });
    QObject::connect(model_, &LibraryRowsModel::SortWanted, this, [this](int column, Qt::SortOrder order) {
      FindQuery query = query_;
      query.sort = model_->Columns()[static_cast<size_t>(column)].sort;
      query.descending = order == Qt::DescendingOrder;
      // A click that asks for the sort already in use starts no new read.
      if (query.sort == query_.sort && query.descending == query_.descending) return;
      Run(query);
    });
    QObject::connect(w->list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& current) { ShowHistory(current.row()); });
  }

  void Status(const QString& text) { window_->status->setText(text); }

  // A find from the boxes, sorted as the list is.
  void Find() {
    LibraryWindow* w = window_;
    FindQuery query;
    query.picksOnly = w->picksRadio->isChecked();
    query.text = FromQString(w->findEdit->text());
    query.priceMin = Hundredths(w->priceFromEdit);
    query.priceMax = Hundredths(w->priceToEdit);
    query.rateMin = Hundredths(w->rateFromEdit);
    query.rateMax = Hundredths(w->rateToEdit);
    query.firstSeenWithinDays = w->daysBox->value();
    query.now = ToLibrarySeconds(Now());
    // The list keeps its sort while the picks-or-all choice is unchanged. Switching that choice,
    // and the very first find, start from DefaultLibrarySort, descending.
    if (query.picksOnly == query_.picksOnly && started_) {
      query.sort = query_.sort;
      query.descending = query_.descending;
    } else {
      query.sort = DefaultLibrarySort(query.picksOnly);
      query.descending = true;
    }
    started_ = true;
    Run(query);
  }

  void Run(FindQuery query) {
    // Every run starts again from the first page of kPageRows rows.
    query.limit = kPageRows;
    query.offset = 0;
    query_ = query;
    const uint64_t generation = ++generation_;
    // latestFind_ is the atomic copy of generation_ that the reading thread checks before reading;
    // generation_ itself is touched only on the window thread.
    latestFind_.store(generation, std::memory_order_relaxed);
    model_->Restart(query.picksOnly);
    for (size_t c = 0; c < model_->Columns().size(); ++c) {
      window_->list->setColumnWidth(static_cast<int>(c), model_->Columns()[c].widthPixels);
      if (model_->Columns()[c].sort == query.sort) {
        // Keeps the header's signals quiet while its indicator is set to match the query.
        const QSignalBlocker quiet(window_->list->horizontalHeader());
        window_->list->horizontalHeader()->setSortIndicator(
            static_cast<int>(c), query.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
      }
    }
    chart_->ShowNothing(QStringLiteral("选择一件商品，这里画出它的价格和佣金比率走势"));
    Status(QStringLiteral("正在查找..."));
    Fetch(query, generation, LibraryReadingThread::kFindSlot);
  }

  void FetchPage() {
    FindQuery query = query_;
    // The offset is the number of rows already shown, so after two full pages the next page starts
    // at 400.
    query.offset = model_->rowCount();
    Status(QStringLiteral("正在读取更多商品..."));
    // Keeps the current generation, so a page whose find has since been overtaken is skipped on
    // the reading thread and again in PageArrived.
    Fetch(query, generation_, LibraryReadingThread::kNoSlot);
  }

  void Fetch(const FindQuery& query, uint64_t generation, LibraryReadingThread::Slot slot) {
    reading_.Post(
        [this, query, generation](LibraryReader* reader, const std::string& error) {
          // A find overtaken by a newer one is not read at all.
          if (latestFind_.load(std::memory_order_relaxed) != generation) return;
          std::vector<LibraryRow> rows;
          if (reader) {
            // Rows are built on the reading thread, so the window thread only appends them.
            for (FoundItem& item : reader->Find(query)) rows.push_back(MakeLibraryRow(std::move(item)));
          }
          const bool opened = reader != nullptr;
          QMetaObject::invokeMethod(
              this,
              [this, generation, opened, error, rows = std::move(rows)]() mutable {
                PageArrived(generation, opened, error, std::move(rows));
              },
              Qt::QueuedConnection);
        },
        slot);
  }

  void PageArrived(uint64_t generation, bool opened, const std::string& error, std::vector<LibraryRow> rows) {
    if (generation != generation_) return;  // an older find's answer
    // A note is said once, before the first answer after it was set, and is then cleared.
    const QString note = std::exchange(note_, QString());
    const QString before = note.isEmpty() ? QString() : note + QStringLiteral("；");
    if (!opened) {
      model_->StopFetching();
      Status(before + QStringLiteral("无法读取选品库（%1）：%2")
                          .arg(QString::fromStdString(folder_), QString::fromUtf8(error.c_str())));
      return;
    }
    // A full page means there may be more. If exactly 200 rows remain, one more fetch returns
    // none, and `more` becomes false.
    const bool more = rows.size() == static_cast<size_t>(kPageRows);
    model_->AppendRows(std::move(rows), more);
    const int shown = model_->rowCount();
    if (shown == 0) {
      // "No items yet" is said only for the picks with no conditions; any other empty find says
      // nothing matched.
      Status(before + (query_.picksOnly && IsPlainFind(query_) ? QStringLiteral("选品库中还没有商品")
                                                               : QStringLiteral("没有找到符合条件的商品")));
      return;
    }
    Status(
        before +
        (query_.picksOnly ? QStringLiteral("我的选品：已列出 %1 件") : QStringLiteral("全部已采集商品：已列出 %1 件"))
            .arg(shown) +
        (more ? QStringLiteral("，向下滚动读取更多") : QString()));
  }

  static bool IsPlainFind(const FindQuery& q) {
    return q.text.empty() && !q.priceMin && !q.priceMax && !q.rateMin && !q.rateMax && q.firstSeenWithinDays == 0;
  }

  const LibraryRow* CurrentRow() const { return model_->RowAt(window_->list->currentIndex().row()); }

  void ShowHistory(int row) {
    const LibraryRow* chosen = model_->RowAt(row);
    // Raised even when no row is chosen, so an answer still pending for the previous row is not
    // drawn.
    const uint64_t generation = ++historyGeneration_;
    if (!chosen) return;
    const ListKind kind = chosen->item.kind;
    const int64_t itemId = chosen->item.itemId;
    const QString title = chosen->shown[static_cast<size_t>(LibraryColumnId::kTitle)];
    reading_.Post(
        [this, kind, itemId, title, generation](LibraryReader* reader, const std::string&) {
          std::vector<HistoryEntry> history;
          if (reader) history = reader->History(kind, itemId);
          QMetaObject::invokeMethod(
              this,
              [this, title, generation, history = std::move(history)] {
                if (generation == historyGeneration_) chart_->ShowHistory(title, history);
              },
              Qt::QueuedConnection);
        },
        LibraryReadingThread::kHistorySlot);
  }

  void OpenItemPage() {
    const LibraryRow* row = CurrentRow();
    if (!row) {
      Status(QStringLiteral("请先在列表中选择一件商品"));
      return;
    }
    const size_t cell = AddressCell(row->item.kind);
    // A cell index past the item's cells gives an empty address.
    const Text address = cell < row->item.cells.size() ? row->item.cells[cell] : Text();
    if (!IsOpenableWebAddress(address)) {
      Status(QStringLiteral("这件商品没有可以打开的商品页地址"));
      return;
    }
    OpenAddressOrSayWhy(address);
  }

  void RemovePick() {
    const LibraryRow* row = CurrentRow();
    if (!row) {
      Status(QStringLiteral("请先在列表中选择一件商品"));
      return;
    }
    if (!row->item.pickedAt) {
      Status(QStringLiteral("这件商品不在选品库中"));
      return;
    }
    const ListKind kind = row->item.kind;
    const int64_t itemId = row->item.itemId;
    const QString title = row->shown[static_cast<size_t>(LibraryColumnId::kTitle)];
    reading_.Post([this, kind, itemId, title](LibraryReader* reader, const std::string&) {
      // Unpicking is done through the reader on the reading thread, like every other library
      // access here.
      const bool removed = reader && reader->Unpick(kind, itemId);
      QMetaObject::invokeMethod(
          this,
          [this, removed, title] {
            // Reread posts its find to the reading thread, so its answer arrives by a later queued
            // call; note_, set just after, is still waiting when PageArrived reads it.
            Reread();
            // Said again beside the count once the rows are read.
            note_ = removed ? QStringLiteral("已移出选品库：%1").arg(title) : QStringLiteral("移出选品库失败");
          },
          Qt::QueuedConnection);
    });
  }

  void Export() {
    // Only one export runs at a time; exporting_ is cleared by the export's own answer.
    if (exporting_) {
      Status(QStringLiteral("正在导出表格，请稍候"));
      return;
    }
    const SaveFileAnswer answer = ChooseSaveFile(Gbk("导出表格"), Gbk("选品库") + DateText() + ".xlsx",
                                                 ExportKind::Table, LibraryExportFileTypes());
    if (answer.path.empty()) return;
    exporting_ = true;
    Status(QStringLiteral("正在导出表格..."));
    const FindQuery query = query_;
    const std::string path = answer.path.native();
    const bool workbook = answer.type == kLibraryWorkbookType;
    reading_.Post([this, query, path, workbook](LibraryReader* reader, const std::string&) {
      // The callback lets the export give up once the reading thread is being stopped.
      const bool written = reader && ExportLibraryFind(*reader, query, query.picksOnly, path, workbook,
                                                       [this] { return reading_.Stopping(); });
      QMetaObject::invokeMethod(
          this,
          [this, written] {
            exporting_ = false;
            Status(written ? QStringLiteral("保存成功！") : QStringLiteral("保存失败！"));
          },
          Qt::QueuedConnection);
    });
  }

  LibraryWindow* window_;
  HistoryChart* chart_;
  LibraryRowsModel* model_ = nullptr;
  const std::string folder_;
  FindQuery query_;
  bool started_ = false;
  bool exporting_ = false;
  QString note_;  // what the status line says before the next find's count
  uint64_t generation_ = 0, historyGeneration_ = 0;
  std::atomic<uint64_t> latestFind_{0};
  LibraryReadingThread reading_;  // last: stopped before anything above goes
};

// QPointer becomes null when the window is deleted, including by its own close.
QPointer<LibraryWindow> openWindow;
LibraryWindowController* openController = nullptr;

}  // namespace

void OpenLibraryWindow(const std::string& folder) {
  // A window showing another folder is closed, so a new one is built below for `folder`.
  if (openWindow && openController->Folder() != folder) CloseLibraryWindow();
  if (!openWindow) {
    auto* chart = new HistoryChart;
    openWindow = new LibraryWindow(chart);
    // Closing the window deletes it, and its controller as a child with it.
    openWindow->setAttribute(Qt::WA_DeleteOnClose);
    openController = new LibraryWindowController(openWindow, chart, folder);
    // Clears the raw controller pointer, which would otherwise outlive the window it belongs to.
    QObject::connect(openWindow, &QObject::destroyed, [] { openController = nullptr; });
    // Its size, place and choices as the user last left them.
    RememberWindow(openWindow);
  }
  openWindow->show();
  openWindow->raise();
  openWindow->activateWindow();
}

void LibraryPicksChanged() {
  // Does nothing unless a library window is open.
  if (openWindow && openController) openController->Reread();
}

void CloseLibraryWindow() {
  if (!openWindow) return;
  // With WA_DeleteOnClose, close() alone only schedules the deletion; deleting the window here
  // destroys it and its controller at once, stopping their reading thread before the function
  // returns.
  openWindow->close();
  delete openWindow.data();
}
