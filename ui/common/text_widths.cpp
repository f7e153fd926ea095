#include "ui/common/text_widths.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace VTUtils {

namespace {

// Enough for the texts of every list on screen; a table past it starts over
// rather than growing with every text ever measured.
constexpr qsizetype kMaxTexts = 50000;

std::mutex& TablesMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

TTextWidths& TTextWidths::Of(const QFont& font, const QPaintDevice* device) {
  const std::pair<int, int> dpi{device ? device->logicalDpiX() : 0,
                                device ? device->logicalDpiY() : 0};
  // A list asks once for every cell it paints, mostly in the font it asked
  // in last: comparing fonts costs far less than making the font's key.
  // Tables are never freed, so a thread may keep its last one.
  struct TLast {
    QFont font;
    std::pair<int, int> dpi;
    TTextWidths* table = nullptr;
  };
  thread_local TLast last;
  if (last.table && last.dpi == dpi && font == last.font) return *last.table;
  using TKey = std::pair<QString, std::pair<int, int>>;
  static std::map<TKey, std::unique_ptr<TTextWidths>> tables;
  const TKey key{font.key(), dpi};
  TTextWidths* found = nullptr;
  {
    const std::lock_guard<std::mutex> lock(TablesMutex());
    std::unique_ptr<TTextWidths>& table = tables[key];
    if (!table) table.reset(new TTextWidths(QFontMetrics(font, device).height()));
    found = table.get();
  }
  last = TLast{font, dpi, found};
  return *found;
}

int TTextWidths::Width(const QFont& font, const QPaintDevice* device, const QString& text) {
  {
    const std::lock_guard<std::mutex> lock(TablesMutex());
    const auto found = widths_.constFind(text);
    if (found != widths_.constEnd()) return found.value();
  }
  const int width = QFontMetrics(font, device).horizontalAdvance(text);
  const std::lock_guard<std::mutex> lock(TablesMutex());
  if (widths_.size() >= kMaxTexts) widths_.clear();
  widths_.insert(text, width);
  return width;
}

}  // namespace VTUtils
