#pragma once

#include <QHash>
#include <QString>

class QFont;
class QPaintDevice;

namespace VTUtils {

// The widths of texts in one font at one resolution, remembered. A list
// measures and draws the same dates, amounts and names again with every
// refill and paint, and shaping a text costs far more than looking its
// width up. Tables live as long as the program and are emptied when they
// grow past a bound; they may be used from any thread.
class TTextWidths {
 public:
  // The table of the font at the device's resolution (a printer gets tables
  // of its own).
  static TTextWidths& Of(const QFont& font, const QPaintDevice* device);

  // The text's width in the table's font, measured on the device (of the
  // table's resolution) when the table does not hold it yet.
  int Width(const QFont& font, const QPaintDevice* device, const QString& text);
  // The height of a line in the table's font.
  int Height() const { return height_; }

 private:
  explicit TTextWidths(int height) : height_(height) {}

  const int height_;
  QHash<QString, int> widths_;
};

}  // namespace VTUtils
