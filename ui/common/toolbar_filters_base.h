#pragma once

#include <QList>
#include <QWidget>
#include <cstdint>

#include "ui/common/posted_notice.h"

class QAction;
class QIcon;
class QLabel;
class QMenu;
class QString;
class QToolBar;
class QToolButton;

// What every filter tool bar above a list shares: the View and Group by
// buttons on their own bar with their menus, the bar of the Filters
// button(s) and the Actions button, an optional total label, the receiver
// the bar posts to itself, and the host's receiver it is bound to.
//
// The derived bar fills ViewMenu and GroupMenu, makes its actions bar and
// its buttons in the order they are laid out, and handles its notices in
// OnNotice. Notices reach the host only while the bar is bound.
class TToolBarFiltersBase : public QWidget {
  Q_OBJECT

 public:
  // The toggle of the filter side bar that the bar posts to itself.
  static constexpr uint32_t kToggleFilters = kWmUser + 1;

  bool IsBound() const { return bound_; }

 protected:
  explicit TToolBarFiltersBase(QWidget* parent);

  virtual void OnNotice(const TNotice& notice) = 0;
  // "Customize columns" was chosen: by default the host hears of it while
  // bound.
  virtual void ColumnsChosen();

  // The bar of the Filters and Actions buttons, a child of parent.
  QToolBar* CreateActionsBar(QWidget* parent);
  // A Filters button on the actions bar: its face toggles the side bar, its
  // menu holds the status filter.
  QToolButton* AddFiltersButton(const char* name, QMenu* menu);
  // A separator and the Actions button (down or up); clicking it tells the
  // host while bound.
  QToolButton* AddActionsButton(const QIcon& image, bool down);
  // "Customize columns" at the end of the View menu: opens the host's column
  // chooser while bound.
  QAction* AddCustomizeColumnsItem(const QIcon& image);
  // The label of the summary text, a child of parent.
  QLabel* CreateTotalLabel(QWidget* parent);
  void SetTotalText(const QString& text);

  // The captions of View (with its text or only its tool tip), Group by,
  // every Filters button and Actions, the grouping items and "Customize
  // columns".
  void LocalizeBars(bool viewText = true);

  // Posts to the host while bound.
  void PostToOwner(uint32_t message, int64_t lParam = 0);
  // Notices::kRebuild to the host while bound.
  void RequestRefresh();
  // Notices::kShowActions with the state of the Actions button.
  void TellActionsShown();
  // Notices::kShowFilters with whether the filter side bar is shown.
  void TellFiltersShown(bool shown);

  TNoticeReceiver* self_;
  TNoticeTarget owner_;
  bool bound_ = false;

  QMenu* viewMenu_;
  QMenu* groupMenu_;
  QToolBar* viewBar_;
  QToolButton* view_;
  QToolButton* group_;
  QToolBar* actionsBar_ = nullptr;
  QToolButton* actions_ = nullptr;
  QLabel* total_ = nullptr;
  QAction* customizeColumns_ = nullptr;

 private:
  QList<QToolButton*> filterButtons_;
};
