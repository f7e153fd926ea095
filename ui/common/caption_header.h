#pragma once

#include <QHeaderView>
#include <QSize>
#include <QString>
#include <map>
#include <utility>

namespace VTUtils {

// A list's column header that remembers the room each caption needs. A
// view asks for it whenever it lays itself out and the list's columns are
// fitted after every refill, and measuring a caption shapes its text anew
// each time: the captions change far less often than the rows.
class TCaptionHeader : public QHeaderView {
 public:
  explicit TCaptionHeader(QWidget* parent = nullptr);

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;
  void changeEvent(QEvent* event) override;

 private:
  // The caption, and whether the sections leave room for a sort mark: with
  // the header's font and style (a change of either forgets every size),
  // what the room depends on.
  using TKey = std::pair<QString, bool>;
  mutable std::map<TKey, QSize> sizes_;
};

}  // namespace VTUtils
