#pragma once

// The windows that manage the reference data of the open database, and the
// accounts panel. Include this header, or the few it names that a file
// needs. Each window is a thin widget over a plain class that tests reach
// without a screen; each takes the session.
//
// The main window's commands (each modal; show the current page afterwards):
//   RunAccountsWindow(owner, session)                    form_accounts.h
//   RunDirectoriesWindow(owner, session, kind)           form_types.h
//       kind 4 transaction categories (0 counts as 4), 5 tags, 6 family
//       members, 7 payees, 8 loan, 9 budget and 10 event categories,
//       11 projects
//
// The pages get this area's panel from AccountsPanel::Create of the register
// (ui/register/accounts_panel.h).
//
// The accounts panel of the Transactions, Today and Calendar pages:
//   TAccountsFrame (accounts_frame.h): Init(receiver), SetBalanceDay(
//   showHidden, lastDay), and on Notices::kRebuild GetSelectedAccounts(
//   currency, accounts); its header shows the whole protocol.
//
// The directory tree frame (frame_categories.h), which the directory
// picker TFormSelectType of ui/common embeds in select mode once
// InstallDirectoryTree (picker_tree.h) has handed it in.
//
// The editors, on the shared editor base (ui/common/entry_editor_base.h),
// each returning the stored id or 0:
//   TFormEditAccount(session, owner).Execute(accountId)        0: new
//   TFormEditAccGroup(session, owner).Execute(groupId)         0: new
//   TFormEditType(session, owner).Execute(itemId, parentId)    0: new below parentId
//
// Tree order: every tree stores the logged-in user's positions and open
// states through StoreTreeOrder (tree_order.h), outside the undo history.

#include "ui/directories/accounts_frame.h"
#include "ui/directories/form_accounts.h"
#include "ui/directories/form_edit_acc_group.h"
#include "ui/directories/form_edit_account.h"
#include "ui/directories/form_edit_type.h"
#include "ui/directories/form_types.h"
#include "ui/directories/frame_categories.h"
