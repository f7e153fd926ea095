#pragma once

#include "ui/common/posted_notice.h"

// Hands on to a list frame (the register, the events list) the notices that
// concern the list itself: the column chooser, the filter side bar (then a
// rebuild of the host) and the actions side bar. False for any other notice.
template <class TList>
bool ForwardListNotice(const TNotice& notice, TList& list, const TNoticeTarget& host) {
  switch (notice.message) {
    case Notices::kColumns:
      list.CustomizeColumns();
      return true;
    case Notices::kShowFilters:
      list.ShowFilterPanel(notice.lParam == 1);
      PostNotice(host, Notices::kRebuild);
      return true;
    case Notices::kShowActions:
      list.ShowButtonsPanel(notice.lParam == 1);
      return true;
    default:
      return false;
  }
}
