/*
 * Reads and writes the options of the QIF and OFX imports and of the QIF export, each in its own
 * settings section. Every Read starts from the struct's defaults and passes each stored value
 * through a helper that clamps it, tests it or falls back, so a stale or hand-edited store cannot
 * hand a dialog an out-of-range value. The import defaults for date format and decimal separator
 * come from the program's display format settings. Write stores the values without checks, with
 * booleans as 1 or 0.
 */
#include "ui/exchange/exchange_options.h"

#include "exchange/import_values.h"
#include "services/clamp.h"
#include "services/settings_storage.h"
#include "ui/exchange/typed_choices.h"

namespace {

bool ReadSwitch(const Settings::CSettingsStorage& settings, const QString& section,
                const QString& key, bool defaultValue) {
  // Only exactly 1 turns the switch on: a stored 2 or -1 reads as off, and an absent key gives the
  // default.
  return settings.ReadInteger(section, key, defaultValue ? 1 : 0) == 1;
}

int ReadIndex(const Settings::CSettingsStorage& settings, const QString& section,
              const QString& key, int defaultValue, int last) {
  // Out-of-range values are pinned to the ends: with last 4, a stored 9 gives 4 and -3 gives 0.
  return Clamp(settings.ReadInteger(section, key, defaultValue), 0, last);
}

QString ReadDateFormat(const Settings::CSettingsStorage& settings, const QString& section,
                       const QString& defaultValue) {
  const QString stored = settings.ReadString(section, QStringLiteral("DateFormat"), defaultValue);
  // A stored format the dialog would refuse is replaced by the default as a whole, not repaired.
  return TypedChoices::DateFormatProblem(stored).isEmpty() ? stored : defaultValue;
}

QString ReadDecimalSeparator(const Settings::CSettingsStorage& settings, const QString& section,
                             const QString& defaultValue) {
  const QString stored =
      settings.ReadString(section, QStringLiteral("DecimalSeparator"), defaultValue).left(1);
  return TypedChoices::DecimalSeparator(stored).Ok() ? stored : defaultValue;
}

const QString kQifImport = QStringLiteral("QIFImport");
const QString kOfxImport = QStringLiteral("OFXImport");
const QString kQifExport = QStringLiteral("QIFExport");

}  // namespace

QString FirstDateFormat(const Settings::CSettingsStorage& settings) {
  return ExportUtils::ImportDateFormatOf(settings.FormatSettings.ShortDateFormat);
}

QString FirstDecimalSeparator(const Settings::CSettingsStorage& settings) {
  const QChar shown = settings.FormatSettings.DecimalSeparator;
  // Any display separator other than a comma, such as a space, gives ".".
  return shown == u',' ? QStringLiteral(",") : QStringLiteral(".");
}

TQifImportOptions TQifImportOptions::Read(const Settings::CSettingsStorage& settings) {
  TQifImportOptions o;
  o.dateFormat = ReadDateFormat(settings, kQifImport, FirstDateFormat(settings));
  // CheckNumType defaults to 2 and is limited to 0..4.
  o.checkNumType = ReadIndex(settings, kQifImport, QStringLiteral("CheckNumType"), 2, 4);
  // The default comes from the member initializer (5); unlike checkNumType, the range reaches 5.
  o.payeeType = ReadIndex(settings, kQifImport, QStringLiteral("PayeeType"), o.payeeType, 5);
  o.detectDuplicates = ReadSwitch(settings, kQifImport, QStringLiteral("DetectDuplicates"), true);
  o.skipOpeningBalance =
      ReadSwitch(settings, kQifImport, QStringLiteral("SkipOpeningBalance"), true);
  o.decimalSeparator = ReadDecimalSeparator(settings, kQifImport, FirstDecimalSeparator(settings));
  // Encoding is limited to 0..4, the range of TImportEncoding.
  o.encoding = ReadIndex(settings, kQifImport, QStringLiteral("Encoding"), 0, 4);
  return o;
}

void TQifImportOptions::Write(Settings::CSettingsStorage& settings) const {
  // No checks here; a value Read would refuse is caught the next time Read runs.
  settings.WriteString(kQifImport, QStringLiteral("DateFormat"), dateFormat);
  settings.WriteInteger(kQifImport, QStringLiteral("CheckNumType"), checkNumType);
  settings.WriteInteger(kQifImport, QStringLiteral("PayeeType"), payeeType);
  settings.WriteInteger(kQifImport, QStringLiteral("DetectDuplicates"), detectDuplicates ? 1 : 0);
  settings.WriteInteger(kQifImport, QStringLiteral("SkipOpeningBalance"),
                        skipOpeningBalance ? 1 : 0);
  settings.WriteString(kQifImport, QStringLiteral("DecimalSeparator"), decimalSeparator);
  settings.WriteInteger(kQifImport, QStringLiteral("Encoding"), encoding);
}

TOfxImportOptions TOfxImportOptions::Read(const Settings::CSettingsStorage& settings) {
  TOfxImportOptions o;
  o.decimalSeparator = ReadDecimalSeparator(settings, kOfxImport, FirstDecimalSeparator(settings));
  o.detectDuplicates = ReadSwitch(settings, kOfxImport, QStringLiteral("DetectDuplicates"), true);
  o.encoding = ReadIndex(settings, kOfxImport, QStringLiteral("Encoding"), 0, 4);
  // TransactionID defaults to 1 and checkNumType to 2, matching the struct's initializers.
  o.transactionIdType = ReadIndex(settings, kOfxImport, QStringLiteral("TransactionID"), 1, 4);
  o.checkNumType = ReadIndex(settings, kOfxImport, QStringLiteral("CheckNumType"), 2, 4);
  return o;
}

void TOfxImportOptions::Write(Settings::CSettingsStorage& settings) const {
  settings.WriteString(kOfxImport, QStringLiteral("DecimalSeparator"), decimalSeparator);
  settings.WriteInteger(kOfxImport, QStringLiteral("DetectDuplicates"), detectDuplicates ? 1 : 0);
  settings.WriteInteger(kOfxImport, QStringLiteral("Encoding"), encoding);
  settings.WriteInteger(kOfxImport, QStringLiteral("TransactionID"), transactionIdType);
  settings.WriteInteger(kOfxImport, QStringLiteral("CheckNumType"), checkNumType);
}

TQifExportOptions TQifExportOptions::Read(const Settings::CSettingsStorage& settings) {
  TQifExportOptions o;
  // The QIF export falls back to its own member default rather than to the program's display
  // format.
  o.dateFormat = ReadDateFormat(settings, kQifExport, o.dateFormat);
  // The range 0..2 covers none, custom field 1 and custom field 3.
  o.checkNumType = ReadIndex(settings, kQifExport, QStringLiteral("CheckNumType"), 0, 2);
  o.exportTransactions =
      ReadSwitch(settings, kQifExport, QStringLiteral("ExportTransactions"), true);
  // Categories default to off, while transactions default to on.
  o.exportCategories = ReadSwitch(settings, kQifExport, QStringLiteral("ExportCategories"), false);
  return o;
}

void TQifExportOptions::Write(Settings::CSettingsStorage& settings) const {
  settings.WriteString(kQifExport, QStringLiteral("DateFormat"), dateFormat);
  settings.WriteInteger(kQifExport, QStringLiteral("CheckNumType"), checkNumType);
  settings.WriteInteger(kQifExport, QStringLiteral("ExportTransactions"),
                        exportTransactions ? 1 : 0);
  settings.WriteInteger(kQifExport, QStringLiteral("ExportCategories"), exportCategories ? 1 : 0);
}
