/*
 * Holds the process-wide category icon lists and fills them lazily. The built-in icons are cut
 * from two sheets into parallel 24- and 32-pixel vectors on the first call to any getter.
 * LoadExtraIcons then pads both lists and appends the user's .ico files, loading the built-ins
 * first itself if needed. Lookups outside the lists give a transparent image of the asked size
 * instead of failing.
 */
#include "app/category_icons.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <algorithm>

#include "services/install_folders.h"
#include "services/process_services.h"

namespace {

QPixmap Empty(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// Cells run row by row, 32 to a row: index 40 sits at column 8, row 1, so x = 8·size and y = size.
// Index 0, a missing sheet or a cell beyond the sheet's edge give a transparent image, so the
// result always has kBuiltInCount entries.
std::vector<QPixmap> Slice(const QString& sheetPath, int size) {
  std::vector<QPixmap> icons;
  icons.reserve(TCategoryIcons::kBuiltInCount);
  const QImage sheet(sheetPath);
  for (int index = 0; index < TCategoryIcons::kBuiltInCount; ++index) {
    const int x = (index % TCategoryIcons::kSheetColumns) * size;
    const int y = (index / TCategoryIcons::kSheetColumns) * size;
    if (index == 0 || sheet.isNull() || x + size > sheet.width() || y + size > sheet.height()) {
      icons.push_back(Empty(size));
      continue;
    }
    icons.push_back(QPixmap::fromImage(sheet.copy(x, y, size, size)));
  }
  return icons;
}

// An icon file read at one size: the image of that size when the file has
// one, else its largest scaled down.
QPixmap ReadIcon(const QString& path, int size, QString* error) {
  QImageReader reader(path);
  QImage best;
  // Walks every image of a multi-image file; an exact width match returns at once, otherwise the
  // widest image seen is kept.
  do {
    QImage image = reader.read();
    if (image.isNull()) break;
    if (image.width() == size) return QPixmap::fromImage(image);
    if (best.isNull() || image.width() > best.width()) best = image;
  } while (reader.jumpToNextImage());
  // When nothing could be read, the reader's error text goes to the caller and a null pixmap
  // signals the failure.
  if (best.isNull()) {
    if (error != nullptr) *error = reader.errorString();
    return QPixmap();
  }
  // The aspect ratio is kept, so a non-square image ends up smaller than size in one dimension.
  return QPixmap::fromImage(best.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

TCategoryIcons& TCategoryIcons::Instance() {
  static TCategoryIcons icons;
  return icons;
}

void TCategoryIcons::LoadBuiltIn(const QString& folder) {
  const QString base = QDir(folder).filePath(QStringLiteral("categories_"));
  icons24_ = Slice(base + QStringLiteral("24.png"), 24);
  icons32_ = Slice(base + QStringLiteral("32.png"), 32);
  loaded_ = true;
}

void TCategoryIcons::EnsureLoaded() const {
  if (loaded_) return;
  // Loading happens lazily inside const getters, hence the const_cast and the mutable members.
  const_cast<TCategoryIcons*>(this)->LoadBuiltIn(Settings::GetProgramFolder() +
                                                 QStringLiteral("Icons"));
}

int TCategoryIcons::Count() const {
  EnsureLoaded();
  return static_cast<int>(icons24_.size());
}

QPixmap TCategoryIcons::Icon24(int index) const {
  EnsureLoaded();
  if (index < 0 || index >= static_cast<int>(icons24_.size())) return Empty(24);
  return icons24_[static_cast<size_t>(index)];
}

QPixmap TCategoryIcons::Icon32(int index) const {
  EnsureLoaded();
  if (index < 0 || index >= static_cast<int>(icons32_.size())) return Empty(32);
  return icons32_[static_cast<size_t>(index)];
}

QIcon TCategoryIcons::Icon(int index) const {
  QIcon icon;
  icon.addPixmap(Icon24(index));
  icon.addPixmap(Icon32(index));
  return icon;
}

bool TCategoryIcons::LoadExtraIcons(const QString& userIconsFolder, QString* error) {
  if (GetSettings().ReadInteger(QStringLiteral("Settings"), QStringLiteral("ExtraIcons"), 0) != 1)
    return true;
  EnsureLoaded();
  // Padding repeats image 0, the empty icon, until the lists hold 1001 images, so the first user
  // icon lands exactly at kFirstUserIcon.
  while (static_cast<int>(icons24_.size()) < kFirstUserIcon) {
    icons24_.push_back(icons24_.front());
    icons32_.push_back(icons32_.front());
  }
  QStringList names =
      QDir(userIconsFolder)
          .entryList(QStringList{QStringLiteral("*.ico")}, QDir::Files, QDir::NoSort);
  // By code units, as the names are written.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
  });
  for (const QString& name : names) {
    const QString path = QDir(userIconsFolder).filePath(name);
    QString reason;
    const QPixmap small = ReadIcon(path, 24, &reason);
    // The 32-pixel read is skipped when the 24-pixel read failed, so the reason from the first
    // failure is kept.
    const QPixmap large = small.isNull() ? QPixmap() : ReadIcon(path, 32, &reason);
    if (small.isNull() || large.isNull()) {
      if (error != nullptr) *error = name + QStringLiteral(": ") + reason;
      // Icons are pushed in pairs, so an early return still leaves both lists the same length.
      return false;
    }
    icons24_.push_back(small);
    icons32_.push_back(large);
  }
  return true;
}
