/*
 * Wraps a Qt push button, check box or radio button. Each method runs its work on the
 * QAbstractButton through WithWidget, reading into a local whose starting value ("" or false) is
 * what the call returns when the control is gone. OnChosen joins the pressed, toggled and clicked
 * signals through one shared flag so its handler runs once per choice.
 */
#include "ui/button_control.h"

#include <QAbstractButton>
#include <memory>

#include "ui/qt/qt_text.h"
#include "ui/qt/widget_ref.h"

Text ButtonControl::Caption() const {
  Text caption;
  WithWidget<QAbstractButton>(ref_, [&](QAbstractButton& button) { caption = FromQString(button.text()); });
  return caption;
}

void ButtonControl::SetCaption(const Text& caption) {
  WithWidget<QAbstractButton>(ref_, [&](QAbstractButton& button) { button.setText(ToQString(caption)); });
}

bool ButtonControl::IsTicked() const {
  bool ticked = false;
  WithWidget<QAbstractButton>(ref_, [&](QAbstractButton& button) { ticked = button.isChecked(); });
  return ticked;
}

void ButtonControl::SetTicked(bool ticked) {
  WithWidget<QAbstractButton>(ref_, [&](QAbstractButton& button) {
    // Only a checkable button takes the state, so on a plain push button the call does nothing.
    // Qt's setChecked emits toggled but not clicked.
    if (button.isCheckable()) button.setChecked(ticked);
  });
}

void ButtonControl::OnClick(std::function<void()> handler) {
  WithWidget<QAbstractButton>(ref_, [&](QAbstractButton& button) {
    // The handler is copied into the connection, which has the button as its context object and so
    // ends with the button. clicked's checked argument is dropped.
    QObject::connect(&button, &QAbstractButton::clicked, &button, [handler](bool) { handler(); });
  });
}

void ButtonControl::OnChosen(std::function<void()> handler) {
  WithWidget<QAbstractButton>(ref_, [&](QAbstractButton& button) {
    // A click that ticks the radio reports the tick first and the click
    // after it; the click then adds nothing. Every click starts with a press,
    // which forgets a tick from before.
    auto tickedSincePress = std::make_shared<bool>(false);
    QObject::connect(&button, &QAbstractButton::pressed, &button, [tickedSincePress] { *tickedSincePress = false; });
    // toggled fires on unticking as well. Both directions set the flag so the clicked that follows
    // stays silent, but only a tick runs the handler.
    QObject::connect(&button, &QAbstractButton::toggled, &button, [handler, tickedSincePress](bool ticked) {
      *tickedSincePress = true;
      if (ticked) handler();
    });
    // A click that ticked nothing, such as one on the radio already chosen, finds the flag still
    // false from its press and reports the choice here.
    QObject::connect(&button, &QAbstractButton::clicked, &button, [handler, tickedSincePress](bool) {
      if (!*tickedSincePress) handler();
    });
  });
}
