/*
 * Turns the transactions of one account into the lines of a QIF file. BuildQifLines drives a
 * QifBuilder: an optional "!Type:Cat" section that walks the income-and-expense category tree
 * depth first, then an optional "!Type:CCard" section with an opening-balance record and one
 * record per listed transaction. Plain transactions give one record each. Parts of a split are
 * gathered through their parent, so the whole split is written once, where its first part appears,
 * with S/E/$ lines for its parts. Values pass through Value to lose their control characters, and
 * WriteQifFile hands the finished lines to SaveExportFile.
 */
#include "exchange/qif_writer.h"

#include <set>

#include "db/file/amount_text.h"
#include "db/file/database.h"
#include "services/lenient_parsing.h"

namespace ExportUtils {

namespace {

// Copies the UTF-16 code units as they stand; the size is cast because QString counts in
// qsizetype.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A value as it may stand after a line's code: without the line breaks and
// other control characters that would start lines and records of their own.
QString Value(const QString& text) {
  QString value;
  value.reserve(text.size());
  for (QChar c : text) {
    const char16_t unit = c.unicode();
    // Drops C0 controls below 0x20 (CR and LF among them), DEL and the C1 range up to 0x9F, and
    // the Unicode line and paragraph separators. For example "a\nb" becomes "ab", so a memo cannot
    // begin a new field line or a "^" record end.
    if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || unit == 0x2028 || unit == 0x2029) {
      continue;
    }
    value += c;
  }
  return value;
}

// A category that a reader would take for a transfer account.
QString CategoryValue(const QString& path) {
  QString value = Value(path);
  // Strips every leading "[", not only the first: "[[Car]" becomes "Car]". An "L" or "S" value
  // that starts with "[" would name a transfer account.
  qsizetype bracket = 0;
  while (bracket < value.size() && value[bracket] == u'[') ++bracket;
  return value.mid(bracket);
}

// Always two decimals, with '.' passed as the separator.
QString Amount(double amount) { return FromU16(dalvo::FormatNumberText(amount, 2, u'.', 0)); }

// Reconciled becomes "CX", cleared becomes "C*", and every other status, uncleared included,
// becomes a bare "C".
QString StatusLine(uint8_t status) {
  switch (status) {
    case dalvo::kStatusReconciled:
      return QStringLiteral("CX");
    case dalvo::kStatusCleared:
      return QStringLiteral("C*");
    default:
      return QStringLiteral("C");
  }
}

// Limits the recursion in Categories; see the check there.
constexpr int kMaxCategoryDepth = 100;

// Collects lines in lines_ across calls. writtenSplits_ and visitedCategories_ remember what has
// already been written, so one builder serves one file.
class QifBuilder {
 public:
  QifBuilder(dalvo::TDataBase& db, const QifWriteOptions& options) : db_(db), options_(options) {}

  void Categories(uint64_t parentId, int depth);
  void OpeningBalance();
  void Plain(const dalvo::TTransaction& t);
  void Split(const dalvo::TTransaction& part);
  QStringList& Lines() { return lines_; }

 private:
  QString Date(dalvo::ADate date) const {
    return FormatDateWithFormat(date.ToDateTime(), options_.dateFormat);
  }
  QString Path(uint64_t id) const {
    // Id 0 means no entry and gives an empty string, so callers can leave the line out. Path
    // levels are joined with ":".
    return id != 0 ? FromU16(db_.GetCategoryPath(id, u":")) : QString();
  }
  QString AccountName(uint64_t id) const {
    return id != 0 ? FromU16(db_.GetAccountName(id)) : QString();
  }
  QString CheckNumber(const std::u16string& customField1,
                      const std::u16string& customField3) const {
    // Any checkNumberSource other than 1 or 2 gives no check number, and so no N line.
    if (options_.checkNumberSource == 1) return FromU16(customField1);
    if (options_.checkNumberSource == 2) return FromU16(customField3);
    return QString();
  }
  // Only the value is cleaned; the code letter is put in front afterwards.
  void Add(QChar code, const QString& value) { lines_.append(code + Value(value)); }

  dalvo::TDataBase& db_;
  const QifWriteOptions& options_;
  QStringList lines_;
  // Parent ids of the splits already written, so later parts of the same split add nothing.
  std::set<uint64_t> writtenSplits_;
  // Category ids already listed, so a repeated or cyclic parent link cannot write a category
  // twice.
  std::set<uint64_t> visitedCategories_;
};

void QifBuilder::Categories(uint64_t parentId, int depth) {
  // Damaged parent ids could make a cycle or a chain deeper than any path.
  if (depth > kMaxCategoryDepth) return;
  dalvo::TCategories children;
  db_.GetCategories(parentId, children);
  for (const dalvo::TCategory& child : children) {
    // insert(...).second is false for an id already seen. This cuts a cycle at once, instead of
    // letting it run to the depth limit.
    if (!visitedCategories_.insert(child.header.id).second) continue;
    const QString path = CategoryValue(Path(child.header.id));
    // A category whose cleaned path is empty gets no record, but its children are still walked.
    if (!path.isEmpty()) {
      lines_.append(u'N' + path);
      lines_.append(QStringLiteral("E"));
      lines_.append(QStringLiteral("^"));
    }
    Categories(child.header.id, depth + 1);
  }
}

void QifBuilder::OpeningBalance() {
  // The opening balance is dated at the period start and marked reconciled. Its L line names the
  // exported account itself in brackets.
  Add(u'D', Date(options_.periodStart));
  lines_.append(u'T' + Amount(options_.openingBalance));
  lines_.append(QStringLiteral("POpening balance"));
  lines_.append(QStringLiteral("CX"));
  lines_.append(QStringLiteral("L[") + Value(AccountName(options_.accountId)) + u']');
  lines_.append(QStringLiteral("^"));
}

void QifBuilder::Plain(const dalvo::TTransaction& t) {
  Add(u'D', Date(t.date));
  uint64_t other = 0;
  // Money leaving the account is written as a negative amount: amountPaid 25 gives "T-25.00". If
  // the account is neither the source nor the target, no T line is written and other stays 0.
  if (t.sourceAccountId == options_.accountId) {
    lines_.append(u'T' + Amount(-t.amountPaid));
    other = t.targetAccountId;
  } else if (t.targetAccountId == options_.accountId) {
    lines_.append(u'T' + Amount(t.amountReceived));
    other = t.sourceAccountId;
  }
  lines_.append(StatusLine(t.status));
  const QString payee = Path(t.payeeId);
  if (!payee.isEmpty()) Add(u'P', payee);
  const QString check = CheckNumber(t.customField1, t.customField3);
  if (!check.isEmpty()) Add(u'N', check);
  // A counterpart account wins over the category: it gives "L[name]", and only without one is the
  // cleaned category path written.
  const QString otherName = Value(AccountName(other));
  if (otherName.isEmpty()) {
    const QString category = CategoryValue(Path(t.categoryId));
    if (!category.isEmpty()) lines_.append(u'L' + category);
  } else {
    lines_.append(QStringLiteral("L[") + otherName + u']');
  }
  if (!t.description.empty()) Add(u'M', FromU16(t.description));
  lines_.append(QStringLiteral("^"));
}

void QifBuilder::Split(const dalvo::TTransaction& part) {
  // Every part of a split calls this; only the first call for a parent writes the split.
  if (writtenSplits_.count(part.parentId) != 0) return;
  dalvo::TSplit split;
  if (const auto* stored =
          dynamic_cast<const dalvo::TSplit*>(db_.GetEntry(part.parentId, dalvo::kTableGeneral))) {
    split = *stored;
    split.LoadTexts(db_);
  }
  db_.LoadSplits(split);
  // A split without parts writes nothing and is not marked, so a later part of it goes through the
  // same steps again.
  if (split.parts.empty()) return;

  // The part lines are built first, because the T line that comes before them needs their sum.
  QStringList partLines;
  double sum = 0.0;
  for (const dalvo::TTransaction& p : split.parts) {
    // A part on neither side of the account stays at "$0.00" and adds nothing to the sum.
    QString amount = QStringLiteral("$0.00");
    uint64_t other = 0;
    if (p.sourceAccountId == options_.accountId) {
      amount = u'$' + Amount(-p.amountPaid);
      sum -= p.amountPaid;
      other = p.targetAccountId;
    } else if (p.targetAccountId == options_.accountId) {
      amount = u'$' + Amount(p.amountReceived);
      sum += p.amountReceived;
      other = p.sourceAccountId;
    }
    const QString otherName = Value(AccountName(other));
    if (otherName.isEmpty()) {
      const QString category = CategoryValue(Path(p.categoryId));
      if (!category.isEmpty()) partLines.append(u'S' + category);
    } else {
      partLines.append(QStringLiteral("S[") + otherName + u']');
    }
    if (!p.description.empty()) partLines.append(u'E' + Value(FromU16(p.description)));
    partLines.append(amount);
  }
  Add(u'D', Date(split.date));
  // Parts of 10 and 5 paid from the account and 3 received give a sum of -10 - 5 + 3 = -12, so the
  // line is "T-12.00".
  lines_.append(u'T' + Amount(sum));
  lines_.append(StatusLine(split.status));
  const QString check = CheckNumber(split.customField1, split.customField3);
  if (!check.isEmpty()) Add(u'N', check);
  lines_ += partLines;
  if (!split.description.empty()) Add(u'M', FromU16(split.description));
  lines_.append(QStringLiteral("^"));
  // The split is marked only once its record is complete.
  writtenSplits_.insert(part.parentId);
}

}  // namespace

QStringList BuildQifLines(dalvo::TDataBase& db, const dalvo::TTransactions& transactions,
                          const QifWriteOptions& options) {
  QifBuilder builder(db, options);
  if (options.exportCategories) {
    builder.Lines().append(QStringLiteral("!Type:Cat"));
    builder.Categories(dalvo::TCategory::kRootIncomeAndExpense, 0);
  }
  if (options.exportTransactions) {
    builder.Lines().append(QStringLiteral("!Type:CCard"));
    builder.OpeningBalance();
    for (const dalvo::TTransaction& t : transactions) {
      // parentId 0 marks a plain transaction; any other value makes it a part of the split with
      // that id.
      if (t.parentId == 0) {
        builder.Plain(t);
      } else {
        builder.Split(t);
      }
    }
  }
  return builder.Lines();
}

ExportResult WriteQifFile(const QString& path, int encoding, dalvo::TDataBase& db,
                          const dalvo::TTransactions& transactions,
                          const QifWriteOptions& options) {
  return SaveExportFile(path, BuildQifLines(db, transactions, options), encoding);
}

}  // namespace ExportUtils
