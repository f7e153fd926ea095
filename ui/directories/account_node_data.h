#pragma once

#include <QString>
#include <cstdint>

// What a row of the two account trees (the accounts panel and the accounts
// window) shows and keeps. Each tree gives the amounts its own meaning.
struct TAccountNodeData {
  enum TKind : int8_t { kOverall = 0, kGroup = 1, kAccount = 2 };

  uint64_t id = 0;  // account or group; 0 for the panel's overall row
  TKind kind = kOverall;
  // Panel: an account row hangs under its group row (recorded only).
  bool underGroup = false;
  uint32_t position = 0;  // sort key among siblings, then the row's number
  uint64_t currencyId = 0;
  int32_t icon = 0;
  // Panel: the cleared balance; window: the initial balance (groups: the
  // converted sum of their accounts').
  double balance = 0;
  double plannedChange = 0;  // panel only
  double uncleared = 0;      // panel only
  double hiddenBalance = 0;  // panel's overall row only
  bool visible = true;       // an account's visible flag; 1 for other rows
  bool expanded = false;     // a group row's stored expanded state
  QString name;
  QString comment;
  bool operator==(const TAccountNodeData&) const = default;
};
