/*
 * Checks when TFiltersToolBarCaptions hides and restores the captions of a toolbar's buttons.
 * KeepCaptions decides from whether captions are shown, the panel's width and the bar's captioned
 * width. Fit applies that answer to every button given through AddButton after the panel is
 * resized.
 */
#include "ui/common/filters_toolbar_captions.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

TEST(FiltersToolBarCaptions, CaptionsGoAtOnceAndComeBackOnlyWithMoreThanTenPixelsSpare) {
  struct Case {
    bool captioned;
    int panel;
    bool keep;
  };
  // The bar is 200 pixels wide with its captions.
  const Case cases[] = {
      {true, 200, true},  {true, 199, false},  {false, 210, false},
      {false, 211, true}, {false, 150, false},
  };
  // Shown captions stay while the panel is at least 200 wide and go at 199; hidden ones stay
  // hidden at 210 and come back only at 211.
  for (const Case& c : cases) {
    EXPECT_EQ(TFiltersToolBarCaptions::KeepCaptions(c.captioned, c.panel, 200), c.keep)
        << c.captioned << " " << c.panel;
  }
}

TEST(FiltersToolBarCaptions, ThePanelsWidthDecidesForEveryButton) {
  QWidget panel;
  auto* bar = new QToolBar(&panel);
  auto* layout = new QHBoxLayout(&panel);
  layout->setContentsMargins(0, 0, 0, 0);
  // The stretch before the bar and the zero margins leave the panel's width as the only limit on
  // the bar.
  layout->addStretch(1);
  layout->addWidget(bar);
  auto* captions = new TFiltersToolBarCaptions(&panel, bar);
  QToolButton* buttons[2];
  for (QToolButton*& button : buttons) {
    button = new QToolButton(bar);
    button->setText(QStringLiteral("A rather long caption"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(button);
    captions->AddButton(button);
  }
  // Measured while both buttons still show their text beside the icon, so this is the bar's
  // captioned width.
  const int captioned = bar->sizeHint().width();

  panel.resize(captioned - 1, 30);
  captions->Fit();
  for (QToolButton* button : buttons) EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);

  panel.resize(captioned + 10, 30);
  captions->Fit();
  EXPECT_EQ(buttons[0]->toolButtonStyle(), Qt::ToolButtonIconOnly);

  panel.resize(captioned + 11, 30);
  captions->Fit();
  for (QToolButton* button : buttons) {
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  }
}

}  // namespace
