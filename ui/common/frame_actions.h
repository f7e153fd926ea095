#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <list>

#include "ui/common/actions_state.h"
#include "ui/common/category_menus.h"
#include "ui/common/posted_notice.h"

class QMenu;
class QToolButton;

namespace dalvo {
class TDataBase;
}

// Which buttons a host of the actions side bar offers.
struct TActionButtons {
  bool categorize = true;
  uint64_t categoryRoot = 4;  // the host's categories: 4, 8 loans, 9 budgets, 10 events
  bool favorites = false;
  bool priority = false;
  bool transactionStatus = false;
  bool eventStatus = false;
  bool rename = true;
  bool access = true;
  bool customRename = false;  // the two custom-field items of the rename menu
};

// The actions side bar ("Batch edit") beside a list: it collects one change
// (a category, family member, payee, project or tags; the favourite mark; a
// status; a new description, comment or custom field text; read-only,
// visibility or owner; a priority) and posts Notices::kApplyAction (+11) with
// the action code (TActionsState::ActionCode) in both parameters to its
// host. The host applies the change to every selected entry row in one undo
// step of kind edit (3), reading the value from State() when it handles the
// notice; it applies an owner (code 13) only while the administrator is
// logged in. The bar itself changes nothing in the database.
//
// Each split button acts on its current choice and its arrow changes the
// choice. A new bar shows only its expand button. Hosts: the register (root
// 4; favourites, transaction status, custom fields), the budgets view (9),
// the loans view (8), the events view (10; priority, event status).
//
// The host calls Init once, Localize when the language changes, Reload after
// every refill of its list and Done when it stores its settings; while
// unbound the bar posts nothing.
class TFrameActions : public QWidget {
  Q_OBJECT

 public:
  // The text prompt and the directory pickers; tests put their own in.
  using TPrompt = std::function<bool(QWidget* owner, const QString& caption, QString& text)>;
  using TPickOne = std::function<uint64_t(QWidget* owner, uint64_t currentId, uint64_t type)>;
  using TPickMany =
      std::function<bool(QWidget* owner, std::list<uint64_t>& ids, uint64_t directoryType)>;

  explicit TFrameActions(QWidget* parent = nullptr);

  void Init(const TNoticeTarget& owner, dalvo::TDataBase& database, const TActionButtons& buttons);
  void Reload();
  void Localize();
  void Done();
  bool IsAttached() const { return attached_; }
  // Posts an action code to the host (while bound).
  void PostAction(int code);

  // The collected values and the marks of the menus.
  const TActionsState& State() const { return state_; }
  int GetPriority() const { return state_.GetPriority(); }
  bool IsCollapsed() const { return collapsed_; }

  void SetDialogs(TPrompt prompt, TPickOne pickOne, TPickMany pickMany);

 private:
  QToolButton* AddButton(const char* name, QMenu* menu);
  QMenu* AddMenu(const char* name);
  QAction* AddItem(QMenu* menu, const char* name, int tag, int image,
                   const std::function<void(int tag)>& onClick, bool radio);
  void ApplyVisibility();
  void ToggleCollapsed();
  void OpenBelow(QMenu* menu, QToolButton* button);
  void BuildCategoriesMenu();
  void BuildOwnerMenu();
  void CategoryItemClicked(int32_t tag);
  void OwnerItemClicked(int32_t tag);
  void OpenAccessMenu();
  void PromptRename();
  void ShowLooks();
  void SyncMarks();
  bool AdministratorLoggedIn() const;

  TActionsState state_;
  TActionButtons shown_;
  TNoticeTarget owner_;
  dalvo::TDataBase* database_ = nullptr;
  bool attached_ = false;
  bool collapsed_ = true;
  int maxCaptionLength_ = 0;
  TagIdMap categoryMenuMap_;
  TagIdMap ownerMenuMap_;
  QString categorizeText_, renameText_, accessText_, descriptionText_, commentText_;
  QString custom1Text_, custom2Text_, noneText_, administratorText_;
  QString rootTexts_[5];
  TPrompt prompt_;
  TPickOne pickOne_;
  TPickMany pickMany_;

  QToolButton* show_;
  QToolButton* categorize_;
  QToolButton* favorites_;
  QToolButton* priority_;
  QToolButton* transactionStatus_;
  QToolButton* eventStatus_;
  QToolButton* rename_;
  QToolButton* access_;
  QToolButton* hide_;
  QMenu* categorizeMenu_;
  QMenu* categoriesMenu_;
  QMenu* favoritesMenu_;
  QMenu* transactionStatusMenu_;
  QMenu* priorityMenu_;
  QMenu* eventStatusMenu_;
  QMenu* renameMenu_;
  QMenu* accessMenu_;
  QMenu* readOnlyMenu_;
  QMenu* visibilityMenu_;
  QMenu* ownerMenu_;
};
