#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "ui/common/posted_notice.h"

// Notices from worker threads to an object of the user-interface thread.
// Qt's event queue carries them, as it carries posted notices; the hand-over
// also passes a lock of our own, so that ThreadSanitizer, which does not see
// inside Qt's locks, sees the notice complete before it is read.
//
// The receiver must outlive every thread that may post to it: its owner asks
// its threads to stop and waits for them before the receiver goes. A notice
// still queued when the receiver goes is dropped with it.
class TThreadNoticeReceiver : public QObject {
  Q_OBJECT

 public:
  using THandler = std::function<void(const TNotice&)>;

  // The receiver is deleted with its owner.
  TThreadNoticeReceiver(QObject* owner, THandler handler);

 protected:
  bool event(QEvent* event) override;

 private:
  THandler handler_;
};

// Queues a notice for the receiver from any thread; nothing for null.
void PostFromThread(TThreadNoticeReceiver* receiver, uint32_t message, uint64_t wParam = 0,
                    int64_t lParam = 0);
