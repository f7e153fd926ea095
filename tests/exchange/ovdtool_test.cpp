// The import and export commands of ovdtool, which check files from outside
// the program: a QIF file into a database, again (all duplicates), and the
// database out as CSV and into a second database.
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "db/file/file.h"
#include "tests/db/file/file_test_support.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using dalvo::testing::RunCommand;

// Path of the ovdtool binary, set at build time through OVDTOOL_PATH; Tool runs it with the
// arguments appended.
const std::string kTool = OVDTOOL_PATH;

class OvdtoolTest : public ::testing::Test {
 protected:
  // Runs before each test and creates two empty databases, a.ovd and b.ovd, in the temporary
  // folder, because the commands below import into both; the asserts stop the test if the folder
  // or either New fails.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"a.ovd", "b.ovd"}) {
      ASSERT_EQ(dalvo::TDataBase().New(Path(name)), dalvo::kStatusOk);
    }
  }
  std::string Path(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  void Write(const std::string& name, const QByteArray& bytes) const {
    QFile file(QString::fromStdString(Path(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Runs one ovdtool command and returns what it printed; 2>&1 folds standard error into the
  // captured text, so warnings and errors can be searched together with the counts. Arguments go
  // into a shell line as given, so callers quote each path themselves.
  std::string Tool(const std::string& arguments) const {
    return RunCommand(kTool + " " + arguments + " 2>&1");
  }

  // scope is built from env, so env must stay declared first: members are constructed in
  // declaration order.
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scope{env};
  QTemporaryDir dir;
};

TEST_F(OvdtoolTest, ImportsTwiceThenCarriesTheDataOverAsCsv) {
  // The second record's date, day 31 of month 02, cannot be read in day-first order; its amount
  // uses a grouping comma.
  Write("in.qif",
        "!Type:Bank\r\nD05/03/13\r\nT-12.50\r\nPShop\r\nLFood\r\n^\r\nD31/02/13\r\nT1,000.00\r\n"
        "MPay\r\n^\r\n");
  // The record whose date cannot be read is left out, with its warning.
  const std::string first =
      Tool("import qif '" + Path("in.qif") + "' '" + Path("a.ovd") + "' main");
  EXPECT_NE(first.find("transactions 2\nduplicates 0\nimported 1\n"), std::string::npos) << first;
  EXPECT_NE(first.find("warning line 7: The date \"31/02/13\" cannot be read"), std::string::npos)
      << first;
  EXPECT_NE(first.find("save 0"), std::string::npos) << first;

  // The same file again, with no account name given: the one readable record is now found as a
  // duplicate, so nothing is added.
  const std::string again = Tool("import qif '" + Path("in.qif") + "' '" + Path("a.ovd") + "'");
  EXPECT_NE(again.find("duplicates 1\nimported 0\n"), std::string::npos) << again;

  // --decimal , writes amounts with a comma, and the import below reads them with the same option,
  // so the amount crosses over unchanged.
  const std::string exported =
      Tool("export csv '" + Path("a.ovd") + "' '" + Path("out.csv") + "' --decimal ,");
  EXPECT_NE(exported.find("written 1"), std::string::npos) << exported;
  const std::string carried =
      Tool("import csv '" + Path("out.csv") + "' '" + Path("b.ovd") + "' --decimal ,");
  EXPECT_NE(carried.find("transactions 1\nduplicates 0\nimported 1\n"), std::string::npos)
      << carried;

  dalvo::TDataBase b;
  ASSERT_EQ(b.Open(Path("b.ovd")), dalvo::kStatusOk);
  dalvo::TTransactions list;
  ASSERT_TRUE(b.GetTransactionList(list, true));
  ASSERT_EQ(list.size(), 1u);
  const dalvo::TTransaction& shop = list.front();
  // The QIF amount -12.50 is stored as a positive amountPaid.
  EXPECT_EQ(shop.amountPaid, 12.5);
  EXPECT_EQ(exchange_test::Q(b.GetCategoryName(shop.categoryId)), u"Food"_s);
  // ADate counts months from zero: the QIF date 05/03/13, read day first, becomes ADate(2013, 2,
  // 5).
  EXPECT_EQ(shop.date, dalvo::ADate(2013, 2, 5));

  // Failures are checked only through the printed text, not through an exit status.
  EXPECT_NE(Tool("import ofx '" + Path("missing.ofx") + "' '" + Path("a.ovd") + "'")
                .find("cannot read: no such file"),
            std::string::npos);
  // A CSV file with no bytes at all is refused with the empty-file message.
  Write("empty.csv", QByteArray());
  EXPECT_NE(Tool("import csv '" + Path("empty.csv") + "' '" + Path("a.ovd") + "'")
                .find("cannot import: The file is empty."),
            std::string::npos);
}

}  // namespace
}  // namespace ExportUtils
