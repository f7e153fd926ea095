#include "ui/reports/chart_renderer.h"

#include <QAreaSeries>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

QColor Color(uint32_t rgb, int alpha) {
  QColor color = QColor::fromRgb(static_cast<QRgb>(rgb));
  color.setAlpha(std::clamp(alpha, 0, 255));
  return color;
}

// Qt Charts reads series names and legend labels as markup; names come
// from the database and are shown as they are written.
QString Plain(const QString& text) { return text.toHtmlEscaped(); }

QList<qreal> Values(const TChartSeries& series) {
  QList<qreal> values;
  values.reserve(static_cast<qsizetype>(series.points.size()));
  for (const TChartPoint& p : series.points) values.append(p.value);
  return values;
}

bool IsBar(TChartSeriesKind kind) {
  return kind == TChartSeriesKind::kBar || kind == TChartSeriesKind::kStackedBar;
}

// The value range the series share: every value, 0 under bars and areas and
// in a zero-based chart, and the sums of stacked bars.
std::pair<double, double> ValueRange(const TChartPlan& plan) {
  double low = 0.0;
  double high = 0.0;
  bool any = false;
  auto take = [&](double v) {
    if (!std::isfinite(v)) return;
    low = any ? std::min(low, v) : v;
    high = any ? std::max(high, v) : v;
    any = true;
  };
  std::map<size_t, std::pair<double, double>> stacks;  // index: sums below and above 0
  for (const TChartSeries& series : plan.series) {
    for (size_t i = 0; i < series.points.size(); ++i) {
      const double v = series.points[i].value;
      if (series.kind == TChartSeriesKind::kStackedBar) {
        (v < 0 ? stacks[i].first : stacks[i].second) += v;
      } else {
        take(v);
      }
      if (series.kind != TChartSeriesKind::kLine || plan.zeroBased) take(0.0);
    }
  }
  for (const auto& [index, sums] : stacks) {
    take(sums.first);
    take(sums.second);
  }
  if (!any) return {0.0, 1.0};
  if (low == high) return {low - 1.0, high + 1.0};
  return {low, high};
}

// Room below the plot for the period captions: a row starts 6 pixels below
// the plot, a second one 14 pixels further; captions keep 4 pixels apart.
constexpr int kOneCaptionRow = 10;
constexpr int kTwoCaptionRows = 24;
constexpr double kCaptionGap = 4;
// Between an amount of the value axis and the plot, room for the axis's
// tick marks.
constexpr double kAxisLabelGap = 7;

}  // namespace

TChartRenderer::TChartRenderer(QChart* chart, QObject* parent) : QObject(parent), chart_(chart) {
  connect(chart_, &QChart::plotAreaChanged, this, &TChartRenderer::PlaceLabels);
}

TChartRenderer::~TChartRenderer() = default;

void TChartRenderer::FitYTicks(double plotHeight, double lineHeight) {
  QValueAxis* axis = axisY_;
  tickEvery_ = 1;
  if (axis == nullptr || niceTicks_ < 3) return;
  // Each amount beside a grid line needs about a line and a half; a lower
  // plot keeps every k-th of the nice grid lines.
  const int room = std::max(2, static_cast<int>(plotHeight / (1.5 * lineHeight)) + 1);
  const int steps = niceTicks_ - 1;
  const int every = room >= niceTicks_ ? 1 : (steps + room - 2) / (room - 1);
  tickEvery_ = every;
  const double interval = (axis->max() - axis->min()) / steps * every;
  const QValueAxis::TickType type = every == 1 ? QValueAxis::TicksFixed : QValueAxis::TicksDynamic;
  if (axis->tickType() == type && (every == 1 || axis->tickInterval() == interval)) return;
  axis->setTickAnchor(axis->min());
  axis->setTickInterval(interval);
  axis->setTickType(type);
}

void TChartRenderer::Clear() {
  for (TLabel& label : labels_) {
    delete label.item;
    delete label.tick;
  }
  labels_.clear();
  for (TLabel& label : axisLabels_) delete label.item;
  axisLabels_.clear();
  axisY_ = nullptr;
  niceTicks_ = 0;
  tickEvery_ = 1;
  chart_->removeAllSeries();
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);
    delete axis;
  }
}

bool TChartRenderer::TLabel::Shown() const { return item != nullptr && item->isVisible(); }

QStringList TChartRenderer::ValueLabelTexts() const {
  QStringList texts;
  for (const TLabel& label : labels_) {
    if (!label.caption) texts.append(label.text);
  }
  return texts;
}

QStringList TChartRenderer::AxisLabelTexts() const {
  QStringList texts;
  for (const TLabel& label : axisLabels_) {
    if (label.Shown()) texts.append(label.text);
  }
  return texts;
}

QStringList TChartRenderer::CaptionTexts() const {
  QStringList texts;
  for (const TLabel& label : labels_) {
    if (label.caption) texts.append(label.text);
  }
  return texts;
}

void TChartRenderer::AddLabel(QAbstractSeries* series, QPointF value, const QString& text,
                              bool centred, int lane) {
  TLabel label;
  label.text = text;
  label.width = QFontMetricsF(font_).horizontalAdvance(text);
  label.series = series;
  label.value = value;
  label.centred = centred;
  label.lane = 2 + lane;
  labels_.push_back(label);
}

void TChartRenderer::AddCaption(QAbstractSeries* series, int index, const QString& text, double y) {
  TLabel label;
  label.text = text;
  label.width = QFontMetricsF(font_).horizontalAdvance(text);
  label.series = series;
  label.value = QPointF(index, y);
  label.caption = true;
  // Neighbouring captions alternate between two rows, so they do not
  // overlap, unless they fit in one (PlaceLabels decides).
  label.lane = index % 2;
  labels_.push_back(label);
}

void TChartRenderer::AddAxisLabels(const QString& format) {
  const double low = axisY_->min();
  const double step = (axisY_->max() - low) / std::max(1, niceTicks_ - 1);
  const QFontMetricsF metrics(font_);
  for (int k = 0; k < niceTicks_; ++k) {
    double value = low + k * step;
    // Not "-0" where the sum of the steps misses 0 by a rounding.
    if (std::abs(value) < step * 1e-9) value = 0.0;
    TLabel label;
    label.text = FormatChartValue(format, value);
    label.width = metrics.horizontalAdvance(label.text);
    label.value = QPointF(0.0, value);
    axisLabels_.push_back(label);
  }
}

void TChartRenderer::PlaceAxisLabels(const QRectF& plot, double lineHeight) {
  if (axisY_ == nullptr || axisY_->max() <= axisY_->min()) return;
  const double low = axisY_->min();
  const double scale = plot.height() / (axisY_->max() - low);
  for (size_t k = 0; k < axisLabels_.size(); ++k) {
    TLabel& label = axisLabels_[k];
    // The grid lines kept start at the bottom one.
    if (k % static_cast<size_t>(tickEvery_) != 0) {
      if (label.item != nullptr) label.item->setVisible(false);
      continue;
    }
    if (label.item == nullptr) {
      label.item = new QGraphicsSimpleTextItem(label.text, chart_);
      label.item->setFont(font_);
      label.item->setZValue(10);
    }
    const double y = plot.bottom() - (label.value.y() - low) * scale;
    label.item->setPos(plot.left() - kAxisLabelGap - label.width, y - lineHeight / 2);
    label.item->setVisible(true);
  }
}

bool TChartRenderer::CaptionsFitOneRow() const {
  double end = -1e9;
  for (const TLabel& label : labels_) {
    if (!label.caption || label.series.isNull()) continue;
    const double x = chart_->mapToPosition(label.value, label.series).x();
    const double left = x - std::trunc(label.width / 2);
    if (left <= end + kCaptionGap) return false;
    end = left + label.width;
  }
  return true;
}

void TChartRenderer::Render(const TChartPlan& shown, const QFont& font) {
  Clear();
  font_ = font;
  chart_->legend()->setFont(font);
  chart_->legend()->setVisible(shown.legendVisible);
  // Above the plot: the space below it holds the period captions.
  chart_->legend()->setAlignment(Qt::AlignTop);
  chart_->setTitle(QString());
  // Nothing to show: an empty chart, not axes over no range.
  if (shown.series.empty()) return;

  // Pie: one series, its slices in the legend with their row names.
  if (!shown.axes) {
    chart_->setMargins(QMargins(10, 10, 10, 10));
    for (const TChartSeries& s : shown.series) {
      auto* pie = new QPieSeries();
      // Room around the pie for the labels outside its slices.
      pie->setPieSize(s.showValues ? 0.75 : 0.9);
      const std::vector<QString> labels = ValueLabels(s);
      for (size_t i = 0; i < s.points.size(); ++i) {
        const TChartPoint& p = s.points[i];
        // A slice cannot be negative; such a row keeps its legend entry.
        QPieSlice* slice =
            pie->append(s.showValues ? labels[i] : Plain(p.caption), std::max(p.value, 0.0));
        slice->setBrush(Color(p.color, s.opacity));
        slice->setPen(QPen(Qt::white));
        slice->setLabelVisible(s.showValues);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelFont(font);
      }
      chart_->addSeries(pie);
      const QList<QLegendMarker*> markers = chart_->legend()->markers(pie);
      for (qsizetype i = 0; i < markers.size() && i < qsizetype(s.points.size()); ++i)
        markers[i]->setLabel(Plain(s.points[static_cast<size_t>(i)].caption));
    }
    return;
  }

  const bool anyBars = std::any_of(shown.series.begin(), shown.series.end(),
                                   [](const TChartSeries& s) { return IsBar(s.kind); });
  const bool summaryBars = anyBars && shown.periodCaptions.isEmpty() && shown.series.size() == 1 &&
                           shown.series[0].kind == TChartSeriesKind::kBar;
  QStringList captions = shown.periodCaptions;
  if (summaryBars) {
    for (const TChartPoint& p : shown.series[0].points) captions.append(p.caption);
  }

  // Below the plot room for two rows of captions; beside it room for half
  // of the caption that stands at each edge (half a slot in, for bars).
  const QFontMetrics metrics(font);
  int left = 10;
  int right = 10;
  if (anyBars && !captions.isEmpty()) {
    left = std::max(left, metrics.horizontalAdvance(captions.first()) / 2 + 2);
    right = std::max(right, metrics.horizontalAdvance(captions.last()) / 2 + 2);
  } else {
    for (const QString& caption : captions)
      left = right = std::max(left, metrics.horizontalAdvance(caption) / 2 + 2);
  }
  chart_->setMargins(
      QMargins(left, 10, right, captions.isEmpty() ? 10 : kTwoCaptionRows + metrics.height()));

  auto* axisX = new QValueAxis();
  const double slack = anyBars ? 0.5 : (shown.rangeFrom >= shown.rangeTo ? 0.5 : 0.0);
  axisX->setRange(shown.rangeFrom - slack, std::max(shown.rangeTo, shown.rangeFrom) + slack);
  axisX->setLabelsVisible(false);
  axisX->setGridLineVisible(false);
  axisX->setTickCount(2);
  auto* axisY = new QValueAxis();
  const auto [low, high] = ValueRange(shown);
  axisY->setRange(low, high);
  axisY->applyNiceNumbers();
  axisY_ = axisY;
  niceTicks_ = axisY->tickCount();
  // The amounts beside the grid lines are text items of ours, with the
  // separators of the settings; room for the widest beside the plot.
  axisY->setLabelsVisible(false);
  AddAxisLabels(axisY->max() - axisY->min() >= 10 ? QStringLiteral("%.0f")
                                                  : QStringLiteral("%.2f"));
  double widest = 0;
  for (const TLabel& label : axisLabels_) widest = std::max(widest, label.width);
  QMargins margins = chart_->margins();
  margins.setLeft(
      std::max(margins.left(), static_cast<int>(std::ceil(widest + kAxisLabelGap)) + 2));
  chart_->setMargins(margins);
  axisY->setGridLineVisible(shown.gridVisible);
  QPen grid = axisY->gridLinePen();
  grid.setStyle(Qt::DotLine);
  grid.setColor(Qt::gray);
  axisY->setGridLinePen(grid);
  axisY->setMinorGridLinePen(grid);
  chart_->addAxis(axisX, Qt::AlignBottom);
  chart_->addAxis(axisY, Qt::AlignLeft);
  connect(axisY, &QValueAxis::rangeChanged, this, &TChartRenderer::PlaceLabels);

  std::map<QObject*, bool> inLegend;  // series or bar set: listed in the legend
  QAbstractSeries* first = nullptr;
  auto attach = [&](QAbstractSeries* series) {
    chart_->addSeries(series);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    if (first == nullptr) first = series;
  };

  // Bars of a trend stand side by side in one series, one set per row.
  QBarSeries* grouped = nullptr;
  std::vector<const TChartSeries*> groupedSeries;
  QStackedBarSeries* stacked = nullptr;
  std::vector<const TChartSeries*> stackedSeries;
  std::vector<std::pair<const TChartSeries*, QAbstractSeries*>> lines;  // lines and areas

  for (const TChartSeries& s : shown.series) {
    switch (s.kind) {
      case TChartSeriesKind::kLine:
      case TChartSeriesKind::kArea: {
        auto* line = new QLineSeries();
        // All points at once: one by one, each would be announced.
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(s.points.size()));
        for (size_t i = 0; i < s.points.size(); ++i)
          points.append(QPointF(static_cast<double>(i), s.points[i].value));
        line->replace(points);
        QPen pen(Color(s.lineColor, s.lineOpacity));
        pen.setWidth(s.lineWidth);
        if (s.kind == TChartSeriesKind::kLine) {
          line->setName(Plain(s.name));
          line->setPen(pen);
          inLegend[line] = s.showInLegend;
          attach(line);
          lines.emplace_back(&s, line);
        } else {
          auto* area = new QAreaSeries(line);
          line->setParent(area);
          area->setName(Plain(s.name));
          area->setPen(pen);
          area->setBrush(Color(s.color, s.opacity));
          inLegend[area] = s.showInLegend;
          attach(area);
          lines.emplace_back(&s, area);
        }
        break;
      }
      case TChartSeriesKind::kBar:
        if (summaryBars) {
          // Bars of their own colours: one set per bar, holding only its own
          // value, stacked so that each stands centred in its slot.
          auto* bars = new QStackedBarSeries();
          bars->setBarWidth(0.6);
          for (size_t i = 0; i < s.points.size(); ++i) {
            auto* set = new QBarSet(Plain(s.points[i].caption));
            for (size_t j = 0; j < s.points.size(); ++j) *set << (i == j ? s.points[i].value : 0.0);
            set->setColor(Color(s.points[i].color, s.opacity));
            set->setBorderColor(Color(s.points[i].color, s.lineOpacity).darker(120));
            inLegend[set] = false;
            bars->append(set);
          }
          attach(bars);
        } else {
          if (grouped == nullptr) {
            grouped = new QBarSeries();
            grouped->setBarWidth(1.0 - shown.barSpacing / 100.0);
            attach(grouped);
          }
          auto* set = new QBarSet(Plain(s.name));
          set->append(Values(s));
          set->setColor(Color(s.color, s.opacity));
          set->setBorderColor(Color(s.lineColor, s.lineOpacity));
          inLegend[set] = s.showInLegend;
          grouped->append(set);
          groupedSeries.push_back(&s);
        }
        break;
      case TChartSeriesKind::kStackedBar: {
        if (stacked == nullptr) {
          stacked = new QStackedBarSeries();
          stacked->setBarWidth(1.0 - shown.barSpacing / 100.0);
          attach(stacked);
        }
        auto* set = new QBarSet(Plain(s.name));
        set->append(Values(s));
        set->setColor(Color(s.color, s.opacity));
        set->setBorderColor(Color(s.lineColor, s.lineOpacity).darker(110));
        inLegend[set] = s.showInLegend;
        stacked->append(set);
        stackedSeries.push_back(&s);
        break;
      }
      case TChartSeriesKind::kPie:
        break;
    }
  }

  for (QLegendMarker* marker : chart_->legend()->markers()) {
    QObject* key = marker->series();
    if (auto* bar = qobject_cast<QBarLegendMarker*>(marker)) key = bar->barset();
    const auto found = inLegend.find(key);
    if (found != inLegend.end()) marker->setVisible(found->second);
  }

  // Value labels: above points and bars, inside the parts of stacked bars.
  int lane = 0;
  for (const auto& [s, drawn] : lines) {
    if (!s->showValues) continue;
    const std::vector<QString> texts = ValueLabels(*s);
    for (size_t i = 0; i < s->points.size(); ++i)
      AddLabel(drawn, QPointF(double(i), s->points[i].value), texts[i], false, lane);
    ++lane;
  }
  if (summaryBars && shown.series[0].showValues) {
    const std::vector<QString> texts = ValueLabels(shown.series[0]);
    for (size_t i = 0; i < texts.size(); ++i)
      AddLabel(first, QPointF(double(i), shown.series[0].points[i].value), texts[i], false, lane);
    ++lane;
  }
  if (grouped != nullptr) {
    const double width = grouped->barWidth();
    const double count = static_cast<double>(groupedSeries.size());
    for (size_t j = 0; j < groupedSeries.size(); ++j) {
      const TChartSeries& s = *groupedSeries[j];
      if (!s.showValues) continue;
      const std::vector<QString> texts = ValueLabels(s);
      for (size_t i = 0; i < s.points.size(); ++i) {
        const double x = double(i) - width / 2 + (double(j) + 0.5) * width / count;
        AddLabel(grouped, QPointF(x, s.points[i].value), texts[i], false, lane);
      }
      ++lane;
    }
  }
  if (stacked != nullptr) {
    std::map<size_t, std::pair<double, double>> bases;  // below and above 0
    QString totalFormat;
    for (const TChartSeries* s : stackedSeries) {
      const std::vector<QString> texts = ValueLabels(*s);
      if (s->showValues && totalFormat.isEmpty()) totalFormat = s->valueFormat;
      for (size_t i = 0; i < s->points.size(); ++i) {
        const double v = s->points[i].value;
        double& base = v < 0 ? bases[i].first : bases[i].second;
        if (s->showValues && v != 0)
          AddLabel(stacked, QPointF(double(i), base + v / 2), texts[i], true, lane);
        base += v;
      }
      ++lane;
    }
    if (shown.stackedTotals) {
      if (totalFormat.isEmpty()) totalFormat = QStringLiteral("%.2f");
      for (const auto& [i, sums] : bases) {
        const double total = sums.first + sums.second;
        AddLabel(stacked, QPointF(double(i), sums.second), FormatChartValue(totalFormat, total),
                 false, lane);
      }
    }
  }

  if (first != nullptr) {
    for (qsizetype i = 0; i < captions.size(); ++i)
      AddCaption(first, static_cast<int>(i), captions[i], axisY->min());
  }
  PlaceLabels();
}

void TChartRenderer::PlaceLabels() {
  const double height = QFontMetricsF(font_).height();
  // The captions in one row when they fit there, else in two; the room
  // below the plot follows, and the plot's new size places them again.
  bool anyCaption = false;
  const bool oneRow = CaptionsFitOneRow();
  for (TLabel& label : labels_) {
    if (!label.caption) continue;
    anyCaption = true;
    label.lane = oneRow ? 0 : static_cast<int>(label.value.x()) % 2;
  }
  if (anyCaption) {
    QMargins margins = chart_->margins();
    const int bottom =
        static_cast<int>(std::ceil(height)) + (oneRow ? kOneCaptionRow : kTwoCaptionRows);
    if (margins.bottom() != bottom) {
      margins.setBottom(bottom);
      chart_->setMargins(margins);
      return;
    }
  }
  const QRectF plot = chart_->plotArea();
  FitYTicks(plot.height(), height);
  PlaceAxisLabels(plot, height);
  // Captions: the right edge of the last caption shown in each of the two
  // rows; a caption that would overlap it is left out.
  std::map<int, double> laneEnd;
  // Value labels: the boxes of those shown, by columns of the chart's width;
  // a label that would overlap any of them, of whatever series, is left out,
  // so the series drawn first (the larger totals) keep theirs.
  constexpr double kColumn = 64.0;
  std::map<int, std::vector<QRectF>> taken;
  auto overlaps = [&](const QRectF& box) {
    const int from = static_cast<int>(std::floor(box.left() / kColumn));
    const int to = static_cast<int>(std::floor(box.right() / kColumn));
    for (int c = from; c <= to; ++c) {
      const auto found = taken.find(c);
      if (found == taken.end()) continue;
      for (const QRectF& other : found->second)
        if (box.intersects(other)) return true;
    }
    return false;
  };
  auto take = [&](const QRectF& box) {
    const int from = static_cast<int>(std::floor(box.left() / kColumn));
    const int to = static_cast<int>(std::floor(box.right() / kColumn));
    for (int c = from; c <= to; ++c) taken[c].push_back(box);
  };

  for (TLabel& label : labels_) {
    bool shown = !label.series.isNull();
    QPointF at;
    double left = 0;
    double top = 0;
    if (shown) {
      at = chart_->mapToPosition(label.value, label.series);
      shown = at.x() >= plot.left() - 1 && at.x() <= plot.right() + 1;
    }
    if (shown && label.caption) {
      left = at.x() - std::trunc(label.width / 2);
      top = plot.bottom() + (label.lane == 0 ? 6 : 20);
      const auto end = laneEnd.find(label.lane);
      shown = end == laneEnd.end() || left > end->second + kCaptionGap;
      if (shown) laneEnd[label.lane] = left + label.width;
    } else if (shown) {
      // Within the plot's width, clear of the axis texts beside it.
      left = std::clamp(at.x() - label.width / 2, plot.left(),
                        std::max(plot.left(), plot.right() - label.width));
      top = label.centred ? at.y() - height / 2 : at.y() - height - 2;
      const QRectF box(left - 2, top, label.width + 4, height);
      shown = !overlaps(box);
      if (shown) take(box);
    }
    if (!shown) {
      if (label.item != nullptr) label.item->setVisible(false);
      if (label.tick != nullptr) label.tick->setVisible(false);
      continue;
    }
    if (label.item == nullptr) {
      label.item = new QGraphicsSimpleTextItem(label.text, chart_);
      label.item->setFont(font_);
      label.item->setZValue(10);
      if (label.caption) {
        label.tick = new QGraphicsLineItem(chart_);
        label.tick->setPen(QPen(Qt::gray));
      }
    }
    label.item->setVisible(true);
    if (label.caption) {
      label.tick->setLine(at.x(), plot.bottom(), at.x(), top);
      label.tick->setVisible(true);
    }
    label.item->setPos(left, top);
  }
}
