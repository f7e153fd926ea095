#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "db/file/database.h"
#include "exchange/import_record.h"
#include "tests/db/model/model_fixture.h"

// Readable values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

using namespace Qt::StringLiterals;

namespace exchange_test {

using dalvo::ADate;

inline QString Q(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A class-library date (days since 1899-12-30) of a calendar day.
inline double Floating(int year, int month, int day) {
  return ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
               static_cast<int16_t>(day))
      .ToDateTime();
}

// Which records a reader kept sound, in record order.
inline std::vector<bool> SoundRecords(
    const std::vector<ExportUtils::ImportTransactionInfo>& records) {
  std::vector<bool> sound;
  for (const ExportUtils::ImportTransactionInfo& record : records) sound.push_back(record.Sound());
  return sound;
}

// The lines of the warnings, in order.
inline std::vector<int> WarningLines(const ExportUtils::ImportWarnings& warnings) {
  std::vector<int> lines;
  for (const ExportUtils::ImportWarning& warning : warnings.All()) lines.push_back(warning.line);
  return lines;
}

inline QByteArray Utf16Le(QStringView text, bool mark) {
  QByteArray bytes = mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
  for (QChar c : text) {
    bytes += static_cast<char>(c.unicode() & 0xFF);
    bytes += static_cast<char>(c.unicode() >> 8);
  }
  return bytes;
}

// A database in memory on a fixed clock and today (2023-11-14) with three
// accounts: Checking in EUR, Savings in USD (1 EUR = 2 USD) and Card in EUR.
class ExchangeTest : public ::testing::Test {
 protected:
  ExchangeTest() {
    db.NewUndoStep(dalvo::kUndoAdd);
    eur = build.Currency(u"EUR", u"Euro");
    usd = build.Currency(u"USD", u"US dollar");
    db.SetExchangeRate(eur, usd, 2.0);
    checking = build.Account(u"Checking", eur);
    savings = build.Account(u"Savings", usd);
    card = build.Account(u"Card", eur);
    db.defaultCurrencyId = eur;
    // What the tests build is no step a user could take back.
    db.DiscardUndoStep();
  }

  static constexpr int32_t kToday = 19675;

  // A directory item under a parent, in a discarded step.
  uint64_t Item(const std::u16string& name, uint64_t parentId) {
    db.NewUndoStep(dalvo::kUndoAdd);
    const uint64_t id = build.Category(name, parentId);
    db.DiscardUndoStep();
    return id;
  }

  // How many stored entries have the type code.
  size_t Count(uint32_t typeCode) const {
    size_t count = 0;
    for (uint8_t table = 0; table < dalvo::kTableCount; ++table) {
      for (const auto& [id, entry] : db.EntryTable(table)) {
        if (entry->header.typeCode == typeCode) ++count;
      }
    }
    return count;
  }

  // Every directory item's parent and name, for comparing states.
  std::vector<std::pair<uint64_t, std::u16string>> Directory() const {
    std::vector<std::pair<uint64_t, std::u16string>> items;
    for (const auto& [id, entry] : db.EntryTable(dalvo::kTableGeneral)) {
      if (const auto* item = dynamic_cast<const dalvo::TCategory*>(entry.get())) {
        items.emplace_back(item->parentId, db.TextOf(item->nameTextId));
      }
    }
    return items;
  }

  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scope{env};
  dalvo::TDataBase db;
  dalvo::testing::ModelBuilder build{db};
  uint64_t eur = 0, usd = 0;
  uint64_t checking = 0, savings = 0, card = 0;
};

}  // namespace exchange_test
