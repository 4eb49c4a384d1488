#pragma once
// The chosen item's history in the 选品库 window, as a chart painted with
// QPainter: its price (元, left scale) and commission rate (%, right scale)
// over time, one point per sighting, each line on its own scale so that
// both trends read at a glance. A figure missing at a sighting leaves that
// point out of its line.
#include <QString>
#include <QWidget>
#include <vector>

#include "library/library_reader.h"

struct ChartPoint {
  LibrarySeconds at = 0;
  double value = 0;  // 元 for the price, % for the rate
  bool operator==(const ChartPoint&) const = default;
};

class HistoryChart : public QWidget {
  Q_OBJECT

 public:
  explicit HistoryChart(QWidget* parent = nullptr);

  void ShowHistory(const QString& title, const std::vector<HistoryEntry>& history);
  // No item: the chart is empty and says `text` instead.
  void ShowNothing(const QString& text);

  const std::vector<ChartPoint>& PricePoints() const { return price_; }
  const std::vector<ChartPoint>& RatePoints() const { return rate_; }
  const QString& Title() const { return title_; }

  QSize sizeHint() const override { return {600, 220}; }
  QSize minimumSizeHint() const override { return {300, 140}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Describe();

  QString title_;
  QString message_;
  std::vector<ChartPoint> price_, rate_;
};
