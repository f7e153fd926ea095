/*
 * Builds the rows of one side of the budget editor's filter lists and edits the link vector those
 * rows come from. Rows turns one side's links into entry rows, adds a heading row for each kind
 * and sorts them, so that each heading precedes its own entries in kind display order. AddFilter
 * and RemoveFilter change the links by item id. EntryCount and Caption give the count shown in a
 * panel's title.
 */
#include "ui/budgets/budget_filter_model.h"

#include <algorithm>

#include "services/process_services.h"

BudgetFilterModel::Texts BudgetFilterModel::Texts::Localized() {
  Texts texts;
  // Ordered by kind value, 0 to 5, so that Rows can index them directly by kind.
  texts.headings = {GetLocalizedText(1005, QStringLiteral("Accounts")),
                    GetLocalizedText(1007, QStringLiteral("Categories")),
                    GetLocalizedText(7005, QStringLiteral("Family members")),
                    GetLocalizedText(33004, QStringLiteral("Payee")),
                    GetLocalizedText(1072, QStringLiteral("Tags")),
                    GetLocalizedText(57, QStringLiteral("Projects"))};
  texts.all = GetLocalizedText(18021, QStringLiteral("<all>"));
  texts.none = GetLocalizedText(2030, QStringLiteral("<none>"));
  return texts;
}

uint8_t BudgetFilterModel::KindOrder(uint8_t kind) {
  // KindOrder(4) for tags is 5 and KindOrder(5) for projects is 4; any other kind keeps its own
  // value.
  switch (kind) {
    case dalvo::TBudgetFilter::kTag:
      return 5;
    case dalvo::TBudgetFilter::kProject:
      return 4;
    default:
      return kind;
  }
}

bool BudgetFilterModel::RowBefore(const BudgetFilterRow& a, const BudgetFilterRow& b) {
  // Within a kind, a heading has Id 0 and so sorts before the kind's entries; across kinds, the
  // display order decides.
  if (a.Kind == b.Kind) return a.Id < b.Id;
  return a.Order < b.Order;
}

std::vector<BudgetFilterRow> BudgetFilterModel::Rows(const std::vector<dalvo::TBudgetFilter>& links,
                                                     bool excludeSide, const TLookup& lookup,
                                                     const Texts& texts) {
  std::vector<BudgetFilterRow> rows;
  std::array<bool, kKindCount> seen{};
  for (const dalvo::TBudgetFilter& link : links) {
    // Links of the other side are skipped; any nonzero exclude byte counts as the exclude side.
    if ((link.exclude != 0) != excludeSide) continue;
    BudgetFilterRow row;
    row.Id = link.itemId;
    row.Kind = link.kind;
    row.Order = KindOrder(link.kind);
    // A kind above 5 still gets an entry row but marks no heading; its order is its own value, so
    // it sorts after every heading's kind.
    if (link.kind < kKindCount) seen[link.kind] = true;
    // Without a lookup the text stays empty; when the lookup fails, whatever it wrote is reset, so
    // the entry shows empty text and icon 0.
    if (lookup && !lookup(link.kind, link.itemId, row.Text, row.ImageIndex)) {
      row.Text.clear();
      row.ImageIndex = 0;
    }
    rows.push_back(row);
  }
  for (uint8_t kind = 0; kind < kKindCount; ++kind) {
    BudgetFilterRow heading;
    heading.Kind = kind;
    heading.Order = KindOrder(kind);
    heading.ImageIndex = kind;
    heading.Enabled = seen[kind];
    heading.Text = seen[kind] ? texts.headings[kind] + QLatin1Char(':')
                              : texts.headings[kind] + QStringLiteral(": ") +
                                    (excludeSide ? texts.none : texts.all);
    rows.push_back(heading);
  }
  // The stable sort keeps duplicate links of the same item in their link order.
  std::stable_sort(rows.begin(), rows.end(), RowBefore);
  return rows;
}

void BudgetFilterModel::AddFilter(std::vector<dalvo::TBudgetFilter>& links, uint8_t kind,
                                  uint64_t id, bool excludeSide) {
  // An entry with id 0 would read as a heading row to IsHeading.
  if (id == 0) return;
  for (dalvo::TBudgetFilter& link : links) {
    // Matching is by item id only, so an item already linked under any kind is moved to this side
    // and keeps its old kind.
    if (link.itemId == id) {
      link.exclude = excludeSide ? 1 : 0;
      return;
    }
  }
  dalvo::TBudgetFilter link;
  link.itemId = id;
  link.exclude = excludeSide ? 1 : 0;
  link.kind = kind;
  links.push_back(link);
}

bool BudgetFilterModel::RemoveFilter(std::vector<dalvo::TBudgetFilter>& links, uint64_t id) {
  // Only the first matching link is erased; any later link with the same id stays.
  if (id == 0) return false;
  auto it = std::find_if(links.begin(), links.end(),
                         [id](const dalvo::TBudgetFilter& link) { return link.itemId == id; });
  if (it == links.end()) return false;
  links.erase(it);
  return true;
}

int BudgetFilterModel::EntryCount(const std::vector<BudgetFilterRow>& rows) {
  // Counts rows with a nonzero Id, which is every entry row and no heading.
  return static_cast<int>(std::count_if(
      rows.begin(), rows.end(), [](const BudgetFilterRow& row) { return !row.IsHeading(); }));
}

QString BudgetFilterModel::Caption(const QString& title, int count) {
  return title + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}
