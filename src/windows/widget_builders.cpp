/*
 * Builds each control under its parent with an object name and fixed geometry, then gives controls
 * that have no caption a name for assistive tools. Place sets the object name and geometry. Named
 * then searches the parent's direct QLabel children for a colon-ended label on the same row, to
 * the left, with no buddy yet. If it finds one, NameByLabel makes that label the buddy; if not,
 * Describe uses the given description or else the title of the nearest enclosing QGroupBox.
 * NamingLabel only sees labels that already exist, so a naming label must be built before its
 * control, and once it has a buddy it names no further control.
 */
#include "windows/widget_builders.h"

namespace {

template <class W>
W* Place(W* widget, const QString& name, const QRect& geometry) {
  // An empty name leaves the object name unset, as for labels nothing refers to.
  if (!name.isEmpty()) widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

bool EndsInColon(const QString& text) {
  const QString trimmed = text.trimmed();
  // Both the full-width colon and the ASCII colon count, after trimming, so trailing spaces after
  // the colon do not hide it.
  return trimmed.endsWith(u'：') || trimmed.endsWith(u':');
}

// The label that names a control just built: a colon-ended label of the same
// parent, not yet naming anything, that ends left of the control on the same
// row; the nearest one when there are several.
QLabel* NamingLabel(QWidget* control) {
  QWidget* parent = control->parentWidget();
  if (!parent) return nullptr;
  const QRect box = control->geometry();
  QLabel* nearest = nullptr;
  for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    // Skipping labels that already have a buddy means each label names at most one control built
    // through Named.
    if (label->buddy() || !EndsInColon(label->text())) continue;
    const QRect area = label->geometry();
    // The label's vertical centre must lie within the control's top to bottom: a label spanning y
    // 10..30 (centre 20) matches an edit spanning 12..32 but not one spanning 24..44.
    const bool sameRow = area.center().y() >= box.top() && area.center().y() <= box.bottom();
    // Rejects labels that overlap the control or lie to its right; a right edge exactly equal to
    // box.left() still passes.
    if (!sameRow || area.right() > box.left()) continue;
    // The candidate with the largest right edge, the one closest to the control, wins; on a tie
    // the first one found is kept.
    if (!nearest || area.right() > nearest->geometry().right()) nearest = label;
  }
  return nearest;
}

QString GroupTitleAround(const QWidget* control) {
  // Walks the whole parent chain, so a control inside a page inside a group box still takes that
  // group's title; with no group box at all the result is empty.
  for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
    if (auto* group = qobject_cast<const QGroupBox*>(up)) return group->title();
  }
  return QString();
}

// A control without a caption of its own: named by its label, or else by its
// description, or else by its group's title.
template <class W>
W* Named(W* control, const QString& description = QString()) {
  // A found label takes precedence even over a non-empty description.
  if (QLabel* label = NamingLabel(control)) {
    NameByLabel(control, label);
  } else {
    Describe(control, description);
  }
  return control;
}

}  // namespace

QWidget* AddPage(QTabWidget* tabs, const QString& caption) {
  auto* page = new QWidget(tabs);
  // A page is named directly by its tab caption, with no label lookup.
  page->setAccessibleName(caption);
  tabs->addTab(page, caption);
  return page;
}

QTabWidget* AddTabs(QWidget* parent, const QString& name, const QRect& geometry, const QString& description) {
  return Named(Place(new QTabWidget(parent), name, geometry), description);
}

QGroupBox* AddGroup(QWidget* parent, const QString& name, const QString& title, const QRect& geometry) {
  return Place(new QGroupBox(title, parent), name, geometry);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  auto* label = Place(new QLabel(text, parent), name, geometry);
  // Plain text makes the label show its text literally, never as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
  return Place(new QPushButton(caption, parent), name, geometry);
}

QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
  return Place(new QCheckBox(caption, parent), name, geometry);
}

QRadioButton* AddRadio(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
  return Place(new QRadioButton(caption, parent), name, geometry);
}

QLineEdit* AddEdit(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  // Line edits take no description, so without a naming label they are named by the enclosing
  // group's title.
  return Named(Place(new QLineEdit(text, parent), name, geometry));
}

QLineEdit* AddNumberEdit(QWidget* parent, const QString& name, const QString& text, NumberInputMode mode,
                         const QRect& geometry) {
  QLineEdit* edit = AddEdit(parent, name, text, geometry);
  SetNumberInputMode(edit, mode);
  return edit;
}

QPlainTextEdit* AddMultiLineEdit(QWidget* parent, const QString& name, bool readOnly, const QRect& geometry,
                                 const QString& description) {
  auto* edit = Named(Place(new QPlainTextEdit(parent), name, geometry), description);
  edit->setReadOnly(readOnly);
  return edit;
}

QComboBox* AddCombo(QWidget* parent, const QString& name, const QStringList& items, const QRect& geometry) {
  auto* combo = Named(Place(new QComboBox(parent), name, geometry));
  combo->addItems(items);
  // With an empty item list the index is -1, so no entry is shown as selected.
  combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
  return combo;
}

QProgressBar* AddProgress(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* bar = Named(Place(new QProgressBar(parent), name, geometry));
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

ListView* AddList(QWidget* parent, const QString& name, std::vector<ListColumn> columns, bool checkable,
                  const QRect& geometry, const QString& description) {
  return Named(Place(new ListView(std::move(columns), checkable, parent), name, geometry), description);
}

ListView* AddResultList(QWidget* parent, const QString& name, std::vector<ListColumn> columns, const QRect& geometry,
                        const QString& description) {
  ListView* list = AddList(parent, name, std::move(columns), true, geometry, description);
  list->FitNumbersInFirstColumn();
  return list;
}

PictureBox* AddPicture(QWidget* parent, const QString& name, const QRect& geometry, const QString& description) {
  return Named(Place(new PictureBox(parent), name, geometry), description);
}

void Describe(QWidget* control, const QString& description) {
  // An empty description falls back to the group title, which may itself be empty.
  control->setAccessibleName(description.isEmpty() ? GroupTitleAround(control) : description);
}

void SetCaptionColour(QWidget* control, uint32_t colourValue) {
  // The low byte is read as red, the next as green, the third as blue, and the top byte is
  // ignored: 0x0080FF gives red 255, green 128 and blue 0.
  const QColor colour(colourValue & 0xFF, (colourValue >> 8) & 0xFF, (colourValue >> 16) & 0xFF);
  QPalette palette = control->palette();
  // Only WindowText changes, on a copy of the current palette, so every other role keeps its
  // value.
  palette.setColor(QPalette::WindowText, colour);
  control->setPalette(palette);
}

QString LabelName(const QString& labelText) {
  QString name = labelText.trimmed();
  // chop(1) removes only one colon: "a：：" gives "a：".
  if (EndsInColon(name)) name.chop(1);
  return name;
}

void NameByLabel(QWidget* control, QLabel* label, const QString& qualifier) {
  // An existing buddy is kept, so a label already tied to another control still lends its text
  // here without being moved.
  if (!label->buddy()) label->setBuddy(control);
  // The qualifier is appended with no separator.
  control->setAccessibleName(LabelName(label->text()) + qualifier);
}
