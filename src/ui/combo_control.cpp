/*
 * Wraps a Qt combo box. Each call runs on the QComboBox through WithWidget and reads into a local
 * whose starting value (0, -1 or "") is returned when the control is gone. Indices are Qt's:
 * 0-based, with -1 for no current item.
 */
#include "ui/combo_control.h"

#include <QComboBox>

#include "ui/qt/qt_text.h"
#include "ui/qt/widget_ref.h"

void ComboControl::DeleteAllItems() {
  WithWidget<QComboBox>(ref_, [&](QComboBox& combo) { combo.clear(); });
}

void ComboControl::AddItem(const Text& text) {
  WithWidget<QComboBox>(ref_, [&](QComboBox& combo) { combo.addItem(ToQString(text)); });
}

void ComboControl::SetItems(const std::vector<Text>& items) {
  WithWidget<QComboBox>(ref_, [&](QComboBox& combo) {
    QStringList texts;
    // The list is built first so that the box is cleared and refilled with one addItems call
    // rather than one addItem per entry.
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const Text& item : items) texts << ToQString(item);
    combo.clear();
    combo.addItems(texts);
    // Three items give index 0, and an empty list gives -1, so nothing is chosen.
    combo.setCurrentIndex(texts.isEmpty() ? -1 : 0);
  });
}

int ComboControl::ItemCount() const {
  int count = 0;
  WithWidget<QComboBox>(ref_, [&](QComboBox& combo) { count = combo.count(); });
  return count;
}

int ComboControl::ChosenIndex() const {
  int index = -1;
  WithWidget<QComboBox>(ref_, [&](QComboBox& combo) { index = combo.currentIndex(); });
  return index;
}

Text ComboControl::ItemText(int index) const {
  Text text;
  WithWidget<QComboBox>(ref_, [&](QComboBox& combo) {
    if (index >= 0 && index < combo.count()) text = FromQString(combo.itemText(index));
  });
  return text;
}

Text ComboControl::ChosenText() const {
  Text text;
  WithWidget<QComboBox>(ref_, [&](QComboBox& combo) {
    if (combo.currentIndex() >= 0) text = FromQString(combo.currentText());
  });
  return text;
}

void ComboControl::Choose(int index) {
  WithWidget<QComboBox>(ref_, [&](QComboBox& combo) {
    // An index below -1 or past the last item is ignored, and the current choice stays as it was.
    if (index >= -1 && index < combo.count()) combo.setCurrentIndex(index);
  });
}

void ComboControl::OnItemChosen(std::function<void(int index)> handler) {
  // activated is emitted only when the user picks an item, even an unchanged one, and never for
  // setCurrentIndex. That is why Choose and SetItems do not report.
  WithWidget<QComboBox>(ref_,
                        [&](QComboBox& combo) { QObject::connect(&combo, &QComboBox::activated, &combo, handler); });
}
