#include "ui/calendar/events_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/date_frame.h"
#include "ui/common/print_canvas.h"

namespace {

// A flat list of the period's events and tasks, ordered by day.
class TEventsListStandIn : public IEventsList {
 public:
  TEventsListStandIn(TSession& session, QWidget* parent) : session_(session) {
    widget_ = new QWidget(parent);
    widget_->setObjectName(QStringLiteral("EventsFrame1"));
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    tree_ = new QTreeWidget(widget_);
    tree_->setObjectName(QStringLiteral("EventsTree"));
    tree_->setRootIsDecorated(false);
    tree_->setColumnCount(2);
    layout->addWidget(tree_, 1);
    buttons_ = new QWidget(widget_);
    buttons_->setObjectName(QStringLiteral("ButtonsPanel"));
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 6, 0, 0);
    row->addStretch(1);
    close_ = new QPushButton(buttons_);
    close_->setObjectName(QStringLiteral("BtClose"));
    close_->setVisible(false);
    QObject::connect(close_, &QPushButton::clicked, widget_, [this] {
      if (closeHandler_) closeHandler_();
    });
    row->addWidget(close_);
    layout->addWidget(buttons_);
  }

  QWidget* Widget() override { return widget_; }
  QWidget* Tree() override { return tree_; }
  void Init(const TNoticeTarget& owner, const QString&, bool hideButtons, bool showClose,
            bool) override {
    owner_ = owner;
    buttons_->setVisible(!hideButtons);
    close_->setVisible(showClose);
  }
  void SetGrouping(bool, bool) override {}
  void SetDayOptions(bool, bool ascending) override { ascending_ = ascending; }
  void SetGroupBy(bool, bool, bool, bool) override {}
  void Refresh(bool statusFilterOn, uint8_t status, dalvo::ADate first,
               dalvo::ADate last) override {
    dalvo::TEvents events;
    dalvo::TEventQuery query;
    query.result = &events;
    query.firstDay = first;
    query.lastDay = last;
    query.filterStatus = statusFilterOn;
    query.status = status;
    session_.Database().GetEvents(std::move(query));
    events.sort([this](const dalvo::TEvent& a, const dalvo::TEvent& b) {
      if (a.day != b.day) return ascending_ ? a.day < b.day : b.day < a.day;
      return a.header.id < b.header.id;
    });
    tree_->clear();
    for (const dalvo::TEvent& event : events) {
      auto* item = new QTreeWidgetItem(tree_);
      item->setText(0, QString::fromStdU16String(event.description));
      const dalvo::ADate day = event.day;
      item->setText(1, QStringLiteral("%1-%2-%3")
                           .arg(day.Year())
                           .arg(day.Month() + 1, 2, 10, QLatin1Char('0'))
                           .arg(day.Day(), 2, 10, QLatin1Char('0')));
    }
  }
  void Done() override { owner_ = nullptr; }
  void Localize() override {
    tree_->setHeaderLabels({GetLocalizedText(61000, QStringLiteral("Name")),
                            GetLocalizedText(61001, QStringLiteral("Date"))});
    close_->setText(GetLocalizedText(61002, QStringLiteral("Close")));
    close_->setAccessibleName(close_->text());
  }
  void Print(VTUtils::IPrintCanvas& canvas, int& position, int unit) override {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
      if (position + 2 * unit > canvas.PageHeight() - 2 * unit) {
        canvas.NewPage();
        position = unit;
      }
      const QTreeWidgetItem* item = tree_->topLevelItem(i);
      const VTUtils::TRect line{unit, position, canvas.PageWidth() - unit, position + 2 * unit};
      canvas.Text(unit, position, item->text(1) + QStringLiteral("  ") + item->text(0),
                  VTUtils::kBlack, line);
      position += unit * 3 / 2;
    }
  }
  void CustomizeColumns() override {}
  void ShowFilterPanel(bool) override {}
  void ShowButtonsPanel(bool show) override { buttons_->setVisible(show); }
  void ExecuteAction(int) override {}
  void SetCloseHandler(std::function<void()> handler) override {
    closeHandler_ = std::move(handler);
  }

 private:
  TSession& session_;
  TNoticeTarget owner_;
  bool ascending_ = true;
  std::function<void()> closeHandler_;
  QWidget* widget_;
  QTreeWidget* tree_;
  QWidget* buttons_;
  QPushButton* close_;
};

// The period bar, a Filters toggle and an Actions toggle.
class TEventsToolBarStandIn : public IEventsToolBar {
 public:
  TEventsToolBarStandIn(TSession& session, QWidget* parent) : session_(session) {
    widget_ = new QWidget(parent);
    widget_->setObjectName(QStringLiteral("EventsFilterFrame1"));
    self_ = new TNoticeReceiver(widget_, [this](const TNotice& notice) {
      if (notice.message == Notices::kRebuild) PostNotice(owner_, Notices::kRebuild);
    });
    auto* layout = new QHBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    dateFrame_ = new TDateFrame(widget_);
    dateFrame_->setObjectName(QStringLiteral("DateFrame1"));
    layout->addWidget(dateFrame_);
    layout->addStretch(1);
    filters_ = new QToolButton(widget_);
    filters_->setObjectName(QStringLiteral("BtFilters"));
    filters_->setCheckable(true);
    QObject::connect(filters_, &QToolButton::clicked, widget_, [this](bool open) {
      PostNotice(owner_, Notices::kShowFilters, 0, open ? 1 : 0);
    });
    layout->addWidget(filters_);
    actions_ = new QToolButton(widget_);
    actions_->setObjectName(QStringLiteral("BtActions"));
    actions_->setCheckable(true);
    actions_->setChecked(true);
    QObject::connect(actions_, &QToolButton::clicked, widget_, [this](bool down) {
      PostNotice(owner_, Notices::kShowActions, 0, down ? 1 : 0);
    });
    layout->addWidget(actions_);
  }

  QWidget* Widget() override { return widget_; }
  void Init(const TNoticeTarget& owner, const QString&) override {
    owner_ = owner;
    dateFrame_->Init(self_, session_.Database(), false);
  }
  void Localize() override {
    dateFrame_->Localize();
    filters_->setText(GetLocalizedText(59, QStringLiteral("Filters")));
    filters_->setAccessibleName(filters_->text());
    actions_->setText(GetLocalizedText(51, QStringLiteral("Actions")));
    actions_->setAccessibleName(actions_->text());
  }
  void SetDateRange(dalvo::ADate first, dalvo::ADate last) override {
    dateFrame_->SetDateRange(first, last);
    PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
  }
  void Done() override {
    dateFrame_->Done();
    owner_ = nullptr;
  }
  bool IsStatusFilterOn() const override { return false; }
  int GetStatusFilter() const override { return 2; }
  void ExecuteAction(int code) override {
    dateFrame_->ExecuteAction(code);
    if (code == 7) filters_->click();
  }
  bool GroupByKind() const override { return true; }
  int Grouping() const override { return 0; }
  dalvo::ADate Begin() const override { return dateFrame_->Begin(); }
  dalvo::ADate End() const override { return dateFrame_->End(); }

 private:
  TSession& session_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  QWidget* widget_;
  TDateFrame* dateFrame_;
  QToolButton* filters_;
  QToolButton* actions_;
};

EventsList::TFactory& ListFactory() {
  static EventsList::TFactory factory;
  return factory;
}

EventsToolBar::TFactory& BarFactory() {
  static EventsToolBar::TFactory factory;
  return factory;
}

}  // namespace

void EventsList::SetFactory(TFactory factory) { ListFactory() = std::move(factory); }

std::unique_ptr<IEventsList> EventsList::Create(TSession& session, QWidget* parent) {
  if (ListFactory()) return ListFactory()(session, parent);
  return std::make_unique<TEventsListStandIn>(session, parent);
}

void EventsToolBar::SetFactory(TFactory factory) { BarFactory() = std::move(factory); }

std::unique_ptr<IEventsToolBar> EventsToolBar::Create(TSession& session, QWidget* parent) {
  if (BarFactory()) return BarFactory()(session, parent);
  return std::make_unique<TEventsToolBarStandIn>(session, parent);
}
