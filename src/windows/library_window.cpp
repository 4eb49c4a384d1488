/*
 * Assembles the 选品库 window from Qt layouts rather than fixed positions. A top row picks the scope
 * and the find text, and a second row holds the price, commission-rate and recent-days bounds.
 * Below them, a vertical splitter puts the item table over the caller's chart widget, and a bottom
 * row holds the status text and the action buttons. Small helpers build captions, numeric boxes
 * and buttons with shared settings. Widgets are kept in public members and become the window's
 * children once its layout is installed; the constructor ends by chaining keyboard focus through
 * them.
 */
#include "windows/library_window.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "windows/widget_builders.h"

namespace {

// Plain text format stops a caption from ever being read as rich-text markup.
QLabel* Caption(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLineEdit* NumberBox(const QString& name, const QString& placeholder) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setPlaceholderText(placeholder);
  // The validator accepts 0 to 1e9 with at most two decimals. Standard notation refuses exponent
  // forms such as 1e3, and the C locale fixes '.' as the decimal point whatever the system locale.
  // The edit is the validator's parent and owns it.
  auto* validator = new QDoubleValidator(0, 1e9, 2, edit);
  validator->setNotation(QDoubleValidator::StandardNotation);
  validator->setLocale(QLocale::c());
  edit->setValidator(validator);
  edit->setMaximumWidth(80);
  return edit;
}

QPushButton* Button(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // With auto-default off, focusing the button never turns it into a default button that Enter
  // would press.
  button->setAutoDefault(false);
  return button;
}

// A range's two boxes after their label: "价格：" [from] "至" [to].
void AddRange(QHBoxLayout* row, const QString& caption, QLineEdit* from, QLineEdit* to) {
  QLabel* label = Caption(caption);
  row->addWidget(label);
  row->addWidget(from);
  row->addWidget(Caption(QStringLiteral("至")));
  row->addWidget(to);
  // The from box is named through its label and the to box from the caption text, each with its
  // own suffix so the two are told apart.
  NameByLabel(from, label, QStringLiteral("（从）"));
  to->setAccessibleName(LabelName(caption) + QStringLiteral("（至）"));
}

}  // namespace

LibraryWindow::LibraryWindow(QWidget* chart, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LibraryWindow"));
  setWindowTitle(QStringLiteral("选品库"));
  setAccessibleName(QStringLiteral("选品库"));
  resize(1240, 700);
  setMinimumSize(760, 460);

  // Both radios land in the same layout and so share a parent, which makes them mutually
  // exclusive; 我的选品 starts chosen.
  picksRadio = new QRadioButton(QStringLiteral("我的选品"));
  picksRadio->setObjectName(QStringLiteral("单选框_我的选品"));
  picksRadio->setChecked(true);
  everythingRadio = new QRadioButton(QStringLiteral("全部已采集商品"));
  everythingRadio->setObjectName(QStringLiteral("单选框_全部已采集商品"));

  findEdit = new QLineEdit;
  findEdit->setObjectName(QStringLiteral("编辑框_查找"));
  findEdit->setPlaceholderText(QStringLiteral("标题或店铺中的文字"));
  findEdit->setClearButtonEnabled(true);
  findButton = Button(QStringLiteral("按钮_查找"), QStringLiteral("查找"));

  auto* top = new QHBoxLayout;
  top->addWidget(picksRadio);
  top->addWidget(everythingRadio);
  top->addSpacing(16);
  QLabel* findLabel = Caption(QStringLiteral("查找："));
  top->addWidget(findLabel);
  top->addWidget(findEdit, 1);
  NameByLabel(findEdit, findLabel);
  top->addWidget(findButton);

  priceFromEdit = NumberBox(QStringLiteral("编辑框_价格从"), QStringLiteral("元"));
  priceToEdit = NumberBox(QStringLiteral("编辑框_价格至"), QStringLiteral("元"));
  rateFromEdit = NumberBox(QStringLiteral("编辑框_佣金比率从"), QStringLiteral("%"));
  rateToEdit = NumberBox(QStringLiteral("编辑框_佣金比率至"), QStringLiteral("%"));
  daysBox = new QSpinBox;
  daysBox->setObjectName(QStringLiteral("数字框_最近天数"));
  daysBox->setRange(0, 3650);
  // At the minimum, 0, the box shows this special text in place of the number.
  daysBox->setSpecialValueText(QStringLiteral("不限"));
  daysBox->setAccessibleName(QStringLiteral("最近 N 天首次发现（天数，0 为不限）"));
  daysBox->setMinimumWidth(70);

  auto* ranges = new QHBoxLayout;
  AddRange(ranges, QStringLiteral("价格："), priceFromEdit, priceToEdit);
  ranges->addSpacing(16);
  AddRange(ranges, QStringLiteral("佣金比率(%)："), rateFromEdit, rateToEdit);
  ranges->addSpacing(16);
  QLabel* recent = Caption(QStringLiteral("最近"));
  recent->setBuddy(daysBox);
  ranges->addWidget(recent);
  ranges->addWidget(daysBox);
  ranges->addWidget(Caption(QStringLiteral("天首次发现")));
  ranges->addStretch(1);

  list = new QTableView;
  list->setObjectName(QStringLiteral("列表_选品库"));
  Describe(list, QStringLiteral("选品库商品列表"));
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSortingEnabled(true);
  list->setWordWrap(false);
  list->setAlternatingRowColors(true);
  // Rows are the font's line height plus 8 pixels, so they follow the font size rather than a
  // fixed number.
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 8);
  list->verticalHeader()->hide();
  list->horizontalHeader()->setHighlightSections(false);
  list->horizontalHeader()->setStretchLastSection(true);

  // The chart is released from any earlier parent before the splitter adopts it below the list.
  chart->setParent(nullptr);
  splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName(QStringLiteral("分隔条_列表与走势图"));
  // Neither pane can be dragged down to nothing.
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(list);
  splitter->addWidget(chart);
  // Extra height is split 3 to 2: 100 more pixels gives the list about 60 and the chart about 40.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);

  openButton = Button(QStringLiteral("按钮_打开商品页"), QStringLiteral("打开商品页"));
  removeButton = Button(QStringLiteral("按钮_移出选品库"), QStringLiteral("移出选品库"));
  exportButton = Button(QStringLiteral("按钮_导出表格"), QStringLiteral("导出表格..."));
  status = new QLabel;
  status->setObjectName(QStringLiteral("标签_状态"));
  status->setTextFormat(Qt::PlainText);
  // The status text is selectable by mouse so it can be copied, but it cannot be edited.
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Describe(status, QStringLiteral("状态"));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status, 1);
  bottom->addWidget(openButton);
  bottom->addWidget(removeButton);
  bottom->addWidget(exportButton);

  // Installing this layout on the window parents every widget in the nested rows to it. The
  // splitter's stretch of 1 gives it all the spare height.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(ranges);
  layout->addWidget(splitter, 1);
  layout->addLayout(bottom);

  // Tab goes from the boxes that make a find, to the list, then the buttons
  // that act on its chosen item.
  QWidget* const order[] = {picksRadio, everythingRadio, findEdit, findButton, priceFromEdit, priceToEdit, rateFromEdit,
                            rateToEdit, daysBox,         list,     openButton, removeButton,  exportButton};
  // Each call links one widget to the next, so the 13 widgets need 12 calls, starting from the
  // second.
  for (size_t k = 1; k < std::size(order); ++k) {
    QWidget::setTabOrder(order[k - 1], order[k]);
  }
}
