/*
 * Builds the icon picker's categories. Each built-in group copies one fixed table of icon indexes
 * in the table's own order, together with the icon shown beside its name and a name fetched by
 * text number through GetLocalizedText. A last Custom group is made from the index range of the
 * images added beyond the built-in ones. The order of the push_back calls below is the order the
 * picker lists the groups in.
 */
#include "ui/common/icon_categories.h"

#include <iterator>
#include <utility>

#include "services/process_services.h"

namespace {

// clang-format off
const uint32_t kAccounting[] = {
    601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 612, 613, 614, 615, 616,
    617, 618, 619, 620, 624, 625, 561, 565, 566, 569, 570, 573, 574, 575, 576, 578,
    581, 588, 589, 590, 591, 595, 597, 600, 622, 623, 626, 627, 628, 629, 636, 637,
    638, 639, 653, 655, 657,
};
// Each table keeps the order its icons are shown in. An index may appear in more than one table:
// 72 is here and in kIndustry, 84 and 680 are in kMultimedia and kIndustry, and 420 and 421 are in
// kMultimedia and kFood. Such an icon then shows in each of those groups.
const uint32_t kOffice[] = {
    40, 43, 44, 45, 47, 49, 51, 72, 99, 100, 101, 106, 107, 108, 109, 110,
    148, 149, 180, 181, 182, 196, 197, 230, 231, 232, 233, 281, 282, 283, 284, 294,
    295, 311, 312, 384, 408, 526, 594, 656,
};
const uint32_t kMultimedia[] = {
    7, 14, 15, 16, 18, 19, 20, 26, 27, 28, 29, 46, 48, 62, 63, 64,
    65, 84, 173, 174, 198, 205, 206, 222, 223, 257, 258, 259, 270, 313, 314, 315,
    316, 321, 410, 413, 420, 421, 452, 453, 454, 469, 470, 475, 476, 522, 523, 524,
    525, 542, 549, 550, 551, 580, 582, 583, 584, 585, 593, 650, 651, 652, 665, 666,
    667, 668, 669, 670, 671, 680, 686, 691, 692,
};
const uint32_t kIndustry[] = {
    68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83,
    84, 85, 86, 87, 88, 89, 90, 92, 93, 94, 144, 145, 160, 161, 162, 163,
    185, 186, 187, 245, 246, 247, 263, 264, 338, 490, 491, 492, 493, 518, 519, 520,
    521, 555, 556, 557, 558, 577, 579, 634, 680,
};
const uint32_t kTransportation[] = {
    134, 169, 185, 186, 187, 188, 140, 141, 143, 150, 176, 213, 214, 215, 216, 217,
    218, 227, 244, 248, 260, 261, 262, 265, 266, 267, 272, 273, 274, 277, 278, 279,
    280, 310, 318, 319, 320, 322, 328, 329, 330, 332, 333,
};
const uint32_t kMedicine[] = {
    67, 70, 83, 136, 137, 139, 132, 151, 157, 158, 159, 191, 192, 235, 236, 237,
    255, 256, 275, 276, 300, 306, 325, 326, 349, 350, 351, 437, 438, 441, 442, 443,
    478, 488, 496, 539, 540, 541, 545, 598,
};
const uint32_t kActivities[] = {
    111, 114, 115, 116, 119, 120, 122, 147, 178, 179, 191, 252, 253, 293, 414, 430,
    431, 432, 433, 434, 435, 436, 449, 511,
};
const uint32_t kEnvironment[] = {
    193, 207, 209, 210, 211, 225, 241, 242, 243, 292, 299, 301, 329, 339, 340, 472,
    480, 481, 482, 483, 484, 485, 486, 503, 504, 535, 543, 544, 552, 562, 563, 596,
};
const uint32_t kPeople[] = {
    353, 354, 355, 356, 357, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 368,
    369, 370, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 383, 384,
    385, 386, 387, 388, 389, 390, 391, 392, 393, 394, 395, 396, 397, 398, 399, 400,
    401, 402, 403, 404, 405, 406, 407, 408, 409, 687, 688, 689,
};
const uint32_t kFood[] = {
    419, 420, 421, 422, 424, 425, 154, 200, 201, 202, 203, 204, 251, 264, 303, 304,
    317, 324, 327, 331, 385, 412, 415, 418, 423, 427, 428, 429, 451, 473, 565, 659,
    664, 672,
};
const uint32_t kObjects[] = {
    166, 2, 3, 5, 8, 9, 10, 25, 38, 39, 41, 50, 52, 54, 55, 60,
    61, 66, 86, 97, 112, 113, 131, 133, 152, 153, 155, 171, 172, 177, 219, 224,
    226, 228, 229, 240, 246, 271, 272, 291, 296, 297, 298, 309, 322, 323, 336, 337,
    345, 367, 416, 417, 445, 446, 447, 455, 456, 457, 463, 468, 471, 494, 495, 517,
    538, 564, 580, 586, 587, 633, 635, 642, 643, 644, 645, 648, 654,
};
const uint32_t kSymbols[] = {
    142, 352, 4, 102, 103, 104, 11, 12, 21, 22, 23, 24, 32, 33, 34, 35,
    36, 42, 53, 117, 118, 130, 165, 168, 169, 170, 183, 199, 212, 250, 265, 285,
    286, 287, 288, 289, 290, 342, 343, 344, 348, 357, 411, 434, 448, 450, 459, 460,
    461, 462, 464, 467, 474, 477, 498, 499, 500, 501, 502, 542, 548, 554, 572,
};
const uint32_t kTags[] = {
    505, 506, 507, 508, 509, 510, 512, 513, 514, 515, 511, 531, 532, 533, 534, 535,
    526, 527, 528, 529, 530,
};
// clang-format on

template <size_t N>
TIconCategory Category(const uint32_t (&icons)[N], uint32_t icon, const QString& name) {
  // N comes from the array reference, so a table's length is taken from the table itself. An entry
  // can be added to or removed from a table without changing any count.
  return TIconCategory{std::vector<uint32_t>(std::begin(icons), std::end(icons)), icon, name};
}

// User icons begin here, so index 1000 belongs to no group, and neither do any built-in indexes
// left out of the tables.
constexpr int kFirstUserIcon = 1001;

}  // namespace

// The built-in groups do not depend on imageCount; only the Custom group does.
std::vector<TIconCategory> IconCategories(int imageCount) {
  std::vector<TIconCategory> categories;
  // The second argument is the icon drawn beside the group's name; the third is the name, fetched
  // by its text number with an English text passed along.
  categories.push_back(
      Category(kAccounting, 173, GetLocalizedText(500, QStringLiteral("Accounting"))));
  categories.push_back(Category(kOffice, 281, GetLocalizedText(501, QStringLiteral("Office"))));
  categories.push_back(
      Category(kMultimedia, 16, GetLocalizedText(502, QStringLiteral("Multimedia"))));
  categories.push_back(Category(kIndustry, 338, GetLocalizedText(503, QStringLiteral("Industry"))));
  categories.push_back(
      Category(kTransportation, 328, GetLocalizedText(504, QStringLiteral("Transportation"))));
  categories.push_back(Category(kMedicine, 151, GetLocalizedText(505, QStringLiteral("Medicine"))));
  categories.push_back(
      Category(kActivities, 122, GetLocalizedText(506, QStringLiteral("Activities"))));
  categories.push_back(
      Category(kEnvironment, 209, GetLocalizedText(507, QStringLiteral("Environment"))));
  categories.push_back(Category(kPeople, 401, GetLocalizedText(508, QStringLiteral("People"))));
  categories.push_back(Category(kFood, 420, GetLocalizedText(509, QStringLiteral("Food"))));
  categories.push_back(Category(kObjects, 166, GetLocalizedText(510, QStringLiteral("Objects"))));
  categories.push_back(Category(kSymbols, 450, GetLocalizedText(511, QStringLiteral("Symbols"))));
  categories.push_back(Category(kTags, 508, GetLocalizedText(512, QStringLiteral("Tags"))));
  // More than 1000 images means at least 1001, yet the loop starts at 1001. At exactly 1001 images
  // Custom is added with no icons. With 1005 images it holds 1001, 1002, 1003 and 1004.
  if (imageCount > 1000) {
    // Custom is filled from a range rather than a table, so it is built by hand instead of through
    // Category.
    TIconCategory custom;
    custom.Icon = kFirstUserIcon;
    custom.Name = GetLocalizedText(513, QStringLiteral("Custom"));
    for (int index = kFirstUserIcon; index < imageCount; ++index) {
      custom.Icons.push_back(static_cast<uint32_t>(index));
    }
    categories.push_back(std::move(custom));
  }
  return categories;
}
