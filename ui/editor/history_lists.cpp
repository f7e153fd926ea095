#include "ui/editor/history_lists.h"

#include <utility>

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

void Append(const dalvo::TTransactionHistoryList& from, std::vector<THistoryRecord>& to) {
  to.reserve(from.size());
  for (const dalvo::TransactionHistory& record : from) {
    QString description = FromU16(record.description);
    QString key = HistoryKey(description);
    to.push_back({record.entryId, record.categoryId, static_cast<int32_t>(record.categoryIcon),
                  std::move(description), std::move(key)});
  }
}

}  // namespace

QString TrimControls(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

QString HistoryKey(const QString& text) { return TrimControls(text.toUpper()); }

std::shared_ptr<const THistoryLists> THistoryLists::From(
    const dalvo::TTransactionHistoryList& history,
    const dalvo::TTransactionHistoryList& templates) {
  auto lists = std::make_shared<THistoryLists>();
  Append(history, lists->transactions);
  Append(templates, lists->templates);
  return lists;
}

THistoryStore& THistoryStore::Instance() {
  static THistoryStore store;
  return store;
}

uint64_t THistoryStore::BeginLoad() {
  std::lock_guard<std::mutex> lock(mutex_);
  loaded_ = false;
  return ++generation_;
}

bool THistoryStore::Publish(uint64_t generation, std::shared_ptr<const THistoryLists> lists) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation != generation_) return false;
    lists_ = std::move(lists);
    loaded_ = true;
  }
  published_.notify_all();
  return true;
}

std::shared_ptr<const THistoryLists> THistoryStore::Loaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loaded_ ? lists_ : nullptr;
}

std::shared_ptr<const THistoryLists> THistoryStore::WaitLoaded(std::stop_token stop) const {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!published_.wait(lock, stop, [this] { return loaded_; })) return nullptr;
  return lists_;
}

uint64_t THistoryStore::Generation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return generation_;
}
