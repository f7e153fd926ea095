#include "ui/common/static_texts.h"

#include <QFont>
#include <QTransform>
#include <map>
#include <memory>

namespace VTUtils {

namespace {

// Enough for the texts of every list on screen; a table past it starts over
// rather than growing with every text ever drawn.
constexpr qsizetype kMaxTexts = 20000;

}  // namespace

TStaticTexts& TStaticTexts::Of(const QFont& font) {
  // A list asks once for every cell it paints, mostly in the font it asked
  // in last: comparing fonts costs far less than making the font's key.
  static QFont lastFont;
  static TStaticTexts* last = nullptr;
  if (last && font == lastFont) return *last;
  static std::map<QString, std::unique_ptr<TStaticTexts>> tables;
  std::unique_ptr<TStaticTexts>& table = tables[font.key()];
  if (!table) table.reset(new TStaticTexts(font));
  lastFont = font;
  last = table.get();
  return *table;
}

TStaticTexts::TStaticTexts(const QFont& font) : font_(font) {}

const QStaticText& TStaticTexts::Text(const QString& text) {
  auto found = texts_.find(text);
  if (found != texts_.end()) return found.value();
  if (texts_.size() >= kMaxTexts) texts_.clear();
  QStaticText laid(text);
  // Texts from the store are never read as markup.
  laid.setTextFormat(Qt::PlainText);
  laid.prepare(QTransform(), font_);
  return texts_.insert(text, laid).value();
}

}  // namespace VTUtils
