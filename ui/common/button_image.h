#pragma once

#include <QIcon>

class QAbstractButton;

// Gives a button one image for all of its looks (normal, disabled, active,
// selected), as the editors show a chosen category icon.
void SetButtonImage(QAbstractButton* button, const QIcon& image);
