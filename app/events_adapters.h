#pragma once

// Puts the events area's list and tool bar where the Today page and the
// calendar's events window ask for them (ui/calendar/events_list.h).
void InstallEventsAdapters();
