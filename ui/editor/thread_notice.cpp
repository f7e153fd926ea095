/*
 * Carries notices from worker threads to a receiver object on the user-interface thread as Qt
 * events of one type registered for that purpose. The poster builds the complete event and passes
 * an empty lock on a shared mutex before posting. The receiver passes the same lock before it
 * reads any event. Only events of the registered type reach the handler; all other events go to
 * QObject.
 */
#include "ui/editor/thread_notice.h"

#include <QCoreApplication>
#include <QEvent>
#include <mutex>
#include <utility>

namespace {

QEvent::Type NoticeEventType() {
  // The function-local static registers the type once per process, and every later call returns
  // the same value.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

class TThreadNoticeEvent : public QEvent {
 public:
  explicit TThreadNoticeEvent(const TNotice& notice) : QEvent(NoticeEventType()), notice(notice) {}
  TNotice notice;
};

// Passed by the poster after the notice is complete and by the receiver
// before it reads anything of it.
std::mutex& HandOff() {
  static std::mutex handOff;
  return handOff;
}

}  // namespace

TThreadNoticeReceiver::TThreadNoticeReceiver(QObject* owner, THandler handler)
    : QObject(owner), handler_(std::move(handler)) {
  // Calling the function here fixes the event type when the first receiver is made, before any
  // thread of its owner posts.
  NoticeEventType();
}

bool TThreadNoticeReceiver::event(QEvent* event) {
  { const std::lock_guard<std::mutex> passed(HandOff()); }
  if (event->type() != NoticeEventType()) return QObject::event(event);
  if (handler_) handler_(static_cast<TThreadNoticeEvent*>(event)->notice);
  return true;
}

void PostFromThread(TThreadNoticeReceiver* receiver, uint32_t message, uint64_t wParam,
                    int64_t lParam) {
  // With a null receiver no event is allocated and nothing is queued.
  if (receiver == nullptr) return;
  auto* event = new TThreadNoticeEvent(TNotice{message, wParam, lParam});
  { const std::lock_guard<std::mutex> passed(HandOff()); }
  QCoreApplication::postEvent(receiver, event);
}
