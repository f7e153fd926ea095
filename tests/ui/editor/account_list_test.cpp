// The account chooser of the transaction and schedule editors on the demo
// database, at the default font: every account's name shows whole in the
// open list (beside the group's gutter and the account's icon) and in the
// closed box.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "services/process_services.h"
#include "tests/ui/editor/dialog_test_support.h"
#include "ui/common/account_item.h"
#include "ui/editor/history_lists.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using namespace editor_test;

namespace {

// The names each row of an open account list has no room for.
QStringList CutInOpenList(QComboBox* box, const std::vector<dalvo::TAccount>& accounts) {
  QStringList cut;
  box->showPopup();
  Settle();
  QAbstractItemView* list = box->view();
  const QFontMetrics metrics(list->font());
  for (int row = 0; row < box->count(); ++row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const TAccountItemLayout layout =
        AccountItemLayout(row, rect, false, false, accounts[static_cast<size_t>(row)],
                          list->palette(), 24, metrics.height());
    const int room = rect.right() - layout.name.x() + 1;
    // The row lies within the list's visible area.
    if (rect.right() >= list->viewport()->width() ||
        room < metrics.horizontalAdvance(box->itemText(row)))
      cut << box->itemText(row);
  }
  box->hidePopup();
  Settle();
  return cut;
}

// The names the closed box has no room for, beside the account's icon.
QStringList CutInClosedBox(QComboBox* box) {
  QStringList cut;
  for (int row = 0; row < box->count(); ++row) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.iconSize = box->iconSize();
    option.currentIcon = box->itemIcon(row);
    option.currentText = box->itemText(row);
    option.subControls = QStyle::SC_All;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    const int room = field.width() - option.iconSize.width() - 4 - 2;
    if (room < box->fontMetrics().horizontalAdvance(option.currentText)) cut << option.currentText;
  }
  return cut;
}

TEST(AccountList, EveryDemoAccountNameShowsWholeOpenAndClosed) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Demo(world);
  THistoryStore store;
  std::vector<dalvo::TAccount> accounts;
  data.Database().GetAccounts(accounts, false, false, 0, 0, dalvo::ADate(kToday));
  ASSERT_GT(accounts.size(), 3u);
  // The side panel as wide as the user may drag it: the fields at their
  // least width.
  GetSettings().WriteInteger(QStringLiteral("Transaction"), QStringLiteral("RightPanelWidth"),
                             1000);
  for (bool scheduled : {false, true}) {
    TFormTransaction form(data.Session(), nullptr, &store);
    WhenDialogOpen(
        [&](TFormTransaction* d) {
          Trigger(d, "BtTransfer");
          if (!scheduled) Trigger(d, "BtExSettings");
          for (const char* name : {"CBAccount", "CBTargetAccount"}) {
            auto* box = FindChild<QComboBox>(d, QString::fromLatin1(name));
            ASSERT_EQ(box->count(), static_cast<int>(accounts.size()));
            EXPECT_EQ(CutInOpenList(box, accounts), QStringList()) << name << " " << scheduled;
            EXPECT_EQ(CutInClosedBox(box), QStringList()) << name << " " << scheduled;
          }
          d->reject();
        },
        false);
    form.ExecuteAdd(scheduled, true, 0, 0, dalvo::ADate(kToday), accounts.front().header.id);
  }
}

}  // namespace
