/*
 * Makes single-line edits take numbers: SetNumberInputMode marks the edit with a property and
 * hooks its events, a key press filter refusing typed characters other than digits and "-", and
 * for WholeNumber boxes a focus-out handler that rewrites the text with WholeNumberText.
 * TakesNumbersOnly and IsNumberBoxText read the same property, so they answer only for edits
 * already set up.
 */
#include "ui/qt/number_input.h"

#include <QKeyEvent>

#include "text/text_ops.h"
#include "ui/qt/event_hook.h"
#include "ui/qt/qt_text.h"

namespace {

// Returns true only for a key to refuse; shortcuts, keys that type nothing (arrows, Delete) and
// control characters are let through.
bool IsRefusedKey(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString typed = key.text();
  if (typed.isEmpty()) return false;
  for (QChar c : typed) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;  // a control key
    if (!((c >= u'0' && c <= u'9') || c == u'-')) return true;
  }
  return false;
}

}  // namespace

QString WholeNumberText(const QString& text) {
  // A value of 0 gives empty text, so a box holding "0" shows empty after losing focus.
  int value = ToInt(FromQString(text));
  return value == 0 ? QString() : QString::number(value);
}

namespace {
constexpr char kModeProperty[] = "numberInputMode";
}  // namespace

bool TakesNumbersOnly(const QLineEdit* edit) { return edit->property(kModeProperty).isValid(); }

bool IsNumberBoxText(const QLineEdit* edit, const QString& text) {
  // Text from typing or pasting is limited to 20 characters of digits and "-".
  if (text.size() > 20) return false;
  for (QChar c : text) {
    if (!((c >= u'0' && c <= u'9') || c == u'-')) return false;
  }
  const bool whole = edit->property(kModeProperty).toInt() == static_cast<int>(NumberInputMode::WholeNumber);
  // A WholeNumber box's text must already be what WholeNumberText writes back.
  return !whole || WholeNumberText(text) == text;
}

void SetNumberInputMode(QLineEdit* edit, NumberInputMode mode) {
  edit->setProperty(kModeProperty, static_cast<int>(mode));
  EventHook* hook = EventHook::Of(edit);
  hook->Add(QEvent::KeyPress, [](QObject*, QEvent* event) { return IsRefusedKey(*static_cast<QKeyEvent*>(event)); });
  if (mode == NumberInputMode::WholeNumber) {
    // Returns false, so the focus change itself goes ahead.
    hook->Add(QEvent::FocusOut, [edit](QObject*, QEvent*) {
      QString written = WholeNumberText(edit->text());
      if (written != edit->text()) edit->setText(written);
      return false;
    });
  }
}
