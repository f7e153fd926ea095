// The hint of a transaction row: its lines, its size and its window.
#include "ui/register/row_hint.h"

#include <QHelpEvent>
#include <QImage>
#include <QPainter>

#include "tests/ui/register/frame_fixture.h"
#include "ui/common/image_list.h"
#include "ui/common/print_canvas.h"

namespace register_test {
namespace {

class HintTest : public RegisterTest {
 protected:
  HintTest() {
    // The same icons and formats as the list, so the hint texts match the register's.
    context.TransactionIcons = &TransactionIconList();
    context.CategoryIcons = &CategoryImageList();
    context.FileIcons = &files;
    context.Formats = list.Formats;
    context.DatabaseFolder = QStringLiteral("/data/");
    context.Administrator = QStringLiteral("Administrator");
  }
  // The lines of the hint of a stored transaction's row.
  std::vector<THintLine> LinesOf(const Tx& tx) {
    VTUtils::VTRow row;
    row.RowKind = VTUtils::rkEntry;
    row.Key = Store(tx);
    row.Period = tx.t.date.DayNumber();
    return HintLines(db, row, HintTransaction(db, row), context);
  }
  // "Caption: part | part" per line; "-" for a gap.
  static std::vector<QString> Texts(const std::vector<THintLine>& lines) {
    std::vector<QString> texts;
    for (const THintLine& line : lines) {
      QStringList parts;
      for (const auto& part : line.Parts) parts << part.second;
      texts.push_back(line.Parts.empty() ? QStringLiteral("-")
                                         : line.Caption + QStringLiteral(": ") + parts.join(" | "));
    }
    return texts;
  }

  VTUtils::TImageList files{QSize(16, 16)};
  THintContext context;
};

TEST_F(HintTest, TheSmallestHintAndAMissingEntry) {
  // A bare transaction still gets a date, a status, an empty target account, an amount and an
  // owner, separated by gaps.
  const std::vector<THintLine> lines = LinesOf(Tx().On(kToday));
  EXPECT_EQ(Texts(lines), (std::vector<QString>{"Date: 15/12/2026", "Status: Cleared", "-",
                                                "Target account: ", "Amount: 0.00", "-",
                                                "Owner: Administrator"}));
  // 162 is the smallest hint's height; the other tests count extra lines of 26 on top of it.
  EXPECT_EQ(HintHeight(lines), 162);
  VTUtils::VTRow gone;
  gone.RowKind = VTUtils::rkEntry;
  gone.Key = 424242;
  gone.Period = kToday;
  // An entry whose key matches nothing builds a hint of the same height as the bare one.
  EXPECT_EQ(HintHeight(HintLines(db, gone, HintTransaction(db, gone), context)), 162);
  // Whether an entry row has a hint follows the flag; a split row never has one.
  EXPECT_TRUE(RowHasHint(gone, true));
  EXPECT_FALSE(RowHasHint(gone, false));
  gone.RowKind = VTUtils::rkSplit;
  EXPECT_FALSE(RowHasHint(gone, true));
}

TEST_F(HintTest, AnExpenseWithEverything) {
  const uint64_t red = Category(u"Red", dalvo::TCategory::kRootTags);
  const uint64_t blue = Category(u"Blue", dalvo::TCategory::kRootTags);
  Tx tx;
  tx.From(wallet, 12.5).Named(u"Lunch").Category(food).Payee(shop).Tags({red, blue});
  tx.t.comment = u"with Ann";
  // The file is listed without its leading dot.
  tx.t.attachedFiles = u".receipt.pdf;";
  const std::vector<THintLine> lines = LinesOf(tx);
  EXPECT_EQ(Texts(lines), (std::vector<QString>{
                              "Name: Lunch", "Comment: with Ann", "Date: 15/12/2026",
                              "Status: Cleared", "-", "Withdraw account: Wallet", "Amount: €12.50",
                              "-", "Category: Food", "Payee: Corner shop", "-", "Tags: Red",
                              ": Blue", "-", "Files: receipt.pdf", "-", "Owner: Administrator"}));
  EXPECT_EQ(HintHeight(lines), 383);
  EXPECT_EQ(lines[5].Parts[0].first, 0u);  // the account's icon index
}

TEST_F(HintTest, TransfersShowTheirRateWhenCurrenciesDiffer) {
  const uint64_t cash = Account(u"Cash", eur);
  // 100 dollars out, 95 euros in with 5 of tax: the credit is 95 - 5 = 90 euros, and the rate is
  // 90 / 100 = 0.9.
  const auto texts = Texts(LinesOf(Tx().From(bank, 100).To(wallet, 95).Tax(5)));
  EXPECT_EQ(
      std::vector<QString>(texts.begin() + 2, texts.end() - 2),
      (std::vector<QString>{"-", "Withdraw account: Bank", "Debit: $100.00", "Exchange rate: 0.9",
                            "Target account: Wallet", "Credit: €90.00", "Tax/Discount: €5.00"}));
  // Both accounts are in euros, so no rate line is shown.
  const auto same = Texts(LinesOf(Tx().From(cash, 100).To(wallet, 100)));
  EXPECT_EQ(std::count_if(same.begin(), same.end(),
                          [](const QString& t) { return t.startsWith("Exchange rate"); }),
            0);
  // When nothing leaves the bank, no rate line is shown either.
  const auto nothingOut = Texts(LinesOf(Tx().From(bank, 0).To(wallet, 10)));
  EXPECT_EQ(std::count_if(nothingOut.begin(), nothingOut.end(),
                          [](const QString& t) { return t.startsWith("Exchange rate"); }),
            0);
}

TEST_F(HintTest, QuantityPriceAndTaxThresholds) {
  struct TCase {
    double quantity, tax;
    int extraRows;  // beyond the smallest expense hint
  } cases[] = {{1.000005, 0, 0}, {1.00002, 0, 2}, {2, 0, 2},        {0, 0, 0},
               {-1, 0, 0},       {1, -5, 1},      {1, 0.000005, 0}, {1, 0.00001, 0}};
  for (const TCase& c : cases) {
    const auto lines = LinesOf(Tx().From(wallet, 10).Quantity(c.quantity).Tax(c.tax));
    EXPECT_EQ(HintHeight(lines), 162 + 26 * c.extraRows) << c.quantity << " " << c.tax;
  }
  const auto texts = Texts(LinesOf(Tx().From(wallet, 10).Quantity(4)));
  EXPECT_EQ(texts[5], "Quantity: 4");
  // Price is 10 / 4 = 2.50.
  EXPECT_EQ(texts[6], "Price: 2.50");
}

TEST_F(HintTest, FilesAccessAndOwner) {
  const auto filesOf = [&](const char16_t* text) {
    Tx tx;
    tx.t.attachedFiles = text;
    for (const QString& line : Texts(LinesOf(tx)))
      if (line.startsWith("Files")) return line;
    return QString();
  };
  // Each path is cut to its file name, whether it uses "/" or "\" separators.
  EXPECT_EQ(filesOf(u"/a/b.pdf;c:\\x\\sheet.ods;"), "Files: b.pdf | sheet.ods");
  // Empty entries between separators are skipped, and a last entry with no trailing separator is
  // kept.
  EXPECT_EQ(filesOf(u"/a/b.pdf;;/c/d.txt"), "Files: b.pdf | d.txt");
  // Only separators: the line has no parts and stands as a gap, like the
  // gap after it.
  Tx empty;
  empty.t.attachedFiles = u";;";
  // One line more than the smallest hint: the Files line with no parts, counted as a gap.
  EXPECT_EQ(HintHeight(LinesOf(empty)), 162 + 26);

  auto user = std::make_unique<dalvo::TUser>();
  user->name = u"Ann";
  user->iconIndex = 12;
  const uint64_t ann = Add(std::move(user));
  const auto lines = LinesOf(Tx().Access(ann, true, true));
  const auto texts = Texts(lines);
  EXPECT_EQ(texts[texts.size() - 2], "Access rights: Read only | Hidden");
  EXPECT_EQ(texts.back(), "Owner: Ann");
  // The owner line carries the user's icon index.
  EXPECT_EQ(lines.back().Parts[0].first, 12u);
  // Two lines taller than the smallest hint.
  EXPECT_EQ(HintHeight(lines), 162 + 52);
}

TEST_F(HintTest, APlannedOccurrenceShowsItsSchedule) {
  const uint64_t rent = Schedule(Tx().From(wallet, 500).Named(u"Rent"), kToday + 3, 30);
  VTUtils::VTRow row;
  row.RowKind = VTUtils::rkEntry;
  // Key 999 is never stored. A planned row takes its texts from the schedule named by ScheduleId.
  row.Key = 999;
  row.Planned = true;
  row.ScheduleId = rent;
  // kToday + 33 is the second occurrence: kToday + 3, then 30 days later. The hint's date comes
  // from the row's Period.
  row.Period = kToday + 33;
  const auto texts = Texts(HintLines(db, row, HintTransaction(db, row), context));
  EXPECT_EQ(texts[0], "Name: Rent");
  EXPECT_EQ(texts[1], "Date: 17/01/2027");
  EXPECT_EQ(texts[5], "Amount: €500.00");
}

TEST_F(HintTest, DrawnOnAGrayFramedGradient) {
  const auto lines = LinesOf(Tx().From(wallet, 1).Named(u"Tea"));
  QImage image(kHintWidth, HintHeight(lines), QImage::Format_RGB32);
  // Black shows through wherever the hint paints nothing.
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    VTUtils::TPainterCanvas canvas(painter, QFont());
    DrawHint(canvas, {0, 0, image.width(), image.height()}, lines, 9, 10);
  }
  // Both corners carry the gray frame.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(118, 118, 118));
  EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(118, 118, 118));
  // The gradient runs from white just inside the top edge to a bluish tint at the bottom.
  EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 255, 255));
  const QColor bottom = image.pixelColor(1, image.height() - 2);
  EXPECT_NEAR(bottom.red(), 228, 1);
  EXPECT_NEAR(bottom.blue(), 240, 1);
}

TEST_F(FrameTest, AHintOpensOverASelectedTransactionRow) {
  Bind();
  const uint64_t tea = Store(Tx().From(wallet, 3).Named(u"Tea"));
  const uint64_t bread = Store(Tx().From(wallet, 2).Named(u"Bread"));
  Fill();
  // Selects Tea; only a selected row opens a hint.
  Click(FrameRow(tea));
  const auto hover = [&](uint64_t key) {
    const QPoint at = View().visualRect(View().IndexOf(&FrameRow(key))).center();
    QHelpEvent help(QEvent::ToolTip, at, View().viewport()->mapToGlobal(at));
    QApplication::sendEvent(View().viewport(), &help);
  };
  // Bread is not selected, so hovering over it opens no hint.
  hover(bread);
  EXPECT_EQ(View().HintWindow(), nullptr);
  hover(tea);
  ASSERT_NE(View().HintWindow(), nullptr);
  // One line more than the smallest hint (the Name line), at the hint width of 450.
  EXPECT_EQ(View().HintWindow()->size(), QSize(450, 162 + 26));
  EXPECT_TRUE(View().HintWindow()->accessibleName().contains("Name: Tea"));
  // Moving the selection with the keyboard closes the hint.
  QTest::keyClick(&View(), Qt::Key_Down);
  EXPECT_EQ(View().HintWindow(), nullptr);
}

}  // namespace
}  // namespace register_test
