#include "ui/tab_control.h"

#include <QTabBar>
#include <QTabWidget>

#include "ui/qt/widget_ref.h"

namespace {

// Set on the notebook while the program itself turns the page (ShowPage):
// that is no page the user chose, and it is not reported.
const char kProgramTurnsPage[] = "marvaneProgramTurnsPage";

}  // namespace

void TabControl::ShowPage(int page) {
  WithWidget<QTabWidget>(ref_, [&](QTabWidget& tabs) {
    if (page < 0 || page >= tabs.count()) return;
    tabs.setProperty(kProgramTurnsPage, true);
    tabs.setCurrentIndex(page);
    tabs.setProperty(kProgramTurnsPage, false);
  });
}

int TabControl::CurrentPage() const {
  int page = -1;
  WithWidget<QTabWidget>(ref_, [&](QTabWidget& tabs) { page = tabs.currentIndex(); });
  return page;
}

int TabControl::PageCount() const {
  int count = 0;
  WithWidget<QTabWidget>(ref_, [&](QTabWidget& tabs) { count = tabs.count(); });
  return count;
}

void TabControl::OnPageShown(std::function<void(int page)> handler) {
  WithWidget<QTabWidget>(ref_, [&](QTabWidget& tabs) {
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, [handler](int index) {
      if (index >= 0) handler(index);
    });
  });
}

void TabControl::OnPageClicked(std::function<void(int page)> handler) {
  WithWidget<QTabWidget>(ref_, [&](QTabWidget& tabs) {
    // The user turns the page with the mouse, the keyboard (Ctrl+Tab, the
    // arrows on the tab bar) or an assistive tool pressing a tab: each change
    // is reported once, after the page is shown.
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, [&tabs, handler](int index) {
      if (index < 0 || tabs.property(kProgramTurnsPage).toBool()) return;
      handler(index);
    });
    // A click on the tab already shown changes nothing, yet it is a click.
    QObject::connect(tabs.tabBar(), &QTabBar::tabBarClicked, &tabs, [&tabs, handler](int index) {
      if (index >= 0 && index == tabs.currentIndex()) handler(index);
    });
  });
}
