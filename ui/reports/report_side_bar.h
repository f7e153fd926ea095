#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <set>

#include "ui/common/posted_notice.h"
#include "ui/reports/report_builder.h"

class QAction;
class QMenu;
class QToolButton;

namespace dalvo {
class TDataBase;
}

// What the Reports page needs of the filter side bar above its chart: bind,
// refresh its menus, unbind, translate, and hand out what is chosen. Every
// change of a filter posts Notices::kRebuild to the page.
class IReportSideBar {
 public:
  virtual ~IReportSideBar() = default;
  virtual QWidget* Widget() = 0;
  virtual void Init(const TNoticeTarget& owner, dalvo::TDataBase& database,
                    const QString& section) = 0;
  virtual void Reload() = 0;
  virtual void Done() = 0;
  virtual void Localize() = 0;
  // The choices of the filters that are on (a filter that is off hands out
  // nothing).
  virtual TReportSideFilters Filters() const = 0;
};

// A filter side bar of the report's own: accounts, categories, family
// members, payees, projects and tags, each a menu of ticks (a filter is on
// while it has a tick), the favourite mark and the transaction status.
class TReportSideBar : public QWidget, public IReportSideBar {
  Q_OBJECT

 public:
  explicit TReportSideBar(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  void Init(const TNoticeTarget& owner, dalvo::TDataBase& database,
            const QString& section) override;
  void Reload() override;
  void Done() override;
  void Localize() override;
  TReportSideFilters Filters() const override;

  // The filters, in the order of the buttons.
  enum TFilter { kAccounts, kCategories, kFamily, kPayees, kProjects, kTags, kDirectoryCount };
  QMenu* Menu(TFilter filter) const { return menus_[filter]; }
  // Ticks the item of an entry in a filter's menu, as a click does.
  void Choose(TFilter filter, uint64_t id, bool ticked);
  // Status 0 uncleared, 1 cleared, 2 reconciled; -1 switches the filter off.
  void ChooseStatus(int status);
  // 1 marked, 0 unmarked; -1 switches the filter off.
  void ChooseFavourite(int favourite);

 private:
  void Changed();
  void FillDirectory(TFilter filter, uint64_t root);
  void AddItems(QMenu* menu, uint64_t parent, int depth, int steps);

  TNoticeTarget owner_;
  dalvo::TDataBase* database_ = nullptr;
  std::array<QToolButton*, kDirectoryCount> buttons_{};
  std::array<QMenu*, kDirectoryCount> menus_{};
  QToolButton* favourites_;
  QMenu* favouritesMenu_;
  QToolButton* status_;
  QMenu* statusMenu_;
  int favourite_ = -1;
  int statusChoice_ = -1;
};
