/*
 * Checks that TCaptionHeader gives the same section size hints as a plain QHeaderView over one
 * three-column model. The two are compared after each change that alters how a caption is
 * measured: new caption text, the sort indicator and a doubled font.
 */
#include "ui/common/caption_header.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

namespace {

// The remembered room of each caption is what the header measures itself,
// through a caption changed, the sort mark shown and a larger font.
TEST(CaptionHeaderTest, ACaptionsRoomIsWhatTheHeaderMeasures) {
  QStandardItemModel model(0, 3);
  model.setHorizontalHeaderLabels(
      {QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Amount")});
  // Both headers share the model and get every change in the same order, so any difference in a
  // hint can only come from the remembering header.
  VTUtils::TCaptionHeader remembering;
  QHeaderView measuring(Qt::Horizontal);
  for (QHeaderView* header : {static_cast<QHeaderView*>(&remembering), &measuring})
    header->setModel(&model);
  const auto same = [&](const char* step) {
    for (int i = 0; i < model.columnCount(); ++i) {
      EXPECT_EQ(remembering.sectionSizeHint(i), measuring.sectionSizeHint(i))
          << step << ", section " << i;
    }
  };
  same("measured");
  // Asked again with nothing changed in between, the hints must still match a fresh measure.
  same("remembered");
  model.setHeaderData(1, Qt::Horizontal, QStringLiteral("A much longer category caption"));
  same("a caption changed");
  for (QHeaderView* header : {static_cast<QHeaderView*>(&remembering), &measuring})
    header->setSortIndicatorShown(true);
  same("sort mark shown");
  QFont large = remembering.font();
  large.setPointSize(large.pointSize() * 2);
  for (QHeaderView* header : {static_cast<QHeaderView*>(&remembering), &measuring})
    header->setFont(large);
  same("larger font");
}

}  // namespace
