#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "ui/currencies/http_get.h"
#include "ui/currencies/rate_answers.h"
#include "ui/currencies/rate_pair_planner.h"
#include "ui/currencies/rate_settings.h"
#include "ui/currencies/rate_store_state.h"

// One download of rates from one service, over the n x n steps of its
// currency list, driven by the event loop: it never blocks and never runs a
// loop of its own.
//
// The converter is asked at each step that asks, for a pair not stored yet
// in this run, with a pause after each answer. The quotes list and the
// reference rates gather the pairs of every step that asks and are asked once
// after the last step (the quotes list also after a stop, with what was
// gathered). Each answered rate goes through the storing rule.
//
// A stop request ends the run before its next step; the request in progress
// is finished first. A request that fails ends the run at once; an answer
// that cannot be trusted ends it too and stores nothing of that answer. Rates
// stored before stay stored.
class TRateDownloadRun : public QObject {
  Q_OBJECT

 public:
  enum TEnd {
    kRunning,
    kCompleted,  // every step done (failures may have been collected)
    kStopped,    // ended by a stop request
    kConnectionFailed,
    kRefusedAnswer,
  };

  TRateDownloadRun(std::vector<TRateCurrency> currencies, TRateSource source, QUrl serviceBase,
                   IHttpGet& http, TRateStoreState::TStore store, int pauseMs,
                   QObject* parent = nullptr);

  // Starts at the first step; the run may end before Start returns.
  void Start();
  // Asks the run to end before its next step.
  void Stop() { stopRequested_ = true; }

  int ProgressMaximum() const { return static_cast<int>(planner_.StepCount()); }
  int Progress() const { return static_cast<int>(step_); }
  TEnd End() const { return end_; }
  // Why the connection failed, or why the answer was refused.
  const QString& FailureText() const { return failureText_; }
  const QStringList& Failures() const { return state_.Failures(); }
  int StoredCount() const { return state_.StoredCount(); }

 signals:
  void ProgressChanged(int value);
  void Finished();

 private:
  struct TAsked {
    size_t first = 0;
    size_t second = 0;
  };

  // Runs steps until one must wait for an answer, or the last one is done.
  void Continue();
  void AfterSteps();
  void OnConverterAnswer(TAsked pair, const THttpAnswer& answer);
  void OnGatheredAnswer(const THttpAnswer& answer);
  void Apply(const TAsked& pair, double rate);
  void Finish(TEnd end, const QString& failureText = QString());

  TRatePairPlanner planner_;
  TRateSource source_;
  QUrl base_;
  IHttpGet& http_;
  TRateStoreState::TStore store_;
  int pauseMs_ = 0;
  TRateStoreState state_;
  size_t step_ = 0;
  bool stopRequested_ = false;
  TEnd end_ = kRunning;
  QString failureText_;
  // The pairs asked in one request, in request order.
  std::vector<TAsked> gathered_;
};
