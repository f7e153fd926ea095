#pragma once

#include <QFont>

namespace VTUtils {

// The font lists are printed in: the page's own family at 8 points, plain.
inline QFont PrintFont(QFont font) {
  font.setPointSize(8);
  font.setBold(false);
  font.setItalic(false);
  return font;
}

}  // namespace VTUtils
