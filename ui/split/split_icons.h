#pragma once

#include <QIcon>
#include <QPixmap>
#include <cstdint>
#include <vector>

// The split editor's own small pictures, drawn in code: the row marker (a
// plain and a current one), the arrow between the two accounts of a
// transfer, and the two states of the yes/no custom field.
enum class TSplitIcon { kRowMarker, kCurrentRowMarker, kArrow, kChecked, kUnchecked };

QIcon SplitIcon(TSplitIcon icon);

// A transfer's picture: the source account's icon, an arrow and the target
// account's icon side by side (account icon indexes, 0 for none).
QPixmap TransferPicture(uint32_t sourceIcon, uint32_t targetIcon);

// Several directory icons side by side (a row's tags).
QPixmap IconsSideBySide(const std::vector<uint32_t>& icons);
