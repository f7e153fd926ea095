#pragma once

#include <QString>
#include <memory>

#include "ui/common/page_frame.h"
#include "ui/common/posted_notice.h"
#include "ui/reports/report_builder.h"
#include "ui/reports/report_view_model.h"

class QListWidget;
class QListWidgetItem;
class QPagedPaintDevice;
class QPrinter;
class QSplitter;
class TChartFrame;
class TFrameFilters;
class TReportFiltersFrame;
class TTransactionsFrame;

// The Reports page (page 5): the report tool bar across the top, the filter
// side bar above the chart when asked for, the chart with the legend list at
// its right, and the transactions of the report below.
//
// Every rebuild is a posted Notices::kRebuild: from Activate, the tool bar,
// the side bar, the transactions list, a drill-down, Level up and Select or
// Clear all. A legend tick only redraws the chart from the data in memory.
class TFrameReportsView : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameReportsView(TSession& session, QWidget* parent = nullptr);
  ~TFrameReportsView() override;

  void Init() override;
  void Activate() override;
  void Done() override;
  void Localize() override;
  // The print dialog, then the printout.
  void Print() override;
  void ExecuteAction(int code) override;
  bool CanExecuteAction(int code) const override;

  // Prints the chart and the transactions on a printer the caller set up
  // (a PDF file in tests); false, after telling the user, when the printer
  // cannot be written.
  bool PrintTo(QPrinter& printer);

  // The rebuild of the report (the handler of Notices::kRebuild).
  void Refresh();
  // Draws the chart from the current data.
  void DrawChart();

  bool IsInitialised() const { return initialised_; }
  const TReportViewModel& Model() const { return model_; }
  TReportFiltersFrame* ToolBar() const { return toolBar_; }
  TChartFrame* ChartFrame() const { return chartFrame_; }
  QListWidget* Legend() const { return legend_; }
  QWidget* FilterPanel() const { return filterPanel_; }
  TFrameFilters* FrameFilters() const { return frameFilters_; }
  // The transaction register below the chart.
  TTransactionsFrame* Transactions() const { return transactions_; }
  int RefreshCount() const { return refreshCount_; }

  static constexpr char kSection[] = "ReportSettings";

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnNotice(const TNotice& notice);
  void PostRebuild();
  void FillLegend();
  void LegendItemChanged(QListWidgetItem* item);
  void LegendDoubleClicked();
  void ShowFilterPanel(bool shown);
  void ShowLegendPanel(bool shown);
  void KeepBottomPanelFitting();
  TReportRequest Request() const;

  TReportViewModel model_;
  TNoticeReceiver* receiver_;
  bool initialised_ = false;
  int refreshCount_ = 0;
  int legendWidth_ = 150;
  // The list's height the user chose; a page too low for it shows less.
  int bottomHeight_ = 200;
  TReportTexts texts_;
  QString printTitle_;

  TReportFiltersFrame* toolBar_;
  QWidget* filterPanel_;
  TFrameFilters* frameFilters_;
  TChartFrame* chartFrame_;
  QListWidget* legend_;
  QSplitter* rightSplitter_;
  QSplitter* splitter1_;
  QWidget* bottomPanel_;
  TTransactionsFrame* transactions_;
};
