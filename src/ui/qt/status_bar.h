#pragma once
// A status bar in two parts: part 0 a fixed "状态：", part 1 the message;
// and at its right end part 2, a short count ("共 922 条"), hidden until the
// program writes one.
#include <QLabel>
#include <QStatusBar>

class TwoPartStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit TwoPartStatusBar(QWidget* parent = nullptr, int firstPartWidth = 40);
  QLabel* part(int index) const { return index == 0 ? first_ : index == 1 ? second_ : third_; }

 private:
  QLabel* first_;
  QLabel* second_;
  QLabel* third_;
};
