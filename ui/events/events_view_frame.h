#pragma once

#include <QString>

#include "ui/common/page_frame.h"
#include "ui/common/posted_notice.h"

class TEventsFilterFrame;
class TEventsFrame;

// The Events page (page 7): the events list under the events tool bar,
// which chooses the kind groups, the directory grouping, a task status
// filter and the period (the period all pages share). Every change on the
// tool bar and every change the list makes comes back as Notices::kRebuild,
// and the page rebuilds the list from the database.
//
// The list keeps its columns in "EventsFrame_<database id>", its filter side
// bar in "EventsFrame_Filters"; the tool bar keeps its choices in
// "EventsFrame_View". Printing prints the list without a title line.
//
// Made by the page factory: new TEventsViewFrame(session, parent).
class TEventsViewFrame : public TPageFrame {
  Q_OBJECT

 public:
  explicit TEventsViewFrame(TSession& session, QWidget* parent = nullptr);
  ~TEventsViewFrame() override;

  void Init() override;
  void Activate() override;
  void Done() override;
  void Localize() override;
  void Print() override;
  void ExecuteAction(int code) override;
  bool CanExecuteAction(int code) const override;

  // Rebuilds the list from the tool bar's choices (the page's own
  // Notices::kRebuild runs it).
  void Refresh();

  TEventsFilterFrame* ToolBar() const { return toolBar_; }
  TEventsFrame* List() const { return list_; }

 private:
  void OnNotice(const TNotice& notice);

  TNoticeReceiver* self_;
  QString section_ = QStringLiteral("EventsFrame");
  QString printTitle_;
  bool initialized_ = false;
  TEventsFilterFrame* toolBar_;
  TEventsFrame* list_;
};
