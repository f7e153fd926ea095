/*
 * Runs one history load for an editor. Start calls Stop first, begins a store generation and
 * creates a snapshotter. It then drives zero-interval timer slices on the UI thread, starting at
 * once or after the hidden window's first paint or the timeout. The slice that completes the
 * snapshot moves it into a THistoryLoadThread along with the store and that generation, so each
 * loader has at most one load alive.
 */
#include "ui/editor/history_loader.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "ui/editor/history_threads.h"

THistoryLoader::THistoryLoader(dalvo::TDalvoDB& db, THistoryStore& store,
                               TThreadNoticeReceiver* owner, QObject* parent)
    : QObject(parent),
      db_(db),
      store_(store),
      owner_(owner),
      timer_(new QTimer(this)),
      unpainted_(new QTimer(this)) {
  // An interval of 0 fires whenever the event loop is idle, so slices alternate with the window's
  // other events.
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, &THistoryLoader::Slice);
  unpainted_->setSingleShot(true);
  unpainted_->setInterval(kUnpaintedStartMilliseconds);
  connect(unpainted_, &QTimer::timeout, this, &THistoryLoader::BeginSlices);
}

THistoryLoader::~THistoryLoader() { Stop(); }

void THistoryLoader::Start(QWidget* window) {
  Stop();
  generation_ = store_.BeginLoad();
  snapshotter_ = std::make_unique<THistorySnapshotter>(db_);
  // A missing or already visible window has no first paint to wait for.
  if (window == nullptr || window->isVisible()) {
    timer_->start();
    return;
  }
  watched_ = window;
  watched_->installEventFilter(this);
  unpainted_->start();
}

bool THistoryLoader::eventFilter(QObject* watched, QEvent* event) {
  // Queued, so the slices start after the paint and whatever the same turn
  // of the event loop still holds for the window.
  if (watched == watched_ && event->type() == QEvent::Paint) {
    StopWatching();
    QMetaObject::invokeMethod(this, &THistoryLoader::BeginSlices, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void THistoryLoader::StopWatching() {
  if (watched_ != nullptr) watched_->removeEventFilter(this);
  watched_ = nullptr;
  unpainted_->stop();
}

void THistoryLoader::BeginSlices() {
  StopWatching();
  // Stop may run before a queued call arrives, and then snapshotter_ is null and nothing starts;
  // isActive keeps a paint and a timeout from both starting the timer.
  if (snapshotter_ && !timer_->isActive()) timer_->start();
}

void THistoryLoader::Stop() {
  StopWatching();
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
  // False means the budget ran out, and the timer fires again for the next slice.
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
