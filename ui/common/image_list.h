#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace VTUtils {

// A numbered list of icons of one size, as the list cells reference them
// (VTColumn::Images and Icons). Views own their image lists; rows only point
// to them. An index that names no image draws nothing.
class TImageList {
 public:
  explicit TImageList(QSize size) : size_(size) {}

  QSize Size() const { return size_; }
  int Width() const { return size_.width(); }
  int Height() const { return size_.height(); }
  size_t Count() const { return images_.size(); }

  // Appends an image, scaled to the list's size when it differs; returns its index.
  uint32_t Add(const QImage& image);
  // The image at index, or a null image.
  const QImage& Image(uint32_t index) const;

 private:
  QSize size_;
  std::vector<QImage> images_;
};

}  // namespace VTUtils
