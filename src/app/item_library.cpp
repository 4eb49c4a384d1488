#include "app/item_library.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <array>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include "app/library_window.h"
#include "library/library_reader.h"
#include "library/library_recorder.h"
#include "library/library_time.h"
#include "library/search_recording.h"
#include "text/text_ops.h"
#include "ui/dialogs.h"
#include "ui/list_control.h"
#include "ui/menu_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_ref.h"
#include "union/main_status.h"

namespace {

constexpr const char* kUnionListName = "超级列表框_采集信息";
constexpr const char* kHighCommissionListName = "超级列表框1";

// One thread that reads the library for the window thread, with a
// connection of its own (the library is in WAL mode: it reads while the
// recorder writes). The file is made by the recorder, so the connection is
// opened at the first question that finds it.
class LibraryReading {
 public:
  explicit LibraryReading(std::string folder) : folder_(std::move(folder)), thread_([this] { Run(); }) {}
  ~LibraryReading() {
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // `question` runs on the reading thread with an open reader, or with
  // nullptr when the library cannot be read.
  void Ask(std::function<void(LibraryReader*)> question) {
    {
      std::lock_guard lock(mutex_);
      questions_.push_back(std::move(question));
    }
    wake_.notify_all();
  }

 private:
  void Run() {
    LibraryReader reader;
    for (;;) {
      std::function<void(LibraryReader*)> question;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return ending_ || !questions_.empty(); });
        if (ending_) return;
        question = std::move(questions_.front());
        questions_.pop_front();
      }
      std::string error;
      if (!reader.IsOpen()) reader.Open(folder_, error);
      question(reader.IsOpen() ? &reader : nullptr);
    }
  }

  const std::string folder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void(LibraryReader*)>> questions_;
  bool ending_ = false;
  std::thread thread_;  // last: it starts once everything above is made
};

// The program's library. Shared with the recorder's and the reading
// thread's callbacks, which reach the window thread through posted calls
// holding a weak reference: a library stopped meanwhile gets none of them.
struct ItemLibrary {
  std::string folder;
  std::shared_ptr<LibraryRecorder> recorder;
  std::unique_ptr<LibraryReading> reading;
  // Window thread only, from here on.
  std::array<std::unordered_set<int64_t>, 3> newItems;  // by ListKind
  Text unsaid;                                          // a recorder message waiting for the main window
  QPointer<QWidget> main;
};

std::shared_ptr<ItemLibrary> current;

// Runs `body` on the window thread with the library, if it is still the
// program's then.
void OnWindowThread(const std::weak_ptr<ItemLibrary>& library, std::function<void(ItemLibrary&)> body) {
  QMetaObject::invokeMethod(
      qApp,
      [library, body = std::move(body)] {
        if (std::shared_ptr<ItemLibrary> alive = library.lock(); alive && alive == current) body(*alive);
      },
      Qt::QueuedConnection);
}

const char* ListName(ListKind kind) { return kind == ListKind::kUnion ? kUnionListName : kHighCommissionListName; }

ListView* ViewOf(const ItemLibrary& library, ListKind kind) {
  return library.main ? library.main->findChild<ListView*>(QString::fromUtf8(ListName(kind))) : nullptr;
}

// The list column of the item id and of the title (column 0 is the number).
int IdColumn(ListKind kind) { return static_cast<int>(CellPositionsOf(kind).itemId) + 1; }
int TitleColumn(ListKind kind) { return static_cast<int>(CellPositionsOf(kind).title) + 1; }

std::optional<int64_t> ReadItemId(std::string_view cell) {
  int64_t id = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), id);
  if (error != std::errc() || end != cell.data() + cell.size() || id <= 0) return std::nullopt;
  return id;
}

void Say(ItemLibrary& library, const Text& message) {
  if (library.main) {
    ShowMainStatus(message);
  } else {
    library.unsaid = message;
  }
}

Text DateOf(LibrarySeconds seconds) {
  const LocalTime time = ToLocalTime(seconds);
  return IntToText(time.year) + Gbk("年") + IntToText(time.month) + Gbk("月") + IntToText(time.day) + Gbk("日");
}

Text PriceText(const std::optional<int64_t>& price) {
  return price ? FigureText(kFigurePrice, *price) + Gbk(" 元") : Gbk("--");
}

Text RateText(const std::optional<int64_t>& rate) { return rate ? FigureText(kFigureRate, *rate) + "%" : Gbk("--"); }

// What the tooltip of a title cell says of its item.
QString FactsTip(const ItemFacts& facts) {
  Text tip = Gbk("首次发现：") + DateOf(facts.firstSeen) + "\n";
  tip += Gbk("发现次数：") + IntToText(facts.timesSeen) + Gbk(" 次\n");
  tip += Gbk("价格：最低 ") + PriceText(facts.lowestPrice) + Gbk("，最高 ") + PriceText(facts.highestPrice) + "\n";
  tip += Gbk("佣金比率：首次 ") + RateText(facts.firstRate) + Gbk("，现在 ") + RateText(facts.latest[kFigureRate]);
  return ToQString(tip);
}

// The title cell's tooltip: the whole title when the cell cuts it, then
// what the library knows of the item, asked on the reading thread and shown
// if the pointer is still over the cell when the answer comes.
void BindTitleTips(const std::shared_ptr<ItemLibrary>& library, ListKind kind) {
  ListView* view = ViewOf(*library, kind);
  if (!view) return;
  std::weak_ptr<ItemLibrary> weak = library;
  QPointer<ListView> guarded(view);
  view->SetCellTip(TitleColumn(kind), [weak, guarded, kind](int row, const QString& cutText, const QPoint& globalPos,
                                                            const QRect& cell) {
    std::shared_ptr<ItemLibrary> lib = weak.lock();
    if (!lib || !guarded) return;
    const std::optional<int64_t> id = ReadItemId(guarded->listModel()->Cell(row, IdColumn(kind)));
    if (!id) {
      if (!cutText.isEmpty()) QToolTip::showText(globalPos, cutText, guarded->viewport(), cell);
      return;
    }
    lib->reading->Ask([weak, guarded, kind, id = *id, cutText, globalPos, cell](LibraryReader* reader) {
      std::optional<ItemFacts> facts;
      if (reader) facts = reader->Facts(kind, id);
      OnWindowThread(weak, [guarded, facts, cutText, globalPos, cell](ItemLibrary&) {
        if (!guarded) return;
        // The pointer has moved on: the tip would be about another row.
        if (!cell.contains(guarded->viewport()->mapFromGlobal(QCursor::pos())) &&
            !cell.contains(guarded->viewport()->mapFromGlobal(globalPos)))
          return;
        QString tip = cutText;
        if (facts) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n\n")) + FactsTip(*facts);
        if (!tip.isEmpty()) QToolTip::showText(globalPos, tip, guarded->viewport(), cell);
      });
    });
  });
}

void BindBoldRows(const std::shared_ptr<ItemLibrary>& library, ListKind kind) {
  ListView* view = ViewOf(*library, kind);
  if (!view) return;
  std::weak_ptr<ItemLibrary> weak = library;
  const int index = static_cast<int>(kind);
  view->listModel()->SetRowEmphasis(IdColumn(kind), [weak, index](std::string_view cell) {
    std::shared_ptr<ItemLibrary> lib = weak.lock();
    if (!lib || lib->newItems[index].empty()) return false;
    const std::optional<int64_t> id = ReadItemId(cell);
    return id && lib->newItems[index].count(*id) > 0;
  });
}

// "加入选品库": the ticked rows, or the current row when none is ticked.
std::vector<int64_t> ChosenItems(const ListControl& list, ListKind kind) {
  std::vector<int64_t> ids;
  const int rows = list.RowCount();
  for (int row = 0; row < rows; ++row) {
    if (!list.IsTicked(row)) continue;
    if (const std::optional<int64_t> id = ReadItemId(list.Cell(row, IdColumn(kind)))) ids.push_back(*id);
  }
  if (ids.empty() && list.CurrentRow() >= 0) {
    if (const std::optional<int64_t> id = ReadItemId(list.Cell(list.CurrentRow(), IdColumn(kind)))) ids.push_back(*id);
  }
  return ids;
}

void AddToPicks(const std::shared_ptr<ItemLibrary>& library, ListKind kind, std::vector<int64_t> ids) {
  if (ids.empty()) {
    ShowMainStatus(Gbk("请先勾选或选中要加入选品库的商品"));
    return;
  }
  std::weak_ptr<ItemLibrary> weak = library;
  std::shared_ptr<LibraryRecorder> recorder = library->recorder;
  const LibrarySeconds now = ToLibrarySeconds(Now());
  library->reading->Ask([weak, recorder, kind, ids = std::move(ids), now](LibraryReader* reader) {
    // The rows shown may still wait in the recorder's queue.
    if (recorder) recorder->Flush();
    size_t picked = 0;
    for (int64_t id : ids) picked += reader && reader->Pick(kind, id, now) ? 1 : 0;
    const size_t unknown = ids.size() - picked;
    OnWindowThread(weak, [picked, unknown](ItemLibrary& lib) {
      Text message = Gbk("已加入选品库：") + IntToText(static_cast<int64_t>(picked)) + Gbk(" 件商品");
      if (unknown > 0) {
        message += Gbk("（") + IntToText(static_cast<int64_t>(unknown)) + Gbk(" 件未被选品库记录，未能加入）");
      }
      Say(lib, message);
      LibraryPicksChanged();
    });
  });
}

void ClearHistory(const std::shared_ptr<ItemLibrary>& library) {
  if (!AskYesNo(
          Gbk("清空选品库历史？\n\n采集到的商品和它们的历史记录都将删除；选品库中的商品会保留，只留下最新的数字。"),
          Gbk("清空选品库历史")))
    return;
  if (!library->recorder) return;
  std::weak_ptr<ItemLibrary> weak = library;
  library->recorder->ClearHistory([weak](bool ok) {
    OnWindowThread(weak, [ok](ItemLibrary& lib) {
      for (auto& items : lib.newItems) items.clear();
      for (ListKind kind : {ListKind::kUnion, ListKind::kHighCommission}) {
        if (ListView* view = ViewOf(lib, kind)) view->listModel()->EmphasisChanged();
      }
      Say(lib, ok ? Gbk("选品库历史已清空") : Gbk("选品库历史未能清空：选品库没有在记录"));
      LibraryPicksChanged();
    });
  });
}

}  // namespace

void StartItemLibrary(const std::string& folder) {
  StopItemLibrary();
  auto library = std::make_shared<ItemLibrary>();
  library->folder = folder;
  std::weak_ptr<ItemLibrary> weak = library;
  LibraryRecorderOptions options;
  options.open.folder = folder;
  options.onStatus = [weak](const RecorderStatus& status) {
    if (status.state != RecorderState::kNotRecording || status.message.empty()) return;
    OnWindowThread(weak, [message = status.message](ItemLibrary& lib) { Say(lib, message); });
  };
  options.onNewItems = [weak](std::vector<LibraryItemKey>&& keys) {
    OnWindowThread(weak, [keys = std::move(keys)](ItemLibrary& lib) {
      std::array<bool, 3> touched{};
      for (const LibraryItemKey& key : keys) {
        lib.newItems[static_cast<int>(key.kind)].insert(key.itemId);
        touched[static_cast<int>(key.kind)] = true;
      }
      for (ListKind kind : {ListKind::kUnion, ListKind::kHighCommission}) {
        if (!touched[static_cast<int>(kind)]) continue;
        if (ListView* view = ViewOf(lib, kind)) view->viewport()->update();
      }
    });
  };
  library->recorder = std::make_shared<LibraryRecorder>(std::move(options));
  library->reading = std::make_unique<LibraryReading>(folder);
  current = library;
  SetSearchRecorder(library->recorder);
  SetSearchStartedHandler([weak](ListKind kind) {
    OnWindowThread(weak, [kind](ItemLibrary& lib) {
      lib.newItems[static_cast<int>(kind)].clear();
      if (ListView* view = ViewOf(lib, kind)) view->viewport()->update();
    });
  });
}

std::string ItemLibraryFolder() { return current ? current->folder : std::string(); }

void BindItemLibrary(const Window& main) {
  if (!current) return;
  std::shared_ptr<ItemLibrary> library = current;
  auto* window = WidgetAs<QWidget>(main.ref());
  if (!window) return;
  library->main = window;
  if (!library->unsaid.empty()) {
    // After what the binding itself shows at the start.
    QMetaObject::invokeMethod(
        window, [message = library->unsaid] { ShowMainStatus(message); }, Qt::QueuedConnection);
    library->unsaid.clear();
  }
  for (ListKind kind : {ListKind::kUnion, ListKind::kHighCommission}) {
    BindBoldRows(library, kind);
    BindTitleTips(library, kind);
    MenuControl menu(main, kind == ListKind::kUnion ? "右键1" : "右键a");
    ListControl list(main, ListName(kind));
    menu.OnEntry("加入选品库", [library, list, kind] { AddToPicks(library, kind, ChosenItems(list, kind)); });
    menu.OnEntry("打开选品库...", [library] { OpenLibraryWindow(library->folder); });
  }
  // The options menu's entries (the lists' menus have an entry of the same
  // name, bound above).
  auto* options = window->findChild<QMenu*>(QStringLiteral("选项菜单"));
  if (!options) return;
  if (auto* recording = options->findChild<QAction*>(QStringLiteral("记录到选品库"))) {
    SetSearchRecordingOn(recording->isChecked());
    QObject::connect(recording, &QAction::toggled, window, [](bool on) { SetSearchRecordingOn(on); });
  }
  if (auto* open = options->findChild<QAction*>(QStringLiteral("打开选品库..."))) {
    QObject::connect(open, &QAction::triggered, window, [library] { OpenLibraryWindow(library->folder); });
  }
  if (auto* clear = options->findChild<QAction*>(QStringLiteral("清空选品库历史"))) {
    QObject::connect(clear, &QAction::triggered, window, [library] { ClearHistory(library); });
  }
}

void FlushItemLibrary() {
  if (std::shared_ptr<LibraryRecorder> recorder = SearchRecorder()) recorder->Flush();
}

void StopItemLibrary() {
  SetSearchRecorder(nullptr);
  SetSearchStartedHandler(nullptr);
  if (!current) return;
  CloseLibraryWindow();
  std::shared_ptr<ItemLibrary> library = std::move(current);
  library->recorder->Stop();
  library->reading.reset();
}
