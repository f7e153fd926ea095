#include "ui/common/list_printer.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <set>

#include "db/entries/environment.h"
#include "tests/ui/common/list_fixture.h"
#include "tests/ui/common/recording_canvas.h"
#include "ui/common/image_list.h"
#include "ui/common/page_footer.h"

namespace {

using list_test::Columns;
using list_test::TOp;
using list_test::TRecordingCanvas;
using namespace VTUtils;

constexpr int kUnit = 20;  // "T" at 8 points on the recording canvas

// A list of two columns, 300 and 100 pixels on screen: printed 720 and 240
// wide on a page 1000 wide.
class ListPrinterTest : public ::testing::Test {
 protected:
  ListPrinterTest() {
    tree.SetupHeader(Columns({{0, true, 300}, {3, true, 100, true}}), 0);
    tree.SetSort(0, true);
  }

  VTNode& Add(VTNode& parent, uint32_t kind, int32_t groupKind, const QString& name) {
    VTNode& node = tree.FindOrAddRow(parent, ++key, kind);
    node.Row.GroupKind = groupKind;
    SetTextCell(node.Row, 0, name);
    return node;
  }
  VTNode& Entry(VTNode& parent, const QString& name) { return Add(parent, rkEntry, 0, name); }

  // Prints the whole tree as a page's print command does.
  TRecordingCanvas Print(int height = 1400) {
    TRecordingCanvas canvas(1000, height);
    PrintList(
        canvas, tree, [&](const VTNode& node) { return !collapsed.count(&node); }, false, formats);
    return canvas;
  }
  // The frame of the row box that holds a text.
  static TOp BoxOf(const TRecordingCanvas& canvas, const QString& text) {
    const TOp* label = canvas.FindText(text);
    EXPECT_TRUE(label) << text.toStdString();
    TOp found;
    for (const TOp& op : canvas.ops) {
      if (op.kind == TOp::kFrame && label && op.page == label->page &&
          op.rect.top <= label->rect.top && label->rect.top < op.rect.bottom &&
          op.rect.left <= label->rect.left) {
        found = op;  // the last frame before the text: its box
      }
      if (&op == label) break;
    }
    return found;
  }

  VTRowTree tree;
  Settings::TFormatSettings formats;
  std::set<const VTNode*> collapsed;
  uint64_t key = 0;
};

TEST_F(ListPrinterTest, GroupsSpanThePageAndTheirEntriesAreIndented) {
  VTNode& group = Add(tree.Root(), rkGroup, gkFirstFixed, QStringLiteral("Income"));
  VTNode& salary = Entry(group, QStringLiteral("Salary"));
  SetTextCell(salary.Row, 3, QStringLiteral("1,000.00"));
  const TRecordingCanvas canvas = Print();

  // The header row at u, 1.5u high, with the two print columns.
  const auto frames = canvas.OfKind(TOp::kFrame);
  ASSERT_GE(frames.size(), 4u);
  EXPECT_EQ(frames[0].rect, (TRect{20, 20, 740, 50}));
  EXPECT_EQ(frames[1].rect, (TRect{740, 20, 980, 50}));
  const TOp income = BoxOf(canvas, QStringLiteral("Income"));
  EXPECT_EQ(income.rect, (TRect{20, 50, 980, 80}));
  EXPECT_EQ(income.color, 0x5BC567u);
  const TOp entry = BoxOf(canvas, QStringLiteral("Salary"));
  EXPECT_EQ(entry.rect, (TRect{40, 80, 980, 110}));
  EXPECT_EQ(entry.color, 0xC0C0C0u);
  // The first column is narrower by the indent: the amount stays in the
  // second column, right-aligned, and a dotted separator stands between them.
  const TOp* amount = canvas.FindText(QStringLiteral("1,000.00"));
  EXPECT_EQ(amount->rect.right, 980 - 2 * (kUnit / 8));
  EXPECT_EQ(canvas.FindText(QStringLiteral("Salary"))->rect.left, 40 + 2 * (kUnit / 8));
  bool separator = false;
  for (const TOp& line : canvas.OfKind(TOp::kLine)) {
    separator |= line.dotted && line.rect == TRect{740, 80, 740, 110};
  }
  EXPECT_TRUE(separator);
}

TEST_F(ListPrinterTest, RowsThatDoNotFitStartANewPageBelowTheHeader) {
  for (int i = 0; i < 100; ++i)
    Entry(tree.Root(), QStringLiteral("Row %1").arg(i, 3, 10, QChar(u'0')));
  const int height = 1400;
  const TRecordingCanvas canvas = Print(height);
  // Page 1: header to 2.5u, then rows while pos + 2.5u <= 1400: 44 rows.
  EXPECT_EQ(canvas.FindText(QStringLiteral("Row 043"))->page, 1);
  EXPECT_EQ(canvas.FindText(QStringLiteral("Row 044"))->page, 2);
  EXPECT_EQ(BoxOf(canvas, QStringLiteral("Row 044")).rect.top, int(2.5 * kUnit));
  EXPECT_EQ(canvas.PageNumber(), 3);
  // Every page has its footer, in order, and no box reaches into it.
  std::vector<QString> footers;
  for (const TOp& op : canvas.OfKind(TOp::kText)) {
    if (op.text.startsWith(QStringLiteral("- "))) footers.push_back(op.text);
  }
  EXPECT_EQ(footers, (std::vector<QString>{QStringLiteral("- 1 -"), QStringLiteral("- 2 -"),
                                           QStringLiteral("- 3 -")}));
  for (const TOp& frame : canvas.OfKind(TOp::kFrame)) {
    EXPECT_LE(frame.rect.bottom, height - kUnit);
  }
}

TEST_F(ListPrinterTest, GroupHeadersWithChildrenNeedRoomForOneMoreRow) {
  // 42 rows and a group header leave pos at 1340: room for a row (2.5u)
  // but not for a group header with children (6u).
  for (int i = 0; i < 42; ++i) Entry(tree.Root(), QStringLiteral("Row"));
  Add(tree.Root(), rkGroup, gkIncomeAndExpenses, QStringLiteral("Lonely"));
  VTNode& group = Add(tree.Root(), rkGroup, gkIncomeAndExpenses, QStringLiteral("Group"));
  Entry(group, QStringLiteral("Child"));
  const TRecordingCanvas canvas = Print();
  EXPECT_EQ(canvas.FindText(QStringLiteral("Lonely"))->page, 1);
  EXPECT_EQ(canvas.FindText(QStringLiteral("Group"))->page, 2);
}

TEST_F(ListPrinterTest, AGapStandsAboveGroupHeadersButTheFirstFixedGroup) {
  Add(tree.Root(), rkGroup, gkFirstFixed, QStringLiteral("Income"));
  Add(tree.Root(), rkGroup, gkSecondFixed, QStringLiteral("Expenses"));
  const TRecordingCanvas canvas = Print();
  EXPECT_EQ(BoxOf(canvas, QStringLiteral("Income")).rect.top, 50);
  EXPECT_EQ(BoxOf(canvas, QStringLiteral("Expenses")).rect.top, 80 + 30);
  EXPECT_EQ(BoxOf(canvas, QStringLiteral("Expenses")).color, 0x6161DEu);
}

TEST_F(ListPrinterTest, TheGapAboveAGroupHeaderCountsInItsRoom) {
  // pos + 2.5u fits, but with the gap of 1.5u the box would run into the
  // footer band: the header moves to the next page.
  for (int i = 0; i < 43; ++i) Entry(tree.Root(), QStringLiteral("Row"));
  Add(tree.Root(), rkGroup, gkTransfers, QStringLiteral("Transfers"));
  const int height = 1400;
  const TRecordingCanvas canvas = Print(height);
  const TOp* transfers = canvas.FindText(QStringLiteral("Transfers"));
  EXPECT_EQ(transfers->page, 2);
  for (const TOp& frame : canvas.OfKind(TOp::kFrame)) {
    EXPECT_LE(frame.rect.bottom, height - kUnit);
  }
}

TEST_F(ListPrinterTest, ExpandMarksShowWhatIsPrintedBelowARow) {
  VTNode& open = Add(tree.Root(), rkDirectory, 0, QStringLiteral("Open"));
  Entry(open, QStringLiteral("Shown"));
  VTNode& closed = Add(tree.Root(), rkDirectory, 0, QStringLiteral("Closed"));
  Entry(closed, QStringLiteral("Hidden"));
  collapsed.insert(&closed);
  const TRecordingCanvas canvas = Print();
  EXPECT_TRUE(canvas.FindText(QStringLiteral("Shown")));
  EXPECT_FALSE(canvas.FindText(QStringLiteral("Hidden")));
  std::vector<TRect> marks;
  for (const TOp& line : canvas.OfKind(TOp::kLine)) {
    if (line.color == kBlack) marks.push_back(line.rect);
  }
  // A minus before "Open" (at 50), a plus before "Closed" (at 110).
  EXPECT_EQ(marks, (std::vector<TRect>{{6, 65, 13, 65}, {6, 125, 13, 125}, {9, 121, 9, 128}}));
}

TEST_F(ListPrinterTest, TheTotalRowHasNoBoxAndNoSeparators) {
  VTNode& total = Add(tree.Root(), rkGroup, gkTotal, QStringLiteral("Total"));
  SetTextCell(total.Row, 3, QStringLiteral("9.00"));
  const TRecordingCanvas canvas = Print();
  EXPECT_EQ(canvas.OfKind(TOp::kFrame).size(), 2u);  // the header's only
  for (const TOp& line : canvas.OfKind(TOp::kLine)) EXPECT_FALSE(line.dotted);
  EXPECT_TRUE(canvas.FindText(QStringLiteral("9.00")));
}

TEST_F(ListPrinterTest, AProgressCellPrintsItsBar) {
  TRecordingCanvas canvas(1000, 1400);
  TListPrinter printer(canvas, PrintUnit(canvas), formats);
  const int e = kUnit / 3;  // 6
  for (bool flag : {true, false}) {
    canvas.ops.clear();
    // The inner bar is 100 wide: a + e = 106 to c - e = 206.
    printer.PrintProgressBar(100, 0, 212, 30, e, 1.25, flag);
    const TOp* green = nullptr;
    const TOp* over = nullptr;
    const auto fills = canvas.OfKind(TOp::kFill);
    for (const TOp& op : fills) {
      if (op.color == 0x4EFD4B && !green) green = &op;
      if (op.color == (flag ? 0x8C8BFDu : 0xF6B084u) && !over) over = &op;
    }
    ASSERT_TRUE(green && over);
    EXPECT_EQ(green->rect, (TRect{106, 6, 206, 7}));
    EXPECT_EQ(over->rect, (TRect{186, 6, 206, 7}));  // the mark at 80 %
    const TOp* text = canvas.FindText(QStringLiteral("125%"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->fontSize, 9);
    EXPECT_EQ(text->color, kWhite);
  }
  EXPECT_EQ(canvas.FontSize(), 8);
}

TEST_F(ListPrinterTest, IconsThatDoNotFitTheCellAreLeftOut) {
  TImageList icons(QSize(16, 16));
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  for (int i = 0; i < 3; ++i) icons.Add(image);
  VTColumn cell;
  cell.Images = &icons;
  cell.Icons = {0, 1, 2};
  cell.Text = QStringLiteral("Food");
  TRecordingCanvas canvas(1000, 1400);
  TListPrinter printer(canvas, PrintUnit(canvas), formats);
  printer.PrintCell(cell, {100, 0, 170, 30}, false);
  // Squares of the row's height, inset by u / 4; the third would end at 190.
  const auto images = canvas.OfKind(TOp::kImage);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].rect, (TRect{105, 5, 125, 25}));
  EXPECT_EQ(images[1].rect, (TRect{135, 5, 155, 25}));
  EXPECT_EQ(canvas.FindText(QStringLiteral("Food"))->rect.left, 155 + 2 * (kUnit / 8));
}

// Four columns of 100 pixels on screen. Their needs on the recording canvas
// (8 pixels a character, margins 2u/8 for cells, 2u/4 for captions): the name
// 408, counted up to two fifths of the page, the date 96, the amount 80 and
// the category 136.
TEST_F(ListPrinterTest, PrintedColumnsFitWhatTheyPrintAndTheNamesTakeTheRest) {
  tree.SetupHeader(Columns({{0, true, 100}, {1, true, 100}, {3, true, 100, true}, {4, true, 100}}),
                   0);
  VTNode& entry = Entry(tree.Root(), QString(50, u'n'));
  SetTextCell(entry.Row, 1, QStringLiteral("22 Dec 2026"));
  SetTextCell(entry.Row, 3, QStringLiteral("-1,234.56"));
  SetTextCell(entry.Row, 4, QStringLiteral("Public transport"));
  struct TCase {
    int page;
    std::vector<int> widths;
  };
  const TCase cases[] = {
      // A quarter each; the date and the amount give the names what they lack.
      {1000, {384, 96, 240, 240}},
      // Too narrow for the names: they keep what the others leave and are cut
      // at their column's edge; the date, amount and category print whole.
      {500, {148, 96, 80, 136}},
  };
  for (const TCase& c : cases) {
    TRecordingCanvas canvas(c.page, 1400);
    PrintList(
        canvas, tree, [](const VTNode&) { return true; }, false, formats);
    const auto frames = canvas.OfKind(TOp::kFrame);
    ASSERT_GE(frames.size(), 4u);
    int right = kUnit;
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(frames[k].rect.Width(), c.widths[k]) << c.page << " column " << k;
      right = frames[k].rect.right;
    }
    EXPECT_EQ(right, c.page - kUnit) << c.page;
    const TOp* name = canvas.FindText(QString(50, u'n'));
    ASSERT_TRUE(name);
    EXPECT_LE(name->clip.right, kUnit + c.widths[0]) << c.page;
    for (const char* whole : {"22 Dec 2026", "-1,234.56", "Public transport"}) {
      const TOp* text = canvas.FindText(QString::fromUtf8(whole));
      ASSERT_TRUE(text) << whole;
      EXPECT_GE(text->rect.left, text->clip.left) << c.page << whole;
      EXPECT_LE(text->rect.right, text->clip.right) << c.page << whole;
    }
  }
}

TEST_F(ListPrinterTest, RowDetailsAlternateFromWhite) {
  tree.SetupHeader(Columns({{0}, {1}, {2}, {3}, {4}, {5}}), 0);
  VTNode& row = Entry(tree.Root(), QStringLiteral("Rent"));
  TRecordingCanvas canvas(1000, 1400);
  TListPrinter printer(canvas, PrintUnit(canvas), formats);
  printer.PrintRowDetails(row.Row, MakePrintColumns(tree.Header(), 1000, kUnit));
  const auto fills = canvas.OfKind(TOp::kFill);
  ASSERT_EQ(fills.size(), 6u);
  for (size_t k = 0; k < fills.size(); ++k) {
    EXPECT_EQ(fills[k].color, k % 2 == 0 ? kWhite : TColor(0xF7F7F7)) << k;
    EXPECT_EQ(fills[k].rect.top, kUnit + int(k) * 30);
  }
  EXPECT_TRUE(canvas.FindText(QStringLiteral("Column 5:")));
  EXPECT_EQ(printer.Pos(), kUnit + 6 * 30);
}

class PageFooterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldTz_ = std::getenv("TZ") ? std::getenv("TZ") : "";
    setenv("TZ", "UTC", 1);
    tzset();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    formats_.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    formats_.DateSeparator = u'.';
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    if (oldTz_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", oldTz_.c_str(), 1);
    }
    tzset();
  }

  dalvo::FixedEnvironment env_;  // 2023-11-14 22:13:20 UTC
  dalvo::ScopedEnvironment scoped_{env_};
  Settings::TFormatSettings formats_;
  std::string oldTz_;
};

TEST_F(PageFooterTest, NamesTheProductThePageAndTheTime) {
  const TPageFooter footer = PageFooterTexts(3, formats_);
  EXPECT_EQ(footer.left, QStringLiteral("Orvella v5.5 (https://orvella.example)"));
  EXPECT_EQ(footer.centre, QStringLiteral("- 3 -"));
  EXPECT_EQ(footer.right, QStringLiteral("14.11.2023 22:13:20"));

  TRecordingCanvas canvas(1000, 1400);
  canvas.SetFontSize(8);
  PrintPageFooter(canvas, kUnit, formats_);
  const auto texts = canvas.OfKind(TOp::kText);
  ASSERT_EQ(texts.size(), 3u);
  for (const TOp& text : texts) {
    EXPECT_EQ(text.rect.top, 1400 - kUnit);
    EXPECT_EQ(text.fontSize, 6);
  }
  EXPECT_EQ(texts[0].rect.left, kUnit);
  EXPECT_EQ(texts[1].rect.left + texts[1].rect.right, 1000);  // centred
  EXPECT_EQ(texts[2].rect.right, 1000 - kUnit);
  EXPECT_EQ(canvas.FontSize(), 8);
}

TEST_F(PageFooterTest, AListOfThreePagesPrintsToPdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setDocName(QStringLiteral("Transactions"));
  QPainter painter(&printer);
  ASSERT_TRUE(painter.isActive());
  TPainterCanvas canvas(painter, QFont(QStringLiteral("DejaVu Sans")), &printer);

  // As many rows as fill two and a half pages.
  const int u = PrintUnit(canvas);
  const int perPage = int((canvas.PageHeight() - 5.0 * u) / (1.5 * u)) + 1;
  VTRowTree tree;
  tree.SetupHeader(Columns({{0, true, 300}, {3, true, 100, true}}), 0);
  const int rows = perPage * 5 / 2;
  for (int i = 0; i < rows; ++i) {
    VTRow& row = tree.FindOrAddRow(tree.Root(), uint64_t(i + 1), rkEntry).Row;
    SetTextCell(row, 0, QStringLiteral("Payee%1").arg(i, 4, 10, QChar(u'0')));
    SetTextCell(row, 3, QStringLiteral("%1.00").arg(i));
  }
  PrintList(
      canvas, tree, [](const VTNode&) { return true; }, true, formats_);
  ASSERT_TRUE(painter.end());

  QProcess pdftotext;
  // In the order the texts were drawn.
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  QStringList pages = text.split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  ASSERT_EQ(pages.size(), 3);
  int lastRow = -1;
  for (int page = 0; page < 3; ++page) {
    const QString& content = pages[page];
    EXPECT_TRUE(content.contains(QStringLiteral("Orvella v5.5 (https://orvella.example) - %1 - "
                                                "14.11.2023 22:13:20")
                                     .arg(page + 1)))
        << page;
    EXPECT_TRUE(content.contains(QStringLiteral("Column 0")));  // the header row again
    // The rows continue in order from page to page, none left out.
    int first = -1;
    int previous = lastRow;
    for (const QString& line : content.split(u'\n')) {
      const int at = line.indexOf(QStringLiteral("Payee"));
      if (at < 0) continue;
      const int number = line.mid(at + 5, 4).toInt();
      if (first < 0) first = number;
      EXPECT_EQ(number, previous + 1);
      previous = number;
    }
    EXPECT_GE(first, 0) << page;
    lastRow = previous;
  }
  EXPECT_EQ(lastRow, rows - 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Transactions")));
}

}  // namespace
