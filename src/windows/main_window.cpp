#include "windows/main_window.h"

#include <QMenu>
#include <QToolButton>

#include "ui/qt/popup_menu.h"
#include "ui/qt/status_bar.h"
#include "windows/anchors.h"
#include "windows/widget_builders.h"

namespace {

// The notebook puts its corner widget above its pages, as high as the
// widget asks to be: no higher than the tab row, so it stays inside it.
class OptionsButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  QSize sizeHint() const override { return QToolButton::sizeHint().boundedTo(QSize(200, 21)); }
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Marvane"));
  // The default size, and the smallest: the window grows, by dragging or
  // maximized, and its notebook takes the room.
  MakeGrowable(this, QSize(1013, 570));

  QTabWidget* notebook = Anchor(
      AddTabs(this, QStringLiteral("选择夹1"), QRect(2, 2, 1009, 519), QStringLiteral("搜索方式")), kStretch, kStretch);
  BuildUnionPage(AddPage(notebook, QStringLiteral("淘宝")));
  BuildHighCommissionPage(AddPage(notebook, QStringLiteral("高佣金【单板】")));

  // The program's own options, at the right end of the tab row.
  auto* options = new OptionsButton(notebook);
  options->setObjectName(QStringLiteral("按钮_选项"));
  options->setText(QStringLiteral("选项"));
  options->setAccessibleName(QStringLiteral("选项"));
  options->setPopupMode(QToolButton::InstantPopup);
  options->setAutoRaise(true);
  auto* optionsMenu = new QMenu(options);
  optionsMenu->setObjectName(QStringLiteral("选项菜单"));
  optionsMenu->setAccessibleName(QStringLiteral("选项菜单"));
  optionsMenu->addAction(QStringLiteral("打开选品库..."))->setObjectName(QStringLiteral("打开选品库..."));
  QAction* recording = optionsMenu->addAction(QStringLiteral("记录到选品库"));
  recording->setObjectName(QStringLiteral("记录到选品库"));
  recording->setCheckable(true);
  recording->setChecked(true);
  optionsMenu->addAction(QStringLiteral("清空选品库历史"))->setObjectName(QStringLiteral("清空选品库历史"));
  optionsMenu->addSeparator();
  optionsMenu->addAction(QStringLiteral("恢复默认设置..."))->setObjectName(QStringLiteral("恢复默认设置..."));
  options->setMenu(optionsMenu);
  notebook->setCornerWidget(options, Qt::TopRightCorner);

  auto* status = new TwoPartStatusBar(this, 50);
  status->setObjectName(QStringLiteral("状态条1"));
  // The bar itself is named; its parts are read out by the texts they show.
  status->setAccessibleName(QStringLiteral("状态栏"));
  status->setGeometry(0, 546, 1013, 24);
  Anchor(status, kStretch, kMove);

  // Menus are named after the list they belong to; their entries by their
  // captions.
  BuildPopupMenu(this, QStringLiteral("右键"),
                 {QStringLiteral("搜索它"), QStringLiteral("全部搜索"), QStringLiteral("今日关键词"),
                  QStringLiteral("一周内关键词"), QStringLiteral("-"), QStringLiteral("导入所有关键词"),
                  QStringLiteral("全部清空")});
  BuildPopupMenu(
      this, QStringLiteral("右键1"),
      {QStringLiteral("打开看看"), QStringLiteral("复制选中"), QStringLiteral("-"), QStringLiteral("全部选中"),
       QStringLiteral("取消全部"), QStringLiteral("-"), QStringLiteral("导出"), QStringLiteral("全部清空1"),
       QStringLiteral("-"), QStringLiteral("导出表格..."), QStringLiteral("删除重复商品"), QStringLiteral("-"),
       QStringLiteral("加入选品库"), QStringLiteral("打开选品库...")});
  BuildPopupMenu(
      this, QStringLiteral("右键a"),
      {QStringLiteral("打开看看s"), QStringLiteral("删除选中s"), QStringLiteral("-"), QStringLiteral("全部选中s"),
       QStringLiteral("取消选中s"), QStringLiteral("-"), QStringLiteral("导出全部s"), QStringLiteral("清空全部s"),
       QStringLiteral("-"), QStringLiteral("导出表格..."), QStringLiteral("删除重复商品"), QStringLiteral("-"),
       QStringLiteral("加入选品库"), QStringLiteral("打开选品库...")});
  findChild<QMenu*>(QStringLiteral("右键"))->setAccessibleName(QStringLiteral("自定义关键词菜单"));
  findChild<QMenu*>(QStringLiteral("右键1"))->setAccessibleName(QStringLiteral("采集信息菜单"));
  findChild<QMenu*>(QStringLiteral("右键a"))->setAccessibleName(QStringLiteral("高佣金商品菜单"));
}
