#include "ui/window.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include "ui/qt/event_hook.h"
#include "ui/qt/key_codes.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_ref.h"
#include "ui/window_placement.h"

bool Window::IsOpen() const {
  bool open = false;
  WithWidget<QWidget>(ref_, [&](QWidget&) { open = true; });
  return open;
}

bool Window::IsVisible() const {
  bool visible = false;
  WithWidget<QWidget>(ref_, [&](QWidget& window) { visible = window.isVisible(); });
  return visible;
}

Text Window::Title() const {
  Text title;
  WithWidget<QWidget>(ref_, [&](QWidget& window) { title = FromQString(window.windowTitle()); });
  return title;
}

int Window::Width() const {
  int width = 0;
  WithWidget<QWidget>(ref_, [&](QWidget& window) { width = window.width(); });
  return width;
}

int Window::Height() const {
  int height = 0;
  WithWidget<QWidget>(ref_, [&](QWidget& window) { height = window.height(); });
  return height;
}

void Window::Resize(int width, int height) {
  WithWidget<QWidget>(ref_, [&](QWidget& window) {
    if (window.minimumSize() == window.maximumSize()) {
      window.setFixedSize(width, height);
    } else {
      window.resize(width, height);
    }
  });
}

namespace {

// Makes `window` a transient of `owner` for the window system: kept above
// it, and blocked with it by a window-modal dialog. Window thread.
void KeepAbove(QWidget& window, const std::shared_ptr<WidgetRef>& owner) {
  QWidget* ownerWidget = WidgetAs<QWidget>(owner);
  if (!ownerWidget || !ownerWidget->isVisible() || &window == ownerWidget) return;
  window.winId();  // the native window must exist to carry the link
  if (QWindow* handle = window.windowHandle()) handle->setTransientParent(ownerWidget->window()->windowHandle());
}

}  // namespace

void Window::PlaceBeside(const Window& owner) {
  WithWidget<QWidget>(ref_, [&](QWidget& window) {
    QWidget* ownerWidget = WidgetAs<QWidget>(owner.ref());
    if (!ownerWidget || !ownerWidget->isVisible() || !ownerWidget->screen()) return;
    const QRect frame = ownerWidget->frameGeometry();
    const QRect free = ownerWidget->screen()->availableGeometry();
    // A window not yet shown has no frame: it will get one like its
    // owner's, from the same window manager.
    const QSize decoration = frame.size() - ownerWidget->geometry().size();
    const QSize size = window.size() + decoration;
    const ScreenPoint at = ::PlaceBeside({frame.x(), frame.y(), frame.width(), frame.height()}, size.width(),
                                         size.height(), {free.x(), free.y(), free.width(), free.height()});
    // A window's position is that of its frame.
    window.move(at.x, at.y);
  });
}

void Window::Show(const Window& owner) {
  WithWidget<QWidget>(ref_, [&](QWidget& window) {
    KeepAbove(window, owner.ref());
    window.show();
    window.raise();
    window.activateWindow();
  });
}

namespace {

// Ends a modal loop when its window is hidden (closing hides it too).
class ModalLoopEnder : public QObject {
 public:
  explicit ModalLoopEnder(QEventLoop* loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_->quit();
    return false;
  }

 private:
  QEventLoop* loop_;
};

}  // namespace

void Window::ShowModal(const Window& owner) {
  WithWidget<QWidget>(ref_, [&](QWidget& window) {
    QPointer<QWidget> guard(&window);
    QEventLoop loop;
    ModalLoopEnder ender(&loop);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.installEventFilter(&ender);
    if (QWidget* ownerWidget = WidgetAs<QWidget>(owner.ref()); ownerWidget && ownerWidget->isVisible()) {
      KeepAbove(window, owner.ref());
      window.setWindowModality(Qt::WindowModal);
    } else {
      window.setWindowModality(Qt::NonModal);
    }
    window.show();
    loop.exec();
    if (guard) guard->removeEventFilter(&ender);
  });
}

void Window::Hide() {
  WithWidget<QWidget>(ref_, [&](QWidget& window) { window.hide(); });
}

void Window::Destroy() {
  WithWidget<QWidget>(ref_, [&](QWidget& window) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.close();
  });
}

void Window::OnAboutToBeDestroyed(std::function<void()> handler) {
  WithWidget<QWidget>(ref_, [&](QWidget& window) {
    EventHook::Of(&window)->Add(QEvent::Close, [handler](QObject*, QEvent*) {
      handler();
      return false;
    });
  });
}

void Window::OnKeyPressed(std::function<void(int keyCode)> handler) {
  WithWidget<QWidget>(ref_, [&](QWidget& window) {
    // The filter sits on the window, so it sees what reaches the window:
    // keys sent to it and keys its focused control passed on.
    EventHook::Of(&window)->Add(QEvent::KeyPress, [handler](QObject*, QEvent* event) {
      handler(KeyCodeOf(static_cast<QKeyEvent*>(event)->key()));
      return false;
    });
  });
}
