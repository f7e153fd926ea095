#pragma once

#include <QString>

namespace Settings {
class CSettingsStorage;
}

// The options the QIF and OFX import dialogs and the QIF export dialog keep
// in their settings sections. Read gives the stored values limited to what
// the dialog offers (list indexes clamped, a switch on only when stored as 1,
// a text the dialog would refuse replaced by the default); Write stores them
// after the dialog closed with OK.

// The date format an import proposes before one is stored: the order of
// the date format the program shows dates in (ImportDateFormatOf).
QString FirstDateFormat(const Settings::CSettingsStorage& settings);
// The decimal separator an import proposes before one is stored: the one the
// program shows amounts with when that is "." or ",", else ".".
QString FirstDecimalSeparator(const Settings::CSettingsStorage& settings);

// Section "QIFImport". A first run reads dates in the order the program
// shows them, amounts with its decimal separator, and sends payees to the
// payee directory.
struct TQifImportOptions {
  QString dateFormat = QStringLiteral("dd/MM/yy");
  int checkNumType = 2;  // TTextTarget 0 to 4
  int payeeType = 5;     // TTextTarget 0 to 5
  bool detectDuplicates = true;
  bool skipOpeningBalance = true;
  QString decimalSeparator = QStringLiteral(".");
  int encoding = 0;  // TImportEncoding 0 to 4

  static TQifImportOptions Read(const Settings::CSettingsStorage& settings);
  void Write(Settings::CSettingsStorage& settings) const;
};

// Section "OFXImport". A first run reads amounts with the program's decimal
// separator, sends the bank's transaction id to custom field 1 and the check
// number to custom field 3.
struct TOfxImportOptions {
  QString decimalSeparator = QStringLiteral(".");
  bool detectDuplicates = true;
  int encoding = 0;
  int transactionIdType = 1;  // TTextTarget 0 to 4
  int checkNumType = 2;       // TTextTarget 0 to 4

  static TOfxImportOptions Read(const Settings::CSettingsStorage& settings);
  void Write(Settings::CSettingsStorage& settings) const;
};

// Section "QIFExport". The encoding, the account and the period are not
// kept: they come from the caller and the database each time.
struct TQifExportOptions {
  QString dateFormat = QStringLiteral("dd/MM/yy");
  int checkNumType = 0;  // 0 none, 1 custom field 1, 2 custom field 3
  bool exportTransactions = true;
  bool exportCategories = false;

  static TQifExportOptions Read(const Settings::CSettingsStorage& settings);
  void Write(Settings::CSettingsStorage& settings) const;
};
