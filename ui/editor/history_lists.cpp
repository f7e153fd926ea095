/*
 * Turns the database's transaction and template history into lists that never change once built.
 * Each record carries an upper-cased, trimmed search key, and the lists also hold transaction
 * positions ordered by category and collated description. A process-wide store keeps the newest
 * lists under one mutex with a generation counter. A load must get its generation from BeginLoad
 * and pass that same generation to Publish, which accepts lists only while that generation is
 * still the newest.
 */
#include "ui/editor/history_lists.h"

#include <QCollator>
#include <algorithm>
#include <utility>

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Converts each description once and computes its key here, so searches compare keys without
// converting again.
void Append(const dalvo::TTransactionHistoryList& from, std::vector<THistoryRecord>& to) {
  to.reserve(from.size());
  for (const dalvo::TransactionHistory& record : from) {
    QString description = FromU16(record.description);
    QString key = HistoryKey(description);
    to.push_back({record.entryId, record.categoryId, static_cast<int32_t>(record.categoryIcon),
                  std::move(description), std::move(key)});
  }
}

// Orders the transactions by category, then each category's run by
// description; false when stopped on the way (checked between runs).
bool OrderByCategory(const std::vector<THistoryRecord>& records, std::vector<uint32_t>& order,
                     const std::function<bool()>& stopped) {
  order.resize(records.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  // Groups positions by category id; equal ids keep ascending position, so the result does not
  // depend on how the sort breaks ties.
  std::sort(order.begin(), order.end(), [&records](uint32_t a, uint32_t b) {
    return records[a].categoryId != records[b].categoryId
               ? records[a].categoryId < records[b].categoryId
               : a < b;
  });
  // The texts sorted stand beside their positions: the collation reads them
  // many times over, and one step less to reach them halves the sort.
  struct TText {
    QStringView text;
    uint32_t position;
  };
  std::vector<TText> texts;
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseSensitive);
  // Example: categories [5, 3, 5] give order [1, 0, 2], then runs {1} and {0, 2}, and only the
  // second run needs the collated sort.
  for (size_t begin = 0; begin < order.size();) {
    // The stop is seen only between runs, so one large category is always sorted to its end.
    if (stopped && stopped()) return false;
    const uint64_t category = records[order[begin]].categoryId;
    size_t end = begin;
    texts.clear();
    for (; end < order.size() && records[order[end]].categoryId == category; ++end)
      texts.push_back({TrimmedControls(records[order[end]].description), order[end]});
    std::sort(texts.begin(), texts.end(), [&collator](const TText& a, const TText& b) {
      const int compared = collator.compare(a.text, b.text);
      // Descriptions that collate equal keep their history order.
      return compared != 0 ? compared < 0 : a.position < b.position;
    });
    for (size_t i = begin; i < end; ++i) order[i] = texts[i - begin].position;
    begin = end;
  }
  return true;
}

}  // namespace

// Code units of 32 or less (space and the control characters) are stripped; "\t ab \n" gives "ab",
// and a text of only such characters gives an empty view.
QStringView TrimmedControls(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32) --end;
  return text.sliced(begin, end - begin);
}

QString TrimControls(const QString& text) {
  const QStringView trimmed = TrimmedControls(text);
  // The whole text shares its characters rather than copying them.
  if (trimmed.size() == text.size()) return text;
  return trimmed.toString();
}

QString HistoryKey(const QString& text) { return TrimControls(text.toUpper()); }

std::shared_ptr<const THistoryLists> THistoryLists::From(
    const dalvo::TTransactionHistoryList& history, const dalvo::TTransactionHistoryList& templates,
    const std::function<bool()>& stopped) {
  auto lists = std::make_shared<THistoryLists>();
  Append(history, lists->transactions);
  Append(templates, lists->templates);
  // The stop is checked only while ordering; on a stop the copied records are dropped with the
  // lists.
  if (!OrderByCategory(lists->transactions, lists->byCategory, stopped)) return nullptr;
  return lists;
}

THistoryStore& THistoryStore::Instance() {
  static THistoryStore store;
  return store;
}

uint64_t THistoryStore::BeginLoad() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Loaded now answers null and WaitLoaded blocks, even though lists_ still holds the previous
  // load's lists.
  loaded_ = false;
  return ++generation_;
}

bool THistoryStore::Publish(uint64_t generation, std::shared_ptr<const THistoryLists> lists) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A stale generation leaves lists_ and loaded_ untouched.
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
  // The wait answers false only when a stop is requested before loaded_ turns true.
  if (!published_.wait(lock, stop, [this] { return loaded_; })) return nullptr;
  return lists_;
}

uint64_t THistoryStore::Generation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return generation_;
}
