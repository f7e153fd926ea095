/*
 * Puts the events area's frames behind IEventsList and IEventsToolBar. Each adapter creates its
 * frame as a child of the given parent. Nearly every call is forwarded unchanged. GroupByKind and
 * Grouping read fields of the tool bar's state instead, and SetCloseHandler rewires the Close
 * signal. The factories return the adapters in a unique_ptr, while the frames belong to their
 * parent widget.
 */
#include "ui/calendar/events_list.h"

#include "db/file/file.h"
#include "session/session.h"
#include "ui/events/events_filter_frame.h"
#include "ui/events/events_frame.h"
#include "ui/events/events_tree_view.h"

namespace {

class TEventsListAdapter : public IEventsList {
 public:
  TEventsListAdapter(TSession& session, QWidget* parent)
      : frame_(new TEventsFrame(session, parent)) {}

  QWidget* Widget() override { return frame_; }
  // The tree widget is what a host focuses; it comes from the frame's tree view.
  QWidget* Tree() override { return frame_->TreeView(); }
  TListFrameBase* Frame() override { return frame_; }
  void Init(const TNoticeTarget& owner, const QString& section, bool hideButtons, bool showClose,
            bool scheduledEvents) override {
    // The flags pass through in order: buttons hidden, Close shown, scheduled events.
    frame_->Init(owner, section, hideButtons, showClose, scheduledEvents);
  }
  void SetGrouping(bool byKind, bool byDay) override { frame_->SetGrouping(byKind, byDay); }
  void SetDayOptions(bool allDays, bool ascending) override {
    frame_->SetDayOptions(allDays, ascending);
  }
  void SetGroupBy(bool byCategory, bool byFamily, bool byPayee, bool byProject) override {
    frame_->SetGroupBy(byCategory, byFamily, byPayee, byProject);
  }
  void Refresh(bool statusFilterOn, uint8_t status, dalvo::ADate first,
               dalvo::ADate last) override {
    frame_->Refresh(statusFilterOn, status, first, last);
  }
  void Done() override { frame_->Done(); }
  void Localize() override { frame_->Localize(); }
  void Print(VTUtils::IPrintCanvas& canvas, int& position, int unit) override {
    frame_->Print(canvas, position, unit);
  }
  void CustomizeColumns() override { frame_->CustomizeColumns(); }
  void ShowFilterPanel(bool show) override { frame_->ShowFilterPanel(show); }
  void ShowButtonsPanel(bool show) override { frame_->ShowButtonsPanel(show); }
  void ExecuteAction(int code) override { frame_->ExecuteAction(code); }
  void SetCloseHandler(std::function<void()> handler) override {
    // The previous handler is disconnected first, so a second call replaces it rather than adding
    // a second one. An empty handler leaves the Close button unconnected. The connection uses
    // frame_ as context, so it ends with the frame.
    QObject::disconnect(closeConnection_);
    if (handler) {
      closeConnection_ =
          QObject::connect(frame_, &TEventsFrame::CloseClicked, frame_, std::move(handler));
    }
  }

 private:
  // Owned by its parent widget, like every frame of a page.
  TEventsFrame* frame_;
  QMetaObject::Connection closeConnection_;
};

class TEventsToolBarAdapter : public IEventsToolBar {
 public:
  TEventsToolBarAdapter(TSession& session, QWidget* parent)
      : session_(session), bar_(new TEventsFilterFrame(parent)) {}

  QWidget* Widget() override { return bar_; }
  void Init(const TNoticeTarget& owner, const QString& section) override {
    bar_->Init(owner, session_.Database(), section);
  }
  void Localize() override { bar_->Localize(); }
  void SetDateRange(dalvo::ADate first, dalvo::ADate last) override {
    bar_->SetDateRange(first, last);
  }
  void Done() override { bar_->Done(); }
  bool IsStatusFilterOn() const override { return bar_->IsStatusFilterOn(); }
  int GetStatusFilter() const override { return bar_->GetStatusFilter(); }
  void ExecuteAction(int code) override { bar_->ExecuteAction(code); }
  // The "Events and tasks" check of the bar's state. Grouping returns the state's grouping number,
  // 0 to 4.
  bool GroupByKind() const override { return bar_->State().showEventsTasks; }
  int Grouping() const override { return bar_->State().grouping; }
  dalvo::ADate Begin() const override { return bar_->Begin(); }
  dalvo::ADate End() const override { return bar_->End(); }

 private:
  TSession& session_;
  TEventsFilterFrame* bar_;
};

}  // namespace

// The adapter's frame is parented to parent, while the returned pointer owns only the adapter.
std::unique_ptr<IEventsList> EventsList::Create(TSession& session, QWidget* parent) {
  return std::make_unique<TEventsListAdapter>(session, parent);
}

std::unique_ptr<IEventsToolBar> EventsToolBar::Create(TSession& session, QWidget* parent) {
  return std::make_unique<TEventsToolBarAdapter>(session, parent);
}
