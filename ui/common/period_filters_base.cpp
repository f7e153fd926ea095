/*
 * Builds the tool bar of period pages: a view bar, a fixed-width date frame for the period, and a
 * filters panel with an optional total label and the actions bar. BindPeriod connects the date
 * frame and the database, and Unbind releases both. When the date frame reports a new period, it
 * may be copied into the database's shared period before the page refreshes.
 */
#include "ui/common/period_filters_base.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "db/model/dalvo_db.h"
#include "ui/common/date_frame.h"
#include "ui/common/filters_toolbar_captions.h"

TPeriodFiltersBase::TPeriodFiltersBase(QWidget* parent, bool withTotal)
    : TToolBarFiltersBase(parent) {
  viewBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

  dateFrame_ = new TDateFrame(this);
  dateFrame_->setObjectName(QStringLiteral("DateFrame1"));
  // The fixed width lets the filters panel take all the space that is left.
  dateFrame_->setFixedWidth(250);

  filtersPanel_ = new QWidget(this);
  filtersPanel_->setObjectName(QStringLiteral("FiltersPanel"));
  // The panel takes what is left and may be narrower than its tool bar, which
  // then drops its captions.
  filtersPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  if (withTotal) CreateTotalLabel(filtersPanel_);
  CreateActionsBar(filtersPanel_)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  captions_ = new TFiltersToolBarCaptions(filtersPanel_, actionsBar_);

  auto* panelLayout = new QHBoxLayout(filtersPanel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  // total_ exists only when CreateTotalLabel ran; without it, a stretch pushes the actions bar to
  // the right.
  if (total_) {
    panelLayout->addWidget(total_, 1);
    panelLayout->addSpacing(24);
  } else {
    panelLayout->addStretch(1);
  }
  panelLayout->addWidget(actionsBar_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewBar_);
  layout->addSpacing(24);
  layout->addWidget(dateFrame_);
  layout->addSpacing(24);
  layout->addWidget(filtersPanel_, 1);
}

dalvo::ADate TPeriodFiltersBase::Begin() const { return dateFrame_->Begin(); }

dalvo::ADate TPeriodFiltersBase::End() const { return dateFrame_->End(); }

void TPeriodFiltersBase::OnNotice(const TNotice& notice) {
  if (notice.message == kToggleFilters) {
    // The filter toggle goes to the derived tool bar's ToggleFilters, with the notice.
    ToggleFilters(notice);
  } else if (notice.message == Notices::kRebuild) {
    // The period bar changed the period.
    if (sharedPeriod_ && database_) {
      database_->periodFirstDay = dateFrame_->Begin();
      database_->periodLastDay = dateFrame_->End();
    }
    RequestRefresh();
  }
}

QToolButton* TPeriodFiltersBase::AddPanelFiltersButton(const char* name, QMenu* menu) {
  QToolButton* button = AddFiltersButton(name, menu);
  // Registers the button with the captions helper so that FitCaptions can drop its caption when
  // the panel is narrow.
  captions_->AddButton(button);
  return button;
}

void TPeriodFiltersBase::FitCaptions() { captions_->Fit(); }

void TPeriodFiltersBase::BindPeriod(dalvo::TDalvoDB& database, bool narrow) {
  dateFrame_->Init(self_, database, narrow);
  // ShowSharedPeriod reads through database_, so it needs this call first, and again after each
  // Unbind.
  database_ = &database;
}

void TPeriodFiltersBase::ShowSharedPeriod() {
  dateFrame_->SetDateRange(database_->periodFirstDay, database_->periodLastDay);
}

void TPeriodFiltersBase::Unbind() {
  dateFrame_->Done();
  // Clearing owner_ and bound_ lets BindPeriod and the owner's binding start afresh.
  owner_.clear();
  database_ = nullptr;
  bound_ = false;
}
