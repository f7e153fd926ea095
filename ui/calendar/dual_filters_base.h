#pragma once

#include <QIcon>

#include "services/settings_storage.h"
#include "ui/common/period_filters_base.h"

class QActionGroup;

// The period tool bar of the Calendar and Today pages: the two views at the
// top of the View menu (transactions, events and tasks), the grouping, and
// two status filters, the register's (BtFilters) and the events list's
// (BtEventFilters), each behind its own Filters button, of which the chosen
// view shows one. A Filters button's face posts kToggleFilters to the bar
// with lParam 1 (the register's) or 0 (the events list's).
//
// The derived bar adds its own View items and keeps the state: it reads it
// from the menus (ReadMenus), writes it (WriteChoices) and shows it
// (ShowImages).
class TDualFiltersBase : public TPeriodFiltersBase {
  Q_OBJECT

 public:
  // The views as their states number them.
  enum View { kViewTransactions = 0, kViewEvents = 1, kViewNone = 2 };

 protected:
  // The bar's images by their numbers, and the numbers its menus use.
  struct TImages {
    QIcon (*image)(int index);
    int groups[5];
    // The register's statuses 1..3 show image(firstStatus + status), the
    // events list's image(firstEventStatus + status).
    int firstStatus;
    int firstEventStatus;
    // The Filters buttons' and the Group by button's first images.
    int filters;
    int group;
  };

  TDualFiltersBase(QWidget* parent, bool withTotal, const TImages& images);

  // A choice in a menu: ReadMenus, ApplyAll, then the host rebuilds.
  void MenuClicked();
  // Writes the choices (while bound), shows the view's Filters button and
  // the images.
  void ApplyAll();
  // The menus' check marks into the state.
  virtual void ReadMenus() = 0;
  // The view, the grouping and the status filters into the settings.
  virtual void WriteChoices(Settings::CSettingsStorage& settings) const = 0;
  virtual int View() const = 0;
  virtual void ShowImages() = 0;

  // The view shows its own Filters button; no view leaves them as they are.
  void ShowViewFilters(int view);
  void ShowCommonChoices(int view, int group, int filter, int eventFilter);
  // The check marks of the shared menus; a menu without one keeps the value.
  void ReadCommonChoices(int& view, int& group, int& filter, int& eventFilter) const;
  // The shared captions, the period bar's, and the Filters captions fitted.
  void LocalizeCommon();

  QMenu* filtersMenu_;
  QMenu* eventFiltersMenu_;
  QToolButton* eventFilters_;
  QToolButton* filters_;

 private:
  QActionGroup* views_;
  QActionGroup* groups_;
  QActionGroup* statuses_;
  QActionGroup* eventStatuses_;
};
