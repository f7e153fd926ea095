#include "ui/common/posted_notice.h"

#include <utility>

TNoticeReceiver::TNoticeReceiver(QObject* owner, THandler handler)
    : QObject(owner), handler_(std::move(handler)) {}

void TNoticeReceiver::Deliver(const TNotice& notice) {
  if (attached_ && handler_) handler_(notice);
}

void PostNotice(const TNoticeTarget& target, uint32_t message, uint64_t wParam, int64_t lParam) {
  if (target.isNull()) return;
  const TNotice notice{message, wParam, lParam};
  // The receiver is the context: a queued call to a deleted object is
  // dropped with it; the pointer test covers a receiver deleted while the
  // call waits among others.
  TNoticeTarget guard = target;
  QMetaObject::invokeMethod(
      target.data(),
      [guard, notice] {
        if (!guard.isNull()) guard->Deliver(notice);
      },
      Qt::QueuedConnection);
}

void SendNotice(const TNoticeTarget& target, uint32_t message, uint64_t wParam, int64_t lParam) {
  if (target.isNull()) return;
  target->Deliver(TNotice{message, wParam, lParam});
}
