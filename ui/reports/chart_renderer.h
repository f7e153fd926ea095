#pragma once

#include <QFont>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QValueAxis>
#include <vector>

#include "ui/reports/chart_plan.h"

class QAbstractSeries;
class QChart;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

// Draws a chart description on a Qt Charts chart: line, area, bar, stacked
// bar and pie series, one value axis with a dotted grid, the legend, and the
// value labels, period captions and the value axis's amounts as text items
// of the chart's own, placed at the positions of their values and placed
// again whenever the plot area moves. The axis's amounts are ours rather
// than Qt's, which knows only printf's and a locale's separators, so they
// show the separators of the settings as every amount does.
class TChartRenderer : public QObject {
  Q_OBJECT

 public:
  explicit TChartRenderer(QChart* chart, QObject* parent = nullptr);
  ~TChartRenderer() override;

  // Removes everything and draws the description with the font.
  void Render(const TChartPlan& plan, const QFont& font);

  // What the overlay shows, for tests and screen readers. A label gets its
  // text item when it is first shown. A period caption that would overlap
  // the one before it in its row, and a value label that would overlap one
  // already placed (of any series), is left out: crowded days, many rows.
  struct TLabel {
    QString text;
    double width = 0;  // of the text in the font
    QGraphicsSimpleTextItem* item = nullptr;
    QGraphicsLineItem* tick = nullptr;  // period captions only
    QPointer<QAbstractSeries> series;
    QPointF value;  // in the series' values
    bool caption = false;
    int lane = 0;          // captions: 0 the upper row, 1 the lower; values: the series
    bool centred = false;  // value labels of stacked bars sit inside them
    bool Shown() const;
  };
  const std::vector<TLabel>& Labels() const { return labels_; }
  // Every label's text, shown or left out.
  QStringList ValueLabelTexts() const;
  QStringList CaptionTexts() const;
  // The amounts beside the value axis's grid lines shown, bottom up.
  QStringList AxisLabelTexts() const;

 public slots:
  // Places the labels at their values' positions.
  void PlaceLabels();

 private:
  void Clear();
  // Every period caption clears its neighbour when all stand in one row.
  bool CaptionsFitOneRow() const;
  // Keeps as many of the nice grid lines as the plot's height can label.
  void FitYTicks(double plotHeight, double lineHeight);
  void AddLabel(QAbstractSeries* series, QPointF value, const QString& text, bool centred,
                int lane);
  void AddCaption(QAbstractSeries* series, int index, const QString& text, double y);
  // One amount per grid line of the nice range, in the chart's value format.
  void AddAxisLabels(const QString& format);
  // Shows the amounts of the grid lines kept, right-aligned beside the plot.
  void PlaceAxisLabels(const QRectF& plot, double lineHeight);

  QChart* chart_;
  QPointer<QValueAxis> axisY_;
  int niceTicks_ = 0;  // the grid lines of the nice range
  int tickEvery_ = 1;  // of which every tickEvery_-th is kept
  QFont font_;
  std::vector<TLabel> labels_;
  std::vector<TLabel> axisLabels_;  // value: (0, the amount)
};
