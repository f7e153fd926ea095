// Draws the built-in category icons into two sheets, "categories_24.png" and
// "categories_32.png" (32 icons a row, index 0 left empty), from the emoji
// font by the mapping file (index, code points joined by "+", meaning).
//
// Usage: render_category_icons <mapping> <emoji font file> <output folder>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCount = 693;
constexpr int kColumns = 32;

// The text of each index: its code points, empty for none.
std::vector<QString> ReadMapping(const QString& path) {
  std::vector<QString> texts(kCount);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList fields = line.split(u'\t');
    if (fields.size() < 2) continue;
    bool ok = false;
    const int index = fields[0].toInt(&ok);
    if (!ok || index < 0 || index >= kCount || fields[1] == u"-") continue;
    QString text;
    for (const QString& point : fields[1].split(u'+')) {
      const char32_t code = point.toUInt(&ok, 16);
      if (ok) text += QString::fromUcs4(&code, 1);
    }
    texts[static_cast<size_t>(index)] = text;
  }
  return texts;
}

QImage Sheet(const std::vector<QString>& texts, const QString& family, int size) {
  const int rows = (kCount + kColumns - 1) / kColumns;
  QImage sheet(kColumns * size, rows * size, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::transparent);
  QPainter painter(&sheet);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  // Each glyph is drawn large and scaled down, which keeps the colour
  // bitmaps of the font smooth at small sizes.
  constexpr int kDrawSize = 128;
  QFont font(family);
  font.setPixelSize(kDrawSize * 7 / 8);
  for (int index = 1; index < kCount; ++index) {
    const QString& text = texts[static_cast<size_t>(index)];
    if (text.isEmpty()) continue;
    QImage glyph(kDrawSize, kDrawSize, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter glyphPainter(&glyph);
    glyphPainter.setFont(font);
    glyphPainter.drawText(QRect(0, 0, kDrawSize, kDrawSize), Qt::AlignCenter, text);
    glyphPainter.end();
    const QRect cell((index % kColumns) * size, (index / kColumns) * size, size, size);
    painter.drawImage(cell, glyph);
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_category_icons <mapping> <emoji font> <output folder>\n");
    return 2;
  }
  const std::vector<QString> texts = ReadMapping(QString::fromLocal8Bit(argv[1]));
  if (texts.empty()) {
    std::fprintf(stderr, "render_category_icons: cannot read %s\n", argv[1]);
    return 1;
  }
  const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[2]));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) {
    std::fprintf(stderr, "render_category_icons: cannot load the font %s\n", argv[2]);
    return 1;
  }
  const QDir folder(QString::fromLocal8Bit(argv[3]));
  QDir().mkpath(folder.path());
  for (int size : {24, 32}) {
    const QString path = folder.filePath(QStringLiteral("categories_%1.png").arg(size));
    if (!Sheet(texts, families.first(), size).save(path)) {
      std::fprintf(stderr, "render_category_icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
