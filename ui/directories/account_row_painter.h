#pragma once

#include <QImage>
#include <QString>

#include "ui/common/print_canvas.h"
#include "ui/directories/account_node_data.h"
#include "ui/directories/accounts_panel_rows.h"

// How the rows of the two account trees and the accounts panel's hint look,
// drawn on a canvas so that tests check them without a screen.
struct TAccountRowPaint {
  VTUtils::TRect rect;  // the row's cell
  bool selected = false;
  bool oddChild = false;       // the 2nd, 4th ... child of its parent
  bool hiddenPresent = false;  // panel: the overall row has a second line
  QImage icon;                 // the row's icon (blended for a hidden account), or null
  QImage hiddenMarker;         // window: drawn at the right of a hidden account
  int iconWidth = 32;
  double fontSize = 9;   // the tree's font size in points
  QString amount;        // the balance with its currency's symbol
  QString hiddenAmount;  // panel: the hidden accounts' sum
};

// A row of the accounts panel: 44 pixels, name and comment on two lines,
// the balance at the right (maroon below -0.0005, else dark green).
void DrawPanelRow(VTUtils::ICanvas& canvas, const TAccountNodeData& row,
                  const TAccountRowPaint& paint);

// The width a row of the accounts panel needs to show its name beside its
// balance (the comment and the hidden accounts' line are not counted).
int PanelRowWidth(VTUtils::ICanvas& canvas, const TAccountNodeData& row,
                  const TAccountRowPaint& paint);

// A row of the accounts window: groups on a blue band, accounts 20 pixels
// further right on alternating white and light grey.
void DrawWindowRow(VTUtils::ICanvas& canvas, const TAccountNodeData& row,
                   const TAccountRowPaint& paint);

// The accounts panel's hint of a row: the balance in the default currency
// on top, then the planned change and the uncleared amount with the
// balances they lead to.
struct THintPaint {
  VTUtils::TRect rect;
  double fontSize = 9;
  QImage plannedImage;
  QImage unclearedImage;
};
void DrawPanelHint(VTUtils::ICanvas& canvas, const TAccountsPanelRows::THint& hint,
                   const THintPaint& paint);
// The hint's width for the widest of its amounts.
int PanelHintWidth(int widestAmount);
