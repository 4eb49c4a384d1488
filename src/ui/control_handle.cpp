/*
 * Finds a control once, by its object name within a window, on the window thread. It stores the
 * widget reference that every later getter and setter resolves through WithWidget.
 */
#include "ui/control_handle.h"

#include "ui/qt/widget_ref.h"

ControlHandle::ControlHandle(const Window& window, std::string_view name) {
  RunControlOperation([&] {
    QWidget* top = WidgetAs<QWidget>(window.ref());
    if (!top) return;
    QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // The window may itself carry the name. Otherwise findChild searches all its descendants. When
    // nothing matches, ref_ stays null.
    QWidget* control = top->objectName() == objectName ? top : top->findChild<QWidget*>(objectName);
    if (control) ref_ = MakeWidgetRef(control);
  });
}

bool ControlHandle::Exists() const {
  bool exists = false;
  WithWidget<QWidget>(ref_, [&](QWidget&) { exists = true; });
  return exists;
}

bool ControlHandle::IsEnabled() const {
  bool enabled = false;
  WithWidget<QWidget>(ref_, [&](QWidget& control) { enabled = control.isEnabled(); });
  return enabled;
}

void ControlHandle::SetEnabled(bool enabled) {
  WithWidget<QWidget>(ref_, [&](QWidget& control) { control.setEnabled(enabled); });
}

bool ControlHandle::IsVisible() const {
  bool visible = false;
  // isVisibleTo(window) asks whether the control would show once its window shows, so a window
  // that is hidden does not make every control read as invisible.
  WithWidget<QWidget>(ref_, [&](QWidget& control) { visible = control.isVisibleTo(control.window()); });
  return visible;
}

void ControlHandle::SetVisible(bool visible) {
  WithWidget<QWidget>(ref_, [&](QWidget& control) { control.setVisible(visible); });
}
