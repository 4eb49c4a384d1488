/*
 * Anchoring uses one event-filter object per parent. It records each anchored child's default
 * rectangle and places all of them again on every parent resize. Growth is measured against a
 * default size stored as a widget property. MakeGrowable sets it for windows and AnchorWidget sets
 * it for controls, so an anchored control can in turn be a parent; notebook pages borrow their
 * notebook's growth.
 */
#include "windows/anchors.h"

#include <QEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The default size of a growable window or an anchored control.
constexpr char kDefaultSize[] = "marvaneDefaultSize";

// Rounds to the nearest pixel: a share of 0.73 of a 100-pixel growth gives 73.
int Part(double share, int growth) { return static_cast<int>(std::lround(share * growth)); }

// Places the anchored children of one parent each time the parent is
// resized. A child object of the parent, found by its type.
class AnchoredChildren : public QObject {
 public:
  explicit AnchoredChildren(QWidget* parent) : QObject(parent) { parent->installEventFilter(this); }

  // Reuses the parent's existing filter object, so all of a parent's anchored children share one
  // list and one resize handler.
  static AnchoredChildren* Of(QWidget* parent) {
    for (QObject* child : parent->children()) {
      if (auto* kept = dynamic_cast<AnchoredChildren*>(child)) return kept;
    }
    return new AnchoredChildren(parent);
  }

  void Add(QWidget* control, Follow horizontal, Follow vertical) {
    anchored_.push_back({control, control->geometry(), horizontal, vertical});
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returns false so the resize still reaches the parent.
    if (event->type() == QEvent::Resize && watched == parent()) PlaceAll();
    return false;
  }

 private:
  struct Anchored {
    QPointer<QWidget> control;
    QRect defaults;
    Follow horizontal;
    Follow vertical;
  };

  void PlaceAll() {
    const QSize growth = GrowthOf(static_cast<QWidget*>(parent()));
    for (const Anchored& a : anchored_) {
      // The QPointer becomes null once the control is destroyed, so dead entries are skipped
      // rather than removed.
      if (!a.control) continue;
      const int left = Part(a.horizontal.nearEdge, growth.width());
      const int right = Part(a.horizontal.farEdge, growth.width());
      const int top = Part(a.vertical.nearEdge, growth.height());
      const int bottom = Part(a.vertical.farEdge, growth.height());
      // Near shares move the left or top edge and far shares move the right or bottom edge. With a
      // growth of 200×100, kStretch across and kMove down, the rectangle widens by 200 and shifts
      // down by 100.
      const QRect placed = a.defaults.adjusted(left, top, right, bottom);
      // Unchanged geometry is skipped, which avoids needless resize events for children that are
      // parents themselves.
      if (a.control->geometry() != placed) a.control->setGeometry(placed);
    }
  }

  std::vector<Anchored> anchored_;
};

}  // namespace

void AnchorWidget(QWidget* control, Follow horizontal, Follow vertical) {
  QWidget* parent = control->parentWidget();
  if (!parent) return;
  // Stores the default size so that GrowthOf treats this control as a grown parent for its own
  // anchored children.
  control->setProperty(kDefaultSize, control->size());
  AnchoredChildren::Of(parent)->Add(control, horizontal, vertical);
}

void MakeGrowable(QWidget* window, const QSize& defaultSize) {
  window->setMinimumSize(defaultSize);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window->resize(defaultSize);
  window->setProperty(kDefaultSize, defaultSize);
}

QSize GrowthOf(const QWidget* widget) {
  const QVariant defaults = widget->property(kDefaultSize);
  // Clamped at zero, so a widget smaller than its default never pulls controls inward.
  if (defaults.isValid()) return (widget->size() - defaults.toSize()).expandedTo(QSize(0, 0));
  // A notebook page: the notebook's stack holds it.
  if (auto* stack = qobject_cast<const QStackedWidget*>(widget->parentWidget())) {
    if (auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) return GrowthOf(tabs);
  }
  return QSize(0, 0);
}
