#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "db/entries/adate.h"
#include "services/format_settings.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/vt_row.h"
#include "ui/register/register_options.h"

namespace dalvo {
class TDataBase;
class TTransaction;
}  // namespace dalvo

// What the row of one transaction shows in the register: its marks, cells
// (texts, icons, amounts) and the numbers the group sums add up. It only
// reads the database, and keeps the names, day texts and formats it looks up
// for the rows after, so one fill builds its rows with one of these, or in
// several threads with one each.
class TRegisterCells {
 public:
  // What every row of a fill is built with; it must outlive the builder.
  struct TFill {
    const dalvo::TDataBase* database = nullptr;
    const TRegisterOptions* options = nullptr;
    const TRegisterTexts* texts = nullptr;
    const Settings::TFormatSettings* formats = nullptr;
    const VTUtils::TImageList* transactionIcons = nullptr;
    const VTUtils::TImageList* categoryIcons = nullptr;
    const std::set<uint64_t>* accounts = nullptr;  // in view
    uint64_t viewCurrency = 0;
    dalvo::ADate today;
    QString searchText;  // upper case; empty: no search
  };

  // Everything a row's cells show besides its transaction, as values: a
  // fill whose context equals the last one's can keep the rows whose
  // transaction is unchanged (SourceOf) as they stand.
  struct TContext {
    uint64_t changesOutsideTransactions = 0;  // names, currencies, rates, access
    uint64_t userId = 0;                      // decides what is hidden
    // The options the cells follow; the others decide which rows there are
    // and their parents, and rows kept as they stand may move to new ones.
    bool scheduledMode = false;
    bool progressCellFlag = false;
    TRegisterTexts texts;
    Settings::TFormatSettings formats;
    const VTUtils::TImageList* transactionIcons = nullptr;
    const VTUtils::TImageList* categoryIcons = nullptr;
    std::set<uint64_t> accounts;
    uint64_t viewCurrency = 0;
    int32_t today = 0;
    QString searchText;

    static TContext Of(const TFill& fill);
    bool operator==(const TContext&) const = default;
  };
  // A digest of everything a row's cells and fields read of its
  // transaction (stored fields, texts, tags, the query's amounts), its
  // running balance apart: an edit moves the balances of every later
  // transaction, and a row kept as it stands takes its new balance
  // (UpdateBalanceCell). Never 0.
  static uint64_t SourceOf(const dalvo::TTransaction& t);

  explicit TRegisterCells(const TFill& fill) : fill_(fill) {}

  // The row of a transaction, found or added with its cells empty: its
  // fields, its cells, and the keep mark a search the row misses clears.
  void Fill(VTUtils::VTRow& row, const dalvo::TTransaction& t);
  // The balance cell of a row (when the transaction has a balance).
  void SetBalanceCell(VTUtils::VTRow& row, const dalvo::TTransaction& t);
  // The balance cell of a row kept from the last fill, set again when the
  // balance moved; whether it was.
  bool UpdateBalanceCell(VTUtils::VTRow& row, const dalvo::TTransaction& t);
  // The owner and access rights cells of a row.
  void SetAccessCells(VTUtils::VTRow& row, uint64_t ownerId, bool hidden, bool readOnly);
  // Amounts in a currency, with the settings' separators.
  const VTUtils::TAmountFormatter& Amounts(uint64_t currencyId);
  QString FormatDate(dalvo::ADate day) const;

  // An amount cell: the value the sort and the colour use and the text drawn.
  static void SetAmountText(VTUtils::VTRow& row, int32_t tag, double value, const QString& text);
  // An amount cell with its text in the formatter's currency, without
  // symbol; formatted only when the column is shown.
  static void SetAmount(VTUtils::VTRow& row, int32_t tag, double value,
                        const VTUtils::TAmountFormatter& amounts);
  // The icon of a status; none for a status outside 0..2.
  static void SetStatusCell(VTUtils::VTRow& row, const VTUtils::TImageList* icons, uint8_t status);
  // The stored entry of type T under the id, or null.
  template <class T, class Database>
  static const T* Visible(const Database& db, uint64_t id) {
    const auto* entry = db.GetEntry(id, T::kTableIndex);
    if (!entry || entry->header.typeCode != T::kTypeCode) return nullptr;
    return dynamic_cast<const T*>(entry);
  }

 private:
  // What rows show of a directory item, account, user or loan.
  struct TItemLook {
    bool found = false;
    QString name;
    uint32_t icon = 0;
  };
  template <class T>
  const TItemLook& Look(std::unordered_map<uint64_t, TItemLook>& cache, uint64_t id);

  void SetEntryCells(VTUtils::VTRow& row, const dalvo::TTransaction& t);
  void SetLookupCells(VTUtils::VTRow& row, const dalvo::TTransaction& t);
  void SetMoneyCells(VTUtils::VTRow& row, const dalvo::TTransaction& t);
  bool InView(uint64_t accountId) const;
  double RateToView(uint64_t accountId) const;

  const TFill& fill_;
  std::unordered_map<uint64_t, TItemLook> categories_;
  std::unordered_map<uint64_t, TItemLook> accounts_;
  std::unordered_map<uint64_t, TItemLook> users_;
  std::unordered_map<uint64_t, TItemLook> loans_;
  std::unordered_map<int32_t, QString> dayTexts_;
  std::map<uint64_t, std::unique_ptr<VTUtils::TAmountFormatter>> amounts_;
};
