#include "ui/progress_control.h"

#include <QProgressBar>
#include <QVariant>
#include <algorithm>

#include "ui/qt/widget_ref.h"

namespace {

// The maximum as the program set it, kept on the bar: with no steps the bar
// itself is given the range 0 to 1, so it cannot tell the two apart.
constexpr char kStepsProperty[] = "marvaneSteps";

int Steps(const QProgressBar& bar) {
  const QVariant steps = bar.property(kStepsProperty);
  return steps.isValid() ? steps.toInt() : std::max(bar.maximum(), 0);
}

}  // namespace

void ProgressControl::SetMaximum(int maximum) {
  WithWidget<QProgressBar>(ref_, [&](QProgressBar& bar) {
    const int steps = std::max(maximum, 0);
    const int position = std::clamp(bar.value(), 0, steps);
    bar.setProperty(kStepsProperty, steps);
    bar.setRange(0, std::max(steps, 1));
    bar.setValue(position);
  });
}

int ProgressControl::Maximum() const {
  int maximum = 0;
  WithWidget<QProgressBar>(ref_, [&](QProgressBar& bar) { maximum = Steps(bar); });
  return maximum;
}

void ProgressControl::SetPosition(int position) {
  // Like the classic control, a position outside the range is held at its
  // nearer end rather than ignored.
  WithWidget<QProgressBar>(ref_, [&](QProgressBar& bar) { bar.setValue(std::clamp(position, 0, Steps(bar))); });
}

int ProgressControl::Position() const {
  int position = 0;
  WithWidget<QProgressBar>(ref_, [&](QProgressBar& bar) { position = std::clamp(bar.value(), 0, Steps(bar)); });
  return position;
}
