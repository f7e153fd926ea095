#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

// Posted notices: a number and two parameters handed to a receiver later, in
// the user-interface thread, when the event loop comes round. Frames tell the
// window that hosts them what happened this way (a filter changed, rebuild
// the page, the selection changed) without calling into it while they are in
// the middle of their own work.
//
// A window that receives notices owns a TNoticeReceiver and gives its
// handler; a frame keeps the TNoticeTarget its host gave it when it was bound
// and posts to it. A notice for a receiver that has been deleted, or detached
// in the meantime, is dropped.
//
//   receiver_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });
//   frame->Bind(receiver_);                           // keeps a TNoticeTarget
//   PostNotice(host_, Notices::kRebuild);             // in the frame, later
//
// The numbers are those of the original's window messages, counted from
// kWmUser (1024); Notices names the ones several windows share.

constexpr uint32_t kWmUser = 1024;

namespace Notices {
// Apply the panel layout; load the data once shown.
constexpr uint32_t kLayout = kWmUser + 2;
// Open the column chooser.
constexpr uint32_t kColumns = kWmUser + 3;
// The selection changed: show the summary text.
constexpr uint32_t kSelectionChanged = kWmUser + 6;
// Rebuild the page's data from the database; lay a dialog out again.
constexpr uint32_t kRebuild = kWmUser + 10;
// Apply an action of the actions side bar to the selected rows.
constexpr uint32_t kApplyAction = kWmUser + 11;
// Show or hide the filter panel; the actions side bar (last parameter 1 or 0).
constexpr uint32_t kShowFilters = kWmUser + 12;
constexpr uint32_t kShowActions = kWmUser + 13;
}  // namespace Notices

struct TNotice {
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

class TNoticeReceiver : public QObject {
  Q_OBJECT

 public:
  using THandler = std::function<void(const TNotice&)>;

  // The receiver is deleted with its owner.
  TNoticeReceiver(QObject* owner, THandler handler);

  // A detached receiver ignores what reaches it until it is attached again.
  void Detach() { attached_ = false; }
  void Attach() { attached_ = true; }
  bool IsAttached() const { return attached_; }

  // Hands a notice to the handler at once, when attached.
  void Deliver(const TNotice& notice);

 private:
  THandler handler_;
  bool attached_ = true;
};

// What a frame keeps of its host: empty once the receiver is gone.
using TNoticeTarget = QPointer<TNoticeReceiver>;

// Queues the notice for the target; nothing when the target is gone.
void PostNotice(const TNoticeTarget& target, uint32_t message, uint64_t wParam = 0,
                int64_t lParam = 0);
// Hands the notice to the target at once (the original's sent messages).
void SendNotice(const TNoticeTarget& target, uint32_t message, uint64_t wParam = 0,
                int64_t lParam = 0);
