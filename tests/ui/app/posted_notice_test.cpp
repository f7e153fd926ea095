/*
 * Checks that posted notices wait for the event loop, arrive in the order they were posted and
 * keep their parameters, and that a receiver whose owner is destroyed, or which is detached, drops
 * them. TRecorder makes receivers that log each message and check its parameters. Post gives every
 * notice parameters derived from its message, so any mix-up shows.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "ui/common/posted_notice.h"

namespace {

struct TRecorder {
  std::vector<uint32_t> messages;
  TNoticeReceiver* Make(QObject* owner) {
    return new TNoticeReceiver(owner, [this](const TNotice& n) {
      messages.push_back(n.message);
      // Post's pattern: message 3 carries wParam 4 and lParam -3.
      EXPECT_EQ(n.wParam, n.message + 1u);
      EXPECT_EQ(n.lParam, -int64_t{n.message});
    });
  }
};

void Post(const TNoticeTarget& target, uint32_t message) {
  PostNotice(target, message, message + 1u, -int64_t{message});
}

}  // namespace

// A posted notice arrives later, in order, with its parameters.
TEST(PostedNotice, ArrivesLaterInOrder) {
  QObject owner;
  TRecorder recorder;
  TNoticeTarget target = recorder.Make(&owner);
  Post(target, Notices::kRebuild);
  Post(target, Notices::kSelectionChanged);
  EXPECT_TRUE(recorder.messages.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(recorder.messages,
            (std::vector<uint32_t>{Notices::kRebuild, Notices::kSelectionChanged}));
}

// A receiver that is gone or detached when the notice comes round ignores
// it; one attached again takes the next.
TEST(PostedNotice, AGoneOrDetachedReceiverIgnoresIt) {
  TRecorder recorder;
  auto owner = std::make_unique<QObject>();
  TNoticeTarget gone = recorder.Make(owner.get());
  Post(gone, 1);
  owner.reset();
  Post(gone, 2);
  QCoreApplication::processEvents();
  // Destroying the owner nulls the target, and neither notice 1 nor 2 is logged, as the later {5}
  // shows.
  EXPECT_TRUE(gone.isNull());

  QObject host;
  TNoticeTarget target = recorder.Make(&host);
  Post(target, 3);
  target->Detach();
  QCoreApplication::processEvents();
  target->Attach();
  Post(target, 4);
  // SendNotice delivers at once, so 5 is logged before 4, which waits for the event loop; 3 was
  // dropped while the receiver was detached.
  SendNotice(target, 5, 6, -5);
  EXPECT_EQ(recorder.messages, (std::vector<uint32_t>{5}));
  QCoreApplication::processEvents();
  EXPECT_EQ(recorder.messages, (std::vector<uint32_t>{5, 4}));
}
