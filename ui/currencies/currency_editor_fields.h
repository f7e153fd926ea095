#pragma once

#include <QString>
#include <QValidator>

#include "db/entries/currency.h"

// What the currency editor shows of a currency, and how it goes back.
struct TCurrencyEditorFields {
  QString name;
  QString symbol;
  QString code;
  int alignment = 0;  // 0 symbol before the amount, 1 after it
  int decimals = 2;   // the format item, 0 to 3
  bool hidden = false;
  bool isDefault = false;
  bool updateRate = true;
  bool codeEditable = true;  // built-in currencies keep their code

  // The fields of a currency; "Default currency" is ticked when the id being
  // edited (0 for a new currency) is the default currency's id.
  static TCurrencyEditorFields From(const dalvo::TCurrency& currency, uint64_t editedId,
                                    uint64_t defaultCurrencyId);
  // Writes the fields into the currency; a built-in currency keeps its code
  // and the built-in flag always stays as it is.
  void ApplyTo(dalvo::TCurrency& currency) const;
};

// The code field's rule: at most three printable characters of 8 bits
// (Latin-1), since a code is kept as three single bytes.
class TCurrencyCodeValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};
