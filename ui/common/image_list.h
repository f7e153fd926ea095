#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace VTUtils {

// A numbered list of icons of one size, as the list cells reference them
// (VTColumn::Images and Icons). Views own their image lists; rows only point
// to them. An index that names no image draws nothing.
//
// A list whose pictures say something a cell's text does not (a status, the
// kind of a row, an attachment) names them for a screen reader: the names
// are asked for each time, in the program's language as it is then.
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

  // What the picture at an index says, or an empty text (no names given, a
  // picture that says nothing of its own).
  using TSpokenNames = std::function<QString(uint32_t index)>;
  void SetSpokenNames(TSpokenNames names) { names_ = std::move(names); }
  QString SpokenName(uint32_t index) const { return names_ ? names_(index) : QString(); }

 private:
  QSize size_;
  std::vector<QImage> images_;
  TSpokenNames names_;
};

}  // namespace VTUtils
