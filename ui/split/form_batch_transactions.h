#pragma once

#include <QDialog>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "db/entries/account.h"
#include "db/entries/adate.h"
#include "db/entries/split.h"
#include "ui/common/category_menus.h"
#include "ui/common/posted_notice.h"
#include "ui/split/split_row_math.h"
#include "ui/split/split_rows_model.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableView;
class QWidget;
class TCollapsiblePanel;
class TFrameAccessRestrictions;
class TFrameFileSelector;
class THistoryLoader;
class THistoryStore;
class TMyBitBtn;
class TMyEdit;
class TSession;
class TSuggestionSearches;
class TThreadNoticeReceiver;
class TDirectorySnapshot;

// The split editor: one transaction entered as several rows of a grid, each
// a part with its own amount, tax or discount, quantity and price,
// classification, tags and custom fields, transfers to other accounts
// included. The split's own date, account, status, texts and files are in
// the side panels. OK stores the head and its parts in one undo step, all
// or nothing.
//
// The grid shows the parts as pictures; one set of editors is laid over
// the current row only. Rows are changed by the grid's fixed cells (the
// marker deletes or duplicates, the kind cell switches expense, income and
// transfer), the header cells (menus that apply to every row), the row
// commands New (Insert), Delete (Shift+Del), Copy (Alt+C), and Esc hands the
// keyboard back to the grid instead of closing the dialog.
//
//   TFormBatchTransactions editor(session, this);
//   if (editor.Execute(date, partId, splitId, accountId)) ... // stored
//
// A split holding parts the user may not see or change (or whose head is
// read-only for them) opens read-only: its rows are shown, OK stays off.
class TFormBatchTransactions : public QDialog {
  Q_OBJECT

 public:
  // The grid's notices to the dialog, by the numbers the window used.
  static constexpr uint32_t kSelectRow = kWmUser + 1;

  TFormBatchTransactions(TSession& session, QWidget* owner, THistoryStore* store = nullptr);
  ~TFormBatchTransactions() override;

  // A new split (splitId 0, dated date, on accountId) or the stored one with
  // its parts (partId: the part whose row is selected once open). True when
  // OK stored the split; false on Cancel and when there is no account.
  bool Execute(dalvo::ADate date, uint64_t partId, uint64_t splitId, uint64_t accountId);

  // Execute without the modal run, for tests: the dialog is filled and
  // shown; false when there is no account.
  bool Open(dalvo::ADate date, uint64_t partId, uint64_t splitId, uint64_t accountId);

  // --- What tests and the lists look at ---

  TSplitRowsModel& Rows() const { return *model_; }
  QTableView* Grid() const { return grid_; }
  const dalvo::TSplit& Split() const { return split_; }
  uint64_t SplitAccountId() const { return model_->SplitAccount(); }
  // The grid row of the selection: 1..n a part, 0 none, n + 1 the totals.
  int CurrentRow() const;
  // Whether the split opened read-only (see above).
  bool Locked() const { return locked_; }
  const std::list<int>& EditOrder() const { return editOrder_.Order(); }
  bool ApplyToAllRows() const { return applyToAllRows_; }
  size_t RunningSearches() const;
  QMenu* Menu(const char* name) const;

  // The row commands.
  void NewExecute();
  void DeleteExecute();
  void CopyExecute();
  void NextLineExecute();
  // Selects grid row r (1..n); others are ignored.
  void SelectRow(int r);
  // A click on a fixed cell (columns 0 and 1) of grid row r, or on a header
  // cell (r 0).
  void FixedCellClick(int column, int r);
  void HeaderCellClick(int column);

  // OK: stores the split unless a row does not read or the split is locked;
  // a refusal is reported and the dialog stays open with its rows.
  void accept() override;
  // Keeps the layout and ends the searches, however the dialog ends.
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSidePanels();
  void BuildCellEditors();
  void BuildActions();
  void Initialize();
  // The size kept in the settings, or one that shows every column; within
  // the screen.
  void ApplyKeptSize();
  void LoadSplit(dalvo::ADate date, uint64_t partId, uint64_t splitId, uint64_t accountId);
  void LayoutColumns();
  void SetCaptions();
  void OnNotice(const TNotice& notice);
  void OnGridNotice(const TNotice& notice);
  void OnThreadNotice(const TNotice& notice);

  // Rows and the editors over the current one.
  int PartIndex() const;  // the current part, -1 for none
  void CurrentChanged();
  void PlaceCellEditors();
  void RefreshRow();
  void RowsChanged();
  void AddRow(const dalvo::TTransaction& part);
  void UpdateOk();
  QWidget* EditorOf(uint8_t tag, bool transfer) const;
  void FocusColumnEditor(int column);
  void ShowDirectoryButton(TMyBitBtn* button, uint64_t id);
  void ShowTransferButton(const dalvo::TTransaction& part);
  void MoveCurrentRow(int keyCode);

  // Editing the current part.
  void TextEdited(TMyEdit* edit);
  void NumberEdited(TSplitRowsModel::TNumberField field);
  void OpenCalculator(TSplitRowsModel::TNumberField field, QChar firstKey);
  TMyEdit* NumberEdit(TSplitRowsModel::TNumberField field) const;
  void BtTransferButtonClick();
  void BtCustom2ButtonClick();
  // Turns over the custom check field of a part (a model row), from its
  // cell's button or a screen reader.
  void ToggleCustom2(int row);
  void CBAccountChange();

  // Menus.
  void OpenDirectoryMenu(int tag, bool allRows);
  void DirectoryMenuItemClick(int tag, int32_t itemTag);
  void TagMenuItemClick(int32_t itemTag);
  void BuildTaxMenu();
  void TaxMenuItemClick(int tag);
  void BuildAutoFillMenu();
  void AutoFillMenuItemClick(uint64_t id, bool fromTemplates);
  void BtCheckClick(bool check);
  void PopUp(QMenu* menu, QWidget* under = nullptr);

  // Description suggestions.
  void EdNameChange();
  void StartSearch(const QString& text);
  void ShowSuggestions(int requestNumber);
  void QuickExpenseClick(uint64_t id);
  void QuickExpenseDirectoryClick(uint64_t id);
  void QuickExpenseDescriptionClick(const QString& caption);

  // The side panels.
  void PanelExpanding(TCollapsiblePanel* panel);
  void FitFilesPanel();
  void BtSetCustomFieldsClick();
  void BtCustomizeColumnsClick();
  void GatherHead();
  void StoreLayout();

  TSession& session_;
  THistoryStore& store_;
  TNoticeReceiver* receiver_;
  TNoticeReceiver* gridReceiver_;
  TThreadNoticeReceiver* threadReceiver_;
  std::unique_ptr<THistoryLoader> loader_;
  std::unique_ptr<TSuggestionSearches> searches_;
  std::shared_ptr<const TDirectorySnapshot> directories_;

  dalvo::TSplit split_;  // the head; its parts live in the model
  std::vector<dalvo::TAccount> accounts_;
  TSplitRowsModel* model_;
  SplitMath::TEditOrder editOrder_{SplitMath::kPriceOrderStart};
  bool loading_ = false;
  bool locked_ = false;
  bool applyToAllRows_ = false;
  bool showAllSuggestions_ = false;
  bool initialized_ = false;
  bool shownOnce_ = false;
  bool sized_ = false;
  int placedRow_ = -1;  // the part the editors were filled from
  QPersistentModelIndex headerPressCurrent_;
  std::vector<double> recentTaxRates_;
  TagIdMap categoryIds_, familyIds_, payeeIds_, projectIds_, tagIds_;
  std::map<int, uint64_t> autoFillIds_;
  SplitColumn::TCaptions captions_;

  // The grid and its editors.
  QTableView* grid_;
  TMyBitBtn* categoryButton_;
  TMyEdit* name_;
  TMyEdit* comment_;
  TMyEdit* value_;
  TMyEdit* quantity_;
  TMyEdit* price_;
  TMyEdit* tax_;
  TMyBitBtn* transferButton_;
  TMyBitBtn* familyButton_;
  TMyBitBtn* payeeButton_;
  TMyBitBtn* projectButton_;
  TMyBitBtn* tagButton_;
  TMyEdit* custom1_;
  TMyEdit* custom3_;
  TMyBitBtn* custom2Button_;

  // The side panels and the bar.
  QSplitter* splitter_;
  QScrollArea* advanced_;
  TCollapsiblePanel* basicPanel_;
  TCollapsiblePanel* extraPanel_;
  TCollapsiblePanel* filesPanel_;
  QComboBox* account_;
  QDateEdit* date_;
  QComboBox* status_;
  QLineEdit* description_;
  QPlainTextEdit* splitComment_;
  QPushButton* customizeColumns_;
  QCheckBox* splitCustom2_;
  QLabel* splitCustom1Label_;
  QLineEdit* splitCustom1_;
  QLabel* splitCustom3Label_;
  QLineEdit* splitCustom3_;
  QPushButton* setCustomFields_;
  TFrameFileSelector* files_;
  TFrameAccessRestrictions* bar_;
  QLabel* lockedNote_;

  QMenu* categoryMenu_;
  QMenu* familyMenu_;
  QMenu* payeeMenu_;
  QMenu* projectMenu_;
  QMenu* tagsMenu_;
  QMenu* taxMenu_;
  QMenu* custom2Menu_;
  QMenu* autoFillMenu_;
  QMenu* quickExpensesMenu_;
};
