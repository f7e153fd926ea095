/*
 * Builds the register's group and label texts in the interface language. Each text is looked up by
 * its number through GetLocalizedText, and the English string passed with it is the fallback.
 * Localized returns a fresh TRegisterTexts, which can be compared with == against the texts the
 * register holds.
 */
#include "ui/register/register_options.h"

#include "services/process_services.h"

TRegisterTexts TRegisterTexts::Localized() {
  TRegisterTexts texts;
  texts.IncomeAndExpenses = GetLocalizedText(23003, QStringLiteral("Income and expenses"));
  texts.Income = GetLocalizedText(1038, QStringLiteral("Income"));
  texts.Expenses = GetLocalizedText(1039, QStringLiteral("Expenses"));
  texts.Transfers = GetLocalizedText(1090, QStringLiteral("Transfers"));
  texts.Loans = GetLocalizedText(1102, QStringLiteral("Loans"));
  texts.Total = GetLocalizedText(23007, QStringLiteral("Total"));
  texts.Administrator = GetLocalizedText(26, QStringLiteral("Administrator"));
  texts.AwaitingApproval = GetLocalizedText(32001, QStringLiteral("Awaiting approval"));
  texts.Page = GetLocalizedText(1091, QStringLiteral("Page"));
  texts.Split = GetLocalizedText(23009, QStringLiteral("Split"));
  return texts;
}
