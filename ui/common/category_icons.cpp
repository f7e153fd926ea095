/*
 * Serves category icons from one process-wide source: an installed function, or when none is set,
 * coloured discs drawn once per index and cached. CategoryIcon checks the index against the
 * source's count before asking either. CategoryImageList builds its 24-pixel list through
 * CategoryIcon on first use and keeps it until SetCategoryIconSource drops it.
 */
#include "ui/common/category_icons.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <memory>
#include <utility>

#include "ui/common/image_list.h"

namespace {

// An empty icon function means the drawn discs are used; images is dropped on every source change
// so it never mixes two sources.
struct Source {
  std::function<QIcon(int)> icon;
  int count = kBuiltInCategoryIcons;
  std::unique_ptr<VTUtils::TImageList> images;  // made from the icons on demand
};

Source& CurrentSource() {
  static Source source;
  return source;
}

QIcon DrawnIcon(int index) {
  // Never cleared, even on a source change, since a drawn icon depends only on its index.
  static QHash<int, QIcon> cache;
  auto found = cache.constFind(index);
  if (found != cache.constEnd()) return *found;
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue steps with the index modulo 360: index 10 gives 370 % 360 = 10, index 11 gives 47.
    const QColor fill = QColor::fromHsv((index * 37) % 360, 150, 210);
    painter.setPen(fill.darker(140));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(3.5, 3.5, 17, 17));
  }
  QIcon icon(pixmap);
  cache.insert(index, icon);
  return icon;
}

}  // namespace

QIcon CategoryIcon(int index) {
  const Source& source = CurrentSource();
  // With a count of 0 every index gives a null icon.
  if (index <= 0 || index >= source.count) return QIcon();
  return source.icon ? source.icon(index) : DrawnIcon(index);
}

int CategoryIconCount() { return CurrentSource().count; }

const VTUtils::TImageList& CategoryImageList() {
  Source& source = CurrentSource();
  if (!source.images) {
    const QSize size(24, 24);
    source.images = std::make_unique<VTUtils::TImageList>(size);
    // Index 0 is added too, as an empty image, so image positions match category indices.
    for (int index = 0; index < source.count; ++index) {
      const QIcon icon = CategoryIcon(index);
      source.images->Add(icon.isNull() ? QImage() : icon.pixmap(size).toImage());
    }
  }
  return *source.images;
}

void SetCategoryIconSource(std::function<QIcon(int)> source, int count) {
  Source& current = CurrentSource();
  current.images.reset();
  if (source) {
    current.icon = std::move(source);
    // A negative count becomes 0, an empty list.
    current.count = count < 0 ? 0 : count;
  } else {
    current.icon = nullptr;
    current.count = kBuiltInCategoryIcons;
  }
}
