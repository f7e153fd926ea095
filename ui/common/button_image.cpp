/*
 * Renders an icon once at the button's icon size and gives that single pixmap to every mode and
 * state.
 */
#include "ui/common/button_image.h"

#include <QAbstractButton>

void SetButtonImage(QAbstractButton* button, const QIcon& image) {
  QIcon same;
  const QSize size = button->iconSize();
  const QPixmap pixmap = image.pixmap(size);
  // A null pixmap leaves the button's icon empty.
  if (!pixmap.isNull()) {
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
      same.addPixmap(pixmap, mode, QIcon::Off);
      same.addPixmap(pixmap, mode, QIcon::On);
    }
  }
  button->setIcon(same);
}
