#pragma once

// The hint of a transaction row: captioned lines with everything the row's
// columns may hide (texts, status, accounts and amounts, exchange rate, tax,
// quantity and price, classification, tags, custom fields, attached files,
// access rights, owner), read from the database each time it is shown. The
// same lines give the hint's size and its drawing, so the two always agree.

#include <QImage>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "services/format_settings.h"

namespace dalvo {
class TDataBase;
class TTransaction;
}  // namespace dalvo

namespace VTUtils {
class ICanvas;
class TImageList;
struct TRect;
struct VTRow;
}  // namespace VTUtils

// One line of a hint: a caption on the left and its parts, each a row of
// its own with an optional icon; a line without parts is a gap of half a row.
struct THintLine {
  THintLine() = default;
  THintLine(QString caption, QString text, const VTUtils::TImageList* images, uint32_t icon);

  const VTUtils::TImageList* Images = nullptr;  // null: the parts have no icons
  QString Caption;
  std::vector<std::pair<uint32_t, QString>> Parts;
};

constexpr int kHintWidth = 450;
constexpr int kHintRowHeight = 26;
constexpr int kHintGapHeight = 13;

// What the hint needs besides the database and the row.
struct THintContext {
  const VTUtils::TImageList* TransactionIcons = nullptr;
  const VTUtils::TImageList* CategoryIcons = nullptr;
  // Filled with the icons of the attached files of one hint (by their
  // extensions: the files themselves are never looked at); its index 0 stays
  // empty.
  VTUtils::TImageList* FileIcons = nullptr;
  Settings::TFormatSettings Formats;
  QString DatabaseFolder;  // ends with a separator; replaces a leading "."
  QString ProgramPath;     // its first character replaces a leading ":"
  QString Administrator;
};

// A selected transaction row has a hint; other rows do not.
bool RowHasHint(const VTUtils::VTRow& row, bool selected);

// The transaction a row's hint shows: the stored transaction, or for a
// planned occurrence its scheduled transaction's content; the defaults of a
// new one when neither can be read.
dalvo::TTransaction HintTransaction(dalvo::TDataBase& db, const VTUtils::VTRow& row);

// The lines of the hint of a row showing the transaction.
std::vector<THintLine> HintLines(const dalvo::TDataBase& db, const VTUtils::VTRow& row,
                                 const dalvo::TTransaction& t, const THintContext& context);

// The hint's height: 26 pixels per part, 13 per gap line, and 6 of margins.
int HintHeight(const std::vector<THintLine>& lines);

// The icon of an attached file from its name's extension (a generic file
// icon when the extension says nothing).
QImage FileIconOf(const QString& fileName, int size);

// Draws the hint into the rectangle: a grey frame around a gradient, the
// captions in grey ending 6 pixels before 40 % of the width, the parts in
// black after it.
void DrawHint(VTUtils::ICanvas& canvas, const VTUtils::TRect& rect,
              const std::vector<THintLine>& lines, double captionFontSize, double valueFontSize);
