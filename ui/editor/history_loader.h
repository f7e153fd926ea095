#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "ui/editor/history_lists.h"
#include "ui/editor/history_snapshot.h"
#include "ui/editor/thread_notice.h"

class QTimer;
class THistoryLoadThread;

namespace dalvo {
class TDalvoDB;
}

// One load of the process-wide history, as an editor starts it when it
// opens: the store begins a new generation at once (searches now wait for
// it), the snapshot is taken in short slices of the user-interface thread's
// time, so the editor opens and stays responsive, and the lists are built
// from it on a thread of their own. Stop (and the destructor) ends the
// slices and asks the thread to stop and waits for it.
// Given the window the load is for, and that window not yet shown, the
// slices wait until it has painted once: the person sees the window before
// the first slice holds the thread. A window that is not painted within
// kUnpaintedStartMilliseconds (kept hidden) has its slices start anyway.
class THistoryLoader : public QObject {
  Q_OBJECT

 public:
  THistoryLoader(dalvo::TDalvoDB& db, THistoryStore& store, TThreadNoticeReceiver* owner,
                 QObject* parent = nullptr);
  ~THistoryLoader() override;

  void Start(QWidget* window = nullptr);
  void Stop();
  // Taking the snapshot, or building the lists.
  bool Snapshotting() const;
  bool Building() const { return thread_ != nullptr; }
  // Waits until the lists are built (tests and benchmarks).
  void WaitBuilt();

  // The time each slice may take.
  static constexpr int kSliceMilliseconds = 8;
  static constexpr int kUnpaintedStartMilliseconds = 200;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Slice();
  // Starts the slices once the watched window painted, or did not in time.
  void BeginSlices();
  void StopWatching();

  dalvo::TDalvoDB& db_;
  THistoryStore& store_;
  TThreadNoticeReceiver* owner_;
  uint64_t generation_ = 0;
  std::unique_ptr<THistorySnapshotter> snapshotter_;
  std::unique_ptr<THistoryLoadThread> thread_;
  QTimer* timer_;
  QTimer* unpainted_;
  QPointer<QWidget> watched_;
};
