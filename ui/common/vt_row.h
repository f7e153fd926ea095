#pragma once

// The row and cell records behind every list of entries (register, budgets,
// loans, events, reports ...). Plain C++ with QString texts: no widgets, so
// tests and the printing code reach them without a screen.
//
// A list is a tree of rows (VTUtils::VTRowTree, row_tree.h). Each row holds
// its identity among its siblings (Key), its kind, the marks of the in-place
// refresh, the sums of a group row and one cell per visible header column.
// Views fill rows through VTRowTree::FindOrAddRow and the cell setters below;
// drawing (row_drawing.h), sorting and search (row_compare.h), group totals
// (group_totals.h) and printing (list_printer.h) only read them.
//
// Cells are addressed by column tag: the number a view gives each of its
// columns in its column settings (Settings::TColumn::Column), below 40.

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/common/icon_list.h"
#include "ui/common/row_blocks.h"

namespace VTUtils {

class TImageList;
class VTNode;

// What a row stands for.
enum RowKind : uint32_t {
  rkGroup = 0,        // a group header (fixed group, period, budget interval, total)
  rkDirectory = 1,    // a category, family member, payee or project heading its entries
  rkDescription = 2,  // the rows of one description, grouped
  rkSplit = 3,        // a transaction made of parts
  rkEntry = 4,        // one entry
};

// The kind of a group header; directory rows carry the kind of their group.
// The sort keeps group headers in this order in both directions.
enum GroupKind : int32_t {
  gkIncomeAndExpenses = 0,
  gkFirstFixed = 1,   // income (register), first loan group, events
  gkSecondFixed = 2,  // expenses (register), second loan group, tasks
  gkTransfers = 3,
  gkLoans = 4,
  gkTotal = 10,
  gkPeriod = 11,          // a day or month group (register)
  gkBudgetInterval = 12,  // ordered by Key
};

enum CellType : uint8_t {
  ctText = 1,
  ctAmount = 2,    // Value, drawn as Text; Flag when below zero
  ctInteger = 3,   // IntValue, drawn as Text
  ctProgress = 4,  // Value is the fraction (1.0 is 100 %); Flag picks the colour above 100 %
};

inline constexpr int kTagCount = 40;               // tags 0..39 can be mapped to cells
inline constexpr uint32_t kNoCell = 2147483647;    // a tag without a cell
using VTTagMap = std::array<uint32_t, kTagCount>;  // tag -> cell index, or kNoCell

// Rows, entry-like (description group, split, entry) or not.
inline bool IsEntryRowKind(uint32_t rowKind) {
  return rowKind == rkDescription || rowKind == rkSplit || rowKind == rkEntry;
}

// One cell of a row. (Fields ordered by size, 72 bytes: a long list holds
// millions.)
struct VTColumn {
  QString Text;  // what is drawn (the formatted value of amount and integer cells)
  // The image list the icons index into (not owned; the image lists belong
  // to the view and must outlive the rows).
  const TImageList* Images = nullptr;
  double Value = 0;  // amount, or the fraction of a progress cell
  TIconList Icons;   // the icons drawn before the text, as indexes into Images
  int32_t IntValue = 0;
  int16_t Tag = 0;            // the column's tag
  CellType Type = ctText;     // set by the setters
  bool Visible = false;       // the header column is shown (always true for built cells)
  bool RightAligned = false;  // the column is right-aligned
  bool Flag = false;          // amount below zero; progress: colour of the part above 100 %
  bool HasSubTexts = false;

  // Two small gray texts beside the main text of a right-aligned cell, drawn
  // when HasSubTexts is set. Kept apart, as few cells have them.
  const QString& SubText1() const;
  const QString& SubText2() const;
  void SetSubTextValues(const QString& first, const QString& second);
  // What a screen reader hears of a cell whose pictures stand for data of
  // the row (the tags of a row with several), in place of what its text and
  // its pictures' names say; never drawn. Kept apart with the sub-texts.
  const QString& SpokenText() const;
  void SetSpokenTextValue(const QString& text);

 private:
  struct TSubTexts : QSharedData {
    QString first;
    QString second;
    QString spoken;
  };
  void SetSideTexts(const QString& first, const QString& second, const QString& spoken);
  QExplicitlySharedDataPointer<const TSubTexts> subTexts_;
};

// The cells of a row.
using VTCells = std::vector<VTColumn, TRowAllocator<VTColumn>>;

// One row of a list tree. Builders write the plain fields directly (see the
// comments); the keep mark, kind, cells and tag map go through the tree and the
// setters.
struct VTRow {
  uint64_t Key = 0;        // identity among siblings: an entry id, or a group number
  VTNode* Node = nullptr;  // the node holding this row
  uint32_t RowKind = rkGroup;
  int32_t GroupKind = gkIncomeAndExpenses;
  // A digest of what the builder built the row from, so that a refresh
  // can keep the row as it stands (VTRowTree::KeepRow); 0: none, as
  // FindOrAddRow leaves it.
  uint64_t Source = 0;
  uint64_t ScheduleId = 0;  // a planned occurrence: its scheduled entry
  // The flags together: a long list holds millions of rows.
  bool Keep = false;          // found or added by the current refresh
  uint8_t Level = 0;          // display level set by builders (1 for directory rows)
  bool Planned = false;       // shows a planned occurrence, not a stored entry
  bool StruckOut = false;     // drawn struck out, left out of its parent's sums
  bool Gray = false;          // drawn gray
  bool ProgressFlag = false;  // colour of the part of a progress bar above 100 %
  bool Stripe = false;        // alternating band, set by VTRowTree::UpdateStripes
  QString GroupText;          // the description a description group stands for
  int32_t Period = 0;         // period number of a period group; an entry's day
  // Sums. Register: Amount and Base (absolute amount); budget tree: Amount
  // actual, Base target, Rest remainder; loans tree: Amount paid, Base
  // repayment amount, Rest remainder.
  double Amount = 0;
  double Base = 0;
  double Rest = 0;
  double Quantity = 0;
  double Debit = 0;
  double Credit = 0;
  double Tax = 0;
  double NetAmount = 0;
  int32_t KeptChildren = 0;  // counted by the group sums
  uint32_t Tasks = 0;        // events tree: tasks below (1 for a task)
  uint32_t DoneTasks = 0;    // events tree: completed tasks below
  // One cell per visible header column, in header order: cell i belongs to
  // header column i (the header puts its visible columns first). Rebuilt,
  // empty, each time the refresh finds the row.
  VTCells Cells;
  // Which cell each tag 0..39 has; shared by the rows built under one header
  // set-up, and kept by the header as long as it lives (VTHeader::TagMap).
  // Null: no tag has a cell.
  const VTTagMap* TagMap = nullptr;

  // The cell index of a tag, or kNoCell.
  uint32_t CellIndexOfTag(int32_t tag) const;
};

// Row kinds 2, 3 and 4.
inline bool IsEntryRow(const VTRow& row) { return IsEntryRowKind(row.RowKind); }

// Empties the tag map and the cells.
void ClearRow(VTRow& row);
// Whether the tag has a cell: below 40, shown, and mapped to an existing cell.
bool HasCell(const VTRow& row, int32_t tag);
// The cell of a tag, or null.
VTColumn* CellOfTag(VTRow& row, int32_t tag);
const VTColumn* CellOfTag(const VTRow& row, int32_t tag);

// The cell setters. Each does nothing when the tag has no cell (a hidden
// column, a tag no column has, a tag of 40 or more).
void SetTextCell(VTRow& row, int32_t tag, const QString& text);  // type unchanged
// The value the sort and the colour use; set the drawn text with SetTextCell.
void SetAmountCell(VTRow& row, int32_t tag, double value);
void SetIntCell(VTRow& row, int32_t tag, int32_t value);
void SetProgressCell(VTRow& row, int32_t tag, double fraction, bool flag);
void SetIconsCell(VTRow& row, int32_t tag, const TImageList* images, const TIconList& icons);
void SetIconCell(VTRow& row, int32_t tag, const TImageList* images, uint32_t icon);
void SetCellSubTexts(VTRow& row, int32_t tag, const QString& first, const QString& second);
// What a screen reader hears of the cell instead (VTColumn::SpokenText).
void SetCellSpokenText(VTRow& row, int32_t tag, const QString& text);
// The first visible cell, whatever its tag: the image list, the icon appended
// to its icons, and the text. Nothing when the row has no visible cell.
void SetNameCell(VTRow& row, const TImageList* images, uint32_t icon, const QString& text);

}  // namespace VTUtils
