#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "db/model/entry_lists.h"
#include "ui/common/category_menus.h"
#include "ui/common/filter_choices.h"
#include "ui/common/posted_notice.h"

class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace dalvo {
class TDataBase;
}

// Which buttons a host of the filter side bar shows.
struct TFilterButtons {
  bool account = false;
  bool favorites = false;
  bool priority = false;
  bool transactionStatus = false;
  bool eventStatus = false;
  bool loanStatus = false;
  bool search = true;
  bool directories = true;  // category, family member, payee, project, tag
};

// The filter side bar that the lists embed above their rows: a row of
// drop-down buttons (account, category, family member, payee, project, tag,
// favourites, priority, transaction status, event status, loan status) and a
// search box. Each filter has an on/off flag (the button's pressed state:
// clicking its face toggles it) and a choice (its drop-down menu; choosing
// switches the filter on). The bar filters nothing itself: after every
// change it posts Notices::kRebuild (0, 0) to its host, which reads the
// getters (a filter that is off hands out nothing). Typing in the search box
// tells the host once, 400 ms after the last keystroke; emptying it, at once.
//
// A host calls Init once (its receiver, the database, its section followed
// by "_Filters", its category directory and its buttons), Reload whenever it
// rebuilds or is shown (the menus come from the database), Localize when the
// language changes and Done when it stores its settings. Before Init and
// after Done the bar posts nothing; the choices live as long as the bar.
//
// Hosts: the register (type 4; account when it shows no split parts,
// favourites, transaction status), the calendar (4, switching to 10 through
// SetCategoryType), the reports page (4; account, favourites, transaction
// status; no search), the budget page (9; loan status), the loans page (8;
// loan status), the events list (10; priority, event status).
class TFrameFilters : public QWidget {
  Q_OBJECT

 public:
  using FilterKind = TFilterChoices::FilterKind;
  // The toggle of a filter that the bar posts to itself (filter number in
  // both parameters).
  static constexpr uint32_t kToggleFilter = kWmUser + 1;
  // Pickers: they edit the container in place and answer whether the user
  // confirmed. Tests put their own in.
  using TAccountPicker = std::function<bool(QWidget* owner, std::set<uint64_t>& ids)>;
  using TDirectoryPicker =
      std::function<bool(QWidget* owner, dalvo::TFiltersList& ids, uint64_t directoryType)>;

  explicit TFrameFilters(QWidget* parent = nullptr);

  // Binds the bar; ignored when bound already. All flags start off; the
  // choices stay. Builds no menus: Reload does.
  void Init(const TNoticeTarget& owner, dalvo::TDataBase& database, const QString& section,
            uint64_t categoryType, const TFilterButtons& buttons);
  // Rebuilds the menus from the database (only when the directories, the
  // logged-in user, the category type or the language changed since the
  // last build), the captions and the layout.
  void Reload();
  void Localize();
  void Done();
  bool IsAttached() const { return attached_; }

  // Switches the Category button to another directory type (4 or 10 in the
  // calendar), keeping a choice per type, shows or hides four buttons, and
  // reloads. The category filter's flag is not touched.
  void SetCategoryType(bool showFavorites, bool showPriority, uint64_t categoryType,
                       bool showTransactionStatus, bool showEventStatus);

  // --- What the host reads ---
  bool IsFilterOn(int filter) const { return choices_.IsOn(filter); }
  void GetAccountFilter(std::set<uint64_t>& ids) const { choices_.GetAccountFilter(ids); }
  void GetCategoryFilter(dalvo::TFiltersList& ids) const { choices_.GetCategoryFilter(ids); }
  void GetFamilyFilter(dalvo::TFiltersList& ids) const { choices_.GetFamilyFilter(ids); }
  void GetPayeeFilter(dalvo::TFiltersList& ids) const { choices_.GetPayeeFilter(ids); }
  void GetProjectFilter(dalvo::TFiltersList& ids) const { choices_.GetProjectFilter(ids); }
  void GetTagFilter(dalvo::TFiltersList& ids) const { choices_.GetTagFilter(ids); }
  int GetTransactionStatusFilter() const { return choices_.GetTransactionStatusFilter(); }
  int GetEventStatusFilter() const { return choices_.GetEventStatusFilter(); }
  int GetPriorityFilter() const { return choices_.GetPriorityFilter(); }
  // Favourites filter (on: IsFilterOn(kFavorites)): marked entries when true.
  bool FavoritesChecked() const { return choices_.FavoritesChecked(); }
  // Loan status filter: completed loans when true, else those in progress.
  bool LoanCompletedChosen() const { return choices_.LoanCompletedChosen(); }
  // The search text as typed (hosts compare it in upper case).
  QString GetSearchText() const;
  const TFilterChoices& Choices() const { return choices_; }

  void SetPickers(TAccountPicker accounts, TDirectoryPicker directories);
  // How many times the directory menus were built from the database.
  int MenuBuilds() const { return menuBuilds_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* Button(int filter) const { return buttons_[static_cast<size_t>(filter)]; }
  QMenu* AddFixedMenu(int filter, const char* name,
                      std::initializer_list<std::pair<const char*, int>> items);
  void OnNotice(const TNotice& notice);
  void NotifyOwner();
  void ShowFlags();
  void ShowFixedChoice(int filter);
  void UpdateCaptions();
  void LayOut();
  void RebuildMenus();
  void EntryMenuClicked(int filter, int32_t tag);
  bool Accepted(int filter, uint64_t id) const;
  uint64_t DirectoryOf(int filter) const;
  void SearchChanged(const QString& text);
  void ClearSearch();

  TFilterChoices choices_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  dalvo::TDataBase* database_ = nullptr;
  bool attached_ = false;
  QString section_ = QStringLiteral("Filters");
  int toolBarFullWidth_ = 0;
  TAccountPicker accountPicker_;
  TDirectoryPicker directoryPicker_;

  QWidget* panel_;
  QToolBar* toolBar_;
  std::array<QToolButton*, TFilterChoices::kFilterCount> buttons_{};
  std::array<QAction*, TFilterChoices::kFilterCount> buttonActions_{};
  std::array<QMenu*, TFilterChoices::kFilterCount> menus_{};
  std::array<TagIdMap, TFilterChoices::kChoiceFilterCount> menuIds_;
  // What each directory menu shows (the accounts menu's items too).
  std::array<std::vector<TCategoryMenuItem>, TFilterChoices::kChoiceFilterCount> shownItems_;
  std::array<QString, TFilterChoices::kChoiceFilterCount> menuRootTexts_;
  std::array<QString, TFilterChoices::kChoiceFilterCount> buttonTexts_;
  // What the menus were last built from: the database's directory version,
  // the logged-in user and the category type; none after Init and Localize.
  struct TMenusSource {
    uint64_t directoryVersion = 0;
    uint64_t userId = 0;
    uint64_t categoryType = 0;
    bool operator==(const TMenusSource&) const = default;
  };
  std::optional<TMenusSource> menusSource_;
  int menuBuilds_ = 0;
  QWidget* rightPanel_;
  QLineEdit* search_;
  QAction* clearSearch_;
  QTimer* searchTimer_;
};
