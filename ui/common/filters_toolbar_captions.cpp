/*
 * Switches a toolbar's buttons between text beside icon and icon only as the panel holding the
 * toolbar is resized. On each resize of the panel it compares the panel's width with the width the
 * toolbar needs with captions. That width is measured only while captions are shown, and is
 * remembered for the time they are hidden.
 */
#include "ui/common/filters_toolbar_captions.h"

#include <QEvent>
#include <QToolBar>
#include <QToolButton>

TFiltersToolBarCaptions::TFiltersToolBarCaptions(QWidget* panel, QToolBar* bar)
    : QObject(panel), panel_(panel), bar_(bar) {
  panel_->installEventFilter(this);
}

void TFiltersToolBarCaptions::AddButton(QToolButton* button) { buttons_.append(button); }

bool TFiltersToolBarCaptions::KeepCaptions(bool captioned, int panelWidth, int captionedWidth) {
  // Captions come back only with 10 pixels to spare, so a panel width right at the boundary does
  // not switch the style back and forth.
  return captioned ? panelWidth >= captionedWidth : captionedWidth < panelWidth - 10;
}

void TFiltersToolBarCaptions::Fit() {
  if (buttons_.isEmpty()) return;
  // The first button's style stands for all the buttons, because Fit always sets them together.
  const bool captioned = buttons_.first()->toolButtonStyle() != Qt::ToolButtonIconOnly;
  if (captioned) captionedWidth_ = bar_->sizeHint().width();
  const bool keep = KeepCaptions(captioned, panel_->width(), captionedWidth_);
  if (keep == captioned) return;
  for (QToolButton* button : buttons_) {
    button->setToolButtonStyle(keep ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  }
}

bool TFiltersToolBarCaptions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && event->type() == QEvent::Resize) Fit();
  return QObject::eventFilter(watched, event);
}
