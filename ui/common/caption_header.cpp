#include "ui/common/caption_header.h"

#include <QEvent>

namespace VTUtils {

namespace {

// Far more than a list has captions; past it the sizes are measured afresh.
constexpr size_t kMostSizes = 256;

}  // namespace

TCaptionHeader::TCaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // As a tree view sets up a header of its own.
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QSize TCaptionHeader::sectionSizeFromContents(int logicalIndex) const {
  // Captions with a font, image or size of their own are measured each time.
  const auto own = [&](Qt::ItemDataRole role) {
    return model()->headerData(logicalIndex, orientation(), role).isValid();
  };
  if (!model() || own(Qt::FontRole) || own(Qt::DecorationRole) || own(Qt::SizeHintRole))
    return QHeaderView::sectionSizeFromContents(logicalIndex);
  TKey key{model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
           isSortIndicatorShown()};
  const auto found = sizes_.find(key);
  if (found != sizes_.end()) return found->second;
  const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
  if (sizes_.size() >= kMostSizes) sizes_.clear();
  sizes_.emplace(std::move(key), size);
  return size;
}

void TCaptionHeader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) sizes_.clear();
  QHeaderView::changeEvent(event);
}

}  // namespace VTUtils
