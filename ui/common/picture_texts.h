#pragma once

#include <QString>
#include <cstdint>

// What the pictures the lists share say, in the program's language, for the
// lists' image lists to name them to a screen reader (TImageList::
// SetSpokenNames) and for the texts shown beside them: a transaction's
// status, an entry hidden or read-only, attached files, a planned
// occurrence, a schedule active or stopped.
namespace PictureTexts {

// "Uncleared", "Cleared", "Reconciled"; empty for any other status.
QString Status(uint8_t status);
QString Hidden();
QString ReadOnly();
QString AttachedFiles();
QString Planned();
QString ScheduleActive();
QString ScheduleStopped();

}  // namespace PictureTexts
