/*
 * Backs the currencies list. The model holds a vector of currencies and the id of the default one,
 * and serves the name, code, enabled state, default mark and id through custom roles. The delegate
 * paints each row only from those roles, so anything a row shows must come through data().
 */
#include "ui/currencies/currency_list_model.h"

#include <QPainter>

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kRowHeight = 24;
constexpr int kInset = 4;
constexpr int kMarkSize = 16;
// The name keeps clear of the code at the right.
constexpr int kCodeSpace = 50;

}  // namespace

void TCurrencyListModel::SetCurrencies(std::vector<dalvo::TCurrency> currencies,
                                       uint64_t defaultId) {
  beginResetModel();
  currencies_ = std::move(currencies);
  defaultId_ = defaultId;
  endResetModel();
}

void TCurrencyListModel::SetDefaultCurrency(uint64_t defaultId) {
  defaultId_ = defaultId;
  // Only the default mark changes, so every row is reported changed instead of resetting the
  // model. An empty list emits nothing, since index(-1) would be invalid.
  if (!currencies_.empty())
    emit dataChanged(index(0), index(static_cast<int>(currencies_.size()) - 1));
}

int TCurrencyListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(currencies_.size());
}

QVariant TCurrencyListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return QVariant();
  const dalvo::TCurrency& currency = currencies_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return FromU16(currency.name);
    case Qt::AccessibleTextRole: {
      const QString code = FromU16(currency.GetCode());
      // A screen reader hears the name and the code, e.g. "Euro EUR", or just the name when the
      // code is empty.
      return code.isEmpty() ? FromU16(currency.name) : FromU16(currency.name) + u' ' + code;
    }
    case kCodeRole:
      return FromU16(currency.GetCode());
    case kEnabledRole:
      return currency.enabled != 0;
    case kDefaultRole:
      // Id 0 never shows the mark, even when defaultId_ is also 0.
      return currency.header.id != 0 && currency.header.id == defaultId_;
    case kIdRole:
      return QVariant::fromValue<qulonglong>(currency.header.id);
    default:
      return QVariant();
  }
}

void TCurrencyRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QRect rect = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  // Stripes follow the row number, with even rows white and odd rows light grey; a selection
  // overrides all three colours.
  QColor background = index.row() % 2 == 0 ? QColor(Qt::white) : QColor(240, 240, 240);
  QColor line(224, 224, 224);
  QColor text = index.data(TCurrencyListModel::kEnabledRole).toBool() ? QColor(Qt::black)
                                                                      : QColor(128, 128, 128);
  if (selected) {
    background = QColor(102, 167, 232);
    line = QColor(96, 144, 229);
    text = Qt::white;
  }
  painter->save();
  painter->fillRect(rect, background);
  painter->setPen(line);
  painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  painter->setFont(option.font);
  painter->setPen(text);

  int nameLeft = rect.left() + kInset;
  if (index.data(TCurrencyListModel::kDefaultRole).toBool()) {
    // The mark is 16 px square and centred vertically: a 24 px row puts it at top + 4, and the
    // name then starts 20 px further right.
    const QRect mark(rect.left() + kInset, rect.top() + (rect.height() - kMarkSize) / 2, kMarkSize,
                     kMarkSize);
    defaultMark_.paint(painter, mark);
    nameLeft += kMarkSize + kInset;
  }
  const QString code = index.data(TCurrencyListModel::kCodeRole).toString();
  const QFontMetrics metrics(option.font);
  const int codeWidth = metrics.horizontalAdvance(code);
  painter->drawText(QRect(rect.right() - codeWidth - kInset, rect.top(), codeWidth, rect.height()),
                    Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, code);
  // The name gets what is left of the row less 50 px for the code, never a negative width. In a
  // row from x 0 to 299 without a mark, the name starts at 4 and is 245 px wide, elided at the
  // right and clipped to that rect.
  const QRect nameRect(nameLeft, rect.top(), std::max(0, rect.right() - kCodeSpace - nameLeft),
                       rect.height());
  painter->setClipRect(nameRect);
  painter->drawText(
      nameRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
      metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameRect.width()));
  painter->restore();
}

QSize TCurrencyRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const QSize base = QStyledItemDelegate::sizeHint(option, index);
  // The height is at least 24 px, or the font height plus 8: a 20 px font gives 28.
  return QSize(base.width(), std::max(kRowHeight, QFontMetrics(option.font).height() + 8));
}
