#pragma once

#include <QCoreApplication>
#include <vector>

#include "ui/common/posted_notice.h"

namespace bars_test {

// A host's notice receiver that records what reaches it; Take() lets the
// posted notices arrive first, also those posted on the way (a frame that
// passes on what a frame inside it posted).
class NoticeRecorder {
 public:
  NoticeRecorder()
      : receiver_(
            new TNoticeReceiver(nullptr, [this](const TNotice& n) { notices_.push_back(n); })) {}
  ~NoticeRecorder() { delete receiver_; }
  NoticeRecorder(const NoticeRecorder&) = delete;
  NoticeRecorder& operator=(const NoticeRecorder&) = delete;

  TNoticeTarget Target() const { return receiver_; }
  std::vector<TNotice> Take() {
    for (int pass = 0; pass < 4; ++pass) QCoreApplication::processEvents();
    std::vector<TNotice> taken;
    taken.swap(notices_);
    return taken;
  }
  // The messages that arrived, in order.
  std::vector<uint32_t> Messages() {
    std::vector<uint32_t> messages;
    for (const TNotice& n : Take()) messages.push_back(n.message);
    return messages;
  }

 private:
  TNoticeReceiver* receiver_;
  std::vector<TNotice> notices_;
};

}  // namespace bars_test
