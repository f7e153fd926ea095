#include "exchange/import_values.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

TEST(ImportDateFormats, FirstFormatFollowsTheShownOrder) {
  const std::pair<QString, QString> cases[] = {
      {u"M/d/yy"_s, u"MM/dd/yy"_s},
      {u"dd.MM.yyyy"_s, u"dd.MM.yy"_s},
      {u"yyyy-MM-dd"_s, u"yyyy-MM-dd"_s},
      {u"d MMM yyyy"_s, u"dd/MM/yy"_s},
      {u"dddd, MMMM d, yyyy"_s, u"MM/dd/yy"_s},
      {u"hh:mm"_s, u"dd/MM/yy"_s},
  };
  for (const auto& [shown, first] : cases) {
    EXPECT_EQ(ImportDateFormatOf(shown), first) << shown.toStdString();
  }
  EXPECT_EQ(SwappedDayMonth(u"dd/MM/yy"_s), u"MM/dd/yy"_s);
  EXPECT_EQ(SwappedDayMonth(u"yyyy-mm-dd"_s), u"yyyy-dd-MM"_s);
  EXPECT_TRUE(SwappedDayMonth(u"dd-MMM-yyyy"_s).isEmpty());
}

}  // namespace
}  // namespace ExportUtils
