// The import dialogs driven as a person would: options, OK, the preview with
// its marks, the result message, and what reached the database and its undo
// history.
#include <unistd.h>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "exchange/csv_columns.h"
#include "exchange/import_messages.h"
#include "exchange/import_preview.h"
#include "services/process_services.h"
#include "tests/ui/exchange/exchange_fixture.h"
#include "ui/exchange/exchange_texts.h"
#include "ui/exchange/form_import_from_csv.h"
#include "ui/exchange/form_import_from_ofx.h"
#include "ui/exchange/form_import_from_qif.h"
#include "ui/exchange/import_preview_table.h"
#include "ui/support/active_accessibility.h"

namespace exchange_test {
namespace {

using dalvo::TCategory;

// Every directory item's parent and name, for comparing states.
std::vector<std::pair<uint64_t, std::u16string>> Directory(const dalvo::TDataBase& db) {
  // Pairs come in table order, so two states compare equal only with the same items in the same
  // order.
  std::vector<std::pair<uint64_t, std::u16string>> items;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableGeneral)) {
    if (const auto* item = dynamic_cast<const dalvo::TCategory*>(entry.get())) {
      items.emplace_back(item->parentId, db.TextOf(item->nameTextId));
    }
  }
  return items;
}

QAbstractItemModel* Rows(QWidget* preview) {
  // The preview grid's model, which Cell casts to TImportPreviewTable.
  return preview->findChild<QTableView*>(u"PreviewGrid"_s)->model();
}

using Preview = ExportUtils::ImportPreviewModel;

// The cell of a row in a column of the preview model, wherever the grid
// shows it (invalid when the grid leaves the column out).
QModelIndex Cell(QWidget* preview, int row, int previewColumn) {
  // ColumnOf maps a column of the preview model to its place in the grid, so tests name columns by
  // Preview constants whatever the grid hides.
  auto* table = qobject_cast<TImportPreviewTable*>(Rows(preview));
  return Rows(preview)->index(row, table->ColumnOf(previewColumn));
}

std::vector<bool> Marks(QWidget* preview) {
  QAbstractItemModel* rows = Rows(preview);
  std::vector<bool> marks;
  for (int r = 0; r < rows->rowCount(); ++r) {
    // Column 0 carries each row's tick as its check state.
    marks.push_back(rows->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
  }
  return marks;
}

// The preview's grid as a screen reader finds it.
QAccessibleTableInterface* GridTable(QWidget* preview) {
  auto* grid = preview->findChild<QTableView*>(u"PreviewGrid"_s);
  return QAccessible::queryAccessibleInterface(grid)->tableInterface();
}

// Ticks or clears a row as a screen reader does: its mark's cell toggled.
void ToggleMark(QWidget* preview, int row) {
  // Cell (row, 0) is the mark; it must be checkable before its toggle action is run.
  QAccessibleInterface* mark = GridTable(preview)->cellAt(row, 0);
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->state().checkable);
  mark->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

// Presses OK in the dialog and, in the preview it opens, runs check and
// presses the preview's button.
void OkThenPreview(QWidget* dialog, std::function<void(QWidget*)> check,
                   const QString& previewButton = u"BtOk"_s) {
  // The preview handler is set up before the click, because the preview opens during it.
  WhenDialog(u"FormImportPreview"_s, [check, previewButton](QWidget* preview) {
    // A null check just presses the button.
    if (check) check(preview);
    Click(preview, previewButton);
  });
  Click(dialog, u"BtOK"_s);
}

// Four records: three with one category each, and a split of -80 into -50 Household and -30 Food,
// whose two parts give the preview five rows.
const char kQifFile[] =
    "!Type:Bank\r\n"
    "D01/12/26\r\nT-12.50\r\nPShop\r\nLFood\r\n^\r\n"
    "D02/12/26\r\nT1000\r\nPEmployer\r\nLSalary\r\n^\r\n"
    "D03/12/26\r\nT-20\r\nPCafe\r\nLFood:Coffee\r\n^\r\n"
    "D04/12/26\r\nT-80\r\nPMarket\r\nSHousehold\r\n$-50\r\nSFood\r\n$-30\r\n^\r\n";

TEST_F(ExchangeWindowTest, QifPlainRecordsAndASplitInOneUndoStep) {
  const QString path = WriteFile(u"bank.qif"_s, kQifFile);
  const auto directoryBefore = Directory(db);
  WhenDialog(u"FormImportFromQIF"_s, [](QWidget* dialog) {
    // A new database starts with its own account first: the user picks Checking.
    auto* accounts = dialog->findChild<QComboBox*>(u"CBAccounts"_s);
    EXPECT_EQ(accounts->currentIndex(), 0);
    accounts->setCurrentIndex(accounts->findText(u"Checking"_s));
    EXPECT_EQ(accounts->currentText(), u"Checking"_s);
    OkThenPreview(dialog, [](QWidget* preview) {
      // Five rows: the three plain records and the split's two parts.
      EXPECT_EQ(Rows(preview)->rowCount(), 5);
      EXPECT_EQ(Marks(preview), std::vector<bool>(5, true));
      // No notes, so the notes box stays hidden.
      EXPECT_FALSE(preview->findChild<QPlainTextEdit*>(u"MemoNotes"_s)->isVisible());
      // A name still to be made says so.
      EXPECT_EQ(Cell(preview, 0, Preview::kColumnCategory).data().toString(), u"Food"_s);
      EXPECT_FALSE(
          Cell(preview, 0, Preview::kColumnCategory).data(Qt::ToolTipRole).toString().isEmpty());
    });
  });
  EXPECT_EQ(TFormImportFromQIF(session, nullptr).Execute(path), 1);

  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(5, 5)});
  // The completion text carries both counts, read and imported.
  EXPECT_TRUE(ExchangeTexts::ImportComplete(5, 5).contains(u"Transactions: 5"_s));
  EXPECT_TRUE(ExchangeTexts::ImportComplete(5, 5).contains(u"Transactions imported: 5"_s));
  ASSERT_EQ(Count(dalvo::kTypeTransaction), 5u);
  ASSERT_EQ(Count(dalvo::kTypeSplit), 1u);
  // Only one split exists (checked above), so the last match is its id.
  uint64_t splitId = 0;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableGeneral)) {
    if (entry->header.typeCode == dalvo::kTypeSplit) splitId = id;
  }
  int parts = 0;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) {
    const auto& t = static_cast<const dalvo::TTransaction&>(*entry);
    if (t.parentId == splitId) ++parts;
    // One side of each stored transaction is Checking, the other 0.
    EXPECT_EQ(t.sourceAccountId + t.targetAccountId, checking);
  }
  EXPECT_EQ(parts, 2);
  // The import made directory items for the names the file brought.
  EXPECT_NE(Directory(db), directoryBefore);
  // The whole import, split and new names included, is one undo step of kind kUndoImport: the
  // single Undo below takes all of it back.
  EXPECT_EQ(session.CanUndo(), static_cast<uint32_t>(dalvo::kUndoImport));
  EXPECT_EQ(GetSettings().ReadInteger(u"QIFImport"_s, u"PayeeType"_s, -1), 5);  // written after OK

  session.Undo();
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 0u);
  EXPECT_EQ(Count(dalvo::kTypeSplit), 0u);
  EXPECT_EQ(Directory(db), directoryBefore);
  EXPECT_EQ(session.CanUndo(), 0u);
}

// Three statement records with FITIDs A1 to A3 and a check number on the third, in the form
// without closing tags on the fields.
QByteArray Statement() {
  return "OFXHEADER:100\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n"
         "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261201<TRNAMT>-12.50<FITID>A1<NAME>Shop</STMTTRN>\r\n"
         "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261202<TRNAMT>40.00<FITID>A2<NAME>Pay</STMTTRN>\r\n"
         "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261203<TRNAMT>-3<FITID>A3<CHECKNUM>77"
         "<NAME>Bus</STMTTRN>\r\n"
         "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

TEST_F(ExchangeWindowTest, OfxStatementImportedTwiceAddsNothingTheSecondTime) {
  const QString path = WriteFile(u"statement.ofx"_s, Statement());
  // A stored comma does not read the statement's "-12.50": the point is offered.
  GetSettings().WriteString(u"OFXImport"_s, u"DecimalSeparator"_s, u","_s);
  WhenDialog(u"FormImportFromOFX"_s, [](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CBDecimalSeparator"_s)->currentText(), u"."_s);
    // Duplicate detection is ticked at first run.
    EXPECT_TRUE(dialog->findChild<QCheckBox*>(u"CBDuplicates"_s)->isChecked());
    OkThenPreview(dialog,
                  [](QWidget* preview) { EXPECT_EQ(Marks(preview), std::vector<bool>(3, true)); });
  });
  EXPECT_TRUE(TFormImportFromOFX(session, nullptr).Execute(path));
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(3, 3)});
  ASSERT_EQ(Count(dalvo::kTypeTransaction), 3u);
  // Each FITID lands in custom field 1 and the check number 77 in custom field 3.
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) {
    dalvo::TTransaction t = static_cast<const dalvo::TTransaction&>(*entry);
    t.LoadTexts(db);
    EXPECT_TRUE(t.customField1 == u"A1" || t.customField1 == u"A2" || t.customField1 == u"A3");
    if (t.customField1 == u"A3") {
      EXPECT_EQ(t.customField3, u"77");
    }
  }

  WhenDialog(u"FormImportFromOFX"_s, [](QWidget* dialog) {
    OkThenPreview(dialog, [](QWidget* preview) {
      // On the second run each row matches a stored transaction: all are unticked and drawn grey.
      EXPECT_EQ(Marks(preview), std::vector<bool>(3, false));
      EXPECT_EQ(Cell(preview, 0, Preview::kColumnDescription)
                    .data(Qt::ForegroundRole)
                    .value<QBrush>()
                    .color(),
                QColor(Qt::gray));
      // Each repeat says which stored transaction it repeats, and a note
      // above the grid says why the rows are unticked.
      const QString why = Cell(preview, 2, Preview::kColumnDate).data(Qt::ToolTipRole).toString();
      // The tooltip names the stored transaction by its description, here "Bus" for row 2.
      EXPECT_TRUE(why.startsWith(u"Already in the database: "_s)) << why.toStdString();
      EXPECT_TRUE(why.contains(u"\"Bus\""_s)) << why.toStdString();
      auto* notes = preview->findChild<QPlainTextEdit*>(u"MemoNotes"_s);
      EXPECT_TRUE(notes->isVisible());
      EXPECT_EQ(notes->toPlainText(), ExchangeTexts::DuplicatesNote(3));
    });
  });
  EXPECT_TRUE(TFormImportFromOFX(session, nullptr).Execute(path));
  // Three read, none imported, and the count stays at 3.
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(3, 0)});
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 3u);
}

// The preview's own buttons and the path of a cancelled preview; its marks
// set by a screen reader that runs while the preview is made, and by one
// that asks only once it is made.
class ImportPreview : public ExchangeWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(ImportPreview, MarksAndItsCancel) {
  window_test::TActiveAccessibility screenReader(GetParam());
  const QString path = WriteFile(u"statement.ofx"_s, Statement());
  WhenDialog(u"FormImportFromOFX"_s, [](QWidget* dialog) {
    // Cleared, marked again by hand, then cancelled: nothing is stored and
    // the dialog stays open for another try.
    OkThenPreview(
        dialog,
        [](QWidget* preview) {
          Click(preview, u"BtClearAll"_s);
          EXPECT_EQ(Marks(preview), std::vector<bool>(3, false));
          ToggleMark(preview, 1);
          EXPECT_EQ(Marks(preview), (std::vector<bool>{false, true, false}));
          // The accessible cell reports the tick the model holds.
          EXPECT_TRUE(GridTable(preview)->cellAt(1, 0)->state().checked);
        },
        u"BtCancel"_s);
    EXPECT_TRUE(dialog->isVisible());
    OkThenPreview(dialog, [](QWidget* preview) {
      // Second round: all cleared, all ticked, row 2 unticked, so two of the three are imported.
      Click(preview, u"BtClearAll"_s);
      Click(preview, u"BtSelectAll"_s);
      ToggleMark(preview, 2);
      // The screen reader walks the columns shown: not the empty ones.
      const QHeaderView* header =
          preview->findChild<QTableView*>(u"PreviewGrid"_s)->horizontalHeader();
      int shown = 0;
      // Counts the grid's visible sections. The hidden empty columns are left out of the screen
      // reader's column count, which stays below kColumnCount.
      for (int i = 0; i < header->count(); ++i) shown += !header->isSectionHidden(i);
      EXPECT_EQ(GridTable(preview)->columnCount(), shown);
      EXPECT_LT(shown, Preview::kColumnCount);
      // The height asked for is 100, yet the settings read back 200 after the preview closes.
      preview->resize(20000, 100);
    });
  });
  EXPECT_TRUE(TFormImportFromOFX(session, nullptr).Execute(path));
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(3, 2)});
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 2u);
  // The size is kept as it was left.
  EXPECT_EQ(GetSettings().ReadInteger(u"ImportPreview"_s, u"WindowHeight"_s, 0), 200);
}

INSTANTIATE_TEST_SUITE_P(, ImportPreview, testing::Bool(), window_test::ScreenReaderCase);

TEST_F(ExchangeWindowTest, FilesThatCannotBeImportedLeaveEverythingAsItWas) {
  // One import first, so there is history to keep.
  const QString ofx = WriteFile(u"statement.ofx"_s, Statement());
  // A null check: the preview is just confirmed.
  WhenDialog(u"FormImportFromOFX"_s, [](QWidget* dialog) { OkThenPreview(dialog, nullptr); });
  ASSERT_TRUE(TFormImportFromOFX(session, nullptr).Execute(ofx));
  // Messages() empties the recorded queue, so later checks see only new messages.
  Messages();
  const size_t transactions = Count(dalvo::kTypeTransaction);
  const auto directory = Directory(db);

  QString unreadable = WriteFile(u"locked.qif"_s, kQifFile);
  if (geteuid() == 0) {
    unreadable = u"/proc/self/mem"_s;  // opens, but reading it fails, even for root
  } else {
    // No permissions at all, so opening the file fails for an ordinary user.
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
  }
  const QString csv = WriteFile(u"bank.csv"_s, "Date;Payee;Amount\r\n01/12/26;Shop;-12.50\r\n");
  const QString none = WriteFile(u"none.qif"_s, "!Type:Bank\r\n");
  // Four paths: one missing, one unreadable, CSV text, and a QIF file with only its type header.
  for (const QString& path : {world.FilePath(u"missing.qif"_s), unreadable, csv, none}) {
    WhenDialog(u"FormImportFromQIF"_s, [](QWidget* dialog) {
      Click(dialog, u"BtOK"_s);
      EXPECT_TRUE(dialog->isVisible());  // the dialog stays open for another try
      Click(dialog, u"BtCancel"_s);
    });
    // Execute returns 0 once the dialog is cancelled after the refusal.
    EXPECT_EQ(TFormImportFromQIF(session, nullptr).Execute(path), 0);
    const std::vector<QString> messages = Messages();
    ASSERT_EQ(messages.size(), 1u) << path.toStdString();
    // Three of them fail with ImportFailed; the header-only file gets a message that does not
    // start with it.
    EXPECT_EQ(messages[0].startsWith(ExchangeTexts::ImportFailed()), path != none)
        << messages[0].toStdString();
  }
  EXPECT_EQ(Count(dalvo::kTypeTransaction), transactions);
  EXPECT_EQ(Directory(db), directory);
  // The failures left no step above the OFX import, which is still the one to undo.
  EXPECT_EQ(session.CanUndo(), static_cast<uint32_t>(dalvo::kUndoImport));
  session.Undo();
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 0u);
  EXPECT_EQ(session.CanUndo(), 0u);
  // Cancelled dialogs store no options.
  EXPECT_EQ(GetSettings().ReadInteger(u"QIFImport"_s, u"PayeeType"_s, -1), -1);
}

// Clicks a column's caption in the CSV grid and chooses a type in the menu
// that opens, as a person would.
void ChooseType(QWidget* dialog, int column, int menuPosition) {
  QHeaderView* header = dialog->findChild<QTableView*>(u"PreviewGrid"_s)->horizontalHeader();
  // The click lands at the middle of the column's caption. The type menu must open, and its item
  // is found by position and clicked at its centre.
  const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  auto* menu = dialog->findChild<QMenu*>(u"TypeMenu"_s);
  ASSERT_TRUE(menu->isVisible());
  QAction* item = menu->findChild<QAction*>(u"TypeMenuItem_%1"_s.arg(menuPosition));
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

QString HeaderText(QWidget* dialog, int column) {
  return dialog->findChild<QTableView*>(u"PreviewGrid"_s)
      ->model()
      ->headerData(column, Qt::Horizontal)
      .toString();
}

TEST_F(ExchangeWindowTest, CsvColumnsByHeaderClicksAndAProfileKeptForTheNextDialog) {
  // A title line, no header row: the columns get their types by hand.
  const QString path = WriteFile(u"bank.csv"_s,
                                 "Statement of December\r\n"
                                 "01/12/26;Corner Shop;Bread;-2.50;Food\r\n"
                                 "02/12/26;Employer;Salary;1000;Work\r\n");
  // Type menu positions: 1 Name, 3 Date, 4 Amount, 14 Payee, 16 Tags.
  WhenDialog(u"FormImportFromCSV"_s, [](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CBDelimiter"_s)->currentText(), u";"_s);
    // Column 0 becomes Date, 1 Payee, 2 Name and 3 Amount; column 4 keeps no type.
    ChooseType(dialog, 0, 3);
    ChooseType(dialog, 1, 14);
    ChooseType(dialog, 2, 1);
    ChooseType(dialog, 3, 4);
    EXPECT_EQ(HeaderText(dialog, 0), u"Date"_s);
    EXPECT_EQ(HeaderText(dialog, 3), u"Amount"_s);
    EXPECT_EQ(HeaderText(dialog, 4), u"<none>"_s);
    auto* firstRow = dialog->findChild<QSpinBox*>(u"EdSkipRows"_s);
    // One step up from 1 skips the title line: the grid shows the two data lines and numbers the
    // first 2, as in the file.
    QTest::keyClick(firstRow, Qt::Key_Up);
    EXPECT_EQ(firstRow->value(), 2);
    auto* grid = dialog->findChild<QTableView*>(u"PreviewGrid"_s);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toInt(), 2);
    auto* profile = dialog->findChild<QComboBox*>(u"CBProfile"_s);
    // Select-all then typing replaces the shown profile name with Bank.
    profile->lineEdit()->selectAll();
    QTest::keyClicks(profile->lineEdit(), u"Bank"_s);
    Click(dialog, u"BtSaveProfile"_s);
    // The profile was saved before Cancel; the dialog returns 0 and shows no message.
    Click(dialog, u"BtCancel"_s);
  });
  EXPECT_EQ(TFormImportFromCSV(session, nullptr).Execute(path, 0), 0);
  EXPECT_TRUE(Messages().empty());

  // A new dialog restores the profile when it is chosen, and imports by it.
  WhenDialog(u"FormImportFromCSV"_s, [](QWidget* dialog) {
    auto* profile = dialog->findChild<QComboBox*>(u"CBProfile"_s);
    // A new dialog starts on Default with no types; choosing Bank brings back its types and its
    // first row.
    EXPECT_EQ(profile->currentText(), u"Default"_s);
    EXPECT_EQ(HeaderText(dialog, 0), u"<none>"_s);
    const int bank = profile->findText(u"Bank"_s);
    ASSERT_GE(bank, 0);
    profile->setCurrentIndex(bank);
    EXPECT_EQ(HeaderText(dialog, 0), u"Date"_s);
    EXPECT_EQ(HeaderText(dialog, 1), u"Payee"_s);
    EXPECT_EQ(HeaderText(dialog, 2), u"Name"_s);
    EXPECT_EQ(HeaderText(dialog, 3), u"Amount"_s);
    EXPECT_EQ(dialog->findChild<QSpinBox*>(u"EdSkipRows"_s)->value(), 2);
    OkThenPreview(dialog, [](QWidget* preview) { EXPECT_EQ(Rows(preview)->rowCount(), 2); });
  });
  EXPECT_EQ(TFormImportFromCSV(session, nullptr).Execute(path, 0), 1);
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(2, 2)});
  // The payee column brought Corner Shop and Employer under the payee root.
  EXPECT_EQ(NamesUnder(TCategory::kRootPayees),
            (std::vector<QString>{u"Corner Shop"_s, u"Employer"_s}));
}

TEST_F(ExchangeWindowTest, CsvPreviewCancelledLeavesNoNamesAndTheEarlierImportUndoable) {
  const QString ofx = WriteFile(u"statement.ofx"_s, Statement());
  WhenDialog(u"FormImportFromOFX"_s, [](QWidget* dialog) { OkThenPreview(dialog, nullptr); });
  ASSERT_TRUE(TFormImportFromOFX(session, nullptr).Execute(ofx));
  Messages();
  const auto directory = Directory(db);

  // Tab-separated text, so the dialog proposes TAB as delimiter; column 4 gets the Tags type
  // below.
  const QString path = WriteFile(u"bank.txt"_s, "01/12/26\tNew Payee\tBread\t-2.50\tNew Tag\r\n");
  WhenDialog(u"FormImportFromCSV"_s, [](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CBDelimiter"_s)->currentText(), u"TAB"_s);
    ChooseType(dialog, 0, 3);
    ChooseType(dialog, 1, 14);
    ChooseType(dialog, 3, 4);
    ChooseType(dialog, 4, 16);
    OkThenPreview(
        dialog,
        [](QWidget* preview) {
          // A payee not yet in the directory is shown in italics.
          EXPECT_EQ(Cell(preview, 0, Preview::kColumnPayee).data().toString(), u"New Payee"_s);
          EXPECT_TRUE(
              Cell(preview, 0, Preview::kColumnPayee).data(Qt::FontRole).value<QFont>().italic());
        },
        u"BtCancel"_s);
    // Cancelling the preview and then the dialog made none of the new names and left the OFX
    // import as the step to undo.
    Click(dialog, u"BtCancel"_s);
  });
  EXPECT_EQ(TFormImportFromCSV(session, nullptr).Execute(path, 1), 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Directory(db), directory);
  EXPECT_TRUE(NamesUnder(TCategory::kRootTags).empty());
  EXPECT_EQ(session.CanUndo(), static_cast<uint32_t>(dalvo::kUndoImport));
  // The undo caption names the import kind.
  EXPECT_TRUE(session.UndoCaption().contains(TSession::UndoKindText(dalvo::kUndoImport)));
}

TEST_F(ExchangeWindowTest, CsvBadTypedChoicesGetAMessageEach) {
  const QString path = WriteFile(u"bank.csv"_s, "01/12/26;Shop;-2.50\r\n");
  WhenDialog(u"FormImportFromCSV"_s, [](QWidget* dialog) {
    // With a date and an amount column set, each bad choice below reaches its own check.
    ChooseType(dialog, 0, 3);
    ChooseType(dialog, 2, 4);
    auto* dateFormat = dialog->findChild<QComboBox*>(u"CBDateFormat"_s);
    dateFormat->setCurrentText(u"dd"_s);
    // Each refused OK leaves the dialog open, so the next field can be changed and OK tried again.
    Click(dialog, u"BtOK"_s);
    dateFormat->setCurrentText(u"dd/MM/yy"_s);
    dialog->findChild<QComboBox*>(u"CBDecimalSeparator"_s)->setCurrentText(u"1"_s);
    Click(dialog, u"BtOK"_s);
    dialog->findChild<QComboBox*>(u"CBDecimalSeparator"_s)->setCurrentText(u"."_s);
    dialog->findChild<QComboBox*>(u"CBDelimiter"_s)->setCurrentText(u"\""_s);
    Click(dialog, u"BtOK"_s);
    auto* profile = dialog->findChild<QComboBox*>(u"CBProfile"_s);
    // Profile names meet the same rules as TCsvImportProfiles::Save: ']' is refused, and 65
    // characters are too long, with the message naming the limit of 64.
    profile->setCurrentText(u"a]b"_s);
    Click(dialog, u"BtSaveProfile"_s);
    profile->setCurrentText(QString(65, u'p'));
    Click(dialog, u"BtSaveProfile"_s);
    Click(dialog, u"BtCancel"_s);
  });
  EXPECT_EQ(TFormImportFromCSV(session, nullptr).Execute(path, 0), 0);
  const std::vector<QString> messages = Messages();
  // Five messages in the order of the clicks; no transaction and no undo step.
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0], ExchangeTexts::ImportFailed(ExchangeTexts::BadDateFormat(u"dd"_s)));
  EXPECT_EQ(messages[1], ExchangeTexts::ImportFailed(ExchangeTexts::BadDecimalSeparator(u"1"_s)));
  EXPECT_EQ(messages[2], ExchangeTexts::ImportFailed(ExchangeTexts::BadDelimiter(u"\""_s)));
  EXPECT_EQ(messages[3], ExchangeTexts::ProfileNameRefused(u"a]b"_s));
  EXPECT_EQ(messages[4], ExchangeTexts::ProfileNameTooLong(64));
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 0u);
  EXPECT_EQ(session.CanUndo(), 0u);
}

// The stored transactions, with their texts, in the order they were added.
std::vector<dalvo::TTransaction> Stored(dalvo::TDataBase& db) {
  std::vector<dalvo::TTransaction> list;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) {
    dalvo::TTransaction t = static_cast<const dalvo::TTransaction&>(*entry);
    t.LoadTexts(db);
    list.push_back(t);
  }
  return list;
}

QString Notes(QWidget* preview) {
  return preview->findChild<QPlainTextEdit*>(u"MemoNotes"_s)->toPlainText();
}

// A first run reads the dates of a file in the order the program shows
// dates in, and sends payees to the payee directory.
TEST_F(ExchangeWindowTest, QifFirstRunReadsDatesInTheShownOrderAndPayeesAsPayees) {
  // Shown dates are month first, so the first-run format is "MM/dd/yy" and "12/01/2026" reads as 1
  // December 2026.
  GetSettings().SetFormats(u"M/d/yyyy"_s, u'.', u',');
  const QString path =
      WriteFile(u"us.qif"_s, "!Type:Bank\r\nD12/01/2026\r\nT-12.50\r\nPCorner Shop\r\n^\r\n");
  WhenDialog(u"FormImportFromQIF"_s, [](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CBDateFormat"_s)->currentText(), u"MM/dd/yy"_s);
    // Payees go to the payee field, leaving the comment empty.
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CBPayee"_s)->currentText(), u"Payee"_s);
    OkThenPreview(dialog, [](QWidget* preview) {
      EXPECT_EQ(Cell(preview, 0, Preview::kColumnPayee).data().toString(), u"Corner Shop"_s);
      EXPECT_EQ(Cell(preview, 0, Preview::kColumnComment).data().toString(), u""_s);
    });
  });
  EXPECT_EQ(TFormImportFromQIF(session, nullptr).Execute(path, checking), 1);
  Messages();
  const std::vector<dalvo::TTransaction> stored = Stored(db);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].date, Day(2026, 12, 1));
  EXPECT_EQ(QString::fromStdU16String(db.GetCategoryName(stored[0].payeeId)), u"Corner Shop"_s);
  EXPECT_EQ(QString::fromStdU16String(stored[0].comment), u""_s);
}

// Records without a date, with a date the chosen format cannot read, and of
// an investment section: the first two unticked with their reasons, the
// others left out, each said in the notes; only the sound record is stored.
TEST_F(ExchangeWindowTest, QifRecordsThatCannotBeImportedAsTheyStandAreUnticked) {
  // Line by line: the first record starts at 2, a lone ^ ends an empty record at 6, the record
  // without a date starts at 7, the one dated 12/13/2026 at 10, and the investment section opens
  // at 14 with two records.
  const QString path = WriteFile(u"mixed.qif"_s,
                                 "!Type:Bank\r\n"
                                 "D12/01/2026\r\nT-12.50\r\nPShop\r\n^\r\n"
                                 "^\r\n"
                                 "T-7\r\nPKiosk\r\n^\r\n"
                                 "D12/13/2026\r\nT-3\r\nPCafe\r\n^\r\n"
                                 "!Type:Invst\r\n"
                                 "D12/02/2026\r\nNBuy\r\nYACME\r\nT-50\r\n^\r\n"
                                 "D12/03/2026\r\nNDiv\r\nT4\r\n^\r\n");
  WhenDialog(u"FormImportFromQIF"_s, [](QWidget* dialog) {
    auto* format = dialog->findChild<QComboBox*>(u"CBDateFormat"_s);
    format->lineEdit()->selectAll();
    // The typed dd/MM/yy replaces the first-run MM/dd/yy.
    QTest::keyClicks(format->lineEdit(), u"dd/MM/yy"_s);
    OkThenPreview(dialog, [](QWidget* preview) {
      // Three rows: Shop ticked, Kiosk and Cafe unticked. The empty record makes none, and the
      // investment records are left out.
      EXPECT_EQ(Rows(preview)->rowCount(), 3);
      EXPECT_EQ(Marks(preview), (std::vector<bool>{true, false, false}));
      // The reason for an unticked row shows as a tooltip, here on its amount cell.
      EXPECT_EQ(Cell(preview, 1, Preview::kColumnAmountOut).data(Qt::ToolTipRole).toString(),
                ExportUtils::MissingDateWarning());
      const QString notes = Notes(preview);
      // Under dd/MM/yy the month 13 cannot be read, and a note weighs the typed order against
      // MM/dd/yy.
      for (const QString& note :
           {ExchangeTexts::NoteOfLine(7, ExportUtils::MissingDateWarning()),
            ExchangeTexts::NoteOfLine(10, ExportUtils::BadDateWarning(u"12/13/2026"_s)),
            ExchangeTexts::NoteOfLine(14, ExportUtils::InvestmentRecordsWarning(2)),
            ExportUtils::DateOrderWarning(1, 2, u"dd/MM/yy"_s, u"MM/dd/yy"_s)}) {
        EXPECT_TRUE(notes.contains(note)) << note.toStdString() << "\n" << notes.toStdString();
      }
    });
  });
  EXPECT_EQ(TFormImportFromQIF(session, nullptr).Execute(path, checking), 1);
  // Three read, one imported.
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(3, 1)});
  const std::vector<dalvo::TTransaction> stored = Stored(db);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].amountPaid, 12.5);
  // dd/MM/yy reads "12/01/2026" day first as 12 January, four-digit year included.
  EXPECT_EQ(stored[0].date, Day(2026, 1, 12));
}

// A statement with a name in a CDATA section and a last transaction cut
// short: the cut one unticked, the others stored with their whole names.
TEST_F(ExchangeWindowTest, OfxCdataNamesAndACutStatement) {
  const QString path = WriteFile(
      u"cut.ofx"_s,
      "<?xml version=\"1.0\"?>\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n"
      "<STMTTRN><DTPOSTED>20261201</DTPOSTED><TRNAMT>-12.50</TRNAMT>"
      "<NAME><![CDATA[Smith & Sons <Ltd>]]></NAME></STMTTRN>\r\n"
      "<STMTTRN><DTPOSTED>20261202</DTPOSTED><TRNAMT>40.00</TRNAMT><NAME>Pay</NAME></STMTTRN>\r\n"
      "<STMTTRN><DTPOSTED>20261203</DTPOSTED><TRNAMT>-6");
  WhenDialog(u"FormImportFromOFX"_s, [](QWidget* dialog) {
    OkThenPreview(dialog, [](QWidget* preview) {
      // The cut record is unticked, with a note for its line and one for the statement as a whole.
      EXPECT_EQ(Marks(preview), (std::vector<bool>{true, true, false}));
      EXPECT_EQ(Cell(preview, 0, Preview::kColumnDescription).data().toString(),
                u"Smith & Sons <Ltd>"_s);
      EXPECT_TRUE(
          Notes(preview).contains(ExchangeTexts::NoteOfLine(5, ExportUtils::CutRecordWarning())));
      EXPECT_TRUE(Notes(preview).contains(ExportUtils::CutStatementWarning()));
    });
  });
  EXPECT_TRUE(TFormImportFromOFX(session, nullptr).Execute(path, checking));
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(3, 2)});
  const std::vector<dalvo::TTransaction> stored = Stored(db);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(QString::fromStdU16String(stored[0].description), u"Smith & Sons <Ltd>"_s);
}

// Files that are no statement, and a bank's error instead of a statement,
// are refused by every dialog with the reason: nothing is added and no
// step is left to undo.
TEST_F(ExchangeWindowTest, WhatIsNoStatementIsRefusedWithItsReason) {
  // Bytes that no reader takes as text.
  const QByteArray binary = QByteArray("\x89PNG\r\n\x1A\n") + QByteArray(8, '\0') + "IHDR";
  // A statement that holds a status with an error code and a message instead of a transaction
  // list; the reason quotes both.
  const QByteArray bankError =
      "OFXHEADER:100\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>2000"
      "<SEVERITY>ERROR<MESSAGE>Account closed</STATUS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
  struct Case {
    QString dialog;
    QByteArray bytes;
    QString reason;
  } cases[] = {
      {u"FormImportFromQIF"_s, QByteArray(), ExportUtils::EmptyFileError()},
      {u"FormImportFromOFX"_s, QByteArray(), ExportUtils::EmptyFileError()},
      {u"FormImportFromCSV"_s, QByteArray(), ExportUtils::EmptyFileError()},
      {u"FormImportFromQIF"_s, binary, ExportUtils::NotTextError(3)},
      {u"FormImportFromOFX"_s, binary, ExportUtils::NotTextError(3)},
      {u"FormImportFromCSV"_s, binary, ExportUtils::NotTextError(3)},
      {u"FormImportFromOFX"_s, bankError,
       ExportUtils::BankErrorStatusError(u"2000"_s, u"Account closed"_s)},
      {u"FormImportFromQIF"_s, "Dear reader,\r\nhere is no statement.\r\n",
       ExportUtils::NotQifLineError(2, u"here is no statement."_s)},
      {u"FormImportFromCSV"_s, "Dear reader,\r\nhere is no statement.\r\n",
       ExportUtils::NoCsvStatementError()},
  };
  for (const Case& c : cases) {
    // The same file name is rewritten for each case.
    const QString path = WriteFile(u"refused.txt"_s, c.bytes);
    WhenDialog(c.dialog, [](QWidget* dialog) {
      // A CSV file that can be read gets a date column: no row of it holds a
      // date and an amount.
      auto* grid = dialog->findChild<QTableView*>(u"PreviewGrid"_s);
      // Empty and binary files give the CSV grid no columns, so a type is chosen only for the
      // readable text.
      if (grid != nullptr && grid->model()->columnCount() > 0) ChooseType(dialog, 0, 3);
      Click(dialog, u"BtOK"_s);
      // Each refusal keeps the dialog open; Cancel then closes it.
      EXPECT_TRUE(dialog->isVisible());
      Click(dialog, u"BtCancel"_s);
    });
    if (c.dialog == u"FormImportFromQIF"_s) {
      EXPECT_EQ(TFormImportFromQIF(session, nullptr).Execute(path, checking), 0);
    } else if (c.dialog == u"FormImportFromOFX"_s) {
      EXPECT_FALSE(TFormImportFromOFX(session, nullptr).Execute(path, checking));
    } else {
      EXPECT_EQ(TFormImportFromCSV(session, nullptr).Execute(path, 0), 0);
    }
    // Exactly one message per case: ImportFailed with the reason.
    EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportFailed(c.reason)})
        << c.dialog.toStdString() << " " << c.reason.toStdString();
  }
  // Nothing was added and no undo step was left over all nine cases.
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 0u);
  EXPECT_EQ(session.CanUndo(), 0u);
}

// A comma-separated file with a title and a header row: the delimiter, the
// column types and the first row come from its first lines, and a last row
// cut short is unticked.
TEST_F(ExchangeWindowTest, CsvProposesDelimiterAndTypesFromItsHeaderRow) {
  // Shown dates are month first, so the proposed date format is MM/dd/yy.
  GetSettings().SetFormats(u"M/d/yyyy"_s, u'.', u',');
  const QString path = WriteFile(u"bank.csv"_s,
                                 "Statement of account 1234\r\n"
                                 "Date,Payee,Memo,Amount\r\n"
                                 "12/01/2026,Shop,\"Bread, rye\",-2.50\r\n"
                                 "12/02/2026,Employer,Salary,1000\r\n"
                                 "12/04/2026,Kiosk,Pap");
  WhenDialog(u"FormImportFromCSV"_s, [](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QLabel*>(u"LbPreview"_s)->text(),
              u"Preview (click a column caption to set its type)"_s);
    // The delimiter comes from the file's lines: a comma.
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CBDelimiter"_s)->currentText(), u","_s);
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CBDateFormat"_s)->currentText(), u"MM/dd/yy"_s);
    // First row 3 skips the title line and the header row.
    EXPECT_EQ(dialog->findChild<QSpinBox*>(u"EdSkipRows"_s)->value(), 3);
    EXPECT_EQ(HeaderText(dialog, 0), u"Date"_s);
    EXPECT_EQ(HeaderText(dialog, 1), u"Payee"_s);
    // The header row's Memo is proposed as Comment.
    EXPECT_EQ(HeaderText(dialog, 2), u"Comment"_s);
    EXPECT_EQ(HeaderText(dialog, 3), u"Amount"_s);
    OkThenPreview(dialog, [](QWidget* preview) {
      // The last line is cut off after "Pap" with no amount, so its row is unticked; the quoted
      // "Bread, rye" stays one cell.
      EXPECT_EQ(Marks(preview), (std::vector<bool>{true, true, false}));
      EXPECT_EQ(Cell(preview, 0, Preview::kColumnComment).data().toString(), u"Bread, rye"_s);
    });
  });
  EXPECT_EQ(TFormImportFromCSV(session, nullptr).Execute(path, 0), 1);
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(3, 2)});
  const std::vector<dalvo::TTransaction> stored = Stored(db);
  ASSERT_EQ(stored.size(), 2u);
  // 12/01/2026 read month first is 1 December; -2.50 is stored as a paid 2.5 and 1000 as received.
  EXPECT_EQ(stored[0].date, Day(2026, 12, 1));
  EXPECT_EQ(stored[0].amountPaid, 2.5);
  EXPECT_EQ(stored[1].amountReceived, 1000);
}

// Types a decimal separator into the dialog's field, as a person would.
void TypeDecimalSeparator(QWidget* dialog, const QString& separator) {
  auto* decimal = dialog->findChild<QComboBox*>(u"CBDecimalSeparator"_s);
  // Select-all before typing makes the typed text replace the field's.
  decimal->lineEdit()->selectAll();
  QTest::keyClicks(decimal->lineEdit(), separator);
  EXPECT_EQ(decimal->currentText(), separator);
}

QString DecimalSeparatorOf(QWidget* dialog) {
  return dialog->findChild<QComboBox*>(u"CBDecimalSeparator"_s)->currentText();
}

// The amounts of the preview's rows as it shows them, out and in.
std::vector<QString> PreviewAmounts(QWidget* preview) {
  std::vector<QString> amounts;
  for (int row = 0; row < Rows(preview)->rowCount(); ++row) {
    // Each row reads "out|in", with one side empty.
    amounts.push_back(Cell(preview, row, Preview::kColumnAmountOut).data().toString() + u'|' +
                      Cell(preview, row, Preview::kColumnAmountIn).data().toString());
  }
  return amounts;
}

// A Russian bank's QIF file: a decimal comma, thousands apart by a blank.
const char kCommaQif[] =
    "!Type:Bank\r\n"
    "D01/12/26\r\nT-1 500,00\r\nPShop\r\n^\r\n"
    "D02/12/26\r\nT2500,50\r\nPEmployer\r\n^\r\n"
    "D03/12/26\r\nT-3\r\nPKiosk\r\n^\r\n";

// The dialog offers the separator that reads every amount of the file, not
// the stored one that reads none; a point chosen by hand brings the
// question: No leaves the two comma amounts unticked and imports nothing
// misread, Yes reads them with the comma.
TEST_F(ExchangeWindowTest, QifCommaAmountsAreNeverReadWithAPoint) {
  // The program shows a decimal comma and blank thousands, while the stored QIF separator is a
  // point, which cannot read the file's two comma amounts.
  GetSettings().SetFormats(u"dd.MM.yyyy"_s, u',', u' ');
  world.Environment().decimalSeparator = u',';
  world.Environment().thousandSeparator = u' ';
  GetSettings().WriteString(u"QIFImport"_s, u"DateFormat"_s, u"dd/MM/yy"_s);
  GetSettings().WriteString(u"QIFImport"_s, u"DecimalSeparator"_s, u"."_s);
  const QString path = WriteFile(u"bank.qif"_s, kCommaQif);
  // The question raised on OK, with a point typed by hand, names the first misread amount and the
  // comma.
  const QString question =
      ExportUtils::OtherDecimalSeparatorQuestion(2, 3, u'.', u"-1 500,00"_s, u',');

  // No answers the question raised on OK. The two comma amounts stay unticked, each with
  // BadNumberWarning for its line (3 and 7), and only the Kiosk -3 is stored.
  TMessageBox::EnqueueAnswer(QMessageBox::No);
  WhenDialog(u"FormImportFromQIF"_s, [](QWidget* dialog) {
    EXPECT_EQ(DecimalSeparatorOf(dialog), u","_s);
    TypeDecimalSeparator(dialog, u"."_s);
    OkThenPreview(dialog, [](QWidget* preview) {
      EXPECT_EQ(Marks(preview), (std::vector<bool>{false, false, true}));
      const QString notes = Notes(preview);
      for (const QString& note :
           {ExchangeTexts::NoteOfLine(3, ExportUtils::BadNumberWarning(u"-1 500,00"_s)),
            ExchangeTexts::NoteOfLine(7, ExportUtils::BadNumberWarning(u"2500,50"_s))}) {
        EXPECT_TRUE(notes.contains(note)) << note.toStdString() << "\n" << notes.toStdString();
      }
    });
  });
  EXPECT_EQ(TFormImportFromQIF(session, nullptr).Execute(path, checking), 1);
  // The question is recorded ahead of the completion: three read and one imported.
  EXPECT_EQ(Messages(), (std::vector<QString>{question, ExchangeTexts::ImportComplete(3, 1)}));
  std::vector<dalvo::TTransaction> stored = Stored(db);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].amountPaid, 3);
  // Undo clears the first try before the second.
  session.Undo();

  // Yes reads the amounts with the comma. All three are ticked and shown in the environment's
  // format of blank thousands and comma, and the field shows "," once the preview is done.
  TMessageBox::EnqueueAnswer(QMessageBox::Yes);
  WhenDialog(u"FormImportFromQIF"_s, [](QWidget* dialog) {
    EXPECT_EQ(DecimalSeparatorOf(dialog), u","_s);
    TypeDecimalSeparator(dialog, u"."_s);
    OkThenPreview(dialog, [](QWidget* preview) {
      EXPECT_EQ(Marks(preview), std::vector<bool>(3, true));
      EXPECT_EQ(PreviewAmounts(preview),
                (std::vector<QString>{u"USD1 500,00|"_s, u"|USD2 500,50"_s, u"USD3,00|"_s}));
    });
    EXPECT_EQ(DecimalSeparatorOf(dialog), u","_s);
  });
  EXPECT_EQ(TFormImportFromQIF(session, nullptr).Execute(path, checking), 1);
  EXPECT_EQ(Messages(), (std::vector<QString>{question, ExchangeTexts::ImportComplete(3, 3)}));
  stored = Stored(db);
  ASSERT_EQ(stored.size(), 3u);
  // -1 500,00 becomes a paid 1500 and 2500,50 a received 2500.5; the comma is then stored as the
  // QIF separator.
  EXPECT_EQ(stored[0].amountPaid, 1500);
  EXPECT_EQ(stored[1].amountReceived, 2500.5);
  EXPECT_EQ(stored[2].amountPaid, 3);
  EXPECT_EQ(GetSettings().ReadString(u"QIFImport"_s, u"DecimalSeparator"_s, QString()), u","_s);
}

// The CSV dialog offers the comma once the Amount column is known, keeps
// a point chosen by hand, and asks on OK as the QIF dialog does.
TEST_F(ExchangeWindowTest, CsvCommaAmountsAreNeverReadWithAPoint) {
  // The program shows a point, yet the file's amounts use a comma: once the header marks column 2
  // as Amount, the dialog offers ",".
  GetSettings().SetFormats(u"dd.MM.yyyy"_s, u'.', u',');
  const QString path = WriteFile(u"bank.csv"_s,
                                 "Date;Payee;Amount\r\n"
                                 "01.12.2026;Shop;-1 500,00\r\n"
                                 "02.12.2026;Employer;2500,50\r\n"
                                 "03.12.2026;Kiosk;-3\r\n");
  const QString question =
      ExportUtils::OtherDecimalSeparatorQuestion(2, 3, u'.', u"-1 500,00"_s, u',');
  // Two answers queued: No for the first OK, Yes for the second.
  TMessageBox::EnqueueAnswer(QMessageBox::No);
  TMessageBox::EnqueueAnswer(QMessageBox::Yes);
  WhenDialog(u"FormImportFromCSV"_s, [question](QWidget* dialog) {
    EXPECT_EQ(HeaderText(dialog, 2), u"Amount"_s);
    EXPECT_EQ(DecimalSeparatorOf(dialog), u","_s);
    // A point typed by hand stays when the rows read change.
    TypeDecimalSeparator(dialog, u"."_s);
    auto* firstRow = dialog->findChild<QSpinBox*>(u"EdSkipRows"_s);
    // Down then Up returns to first row 2 through a change of the rows read.
    QTest::keyClick(firstRow, Qt::Key_Down);
    QTest::keyClick(firstRow, Qt::Key_Up);
    EXPECT_EQ(firstRow->value(), 2);
    EXPECT_EQ(DecimalSeparatorOf(dialog), u"."_s);

    OkThenPreview(
        dialog,
        [](QWidget* preview) {
          EXPECT_EQ(Marks(preview), (std::vector<bool>{false, false, true}));
          EXPECT_TRUE(Notes(preview).contains(
              ExchangeTexts::NoteOfLine(2, ExportUtils::BadNumberWarning(u"-1 500,00"_s))));
        },
        u"BtCancel"_s);
    // Drains the question from the first OK, so the final check sees only the second question and
    // the completion.
    EXPECT_EQ(Messages(), std::vector<QString>{question});
    EXPECT_EQ(DecimalSeparatorOf(dialog), u"."_s);

    OkThenPreview(dialog, [](QWidget* preview) {
      EXPECT_EQ(Marks(preview), std::vector<bool>(3, true));
      // With Yes the amounts show in the program's own format: comma thousands and point decimals.
      EXPECT_EQ(PreviewAmounts(preview),
                (std::vector<QString>{u"USD1,500.00|"_s, u"|USD2,500.50"_s, u"USD3.00|"_s}));
    });
  });
  EXPECT_EQ(TFormImportFromCSV(session, nullptr).Execute(path, 0), 1);
  EXPECT_EQ(Messages(), (std::vector<QString>{question, ExchangeTexts::ImportComplete(3, 3)}));
  const std::vector<dalvo::TTransaction> stored = Stored(db);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].amountPaid, 1500);
  EXPECT_EQ(stored[1].amountReceived, 2500.5);
  EXPECT_EQ(stored[2].amountPaid, 3);
}

}  // namespace
}  // namespace exchange_test
