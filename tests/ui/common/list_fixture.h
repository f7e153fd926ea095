#pragma once

// Small builders for the list tests: column settings, a tree with a header,
// and an observer that checks the order of the tree's notices.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "services/settings_column.h"
#include "ui/common/row_tree.h"

namespace list_test {

struct TCol {
  uint32_t number;
  bool visible = true;
  int32_t width = 100;
  bool right = false;
};

inline std::vector<Settings::TColumn> Columns(const std::vector<TCol>& shapes) {
  std::vector<Settings::TColumn> columns;
  for (const TCol& shape : shapes) {
    Settings::TColumn column;
    column.Column = shape.number;
    column.Order = int32_t(columns.size());
    column.Visible = shape.visible;
    column.Width = shape.width;
    column.RightAligned = shape.right;
    column.Caption = QStringLiteral("Column %1").arg(shape.number);
    columns.push_back(column);
  }
  return columns;
}

// Records the notices as short texts ("insert 0..4", "remove 1..2" with the
// parent's key) and checks that the published counts change only between a
// Begin and its End, as the Qt model expects.
class TRecordingObserver : public VTUtils::IRowTreeObserver {
 public:
  std::vector<std::string> notices;

  void BeginInsertRows(const VTUtils::VTNode& parent, int first, int last) override {
    Note("insert", parent, first, last);
    EXPECT_EQ(parent.PublishedChildCount(), first);
    pendingParent_ = &parent;
    expected_ = parent.PublishedChildCount() + (last - first + 1);
  }
  void EndInsertRows() override { EXPECT_EQ(pendingParent_->PublishedChildCount(), expected_); }
  void BeginRemoveRows(const VTUtils::VTNode& parent, int first, int last) override {
    Note("remove", parent, first, last);
    EXPECT_LT(last, parent.PublishedChildCount());
    pendingParent_ = &parent;
    expected_ = parent.PublishedChildCount() - (last - first + 1);
  }
  void EndRemoveRows() override { EXPECT_EQ(pendingParent_->PublishedChildCount(), expected_); }
  void BeginLayoutChange() override { notices.push_back("layout"); }
  void EndLayoutChange() override {}
  void RowsChanged(const VTUtils::VTNode& parent, int first, int last) override {
    ++changed;
    changedRuns.push_back(std::to_string(first) + ".." + std::to_string(last) +
                          (parent.IsRoot() ? "" : " under " + std::to_string(parent.Row.Key)));
  }
  void BeginHeaderChange(int, int) override { notices.push_back("header"); }
  void EndHeaderChange(int, int) override {}

  int changed = 0;
  std::vector<std::string> changedRuns;  // "first..last", with the parent's key

 private:
  void Note(const char* what, const VTUtils::VTNode& parent, int first, int last) {
    std::string text =
        std::string(what) + " " + std::to_string(first) + ".." + std::to_string(last);
    if (!parent.IsRoot()) text += " under " + std::to_string(parent.Row.Key);
    notices.push_back(text);
  }

  const VTUtils::VTNode* pendingParent_ = nullptr;
  int expected_ = 0;
};

// The keys of a node's children in order.
inline std::vector<uint64_t> ChildKeys(const VTUtils::VTNode& node) {
  std::vector<uint64_t> keys;
  for (int i = 0; i < node.ChildCount(); ++i) keys.push_back(node.Child(i).Row.Key);
  return keys;
}

}  // namespace list_test
