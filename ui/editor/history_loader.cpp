#include "ui/editor/history_loader.h"

#include <QTimer>
#include <chrono>

#include "ui/editor/history_threads.h"

THistoryLoader::THistoryLoader(dalvo::TDalvoDB& db, THistoryStore& store,
                               TThreadNoticeReceiver* owner, QObject* parent)
    : QObject(parent), db_(db), store_(store), owner_(owner), timer_(new QTimer(this)) {
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, &THistoryLoader::Slice);
}

THistoryLoader::~THistoryLoader() { Stop(); }

void THistoryLoader::Start() {
  Stop();
  generation_ = store_.BeginLoad();
  snapshotter_ = std::make_unique<THistorySnapshotter>(db_);
  timer_->start();
}

void THistoryLoader::Stop() {
  timer_->stop();
  snapshotter_.reset();
  // Deleting the thread asks it to stop and waits for it.
  thread_.reset();
}

bool THistoryLoader::Snapshotting() const { return snapshotter_ != nullptr; }

void THistoryLoader::Slice() {
  if (!snapshotter_) {
    timer_->stop();
    return;
  }
  if (!snapshotter_->Step(std::chrono::milliseconds(kSliceMilliseconds))) return;
  timer_->stop();
  std::unique_ptr<THistorySnapshot> snapshot = snapshotter_->Take();
  snapshotter_.reset();
  thread_ = std::make_unique<THistoryLoadThread>(owner_, store_, generation_, std::move(snapshot));
}

void THistoryLoader::WaitBuilt() {
  while (snapshotter_) Slice();
  if (thread_) thread_->Wait();
}
