#pragma once

// The bars, menus and small shared dialogs that pages and editors embed.
// Include this header, or the few it names that a file needs. Every bar is a
// thin widget over a plain class that tests reach without a screen.
//
// Bound frames. A bar reports to its host by posted notices
// (posted_notice.h): the host owns a TNoticeReceiver and binds the bar with
// Init(receiver, database, ...); the bar posts only while bound (Init to
// Done / SaveSettings), and a notice for a receiver that has gone is dropped.
// Hosts read the bar's getters when they handle the notice.
//
//   TFrameFilters               filter side bar (frame_filters.h): posts
//                               Notices::kRebuild; getters per filter.
//   TFrameActions               actions side bar (frame_actions.h): posts
//                               Notices::kApplyAction with a TActionsState code;
//                               apply to the selected rows in one edit step.
//   TFrameTransactionsFilters   transactions tool bar
//                               (frame_transactions_filters.h): kLayout,
//                               kColumns, kRebuild, kShowFilters, kShowActions.
//   TDateFrame                  period bar (date_frame.h): kRebuild to the tool
//                               bar that embeds it. A page tool bar that shares
//                               the period sets it from the database's
//                               periodFirstDay / periodLastDay when its page is
//                               shown and writes every change back before its
//                               page hears of it; a selection window gives an
//                               explicit period and never writes it back.
//
// A page with a tool bar, filter and actions side bars, in outline:
//
//   receiver_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });
//   toolBar_->Init(receiver_, db, "TransactionsFrame", true);
//   filters_->Init(receiver_, db, "TransactionsFrame_Filters", 4, buttons);
//   actions_->Init(receiver_, db, actionButtons);
//   ... Activate:  toolBar_->Activate();  filters_->Reload();  actions_->Reload();
//   ... OnNotice:  kRebuild -> read toolBar_->Begin()/End(), State(),
//                  filters_->GetCategoryFilter(...), then refill the list;
//                  kApplyAction -> session.OpenUndoStep(kUndoEdit), apply
//                  actions_->State() value for n.lParam to the selected rows.
//   ... Done:      toolBar_->SaveSettings(); filters_->Done(); actions_->Done();
//
// Dialogs (each created with its caller as owner, run once):
//   ShowCalculator (form_calculator.h), TFormCalendar (custom interval),
//   TFormColumns / TColumnsFrame (column chooser), TFormImagePicker (icon
//   picker), TFormSelectAccount (account picker), TFormSelectType (directory
//   picker over the directory tree frame TFrameCategories of
//   ui/directories/frame_categories.h), TFormTextInput (text prompt).
//
// Menus and drawing: BuildCategoryMenu / RebuildCategoryMenu with a TagIdMap
// (category_menus.h), DrawAccountItem and TAccountItemDelegate
// (account_item.h), SetButtonImage (button_image.h), WatchMenuKeys for a
// suggestion menu under an edit field (menu_key_hand_off.h), CategoryIcon by
// index (category_icons.h), BarIcon by role (bar_icons.h).

#include "ui/common/account_item.h"
#include "ui/common/bar_icons.h"
#include "ui/common/button_image.h"
#include "ui/common/category_icons.h"
#include "ui/common/category_menus.h"
#include "ui/common/date_frame.h"
#include "ui/common/form_calculator.h"
#include "ui/common/form_calendar.h"
#include "ui/common/form_columns.h"
#include "ui/common/form_image_picker.h"
#include "ui/common/form_select_account.h"
#include "ui/common/form_select_type.h"
#include "ui/common/form_text_input.h"
#include "ui/common/frame_actions.h"
#include "ui/common/frame_filters.h"
#include "ui/common/frame_transactions_filters.h"
#include "ui/common/interface_font.h"
#include "ui/common/menu_key_hand_off.h"
#include "ui/common/window_placement.h"
