#pragma once

#include <QHash>
#include <QStaticText>
#include <QString>

class QFont;

namespace VTUtils {

// Texts laid out once for drawing in one font. A list draws the same dates,
// amounts and names again with every paint, and laying a text out (shaping
// it) costs more than drawing its glyphs. Tables live as long as the
// program and are emptied when they grow past a bound; they are used on the
// user-interface thread only, where painting happens.
class TStaticTexts {
 public:
  // The table of the font.
  static TStaticTexts& Of(const QFont& font);

  // The text laid out as plain text in the table's font.
  const QStaticText& Text(const QString& text);

 private:
  explicit TStaticTexts(const QFont& font);

  const QFont font_;
  QHash<QString, QStaticText> texts_;
};

}  // namespace VTUtils
