#pragma once

// The include and exclude lists of the budget editor, without widgets: the
// budget's filter links (one per account or directory item, each including
// or excluding it) and the rows each side shows, grouped by kind under a
// heading row per kind ("Accounts: all", "Categories:" ...).
//
// Kinds are the links' kind byte: 0 account, 1 category, 2 family member,
// 3 payee, 4 tag, 5 project. They are shown in the order account, category,
// family member, payee, project, tag.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "db/entries/link_entries.h"

struct BudgetFilterRow {
  uint64_t Id = 0;  // the account or item; 0 on a heading row
  uint8_t Kind = 0;
  uint8_t Order = 0;
  int32_t ImageIndex = 0;  // the item's icon; the kind on a heading row
  QString Text;
  bool Enabled = true;  // a heading row: its side holds entries of the kind

  bool IsHeading() const { return Id == 0; }
};

class BudgetFilterModel {
 public:
  static constexpr int kKindCount = 6;

  // The texts of the lists: the headings by kind value and the words after
  // an empty kind on each side.
  struct Texts {
    std::array<QString, kKindCount> headings;  // "Accounts", "Categories" ...
    QString all;                               // "all": include side
    QString none;                              // "none": exclude side
    static Texts Localized();
  };

  // The name and icon of an account (kind 0) or directory item; false when
  // the store has none visible.
  using TLookup = std::function<bool(uint8_t kind, uint64_t id, QString& name, int32_t& icon)>;

  // Display order of a kind: projects before tags.
  static uint8_t KindOrder(uint8_t kind);
  // Sorted by kind order, each heading first, then entries by ascending id.
  static bool RowBefore(const BudgetFilterRow& a, const BudgetFilterRow& b);

  // The rows of one side: its entries, then a heading per kind, sorted.
  static std::vector<BudgetFilterRow> Rows(const std::vector<dalvo::TBudgetFilter>& links,
                                           bool excludeSide, const TLookup& lookup,
                                           const Texts& texts);

  // Adds a link for the item on the side, or moves the link it has there
  // (its kind and place kept). An id of 0 adds nothing.
  static void AddFilter(std::vector<dalvo::TBudgetFilter>& links, uint8_t kind, uint64_t id,
                        bool excludeSide);
  // Removes the first link of the item; false when there is none.
  static bool RemoveFilter(std::vector<dalvo::TBudgetFilter>& links, uint64_t id);

  // The counts in the panel captions: the side's entry rows plus its
  // checked switches.
  static int EntryCount(const std::vector<BudgetFilterRow>& rows);
  // "Include filters (3)".
  static QString Caption(const QString& title, int count);
  // The height that shows every row of a side without scrolling.
  static int PanelHeight(int rowCount, int itemHeight, int listTop) {
    return rowCount * itemHeight + listTop + 50;
  }
};
