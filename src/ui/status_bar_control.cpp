#include "ui/status_bar_control.h"

#include "ui/qt/qt_text.h"
#include "ui/qt/status_bar.h"
#include "ui/qt/widget_ref.h"

void StatusBarControl::SetPartText(int part, const Text& text) {
  if (part < 0 || part > 2) return;
  WithWidget<TwoPartStatusBar>(ref_, [&](TwoPartStatusBar& bar) {
    bar.part(part)->setText(ToQString(text));
    // The count's part takes room, and is read out, only once it counts.
    if (part == 2) bar.part(part)->setVisible(!text.empty());
  });
}

Text StatusBarControl::PartText(int part) const {
  Text text;
  if (part < 0 || part > 2) return text;
  WithWidget<TwoPartStatusBar>(ref_, [&](TwoPartStatusBar& bar) { text = FromQString(bar.part(part)->text()); });
  return text;
}
