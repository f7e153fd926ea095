#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "db/model/queries.h"
#include "services/format_settings.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/row_tree.h"
#include "ui/register/register_cells.h"
#include "ui/register/register_options.h"

namespace dalvo {
class TDataBase;
class TItemFeed;
class TSplit;
class TTransaction;
}  // namespace dalvo

namespace VTUtils {
class TImageList;
}

// What the register's filter side bar chose, read when its panel is shown.
struct TRegisterFilterChoice {
  dalvo::TFiltersList categories;  // each empty when its filter is off
  dalvo::TFiltersList familyMembers;
  dalvo::TFiltersList payees;
  dalvo::TFiltersList projects;
  dalvo::TFiltersList tags;
  bool favouriteOn = false;
  bool favourite = false;  // the "Checked" item is the chosen one
  bool statusOn = false;
  uint8_t status = 0;
  QString searchText;           // as typed
  std::set<uint64_t> accounts;  // the account filter; empty when off
};

// The group rows of the register and the icons of TransactionIcons.
namespace RegisterRows {
// Keys of the fixed group rows among the top-level rows.
constexpr uint64_t kAwaitingApprovalKey = 0;
constexpr uint64_t kIncomeKey = 1;  // also "Income and expenses"
constexpr uint64_t kExpensesKey = 2;
constexpr uint64_t kTransfersKey = 3;
constexpr uint64_t kLoansKey = 4;
constexpr uint64_t kTotalKey = 5;

// Indexes into TransactionIcons.
enum Icon : uint32_t {
  kExpenseIcon = 0,
  kIncomeIcon = 1,
  kTransferIcon = 2,
  kLoansIcon = 3,
  kDescriptionIcon = 4,
  kSplitIcon = 5,
  kFilesIcon = 7,
  kIncomeAndExpensesIcon = 8,
  kUnclearedIcon = 9,  // + status: 10 cleared, 11 reconciled
  kCustom2SetIcon = 12,
  kCustom2ClearIcon = 13,
  kReadOnlyIcon = 14,
  kHiddenIcon = 15,
  kPlannedIcon = 16,
  kDayIcon = 17,
  kAwaitingApprovalIcon = 18,
  kScheduleActiveIcon = 19,
  kScheduleEndedIcon = 20,
  kIconCount = 21,
};

// Clears the sums and marks a row may keep from an earlier fill.
void ResetRow(VTUtils::VTRow& row);
}  // namespace RegisterRows

// The rows of a register and the state they are built from: the host's
// switches, the accounts, currency and days of the view, the search text and
// the reconciliation marks. No widgets: the register frame shows the tree
// through a view and asks this class to fill it; tests fill it directly.
//
// A fill refreshes the tree in place: rows found again under the same parent
// by the same key keep their nodes (so the view keeps their expansion,
// selection and focus), rows no transaction marks are deleted at the end.
// The register never fills itself; its host calls one of the three fills.
class TRegisterList {
 public:
  explicit TRegisterList(dalvo::TDataBase& database);
  ~TRegisterList();
  TRegisterList(const TRegisterList&) = delete;
  TRegisterList& operator=(const TRegisterList&) = delete;

  dalvo::TDataBase& Database() const { return db_; }
  VTUtils::VTRowTree& Tree() { return tree_; }
  const VTUtils::VTRowTree& Tree() const { return tree_; }

  // Set by the host through the register frame.
  TRegisterOptions Options;
  TRegisterTexts Texts;
  Settings::TFormatSettings Formats;
  // Not owned; they must outlive the rows.
  const VTUtils::TImageList* TransactionIcons = nullptr;
  const VTUtils::TImageList* CategoryIcons = nullptr;

  // --- The three fills ---

  // Stored transactions and planned occurrences of the accounts (empty: the
  // accounts shown to the user, and no default account; else the smallest
  // id is the default account) from first to last day (swapped when
  // reversed) in a currency, filtered by status when statusOn. With a filter
  // choice (its panel is shown) the choice decides the filters and the search
  // text instead of the status arguments.
  void LoadTransactions(const std::set<uint64_t>& accounts, bool statusOn, dalvo::ADate firstDay,
                        dalvo::ADate lastDay, uint64_t currency, uint8_t status,
                        const TRegisterFilterChoice* filters);
  // One row per scheduled transaction at its next day (scheduled mode), in
  // the default currency or, for a single account, that account's.
  void LoadScheduledTransactions(bool stateOn, bool activeOnly,
                                 const TRegisterFilterChoice* filters);
  // The host's own list in a currency.
  void ShowTransactions(const dalvo::TTransactions& transactions, uint64_t currency);
  // Builds the rows of a list: group rows, the rows of each transaction that
  // is not in the future (unless future ones are shown) with their parent
  // rows, the group sums, the totals row, the sort, the day balances, the
  // stripes. The transactions are read in their order when it is given (as
  // the query hands it out) rather than by walking the list.
  void Fill(const dalvo::TTransactions& transactions,
            const std::vector<const dalvo::TTransaction*>* order = nullptr);
  // Forgets every row (the header changed).
  void ClearRows();

  // --- The view of the last fill ---

  const std::set<uint64_t>& Accounts() const { return accounts_; }
  uint64_t ViewCurrency() const { return viewCurrency_; }
  uint64_t DefaultAccount() const { return defaultAccount_; }
  dalvo::ADate FirstDay() const { return firstDay_; }
  dalvo::ADate LastDay() const { return lastDay_; }
  void SetDays(dalvo::ADate firstDay, dalvo::ADate lastDay);
  const QString& SearchText() const { return searchText_; }  // upper case
  dalvo::ADate Today() const { return today_; }
  // The fixed group rows of the last fill; null when not shown.
  VTUtils::VTNode* IncomeRow() const { return incomeRow_; }
  VTUtils::VTNode* ExpensesRow() const { return expensesRow_; }
  VTUtils::VTNode* TransfersRow() const { return transfersRow_; }
  VTUtils::VTNode* LoansRow() const { return loansRow_; }
  VTUtils::VTNode* TotalRow() const { return totalRow_; }

  // --- Reconciliation marks (check-box mode) ---

  bool HasCheckBox(const VTUtils::VTNode& node) const;
  bool IsChecked(const VTUtils::VTNode& node) const;
  // Sets the mark of a row, with or without a box (a row without one keeps
  // none).
  void SetChecked(const VTUtils::VTNode& node, bool checked);

  // Amounts in a currency, with the settings' separators.
  const VTUtils::TAmountFormatter& Amounts(uint64_t currencyId);
  QString FormatDate(dalvo::ADate day) const;

 private:
  // Fills queried_, unless it holds what the same query gave.
  void RunTransactionQuery(const std::set<uint64_t>& accounts, const TRegisterFilterChoice& query);
  void ResolveAccounts(const std::set<uint64_t>& accounts);
  void VisibleAccountIds(std::set<uint64_t>& ids);
  void AddGroupRows();
  VTUtils::VTNode& GroupRow(uint64_t key, int32_t groupKind, uint32_t icon, const QString& name,
                            bool hasIcon = true);
  VTUtils::VTNode& DayRow(dalvo::ADate day);
  // source: the transaction's TRegisterCells::SourceOf when the fill keeps
  // unchanged rows, else 0.
  void AddTransactionRow(const dalvo::TTransaction& t, uint64_t source);
  VTUtils::VTNode* ParentRow(const dalvo::TTransaction& t);
  VTUtils::VTNode& DescriptionParent(VTUtils::VTNode& parent, const dalvo::TTransaction& t);
  VTUtils::VTNode& AddSplitRow(VTUtils::VTNode& parent, const dalvo::TTransaction& part);
  void AddEntryRow(VTUtils::VTNode& parent, const dalvo::TTransaction& t, uint64_t source);
  // build(i, builder) for each of the rows 0..rows-1, in up to eight threads
  // with a builder each.
  void ForRowsInThreads(size_t rows, const std::function<void(size_t, TRegisterCells&)>& build);
  // build(i, builder) for each row the feed hands this thread, with the
  // builder of its place among the threads (below kMostThreads).
  void BuildTakenRows(dalvo::TItemFeed& feed, size_t place,
                      const std::function<void(size_t, TRegisterCells&)>& build);
  // The rows of the transactions shown (sources: their SourceOf when the
  // fill keeps unchanged rows, else empty), with the cells of the entry rows
  // built in threads while the rows are added where they can be.
  void AddRowsAndCells(const std::vector<const dalvo::TTransaction*>& shown,
                       const std::vector<uint64_t>& sources);
  // The cells of the entry rows the fill left for later, built in threads,
  // and what each was built from.
  void FillEntryRows();
  struct TEntryRow;
  static void BuildEntryRow(const TEntryRow& entry, TRegisterCells& cells);
  // A thread builds no fewer rows than this: fewer are not worth one.
  static constexpr size_t kLeastRowsPerThread = 2048;
  static constexpr size_t kMostThreads = 8;
  // Fewer rows a thread when they are built beside the rows' adding: the
  // threads need not wait for one another.
  static constexpr size_t kLeastRowsFed = 1024;
  // The rows a thread takes at a time.
  static constexpr size_t kRowsPerTake = 256;
  void FillTotalRow();
  void AddDayBalances();
  void ForgetDeletedMarks();
  void ForgetFillCaches();

  VTUtils::VTNode& DirectoryRow(VTUtils::VTNode& parent, uint64_t id, int32_t groupKind);

  dalvo::TDataBase& db_;
  VTUtils::VTRowTree tree_;
  // The transactions of the last query, kept for the next one to refill.
  dalvo::TTransactions queried_;
  std::vector<const dalvo::TTransaction*> queriedOrder_;
  // What the last query asked, of which state of the store, on which day
  // and for which user: a fill that asks the same again (a switch of the
  // grouping, a view option, the same accounts chosen again) takes its
  // transactions as they are. Any change of an entry or of a text moves the
  // store's change count on.
  struct TQueryKey {
    dalvo::TTransactionQuery query;
    uint64_t changeCount = 0;
    dalvo::ADate today;
    uint64_t userId = 0;
    bool operator==(const TQueryKey&) const = default;
  };
  std::optional<TQueryKey> queriedKey_;
  std::set<uint64_t> accounts_;
  uint64_t viewCurrency_ = 0;
  uint64_t defaultAccount_ = 0;
  dalvo::ADate today_;
  dalvo::ADate firstDay_;
  dalvo::ADate lastDay_;
  QString searchText_;
  VTUtils::VTNode* incomeRow_ = nullptr;
  VTUtils::VTNode* expensesRow_ = nullptr;
  VTUtils::VTNode* transfersRow_ = nullptr;
  VTUtils::VTNode* loansRow_ = nullptr;
  VTUtils::VTNode* totalRow_ = nullptr;
  struct TMark {
    bool box = false;
    bool checked = false;
  };
  void SetCheckBox(const VTUtils::VTNode& node, bool checked);
  std::unordered_map<const VTUtils::VTNode*, TMark> checks_;
  // During a fill: the transaction each entry row was built from, so a row
  // can be built again inside a description group.
  std::unordered_map<const VTUtils::VTNode*, const dalvo::TTransaction*> builtFrom_;
  std::map<uint64_t, std::unique_ptr<VTUtils::TAmountFormatter>> amounts_;
  // During a fill: what its rows are built with, the builder of the rows
  // built in order, and the entry rows whose cells are left for later.
  TRegisterCells::TFill cellsFill_;
  std::unique_ptr<TRegisterCells> cells_;
  // The builders of the threads, by place: each keeps the names, days and
  // formats it looked up from fill to fill while the context stays the
  // same, so a fill reads from the store only what the last ones did not.
  // Each is made by its own thread when first needed.
  std::array<std::unique_ptr<TRegisterCells>, kMostThreads> builders_;
  bool cellsLater_ = false;
  // The context of the last fill, and whether this fill's is the same: the
  // rows whose transaction is unchanged then stay as they stand.
  std::optional<TRegisterCells::TContext> lastContext_;
  bool keepUnchanged_ = false;
  // The grouping of the last fill (TRegisterOptions::Grouping): when it
  // changes, the rows kept move to other parents.
  unsigned lastGrouping_ = 0;
  struct TEntryRow {
    VTUtils::VTRow* row;
    const dalvo::TTransaction* t;
    uint64_t source;  // SourceOf(*t) when known, else 0
  };
  std::vector<TEntryRow> entryRows_;
  // While rows are added beside the threads building entry rows: the entry
  // rows found again, built once the threads are done.
  bool feeding_ = false;
  std::vector<std::pair<VTUtils::VTNode*, const dalvo::TTransaction*>> foundAgain_;
  // Caches of one fill: splits, and the directory row each parent row has
  // for an item.
  // The group rows found so far, by key, and each day row's last balance.
  std::unordered_map<uint64_t, VTUtils::VTNode*> groupRows_;
  std::unordered_map<VTUtils::VTNode*, double> dayBalances_;
  std::unordered_map<uint64_t, std::unique_ptr<dalvo::TSplit>> splits_;
  struct TDirectoryKey {
    const VTUtils::VTNode* parent;
    uint64_t id;
    int32_t groupKind;
    bool operator==(const TDirectoryKey&) const = default;
  };
  struct TDirectoryKeyHash {
    size_t operator()(const TDirectoryKey& key) const {
      return std::hash<const void*>()(key.parent) ^ (std::hash<uint64_t>()(key.id) * 31) ^
             size_t(key.groupKind);
    }
  };
  std::unordered_map<TDirectoryKey, VTUtils::VTNode*, TDirectoryKeyHash> directoryRows_;
};
