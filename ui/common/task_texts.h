#pragma once

#include <QString>
#include <array>

// The localised names of a task's priorities (0 very low to 4 very high)
// and statuses (0 failed, 1 in progress, 2 completed), as the event editor,
// the events list and the filter and actions menus show them.
std::array<QString, 5> TaskPriorityTexts();
std::array<QString, 3> TaskStatusTexts();
