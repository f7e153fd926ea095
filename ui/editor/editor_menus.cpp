/*
 * Turns history, template and loan lists into plain menu line descriptions, each with a tag, plus
 * maps from tag to entry or loan id. The transaction editor turns these lines into QMenu actions;
 * no widget is touched here.
 */
#include "ui/editor/editor_menus.h"

#include "db/entries/account.h"
#include "db/model/dalvo_db.h"

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The object name carries the entry id; the image is the record's category icon index.
TEditorMenuLine EntryLine(const dalvo::TransactionHistory& record, int tag) {
  TEditorMenuLine line;
  line.objectName = QStringLiteral("QExpence_") + QString::number(record.entryId);
  line.caption = FromU16(record.description);
  line.tag = tag;
  line.image = static_cast<int32_t>(record.categoryIcon);
  return line;
}

}  // namespace

THistoryMenu THistoryMenu::Build(const dalvo::TTransactionHistoryList& history,
                                 const dalvo::TTransactionHistoryList& templates,
                                 const QString& noneCaption) {
  THistoryMenu menu;
  // One counter serves both lists, starting at 1, templates first: two templates and three history
  // entries get tags 1–2 and 3–5.
  int tag = 0;
  for (const dalvo::TransactionHistory& record : templates) {
    menu.templates.push_back(EntryLine(record, ++tag));
    menu.ids[tag] = record.entryId;
  }
  for (const dalvo::TransactionHistory& record : history) {
    menu.entries.push_back(EntryLine(record, ++tag));
    menu.ids[tag] = record.entryId;
  }
  if (history.empty()) {
    TEditorMenuLine none;
    none.objectName = QStringLiteral("QExpence_none");
    none.caption = noneCaption;
    none.enabled = false;
    menu.entries.push_back(none);
  }
  return menu;
}

TLoansMenu TLoansMenu::Build(const dalvo::TDalvoDB& db, const dalvo::TLoans& loans,
                             const QString& noneCaption) {
  TLoansMenu menu;
  int tag = 0;
  TEditorMenuLine none;
  none.objectName = QStringLiteral("Loan_none");
  none.caption = noneCaption;
  none.tag = ++tag;
  menu.lines.push_back(none);
  menu.ids[tag] = 0;
  TEditorMenuLine separator;
  separator.objectName = QStringLiteral("Separator");
  separator.caption = QStringLiteral("-");
  separator.separator = true;
  menu.lines.push_back(separator);
  for (const dalvo::TLoan& loan : loans) {
    TEditorMenuLine line;
    line.objectName = QStringLiteral("Loan_") + QString::number(loan.header.id);
    line.caption = FromU16(loan.name);
    line.tag = ++tag;
    // The icon is used only when the loan's category id names a category entry; otherwise image
    // stays 0.
    const dalvo::TBaseEntry* category = db.GetEntry(loan.categoryId, dalvo::kTableGeneral);
    if (category != nullptr && category->header.typeCode == dalvo::kTypeCategory)
      line.image = static_cast<int32_t>(static_cast<const dalvo::TCategory*>(category)->iconIndex);
    menu.lines.push_back(line);
    menu.ids[tag] = loan.header.id;
  }
  return menu;
}
