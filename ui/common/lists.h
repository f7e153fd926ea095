#pragma once

// The list infrastructure: how a page shows a list of entries (register,
// budgets, loans, events, reports, directories ...). Include this header, or
// the few it names that a file needs.
//
// 1. The rows. The page's plain logic class keeps a VTUtils::VTRowTree
//    (row_tree.h); the widget puts a VTUtils::TRowTreeView (row_tree_view.h)
//    over it, declared after the tree so it goes first. Tests of the logic
//    need no view: the tree is plain C++.
//
// 2. The columns. Read the stored columns with
//    CSettingsStorage::ReadColumns(section, columns, count), set each one's
//    Caption (through GetLocalizedText) and RightAligned by its Column
//    number, then view.SetupHeader(columns, sortColumnNumber). Store the widths
//    with view.StoreColumnWidths(settings, section) when the page stores its
//    settings and before reading the columns again; store the sort choice the
//    view reports with its SortChanged(columnTag, ascending) signal.
//
// 3. The refresh, after every change:
//
//      tree.Refresh([&] {
//        VTNode& group = tree.FindOrAddRow(tree.Root(), kIncome, rkGroup);
//        group.Row.GroupKind = gkFirstFixed;
//        SetNameCell(group.Row, &icons, 0, GetLocalizedText(...));
//        for (const TTransaction& t : result) {
//          VTNode& parent = AddCategoryRow(tree, group, db, t.categoryId, &icons,
//                                          gkFirstFixed);  // category_rows.h
//          VTRow& row = tree.FindOrAddRow(parent, t.header.id, rkEntry).Row;
//          row.Amount = t.amount;  row.Base = std::fabs(t.amount);
//          SetTextCell(row, 0, name);  // every cell, each refresh
//          SetAmountCell(row, 3, t.amount);
//          SetTextCell(row, 3, amounts.Format(t.amount, false));
//        }
//      }, [&] { SumTransactionGroups(tree.Root(), &amounts); });
//
//    FindOrAddRow finds a row by its key among its siblings, so rows that
//    survive keep their nodes and the view keeps their expansion, selection,
//    focus and scroll position. Amounts are formatted by a TAmountFormatter
//    (amount_formatter.h) with the user's separators. The group totals of the
//    four kinds of tree are in group_totals.h.
//
// 4. The user's choice: view.SelectedNodes() and view.FocusedNode() give the
//    rows (Row.Key is the entry id, Row.Planned marks a planned occurrence);
//    RowContainsText (row_compare.h) serves a search box; typing in the view
//    finds the next row by its first cell. view.ExpandAll() and CollapseAll()
//    act on the focused part of the tree.
//
// 5. Printing: after the print dialog, view.Print(printer, withTitle,
//    GetSettings().FormatSettings) prints what the view shows with the common
//    page footer; TListPrinter (list_printer.h) prints step by step, or one
//    row's cells as a table (PrintRowDetails).
//
// 6. Drawing: the view paints rows with DrawRow (row_drawing.h);
//    DrawGradient serves other owner-drawn windows as well.

#include "ui/common/amount_formatter.h"
#include "ui/common/category_rows.h"
#include "ui/common/group_totals.h"
#include "ui/common/image_list.h"
#include "ui/common/list_header.h"
#include "ui/common/list_printer.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_compare.h"
#include "ui/common/row_delegate.h"
#include "ui/common/row_drawing.h"
#include "ui/common/row_tree.h"
#include "ui/common/row_tree_model.h"
#include "ui/common/row_tree_view.h"
#include "ui/common/vt_row.h"
