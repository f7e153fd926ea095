#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The themed groups of the category icon list that the icon picker offers.
struct TIconCategory {
  std::vector<uint32_t> Icons;  // icon indexes in display order
  uint32_t Icon = 0;            // the icon shown beside the name
  QString Name;                 // in the interface language
};

// The thirteen built-in groups in their fixed order (Accounting, Office,
// Multimedia, Industry, Transportation, Medicine, Activities, Environment,
// People, Food, Objects, Symbols, Tags), then "Custom" with the user's icons
// 1001 to imageCount - 1 when the list holds more than 1000 images.
//
// The member lists go with the art of the built-in icons: 617 indexes between
// 2 and 692, in display order (not sorted); an icon may belong to two groups,
// and 107 indexes, among them 0 and 1, belong to none.
std::vector<TIconCategory> IconCategories(int imageCount);
