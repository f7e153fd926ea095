// The list keys act once, on the list only.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "ui/common/list_keys.h"

namespace {

TEST(ListKeys, ActOnTheListOnceAndNeverOnTheSearchField) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* search = new QLineEdit(&window);
  auto* list = new QTreeWidget(&window);
  layout->addWidget(search);
  layout->addWidget(list);
  // The list's own Delete shortcut, as the register carries one.
  int ownDelete = 0;
  // ownDelete counts how often this action fires; the test expects none, so Delete in the list is
  // handled only by TListKeys.
  auto* remove = new QAction(list);
  remove->setShortcut(QKeySequence::Delete);
  remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  list->addAction(remove);
  QObject::connect(remove, &QAction::triggered, [&] { ++ownDelete; });
  std::vector<int> codes;
  new TListKeys(list, [&](int code) { codes.push_back(code); });
  window.show();
  // Makes the window active so that setFocus and the key clicks reach the focused widget.
  QApplication::setActiveWindow(&window);

  search->setFocus();
  search->setText(QStringLiteral("abc"));
  // Keys typed in the search field must give no codes, not even Delete or Return.
  QTest::keyClick(search, Qt::Key_Delete);
  QTest::keyClick(search, Qt::Key_Insert);
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_TRUE(codes.empty());

  list->setFocus();
  QTest::keyClick(list, Qt::Key_Insert);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClick(list, Qt::Key_Delete);
  QTest::keyClick(list, Qt::Key_A);
  // Insert, Ctrl+C, Return and Delete give codes 1 to 4 in that order, and A gives none.
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ownDelete, 0);
}

}  // namespace
