/*
 * Keeps a TImageList's images in order; an image's index is its position, and an image of another
 * size is stretched to the list's size.
 */
#include "ui/common/image_list.h"

namespace VTUtils {

uint32_t TImageList::Add(const QImage& image) {
  if (image.isNull() || image.size() == size_) {
    images_.push_back(image);
  } else {
    images_.push_back(image.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  return static_cast<uint32_t>(images_.size() - 1);
}

// A shared null image answers any index past the end.
const QImage& TImageList::Image(uint32_t index) const {
  static const QImage none;
  return index < images_.size() ? images_[index] : none;
}

}  // namespace VTUtils
