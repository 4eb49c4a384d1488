/*
 * Turns an item's sightings into two point lists, price and rate, and paints them with QPainter,
 * each line on its own vertical scale but sharing one time axis. ShowHistory and ShowNothing
 * replace the lists, the title and the message, then call Describe to refresh the accessible text
 * and update() to schedule paintEvent, which reads only those members. paintEvent draws, in order,
 * the background, the title and legend, the grid with both scales' numbers, the frame, the date
 * labels and then the lines, so the lines lie on top. With both lists empty it paints only the
 * message, centred and word-wrapped.
 */
#include "app/library_window_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor kPriceColour(0x1f, 0x6f, 0xd0);
const QColor kRateColour(0xe0, 0x6c, 0x10);

// The default 0..1 is what an empty list gets, so yOf never divides by zero.
struct Scale {
  double low = 0, high = 1;
};

// A scale a little wider than the values. A line that never moves sits at
// `flatAt` of the height (0 bottom, 1 top), so that two flat lines do not
// hide one another.
Scale ScaleOf(const std::vector<ChartPoint>& points, double flatAt) {
  if (points.empty()) return {};
  double low = points.front().value, high = low;
  for (const ChartPoint& p : points) low = std::min(low, p.value), high = std::max(high, p.value);
  // A flat line, for example every price 12.90 with flatAt 0.6: span = max(2.58, 2) = 2.58, so the
  // scale runs 11.352..13.932 and the line sits at 0.6 of the height. The rate uses 0.4, so two
  // flat lines land apart.
  if (high - low < 1e-9) {
    const double span = std::max(std::abs(high) * 0.2, 2.0);
    return {low - span * flatAt, high + span * (1 - flatAt)};
  }
  // Ten percent of the range is added at each end, with the bottom held at 0 or above. For
  // example, 10..20 gives 9..21, while 0.5..10.5 gives 0..11.5.
  const double pad = (high - low) * 0.1;
  return {std::max(0.0, low - pad), high + pad};
}

// Two decimals below 100 and none from 100 up: 99.5 reads "99.50" and 128.4 reads "128", which
// keeps the left margin narrow.
QString Number(double value) { return QString::number(value, 'f', value >= 100 ? 0 : 2); }

// Reads as month-day hour:minute, zero-padded. It labels sightings that fall within one day, where
// DateOf alone would repeat.
QString TimeOf(LibrarySeconds seconds) {
  const LocalTime t = ToLocalTime(seconds);
  return QStringLiteral("%1-%2 %3:%4")
      .arg(t.month, 2, 10, QLatin1Char('0'))
      .arg(t.day, 2, 10, QLatin1Char('0'))
      .arg(t.hour, 2, 10, QLatin1Char('0'))
      .arg(t.minute, 2, 10, QLatin1Char('0'));
}

QString DateOf(LibrarySeconds seconds) {
  const LocalTime t = ToLocalTime(seconds);
  return QStringLiteral("%1-%2").arg(t.month, 2, 10, QLatin1Char('0')).arg(t.day, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The paint event fills the whole rect with the base colour before drawing, which is what
// WA_OpaquePaintEvent requires.
HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("图表_价格与佣金比率走势"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  ShowNothing(QStringLiteral("选择一件商品，这里画出它的价格和佣金比率走势"));
}

// Figures are stored in hundredths, so 1290 becomes 12.90. Points keep the history's order, and
// the path joins them in that order.
void HistoryChart::ShowHistory(const QString& title, const std::vector<HistoryEntry>& history) {
  title_ = title;
  message_ = history.empty() ? QStringLiteral("这件商品还没有历史记录") : QString();
  price_.clear();
  rate_.clear();
  for (const HistoryEntry& entry : history) {
    if (entry.figures[kFigurePrice]) price_.push_back({entry.seenAt, *entry.figures[kFigurePrice] / 100.0});
    if (entry.figures[kFigureRate]) rate_.push_back({entry.seenAt, *entry.figures[kFigureRate] / 100.0});
  }
  Describe();
  update();
}

void HistoryChart::ShowNothing(const QString& text) {
  title_.clear();
  message_ = text;
  price_.clear();
  rate_.clear();
  Describe();
  update();
}

// The description gives each line's first and last value, plus a count equal to the larger of the
// two lists.
void HistoryChart::Describe() {
  setAccessibleName(QStringLiteral("价格与佣金比率走势图"));
  if (price_.empty() && rate_.empty()) {
    setAccessibleDescription(message_);
    return;
  }
  QString text = title_ + QStringLiteral("：");
  if (!price_.empty()) {
    text += QStringLiteral("价格从 %1 元到 %2 元").arg(Number(price_.front().value), Number(price_.back().value));
  }
  if (!rate_.empty()) {
    text += QStringLiteral("，佣金比率从 %1% 到 %2%").arg(Number(rate_.front().value), Number(rate_.back().value));
  }
  setAccessibleDescription(text + QStringLiteral("，共 %1 次记录").arg(std::max(price_.size(), rate_.size())));
}

void HistoryChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height();
  QPen framePen(palette().mid().color());
  painter.setPen(palette().text().color());

  if (price_.empty() && rate_.empty()) {
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, message_);
    return;
  }

  // Title and legend on top, the scales' numbers left and right, dates below.
  const int left = metrics.horizontalAdvance(QStringLiteral("000000.00")) + 8;
  // Both margins are sized for the widest labels the scales are expected to print: "000000.00" on
  // the left and "100.00%" on the right.
  const int right = metrics.horizontalAdvance(QStringLiteral("100.00%")) + 12;
  // The space above holds two text lines for the title and legend; the line below holds the dates.
  const QRect plot = rect().adjusted(left, line * 2 + 8, -right, -(line + 10));
  // If the widget is too small, only the background is painted, with no title.
  if (plot.width() < 40 || plot.height() < 30) return;
  // The title is cut to half the width so that the legend, built from the right edge, has the
  // other half.
  painter.drawText(QRect(8, 4, width() - 16, line), Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(title_, Qt::ElideRight, width() / 2));
  // The legend is laid out right to left. Rate goes first, so price ends up leftmost. Each entry
  // is its caption, then 22 px back for a 16-px sample line, then a 14-px gap.
  int legendX = width() - 8;
  for (const auto& [colour, caption] : {std::pair{kRateColour, QStringLiteral("佣金比率（%，右）")},
                                        std::pair{kPriceColour, QStringLiteral("价格（元，左）")}}) {
    legendX -= metrics.horizontalAdvance(caption);
    painter.setPen(palette().text().color());
    painter.drawText(QPoint(legendX, 4 + metrics.ascent()), caption);
    legendX -= 22;
    painter.setPen(QPen(colour, 2));
    painter.drawLine(legendX, 4 + line / 2, legendX + 16, 4 + line / 2);
    legendX -= 14;
  }

  // The time range spans both lists; `any` lets the first point seed both first and last.
  LibrarySeconds first = 0, last = 0;
  bool any = false;
  for (const auto* points : {&price_, &rate_}) {
    for (const ChartPoint& p : *points) {
      first = any ? std::min(first, p.at) : p.at;
      last = any ? std::max(last, p.at) : p.at;
      any = true;
    }
  }
  // A span of at least 1 keeps the division finite. A single instant centres every point instead.
  const double span = std::max<double>(1, static_cast<double>(last - first));
  auto xOf = [&](LibrarySeconds at) {
    if (last == first) return plot.left() + plot.width() / 2.0;
    return plot.left() + static_cast<double>(at - first) / span * plot.width();
  };
  const Scale priceScale = ScaleOf(price_, 0.6), rateScale = ScaleOf(rate_, 0.4);
  auto yOf = [&](double value, const Scale& scale) {
    // A value at scale.low sits on plot.bottom() and one at scale.high sits a full plot height
    // above it.
    return plot.bottom() - (value - scale.low) / (scale.high - scale.low) * plot.height();
  };

  // Grid with both scales' numbers.
  constexpr int kGridLines = 4;
  // Five grid lines are drawn, the bottom one solid and the rest dotted. Their labels are
  // interpolated: a 9..21 scale gives 9, 12, 15, 18, 21.
  for (int k = 0; k <= kGridLines; ++k) {
    const double y = plot.bottom() - static_cast<double>(k) * plot.height() / kGridLines;
    painter.setPen(QPen(palette().midlight().color(), 1, k == 0 ? Qt::SolidLine : Qt::DotLine));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(kPriceColour);
    if (!price_.empty()) {
      const double value = priceScale.low + (priceScale.high - priceScale.low) * k / kGridLines;
      painter.drawText(QRectF(0, y - line / 2.0, left - 6, line), Qt::AlignRight | Qt::AlignVCenter, Number(value));
    }
    painter.setPen(kRateColour);
    if (!rate_.empty()) {
      const double value = rateScale.low + (rateScale.high - rateScale.low) * k / kGridLines;
      painter.drawText(QRectF(plot.right() + 6, y - line / 2.0, right - 6, line), Qt::AlignLeft | Qt::AlignVCenter,
                       Number(value) + QLatin1Char('%'));
    }
  }
  painter.setPen(framePen);
  painter.drawRect(plot);

  // Dates under the plot: the first sighting's, then each midnight between
  // the first and last sighting (every few days when they are many), so a
  // date stands where its day begins. Sightings within a day show their
  // times instead.
  painter.setPen(palette().text().color());
  const int dateWidth = metrics.horizontalAdvance(QStringLiteral("00-00 00:00")) + 12;
  const auto label = [&](LibrarySeconds at, const QString& text) {
    painter.drawText(QRectF(xOf(at) - dateWidth / 2.0, plot.bottom() + 4, dateWidth, line), Qt::AlignCenter, text);
  };
  if (last - first < kSecondsPerDay) {
    label(first, TimeOf(first));
    // The last time is labelled only when it lies a full label width from the first, so the two
    // labels never overlap.
    if (last != first && xOf(last) - xOf(first) >= dateWidth) label(last, TimeOf(last));
  } else {
    // These are the first multiple of kSecondsPerDay after `first` and the number of such
    // boundaries up to `last`. The step spreads them over the room available: 30 boundaries with
    // room for 8 labels gives ceil(30/8) = 4, so a label every fourth day.
    const LibrarySeconds firstMidnight = (first / kSecondsPerDay + 1) * kSecondsPerDay;
    const int64_t midnights = last / kSecondsPerDay - first / kSecondsPerDay;
    const int64_t room = std::max(1, plot.width() / dateWidth);
    const int64_t step = std::max<int64_t>(1, (midnights + room - 1) / room);
    // The first sighting's own date is shown only if it has room before the first boundary's
    // label.
    if (xOf(firstMidnight) - xOf(first) >= dateWidth) label(first, DateOf(first));
    for (LibrarySeconds at = firstMidnight; at <= last; at += step * kSecondsPerDay) label(at, DateOf(at));
  }

  // Each non-empty line is one stroked path in list order. Each point then gets a filled 3-px dot
  // in the line's colour.
  for (const auto& [points, colour, scale] :
       {std::tuple{&price_, kPriceColour, priceScale}, std::tuple{&rate_, kRateColour, rateScale}}) {
    if (points->empty()) continue;
    QPainterPath path;
    for (size_t k = 0; k < points->size(); ++k) {
      const QPointF p(xOf((*points)[k].at), yOf((*points)[k].value, scale));
      if (k == 0) {
        path.moveTo(p);
      } else {
        path.lineTo(p);
      }
    }
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setBrush(colour);
    for (const ChartPoint& point : *points) painter.drawEllipse(QPointF(xOf(point.at), yOf(point.value, scale)), 3, 3);
  }
}
