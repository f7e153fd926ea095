/*
 * Runs one rate download over the planner's steps. Continue walks the steps, emitting progress for
 * each and skipping steps the planner does not ask and pairs already stored. For the converter
 * source it sends one request per pair and returns, resuming after the answer and a pause; the
 * other sources collect the pairs and send a single request from AfterSteps. Answers are checked,
 * read and passed to Apply, which stores through state_ and the store callback. Every end goes
 * through Finish, which records the end and its text and emits Finished.
 */
#include "ui/currencies/rate_download_run.h"

#include <QTimer>

#include "ui/currencies/rate_requests.h"

TRateDownloadRun::TRateDownloadRun(std::vector<TRateCurrency> currencies, TRateSource source,
                                   QUrl serviceBase, IHttpGet& http, TRateStoreState::TStore store,
                                   int pauseMs, QObject* parent)
    : QObject(parent),
      planner_(std::move(currencies)),
      source_(source),
      base_(std::move(serviceBase)),
      http_(http),
      store_(std::move(store)),
      pauseMs_(pauseMs) {}

void TRateDownloadRun::Start() { Continue(); }

void TRateDownloadRun::Continue() {
  // The loop also stops on a stop request or once Finish has ended the run.
  while (end_ == kRunning && !stopRequested_ && step_ < planner_.StepCount()) {
    const size_t step = step_++;
    // step_ is already incremented, so progress counts the steps reached starting from 1.
    emit ProgressChanged(static_cast<int>(step_));
    if (!planner_.Asks(step)) continue;
    // A step encodes the pair as first * n + second; with three currencies, step 5 is the pair (1,
    // 2).
    const TAsked pair{step / planner_.Currencies().size(), step % planner_.Currencies().size()};
    const TRateCurrency& a = planner_.Currencies()[pair.first];
    const TRateCurrency& b = planner_.Currencies()[pair.second];
    if (state_.IsStored(a.id, b.id)) continue;
    if (source_ != TRateSource::kConverter) {
      gathered_.push_back(pair);
      continue;
    }
    http_.Get(RateRequests::Converter(base_, a.code, b.code),
              [this, pair](const THttpAnswer& answer) { OnConverterAnswer(pair, answer); });
    // The converter waits for its answer here; OnConverterAnswer resumes the loop through a timer.
    return;
  }
  // With a stop requested, the quotes and reference sources still send their one request for the
  // pairs gathered so far and end as kStopped.
  if (end_ == kRunning) AfterSteps();
}

void TRateDownloadRun::AfterSteps() {
  const auto& currencies = planner_.Currencies();
  switch (source_) {
    case TRateSource::kConverter:
      Finish(stopRequested_ ? kStopped : kCompleted);
      return;
    case TRateSource::kCsvQuotes: {
      // Asked even for no pairs; the answer is then not read.
      std::vector<std::pair<QString, QString>> codes;
      for (const TAsked& pair : gathered_)
        codes.emplace_back(currencies[pair.first].code, currencies[pair.second].code);
      http_.Get(RateRequests::CsvQuotes(base_, codes),
                [this](const THttpAnswer& answer) { OnGatheredAnswer(answer); });
      return;
    }
    case TRateSource::kReference:
      // With nothing gathered, the reference source ends without any request.
      if (gathered_.empty()) {
        Finish(stopRequested_ ? kStopped : kCompleted);
        return;
      }
      http_.Get(RateRequests::ReferenceRates(base_),
                [this](const THttpAnswer& answer) { OnGatheredAnswer(answer); });
      return;
  }
}

void TRateDownloadRun::OnConverterAnswer(TAsked pair, const THttpAnswer& answer) {
  // A failed request ends the whole run; the steps not yet reached are never asked.
  if (!answer.ok) {
    Finish(kConnectionFailed, answer.failure);
    return;
  }
  const TRateCurrency& a = planner_.Currencies()[pair.first];
  const TRateCurrency& b = planner_.Currencies()[pair.second];
  const TConverterAnswer page = ReadConverterPage(answer.body, a.code, b.code);
  if (page.refused) {
    Finish(kRefusedAnswer, RefusalText(*page.refused));
    return;
  }
  // The rate goes to Apply as read, including the 0 of a page that holds no number.
  Apply(pair, page.rate);
  // A pause between requests, so the service is not flooded.
  QTimer::singleShot(pauseMs_, this, &TRateDownloadRun::Continue);
}

void TRateDownloadRun::OnGatheredAnswer(const THttpAnswer& answer) {
  if (!answer.ok) {
    Finish(kConnectionFailed, answer.failure);
    return;
  }
  const auto& currencies = planner_.Currencies();
  if (source_ == TRateSource::kCsvQuotes) {
    std::vector<QString> symbols;
    for (const TAsked& pair : gathered_)
      symbols.push_back(
          RateRequests::Symbol(currencies[pair.first].code, currencies[pair.second].code));
    const TCsvQuotesAnswer quotes = ReadCsvQuotes(answer.body, symbols);
    if (quotes.refused) {
      Finish(kRefusedAnswer, RefusalText(*quotes.refused));
      return;
    }
    // rates never has more entries than gathered_ has pairs; when the answer has fewer lines, the
    // trailing pairs get nothing.
    for (size_t k = 0; k < quotes.rates.size(); ++k) Apply(gathered_[k], quotes.rates[k]);
  } else {
    const TReferenceAnswer reference = ReadReferenceRates(answer.body);
    if (reference.refused) {
      Finish(kRefusedAnswer, RefusalText(*reference.refused));
      return;
    }
    for (const TAsked& pair : gathered_)
      Apply(pair, reference.Rate(currencies[pair.first].code, currencies[pair.second].code));
  }
  Finish(stopRequested_ ? kStopped : kCompleted);
}

void TRateDownloadRun::Apply(const TAsked& pair, double rate) {
  const TRateCurrency& a = planner_.Currencies()[pair.first];
  const TRateCurrency& b = planner_.Currencies()[pair.second];
  state_.Apply(a.id, b.id, a.code, b.code, rate, store_);
}

void TRateDownloadRun::Finish(TEnd end, const QString& failureText) {
  // Once end_ leaves kRunning, a later Continue does nothing.
  end_ = end;
  failureText_ = failureText;
  emit Finished();
}
