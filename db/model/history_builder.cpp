#include "db/model/history_builder.h"

#include <algorithm>
#include <utility>

namespace dalvo {

bool TTransactionHistoryBuilder::IsWantedKind(const THistoryCandidate& c) const {
  const bool hasSource = c.sourceAccountId != 0;
  const bool hasTarget = c.targetAccountId != 0;
  if (request_.sourceAccountId == 0 && request_.targetAccountId == 0) return true;
  if (request_.targetAccountId == 0) return hasSource && !hasTarget;  // expenses
  if (request_.sourceAccountId == 0) return hasTarget && !hasSource;  // incomes
  return hasSource && hasTarget;                                      // transfers
}

TransactionHistory TTransactionHistoryBuilder::MakeRecord(const THistoryCandidate& c,
                                                          std::u16string description) const {
  TransactionHistory record;
  lookup_.DescribeCategory(c.categoryId, record);
  record.entryId = c.id;
  record.description = std::move(description);
  return record;
}

void TTransactionHistoryBuilder::BuildHistory(std::vector<THistoryCandidate> transactions,
                                              TTransactionHistoryList& history) const {
  const uint32_t maxCount = request_.maxCount;
  HistoryMap byDescription;
  // Visits one transaction; false once the map is full.
  auto visit = [&](const THistoryCandidate& c) {
    if (maxCount != 0 && byDescription.size() >= maxCount) return false;
    if (!IsWantedKind(c)) return true;
    if (request_.categoryFilterId != 0 &&
        !lookup_.IsCategoryWithin(request_.categoryFilterId, c.categoryId)) {
      return true;
    }
    std::u16string description = lookup_.TextOf(c.descriptionTextId);
    // The first visit of a description, the newest, makes its record.
    if (description.empty() || byDescription.count(description) != 0) return true;
    TransactionHistory record = MakeRecord(c, description);
    byDescription.emplace(std::move(description), std::move(record));
    return true;
  };

  if (maxCount != 0) {
    // Newest day first, then greatest id. A heap hands them out in that
    // order without sorting all of them, as the walk usually stops early.
    auto older = [](const THistoryCandidate& a, const THistoryCandidate& b) {
      if (a.day != b.day) return a.day < b.day;
      return a.id < b.id;
    };
    std::make_heap(transactions.begin(), transactions.end(), older);
    auto end = transactions.end();
    for (size_t popped = 0; end != transactions.begin() && popped < kHeapVisits; ++popped) {
      std::pop_heap(transactions.begin(), end, older);
      --end;
      if (!visit(*end)) return Finish(byDescription, history);
    }
    // Many transactions share few descriptions: sorting the rest is cheaper.
    std::sort(transactions.begin(), end, older);
    while (end != transactions.begin()) {
      --end;
      if (!visit(*end)) break;
    }
  } else {
    // Without a maximum the greatest id comes first, whatever its day.
    for (auto it = transactions.rbegin(); it != transactions.rend(); ++it) visit(*it);
  }

  Finish(byDescription, history);
}

void TTransactionHistoryBuilder::Finish(HistoryMap& byDescription,
                                        TTransactionHistoryList& history) {
  history.clear();
  for (auto& [description, record] : byDescription) history.push_back(std::move(record));
  SortTransactionHistory(history);
}

void TTransactionHistoryBuilder::BuildTemplates(const std::vector<THistoryCandidate>& schedules,
                                                TTransactionHistoryList& templates) const {
  templates.clear();
  for (const THistoryCandidate& c : schedules) {
    if (!IsWantedKind(c)) continue;
    std::u16string description = lookup_.TextOf(c.descriptionTextId);
    if (description.empty()) continue;
    templates.push_back(MakeRecord(c, std::move(description)));
  }
  SortTransactionHistory(templates);
}

}  // namespace dalvo
