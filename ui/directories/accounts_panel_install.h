#pragma once

// Installs the directories area's accounts panel (TAccountsFrame) as the
// panel of the pages that ask AccountsPanel::Create (ui/register/
// accounts_panel.h) for one. The main window calls it once at start, before
// the pages are built.
void InstallAccountsPanel();
