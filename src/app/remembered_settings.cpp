/*
 * Keeps one Remembered object per run. It reads settings.json once when built, then puts
 * remembered values into the main and keyword-tool windows as their creation handlers run, and
 * into other named windows when asked. A timer on the main window calls Save every 1.5 s. Save
 * builds the JSON from the live windows and hands it to the writer only when the bytes differ; it
 * writes keywords.txt only after the remembered list was listed and the custom list changed. A
 * shared alive flag makes hooks and timers that outlive the object do nothing. The free functions
 * at the end forward to current and do nothing while it is null.
 */
#include "app/remembered_settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/remembered_windows.h"
#include "app/settings_files.h"
#include "keywords/keyword_state.h"
#include "keywords/remembered_keyword_list.h"
#include "text/codepage.h"
#include "ui/dialogs.h"
#include "ui/list_control.h"
#include "ui/qt/event_hook.h"
#include "ui/qt/list_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_ref.h"
#include "union/main_status.h"

namespace {

// Passed to ReadSettingsFile and written back as the file's version field.
constexpr int kSettingsVersion = 1;
// How soon after a change it is on disk, at most.
constexpr int kSaveEveryMs = 1500;
// Object name of the custom keyword list view; used both to find its ListView and to address it
// through ListControl.
const char kCustomListName[] = "超级列表框_自定义关键词";

QString KindName(WindowKind kind) {
  return kind == WindowKind::Main ? QStringLiteral("MainWindow") : QStringLiteral("KeywordToolWindow");
}

// Shown in the status line; from any thread, never waiting.
void SayLater(const QString& message) {
  // Queued onto the application object, so the lambda runs later on that object's thread, the
  // window thread, and the caller never blocks.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [message] { ShowMainStatus(FromQString(message)); }, Qt::QueuedConnection);
}

QString Join(const QStringList& parts) { return parts.join(QStringLiteral("；")); }

// Lives from RememberSettings until StopRememberingSettings or the next RememberSettings. The
// write-result callback touches only an atomic flag and SayLater, which queues the message to the
// window thread.
class Remembered {
 public:
  // Unreadable or newer files only add a message to problems_, which waits until the main window
  // exists to be shown.
  explicit Remembered(const QString& folder)
      : settingsPath_(folder + QStringLiteral("/settings.json")),
        keywordsPath_(folder + QStringLiteral("/keywords.txt")) {
    const SettingsFileRead read = ReadSettingsFile(settingsPath_, kSettingsVersion);
    values_ = read.values;
    windows_ = values_.value(QStringLiteral("windows")).toObject();
    if (read.state == SettingsFileRead::State::Unreadable) {
      problems_ << QStringLiteral("设置文件无法读取，已改用默认设置（原文件保留为 %1）").arg(read.keptAs);
    } else if (read.state == SettingsFileRead::State::Newer) {
      problems_ << QStringLiteral("设置文件来自更新的版本，只读取了能识别的部分（原文件保留为 %1）").arg(read.keptAs);
    }
  }

  // Invalid entries from the window and from the export folders are summed into one message. The
  // custom-list watch, the deferred keyword load and the save timer are all parented to the
  // window, so they go when it goes.
  void MainWindowCreated(Window main) {
    main_ = main;
    QWidget* window = WidgetAs<QWidget>(main.ref());
    if (!window) return;
    int bad = TakeWindow(WindowKind::Main, window);
    bad += TakeExportFolders();
    if (bad > 0) problems_ << QStringLiteral("设置中有 %1 项无效，已改用默认值").arg(bad);
    if (!problems_.isEmpty()) {
      // After what the binding itself shows at the start.
      QTimer::singleShot(0, window, [message = Join(problems_)] { ShowMainStatus(FromQString(message)); });
    }
    WatchCustomList(window);
    // The keyword list is listed once the window is on screen, so a long one
    // never holds up the first paint.
    EventHook::Of(window)->Add(QEvent::Paint, [this, alive = alive_, window](QObject*, QEvent*) {
      if (*alive && !loadStarted_) {
        loadStarted_ = true;
        QTimer::singleShot(0, window, Guarded([this] { StartKeywordLoad(); }));
      }
      return false;
    });
    // Save runs on every tick, whether or not anything changed; it writes only when the bytes
    // differ from the last write.
    auto* timer = new QTimer(window);
    timer->setInterval(kSaveEveryMs);
    QObject::connect(timer, &QTimer::timeout, window, Guarded([this] { Save(); }));
    timer->start();
  }

  // Only one keyword tool is tracked in tool_; a later one replaces it.
  void ToolWindowCreated(Window tool) {
    QWidget* window = WidgetAs<QWidget>(tool.ref());
    if (!window) return;
    tool_ = window;
    const int bad = TakeWindow(WindowKind::KeywordTool, window);
    if (bad > 0) ShowMainStatus(FromQString(QStringLiteral("关键词工具的设置中有 %1 项无效，已改用默认值").arg(bad)));
    // Its values outlive it: the next one opens as this one closes.
    tool.OnAboutToBeDestroyed(Guarded([this, window] { Keep(WindowKind::KeywordTool, window); }));
  }

  // True once StartKeywordLoad has run and keywordLoad_ no longer reports running. Save waits for
  // this, so the list is not written over keywords.txt before the file has been listed.
  bool KeywordsLoaded() const { return loadAsked_ && !keywordLoad_.Running(); }

  // Indexed by the WindowKind value.
  bool HasPlace(WindowKind kind) const { return placed_[static_cast<size_t>(kind)]; }

  // A window outside the inventory, remembered under its object name.
  bool TakeOther(QWidget* window) {
    const QString name = window->objectName();
    defaults_.insert(name, CaptureWindow(window));
    const QJsonObject remembered = windows_.value(name).toObject();
    bool placed = false;
    const int bad = ApplyWindow(window, remembered) +
                    ApplyGeometry(window, remembered.value(QStringLiteral("geometry")).toObject(), &placed);
    if (bad > 0)
      ShowMainStatus(
          FromQString(QStringLiteral("%1 的设置中有 %2 项无效，已改用默认值").arg(window->windowTitle()).arg(bad)));
    // Closed windows are dropped here, so others_ keeps only windows still alive.
    std::erase_if(others_, [](const QPointer<QWidget>& other) { return !other; });
    others_.push_back(window);
    // Its values outlive it: the next one opens as this one closes.
    EventHook::Of(window)->Add(QEvent::Close, [this, alive = alive_, window](QObject*, QEvent*) {
      if (*alive) windows_.insert(window->objectName(), CaptureWindow(window));
      return false;
    });
    return placed;
  }

  // Flush waits for writes already handed to writer_, so the files are on disk when this returns.
  void SaveNow() {
    Save();
    writer_.Flush();
  }

  // windows_ is cleared first, so the Save below writes only what the restored windows now hold.
  // The keyword list is not touched.
  void Reset() {
    windows_ = QJsonObject();
    ForgetExportFolders();
    if (QWidget* window = WidgetAs<QWidget>(main_.ref())) Restore(WindowKind::Main, window);
    if (tool_) Restore(WindowKind::KeywordTool, tool_);
    for (const QPointer<QWidget>& other : others_) {
      if (other) RestoreByName(other->objectName(), other);
    }
    Save();
    ShowMainStatus(FromQString(QStringLiteral("已恢复默认设置")));
  }

  // Writes already handed to writer_ finish; changes since the last Save are not written.
  void Stop() { writer_.Flush(); }

  ~Remembered() { *alive_ = false; }

 private:
  // The windows' hooks and timers outlive this object when remembering is
  // turned off while they are open (tests do): they do nothing then.
  template <class F>
  std::function<void()> Guarded(F body) const {
    return [alive = alive_, body]() mutable {
      if (*alive) body();
    };
  }

  // Defaults first (what a first start shows), then what was remembered.
  int TakeWindow(WindowKind kind, QWidget* window) {
    defaults_.insert(KindName(kind), CaptureWindow(window));
    const QJsonObject remembered = windows_.value(KindName(kind)).toObject();
    bool placed = false;
    int bad = ApplyWindow(window, remembered);
    bad += ApplyGeometry(window, remembered.value(QStringLiteral("geometry")).toObject(), &placed);
    // HasRememberedPlace reads this to tell whether the window keeps the remembered position.
    placed_[static_cast<size_t>(kind)] = placed;
    return bad;
  }

  void Restore(WindowKind kind, QWidget* window) { RestoreByName(KindName(kind), window); }

  // The geometry is taken out of the defaults, so ApplyWindow sees only controls, lists and
  // switches. Only the default size is put back, not the position, after the window is taken out
  // of maximized.
  void RestoreByName(const QString& name, QWidget* window) {
    QJsonObject defaults = defaults_.value(name).toObject();
    const QJsonObject geometry = defaults.take(QStringLiteral("geometry")).toObject();
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    ApplyWindow(window, defaults);
    window->resize(geometry.value(QStringLiteral("width")).toInt(), geometry.value(QStringLiteral("height")).toInt());
  }

  void Keep(WindowKind kind, QWidget* window) { windows_.insert(KindName(kind), CaptureWindow(window)); }

  // The array index is the ExportKind. An empty string means no folder and is not counted. A
  // non-string, a relative path or a folder that no longer exists counts as one bad entry and
  // leaves that kind unset. Example: ["", 5, "/out"] with /out existing gives 1. Entries past
  // kExportKindCount are ignored.
  int TakeExportFolders() {
    const QJsonArray folders = values_.value(QStringLiteral("exportFolders")).toArray();
    int bad = 0;
    for (int kind = 0; kind < kExportKindCount && kind < folders.size(); ++kind) {
      const QJsonValue folder = folders[kind];
      if (folder.isString() && folder.toString().isEmpty()) continue;
      const QString path = folder.toString();
      if (!folder.isString() || !QDir::isAbsolutePath(path) || !QDir(path).exists()) {
        ++bad;
        continue;
      }
      // encodeName turns the path into the file system's local 8-bit form for FilePath.
      SetLastExportFolder(static_cast<ExportKind>(kind), FilePath(QFile::encodeName(path).toStdString()));
    }
    return bad;
  }

  // Refreshes windows_ from every live window before serializing. Other windows are refreshed only
  // while visible; a closed one stored its values in its close hook.
  QByteArray SettingsBytes() {
    if (QWidget* window = WidgetAs<QWidget>(main_.ref())) Keep(WindowKind::Main, window);
    if (tool_) Keep(WindowKind::KeywordTool, tool_);
    for (const QPointer<QWidget>& other : others_) {
      if (other && other->isVisible()) windows_.insert(other->objectName(), CaptureWindow(other));
    }
    QJsonArray folders;
    // Written for every kind in order, so TakeExportFolders can read the index as the kind.
    for (int kind = 0; kind < kExportKindCount; ++kind)
      folders.push_back(QFile::decodeName(LastExportFolder(static_cast<ExportKind>(kind)).native().c_str()));
    QJsonObject all = values_;  // what a newer version wrote and this one does not know stays
    all.insert(QStringLiteral("version"), kSettingsVersion);
    all.insert(QStringLiteral("windows"), windows_);
    all.insert(QStringLiteral("exportFolders"), folders);
    return QJsonDocument(all).toJson(QJsonDocument::Indented);
  }

  // lastSettings_ starts empty, so the first Save always writes settings.json. The rows are read
  // here on the window thread; turning them into file bytes is left to the lambda that writer_
  // runs.
  void Save() {
    const QByteArray bytes = SettingsBytes();
    if (bytes != lastSettings_) {
      lastSettings_ = bytes;
      writer_.Write(
          settingsPath_, [bytes] { return bytes; }, Reported());
    }
    if (keywordsDirty_ && KeywordsLoaded()) {
      keywordsDirty_ = false;
      const ListRowsRead rows = ListControl(main_, kCustomListName).ReadRows();
      writer_.Write(
          keywordsPath_, [rows] { return QByteArray::fromStdString(KeywordListFileBytes(rows)); }, Reported());
    }
  }

  // Only the first failure of the run is said: exchange returns the earlier flag, so every later
  // failure returns early.
  std::function<void(bool, const QString&)> Reported() {
    return [this](bool ok, const QString& error) {
      if (ok || saveFailureSaid_.exchange(true)) return;
      SayLater(QStringLiteral("设置无法保存（%1）：本次的更改在下次启动时不会保留").arg(error));
    };
  }

  // Any change to the custom list's rows or page counts; only what the
  // user's list holds once the remembered one is in is written.
  void WatchCustomList(QWidget* window) {
    auto* view = window->findChild<ListView*>(QString::fromUtf8(kCustomListName));
    if (!view) return;
    // Each signal only sets the flag; the next timed Save does the writing.
    const auto changed = Guarded([this] { keywordsDirty_ = true; });
    QAbstractItemModel* model = view->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, window, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, window, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, window, changed);
    QObject::connect(model, &QAbstractItemModel::dataChanged, window, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, window, changed);
  }

  void StartKeywordLoad() {
    // Set before the early return, so KeywordsLoaded turns true even when no load is started.
    loadAsked_ = true;
    // The user was quicker (a file dropped, a keyword added): what the list
    // holds now is theirs, and is what gets remembered.
    if (CurrentKeywordState().customListFill.Running() || ListControl(main_, kCustomListName).RowCount() > 0) return;
    // The completion callback checks alive, since the load may end after remembering has stopped.
    keywordLoad_ = LoadKeywordList(ListControl(main_, kCustomListName), keywordsPath_.toStdString(),
                                   [this, alive = alive_](const KeywordListLoad& load) {
                                     if (*alive) KeywordsListed(load);
                                   });
  }

  void KeywordsListed(const KeywordListLoad& load) {
    // The list is written once more after its load (the rows it added count
    // as changes): never less than the user's, and a keyword added while it
    // loaded is kept.
    if (!load.found) return;
    QString message;
    if (load.file.state == KeywordListFile::State::Unreadable) {
      message = QStringLiteral("自定义关键词文件无法读取（原文件保留为 %1）")
                    .arg(KeepBeside(keywordsPath_, QStringLiteral("unreadable")));
    } else if (load.file.state == KeywordListFile::State::Newer) {
      message = QStringLiteral("自定义关键词文件来自更新的版本（原文件保留为 %1）")
                    .arg(KeepBeside(keywordsPath_, QStringLiteral("newer")));
    } else if (load.file.badLines > 0) {
      message = QStringLiteral("自定义关键词文件中有 %1 行无效，页数已改为 10 或已略去").arg(load.file.badLines);
    }
    if (!message.isEmpty()) ShowMainStatus(FromQString(message));
  }

  const QString settingsPath_;
  const QString keywordsPath_;
  QJsonObject values_;    // the file as read
  QJsonObject windows_;   // each window's values as last seen
  QJsonObject defaults_;  // each window as a first start builds it
  QStringList problems_;
  Window main_;
  QPointer<QWidget> tool_;
  std::vector<QPointer<QWidget>> others_;
  // One slot per WindowKind value.
  std::array<bool, 4> placed_{};
  QByteArray lastSettings_;
  bool loadStarted_ = false;  // the first paint asked for the load
  bool loadAsked_ = false;    // and it has begun, or was not needed
  // Also set by the rows the load itself adds, which is why the list is written once more after
  // loading.
  bool keywordsDirty_ = false;
  WorkerHandle keywordLoad_;
  std::atomic<bool> saveFailureSaid_{false};
  // Shared with every hook, timer and callback; the destructor sets it false.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Declared last, so it is destroyed before the other members.
  SettingsWriter writer_;
};

// The one live Remembered, or null while remembering is off.
Remembered* current = nullptr;

}  // namespace

// The handlers read current only when a window is built, so after StopRememberingSettings they do
// nothing.
void RememberSettings(const QString& folder) {
  delete current;
  current = new Remembered(folder);
  AddWindowCreatedHandler(WindowKind::Main, [](Window main) {
    if (current) current->MainWindowCreated(main);
  });
  AddWindowCreatedHandler(WindowKind::KeywordTool, [](Window tool) {
    if (current) current->ToolWindowCreated(tool);
  });
}

bool HasRememberedPlace(WindowKind kind) { return current && current->HasPlace(kind); }

// A window without an object name is not remembered, since the name is its key in windows_.
bool RememberWindow(QWidget* window) {
  return current && !window->objectName().isEmpty() && current->TakeOther(window);
}

void SaveRememberedSettingsNow() {
  if (current) current->SaveNow();
}

bool RememberedKeywordsListed() { return current && current->KeywordsLoaded(); }

// Declining leaves everything unchanged.
void AskAndResetRememberedSettings() {
  if (!current) return;
  if (!AskYesNo(Gbk("恢复默认设置？\n\n各项设置、窗口大小、列宽和导出文件夹都将恢复为初次启动时的样子。"
                    "自定义关键词列表会保留。"),
                Gbk("恢复默认设置")))
    return;
  current->Reset();
}

// Flushes before deleting; the delete clears alive_, so hooks still installed on open windows go
// idle.
void StopRememberingSettings() {
  if (current) current->Stop();
  delete current;
  current = nullptr;
}

QString ResetSettingsFiles(const QString& folder) {
  const QString path = folder + QStringLiteral("/settings.json");
  if (!QFile::exists(path)) return QStringLiteral("No settings to reset in %1 (没有需要恢复的设置).\n").arg(folder);
  const QString kept = path + QStringLiteral(".before-reset");
  QFile::remove(kept);
  if (!QFile::rename(path, kept))
    return QStringLiteral("The settings in %1 could not be reset (设置无法恢复默认).\n").arg(path);
  return QStringLiteral("Settings reset to defaults; the old ones are kept as %1 (已恢复默认设置).\n").arg(kept);
}
