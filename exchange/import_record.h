#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ExportUtils {

// Bounds on what one imported file may make the program hold, so that a file
// of a bank or another program can neither exhaust memory nor take for ever.
inline constexpr qint64 kMaxImportFileBytes = 64 * 1024 * 1024;
inline constexpr size_t kMaxImportRecords = 1000000;
// Amounts above this are taken for damage, not money.
inline constexpr double kMaxImportAmount = 1e13;

// One imported transaction or one part of an imported split transaction, as a
// reader found it in a file: names, not ids. The import builders turn it into
// a transaction of the database.
struct ImportTransactionInfo {
  // Dated today (the environment's today), quantity 1, cleared.
  ImportTransactionInfo();

  uint64_t groupNumber = 0;  // parts of one split share a non-zero number
  uint8_t kind = 0;          // 0 expense, 1 income, 2 transfer
  bool amountGiven = false;  // the given flags: a CSV column of that type had a value
  bool debitGiven = false;
  bool creditGiven = false;
  bool priceGiven = false;
  bool quantityGiven = false;
  bool taxGiven = false;
  bool amountWithoutTaxGiven = false;
  double date = 0.0;  // days since 1899-12-30, whole days
  double amount = 0.0;
  double debit = 0.0;
  double credit = 0.0;
  double quantity = 1.0;
  double price = 0.0;
  double tax = 0.0;  // tax or discount, signed
  double amountWithoutTax = 0.0;
  uint8_t status = 1;  // 0 uncleared, 1 cleared, 2 reconciled
  QString account;     // an account name, or two joined by ":" (CSV)
  QString withdrawAccount;
  QString targetAccount;
  QString description;
  QString comment;
  QString categoryPath;  // levels joined by ":"
  QString familyMember;
  QString payee;
  QString project;
  QStringList tags;
  QString checkNumber;
  QString transactionId;
  QString customField1;
  bool customField2 = false;
  QString customField3;
  // The file line the record began on, for warnings about it (0: unknown).
  int line = 0;
  // Why the record cannot be imported as it stands, one reason a line: its
  // date or amount is missing or cannot be read, or the file ends inside it.
  // Empty for a sound record. The import shows such a record unticked, so
  // the person decides; it is never stored under today or as 0 unasked.
  QString problem;

  bool Sound() const { return problem.isEmpty(); }
  // Adds a reason, once.
  void AddProblem(const QString& reason);

  bool operator==(const ImportTransactionInfo&) const = default;
};

// The kind a reader gives an amount: 0 expense below 0, else 1 income.
inline uint8_t KindOfAmount(double amount) { return amount < 0 ? 0 : 1; }

// A problem met while reading or importing a file that did not stop it: the
// line it concerns (0 for the file as a whole) and a text for the user.
struct ImportWarning {
  int line = 0;
  QString text;
  bool operator==(const ImportWarning&) const = default;
};

// The warnings of one read or import, in the order they arose. Past a
// thousand the rest are counted in one last warning, so a damaged file cannot
// fill memory with them.
class ImportWarnings {
 public:
  static constexpr size_t kMaxKept = 1000;

  void Add(int line, const QString& text);
  // Appends another list's warnings (its own closing count included).
  void Append(const ImportWarnings& other);
  const std::vector<ImportWarning>& List() const { return list_; }
  bool Empty() const { return list_.empty() && dropped_ == 0; }
  // The kept warnings followed, when some were left out, by one that says
  // how many.
  std::vector<ImportWarning> All() const;

 private:
  std::vector<ImportWarning> list_;
  size_t dropped_ = 0;
};

// A reason why a record cannot be imported as it stands: a warning on the
// line for the preview's notes, and the record's own problem.
void NoteProblem(ImportTransactionInfo& record, ImportWarnings& warnings, int line,
                 const QString& reason);

}  // namespace ExportUtils
