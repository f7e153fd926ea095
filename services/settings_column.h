#pragma once

#include <QString>
#include <cstdint>

namespace Settings {

// The stored setting of one list column. Column, Order, Visible and Width come
// from the list's section of the settings file; RightAligned and Caption are
// set by the list's owner and never stored.
struct TColumn {
  uint32_t Column = 0;  // the number the list gives the column; keys the settings
  int32_t Order = 0;    // display position, ascending from the left
  bool Visible = false;
  int32_t Width = 0;  // pixels
  bool RightAligned = false;
  QString Caption;
  // The width was read from the settings (a person set it); otherwise the
  // view fits the column to its caption and contents.
  bool WidthStored = false;
};

}  // namespace Settings
