#pragma once
// The keyword tool window ("超级关键词"): the notebook 选择夹1 with the pages
// "淘宝排行榜关键词", "淘宝智能关键词" and "淘宝分类关键词", the status bar
// 状态条1 and the popup menus of the three lists ("右键", "右键1", "右键2").
// Only widgets; the keyword tools bind them when the window is built.
#include <QWidget>

class KeywordToolWindow : public QWidget {
  Q_OBJECT

 public:
  explicit KeywordToolWindow(QWidget* parent = nullptr);
};
