#pragma once

// What the fixtures of the list tests share: the fixed world, a database of
// the test's own (an empty new one), entry and category builders, the
// header columns a test shows, and readers of the filled rows.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "db/file/database.h"
#include "services/settings_column.h"
#include "ui/common/row_tree.h"
#include "ui/support/window_test_support.h"

namespace window_test {

class TListTestFixture : public ::testing::Test {
 protected:
  // fileName: the database's file in the test's folder.
  explicit TListTestFixture(const QString& fileName)
      : data(TTestDatabase::Empty(world.FilePath(fileName))) {}

  uint64_t Add(dalvo::TEntryPtr entry) {
    return db.AddEntry(std::move(entry), dalvo::TCoreDB::NewId());
  }
  uint64_t Category(const char16_t* name, uint64_t parent, uint32_t icon = 3) {
    auto c = std::make_unique<dalvo::TCategory>();
    c->name = name;
    c->parentId = parent;
    c->iconIndex = icon;
    return Add(std::move(c));
  }
  template <class T>
  const T* Stored(uint64_t id) {
    return dynamic_cast<const T*>(db.FindEntry(id, T::kTableIndex));
  }

  // The header columns: the numbers given, shown, in this order, 100 pixels
  // wide; describe adds what a list's column needs (its caption).
  static std::vector<Settings::TColumn> ShownColumns(
      std::initializer_list<int32_t> shown,
      const std::function<void(int32_t number, Settings::TColumn& column)>& describe) {
    std::vector<Settings::TColumn> columns;
    for (int32_t number : shown) {
      Settings::TColumn column;
      column.Column = uint32_t(number);
      column.Order = int32_t(columns.size());
      column.Visible = true;
      column.Width = 100;
      describe(number, column);
      columns.push_back(column);
    }
    return columns;
  }

  // The text of a cell, or "-" when the row has no such cell.
  static QString Cell(const VTUtils::VTNode& node, int32_t column) {
    const VTUtils::VTColumn* cell = VTUtils::CellOfTag(node.Row, column);
    return cell ? cell->Text : QStringLiteral("-");
  }
  // The children's first cells, in order.
  static std::vector<QString> Names(const VTUtils::VTNode& parent) {
    std::vector<QString> names;
    for (int i = 0; i < parent.ChildCount(); ++i) {
      const VTUtils::VTRow& row = parent.Child(i).Row;
      names.push_back(row.Cells.empty() ? QString() : row.Cells.front().Text);
    }
    return names;
  }

  TWindowTestEnvironment world;
  TTestDatabase data;
  dalvo::TDataBase& db = data.Database();
};

}  // namespace window_test
