#pragma once

// The budget editor: creates a budget or savings target, or changes a
// stored one, with its amount, currency, interval, dates, name and comment
// on the left, and at the right (Advanced settings) its classification, the
// include and exclude filters with their switches, and the history settings.
//
//   TFormEditBudget editor(session, page);
//   if (editor.Execute(id) != 0) Refresh();   // 0 for a new budget
//
// OK stores a copy in one undo step (add or edit); a refusal by the store is
// shown and Execute returns 0. An id that names no budget the user may see
// opens the editor as for a new budget. Settings, section "EditBudget":
// "Width", "Height", "RightPanelWidth", "RightPanelVisible".

#include <QString>
#include <array>
#include <functional>
#include <list>
#include <vector>

#include "db/entries/budget.h"
#include "db/entries/currency.h"
#include "ui/budgets/budget_editor_mapper.h"
#include "ui/budgets/budget_filter_model.h"
#include "ui/common/category_menus.h"
#include "ui/common/entry_editor_base.h"
#include "ui/common/posted_notice.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QToolButton;
class TBudgetSection;
class TFrameCategorySelector;

class TFormEditBudget : public TEntryEditorBase {
  Q_OBJECT

 public:
  // The directory picker for several entries; tests put their own in.
  using TPickMany =
      std::function<bool(QWidget* owner, std::list<uint64_t>& ids, uint64_t directoryType)>;
  static void SetPicker(TPickMany picker);

  TFormEditBudget(TSession& session, QWidget* owner);
  ~TFormEditBudget() override;

  const dalvo::TBudget& WorkingBudget() const { return budget_; }
  const std::vector<BudgetFilterRow>& IncludeRows() const { return includeRows_; }
  const std::vector<BudgetFilterRow>& ExcludeRows() const { return excludeRows_; }
  const std::vector<dalvo::TCurrency>& Currencies() const { return currencies_; }

  // The filter lists' commands (the menus call them).
  void AddFilter(uint8_t kind, uint64_t id);
  void RebuildFilterLists();
  // The side the next added filter goes to.
  void SetFilterTarget(bool excludeSide) { excludeTarget_ = excludeSide; }

 protected:
  bool LoadEntry(uint64_t id) override;
  void NewEntry() override;
  dalvo::TBaseEntry& Entry() override { return budget_; }
  void FillForm() override;
  void GatherForm() override;
  uint64_t Store(uint64_t id) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  QWidget* BuildLeftPanel();
  QWidget* BuildFiltersPanel();
  void BuildSide(TBudgetSection* panel, bool excludeSide);
  void Localize();
  void ShowValues(const BudgetEditorValues& values);
  BudgetEditorValues ReadValues() const;
  void FillCurrencies();
  void IntervalChanged();
  void AccumulateChanged();
  void ApplyRightPanel();
  void PanelExpanding(TBudgetSection* panel);
  void FitCategoriesPanel();
  void FillList(QListWidget* list, const std::vector<BudgetFilterRow>& rows);
  void UpdateDeleteButtons();
  void UpdateFilterCaptions();
  void DeleteSelected(bool excludeSide);
  void ChooseKind(bool excludeSide, uint8_t kind);
  void AddButtonClicked(bool excludeSide);
  void PopupKindMenu(bool excludeSide);
  void BuildAccountsMenu();
  void DirectoryItemClicked(uint8_t kind, int32_t tag);
  void OpenCalculator(QChar firstKey);
  uint64_t ChosenCurrency() const;

  dalvo::TBudget budget_;
  bool openedAsNew_ = false;
  bool shownOnce_ = false;
  bool rightPanel_ = false;
  bool excludeTarget_ = false;
  int storedRightWidth_ = 300;
  std::vector<dalvo::TCurrency> currencies_;
  std::vector<BudgetFilterRow> includeRows_;
  std::vector<BudgetFilterRow> excludeRows_;
  BudgetFilterModel::Texts filterTexts_;
  std::array<int, 2> checkedKind_{-1, -1};  // include, exclude
  std::array<TagIdMap, BudgetFilterModel::kKindCount> menuIds_;
  QString includeTitle_, excludeTitle_;
  QString oddWeekHint_, evenWeekHint_;
  TNoticeReceiver* receiver_;

  // Top.
  QAction* btBudget_;
  QAction* btSave_;
  QToolButton* btExSettings_;
  // Left.
  QWidget* leftPanel_;
  QLabel* lbAmount_;
  QLineEdit* edValue_;
  QAction* btCalc_;
  QLabel* lbCurrency_;
  QComboBox* cbCurrency_;
  QLabel* lbInterval_;
  QComboBox* cbInterval_;
  QLabel* lbStart_;
  QCheckBox* cbBeginDate_;
  QDateEdit* edBeginDate_;
  QLabel* lbEnds_;
  QCheckBox* cbEndDate_;
  QDateEdit* edEndDate_;
  QLabel* lbName_;
  QLineEdit* edName_;
  QLabel* lbComment_;
  QPlainTextEdit* edComment_;
  // Right.
  QSplitter* rightSplitter_;
  QScrollArea* filtersPanel_;
  std::array<TBudgetSection*, 4> panels_{};
  TFrameCategorySelector* categories_;
  QCheckBox* cbTransfers_;
  QCheckBox* cbLoans_;
  QCheckBox* cbIncludeUncleared_;
  QCheckBox* cbExcludeUncleared_;
  QCheckBox* cbIncludeCustom_;
  QCheckBox* cbExcludeCustom_;
  QCheckBox* cbAccumulate_;
  QComboBox* cbDepth_;
  std::array<QListWidget*, 2> lists_{};
  std::array<QToolButton*, 2> addButtons_{};
  std::array<QToolButton*, 2> deleteButtons_{};
  std::array<QMenu*, 2> kindMenus_{};
  std::array<QActionGroup*, 2> kindGroups_{};
  std::array<QMenu*, BudgetFilterModel::kKindCount> entryMenus_{};
};
