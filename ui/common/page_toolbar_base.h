#pragma once

// The tool bar across the top of a list page of whole entries (the Budget
// and Loans pages): the View menu (the page's own switches and "Customize
// columns"), the Group by menu, the status filter menu with the filter side
// bar toggle (Filters), and the actions side bar toggle (Actions). The page's
// own tool bar derives from TPageToolBarBase and adds its View items (and,
// on the Budget page, the period buttons); the base keeps the rest.
//
// Notices to the page's receiver (posted):
//   Notices::kColumns (+3)      "Customize columns" (while bound, unless
//                               ColumnsBeforeBinding() says otherwise)
//   Notices::kRebuild (+10)     a view, group or status choice: rebuild
//                               (only while bound)
//   Notices::kShowFilters (+12) lParam 1 show, 0 hide the filter side bar
//   Notices::kShowActions (+13) lParam 1 show, 0 hide the actions side bar
// and to itself kToggleFilters (+1): Filters clicked, or action code 7.
//
// The page calls Init (once, with its receiver and its section followed by
// "_Settings" or "_Options"), Activate when it is shown, Localize when the
// language changes, ExecuteAction for the main tool bar's codes other than
// add, edit and delete, and SaveSettings when the program closes. It reads
// the choices when it rebuilds: IsStatusFilterOn, IsCompletedChosen,
// State().GroupMode() (or the Group* helpers) and its own View switches.
//
// Settings (integers in the section): the grouping under GroupKey()
// (0 none, 1 categories, 2 family members, 3 payee, 4 projects; default 1)
// and "FilterMode" (0 none, 1 in progress, 2 completed; written only while
// the filter side bar is hidden), both limited to their range when read and
// written at every choice.

#include <QString>

#include "ui/common/toolbar_filters_base.h"

class QAction;
class QActionGroup;
class QHBoxLayout;
class QMenu;
class QToolButton;

// The choices the base tool bar keeps, without widgets.
class TPageToolBarState {
 public:
  enum Group { kFlat = 0, kCategories = 1, kFamily = 2, kPayee = 3, kProjects = 4 };
  enum Status { kNoStatus = 0, kInProgress = 1, kCompleted = 2 };

  int groupMode = kCategories;
  int filterMode = kNoStatus;
  bool filterPanel = false;  // the page's filter side bar is shown
  bool actionsShown = true;  // BtActions is down

  // Both from the settings, limited to their ranges.
  void Read(const QString& section, const QString& groupKey);

  // The status filter applies while the side bar is hidden and a status is
  // chosen; the side bar has a status filter of its own.
  bool IsStatusFilterOn() const { return !filterPanel && filterMode != kNoStatus; }
  bool IsCompletedChosen() const { return filterMode == kCompleted; }
  bool GroupByCategories() const { return groupMode == kCategories; }
  bool GroupByFamily() const { return groupMode == kFamily; }
  bool GroupByPayee() const { return groupMode == kPayee; }
  bool GroupByProjects() const { return groupMode == kProjects; }

  // The image numbers of the tool bar's buttons (TPageToolBarBase::Image).
  int GroupImage() const;
  // Filters while the side bar is shown: 9; else by the status (9, 11, 12).
  int FiltersImage() const;
};

class TPageToolBarBase : public TToolBarFiltersBase {
  Q_OBJECT

 public:
  ~TPageToolBarBase() override;

  // Binds the tool bar; ignored while bound. Reads the settings, checks the
  // menu items, sets the texts and the Group and Filters buttons.
  void Init(const TNoticeTarget& owner, const QString& section);
  // The page is shown: the derived tool bar's own step (OnActivate), then
  // kShowActions with the state of BtActions. Nothing while unbound.
  void Activate();
  // Stores what the derived tool bar stores at closing (SaveOwnSettings) and
  // unbinds.
  void SaveSettings();
  void Localize();
  // Main tool bar codes: 7 toggles the filter side bar; the rest go to
  // ExecuteOwnAction.
  void ExecuteAction(int code);

  QString Section() const { return section_; }
  const TPageToolBarState& State() const { return state_; }
  bool IsStatusFilterOn() const { return state_.IsStatusFilterOn(); }
  bool IsCompletedChosen() const { return state_.IsCompletedChosen(); }

  // The images of the tool bar by their number: 0 view, 1 columns, 2 flat
  // list, 3 categories, 4 family members, 5 payee, 6 savings, 8 projects,
  // 9 filters, 10 actions, 11 in progress, 12 completed, 20 budget.
  static QIcon Image(int index);
  // The image number each button shows now.
  int GroupImage() const { return groupImage_; }
  int FiltersImage() const { return filtersImage_; }

 protected:
  // section: the tool bar's section until Init gives the page's.
  TPageToolBarBase(const QString& section, const QString& groupKey, QWidget* parent);

  // For the derived tool bar's constructor.
  QMenu* ViewMenu() const { return viewMenu_; }
  QToolButton* ViewButton() const { return view_; }
  // Widgets between the view tool bar and the actions tool bar.
  QHBoxLayout* MiddleLayout() const { return middle_; }
  // A check item of the View menu that runs ChoiceMade when toggled.
  QAction* AddViewCheck(const char* name);
  // "Customize columns", at the end of the View menu.
  void AddCustomizeColumnsItem();
  TNoticeTarget Owner() const { return owner_; }
  void UpdateGroupButton();
  void UpdateFiltersButton();

  // Hooks of the derived tool bar.
  // A choice of a menu item (after it checked itself): by default
  // UpdateGroupButton, UpdateFiltersButton, RequestRefresh.
  virtual void ChoiceMade();
  virtual void ReadOwnSettings() {}
  virtual void SaveOwnSettings() {}
  virtual void LocalizeOwn() {}
  virtual void OnActivate() {}
  virtual void ExecuteOwnAction(int /*code*/) {}
  // Whether "Customize columns" reaches the page before Init (Budget page).
  virtual bool ColumnsBeforeBinding() const { return false; }

  void OnNotice(const TNotice& notice) override;
  void ColumnsChosen() override;

 private:
  void ToggleFilterPanel();
  void ShowChoices();

  TPageToolBarState state_;
  QString section_;
  QString groupKey_;
  int groupImage_ = 3;
  int filtersImage_ = 9;

  QHBoxLayout* middle_;
  QToolButton* filters_;
  QMenu* filtersMenu_;
  QActionGroup* grouping_;
  QActionGroup* status_;
};
