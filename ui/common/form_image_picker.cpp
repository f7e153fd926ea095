/*
 * Runs a two-pane icon chooser over the grouped category icons. Start builds a TImagePickerState
 * from the icon groups and the current icon, fills the group list from it and shows that group's
 * icons; Execute wraps Start with the stored window size, the modal run and the write-back of the
 * chosen index. The two lists report row changes to the state, which keeps the selection and the
 * answer, while the buttons only call Confirm, ChooseNone or reject. Start must run before any
 * button reaches the state, and Execute ensures this.
 */
#include "ui/common/form_image_picker.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "services/process_services.h"
#include "ui/common/category_icons.h"
#include "ui/common/interface_font.h"
#include "ui/common/window_placement.h"

namespace {

// Settings section that holds the picker's "WindowWidth" and "WindowHeight".
const QString kSection = QStringLiteral("ImagePicker");
// The group list's width, wider when a group's name needs it; a line takes
// the icon, the count and their gaps beside the name.
constexpr int kCategoriesWidth = 193;
// A name starts 34 pixels into its line and stops 30 pixels short of the right edge, so it needs
// 64 pixels beyond its own width; this constant adds 6 more.
constexpr int kLineChrome = 24 + 10 + 30 + 6;
// Roles under which Start stores each group's icon count, as text, and its icon number for the
// delegate.
constexpr int kCountRole = Qt::UserRole + 1;
constexpr int kIconRole = Qt::UserRole + 2;

// A category line: stripes, the group's icon, its name, and the number of
// its icons at the right; the selected line on a blue band in white.
class CategoryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Paints the whole line itself, with no call to the base paint, and saves and restores the
  // painter around its pen and brush changes.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // A selected line gets a vertical gradient over its rectangle; other lines alternate white and
    // light grey by row parity, with a grey rule along the bottom.
    if (selected) {
      QLinearGradient band(r.topLeft(), r.bottomLeft());
      band.setColorAt(0, QColor(92, 139, 214));
      band.setColorAt(1, QColor(45, 94, 173));
      painter->fillRect(r, band);
    } else {
      painter->fillRect(r, index.row() % 2 ? QColor(247, 247, 247) : QColor(Qt::white));
      painter->setPen(QColor(224, 224, 224));
      painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
    const QSize iconSize(24, 24);
    const QIcon icon = CategoryIcon(index.data(kIconRole).toInt());
    // The 24-pixel icon sits 4 pixels from the left and is centred vertically: on a 34-pixel line
    // its top is (34 - 24) / 2 = 5 pixels down.
    icon.paint(painter, QRect(QPoint(r.left() + 4, r.top() + (r.height() - 24) / 2), iconSize));
    painter->setPen(selected ? Qt::white : Qt::black);
    const QRect nameRect(r.left() + 24 + 10, r.top(), r.width() - 24 - 10 - 30, r.height());
    // The name is elided on the right to the width left between icon and count, so a long name
    // ends in an ellipsis instead of running under the count.
    painter->drawText(
        nameRect, Qt::AlignLeft | Qt::AlignVCenter,
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, nameRect.width()));
    painter->setPen(selected ? QColor(Qt::white) : QColor(128, 128, 128));
    // The count is right-aligned in a 26-pixel box that ends 4 pixels before the line's right
    // edge.
    painter->drawText(QRect(r.right() - 30, r.top(), 26, r.height()),
                      Qt::AlignRight | Qt::AlignVCenter, index.data(kCountRole).toString());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The line height is fixed at 34 pixels, the icon plus 10, whatever the font gives; only the
    // width comes from the base delegate.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 24 + 10);
  }
};

}  // namespace

TFormImagePicker::TFormImagePicker(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormImagePicker"));
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(6007, QStringLiteral("Icon")));
  setMinimumSize(400, 300);
  resize(575, 334);

  categories_ = new QListWidget(this);
  categories_->setObjectName(QStringLiteral("LBCategory"));
  categories_->setAccessibleName(GetLocalizedText(6007, QStringLiteral("Icon")));
  categories_->setItemDelegate(new CategoryDelegate(categories_));
  categories_->setUniformItemSizes(true);
  // Starts at the minimum width; FitCategories widens it once the group names are known.
  categories_->setFixedWidth(kCategoriesWidth);

  icons_ = new QListWidget(this);
  icons_->setObjectName(QStringLiteral("IconsList"));
  icons_->setAccessibleName(GetLocalizedText(6007, QStringLiteral("Icon")));
  icons_->setViewMode(QListView::IconMode);
  // Icons flow down a column and wrap into the next one, each in a 48-pixel grid cell, and are
  // laid out again when the list is resized.
  icons_->setFlow(QListView::TopToBottom);
  icons_->setResizeMode(QListView::Adjust);
  icons_->setMovement(QListView::Static);
  icons_->setIconSize(QSize(24, 24));
  icons_->setGridSize(QSize(48, 48));
  icons_->setWrapping(true);

  auto* buttons = new QDialogButtonBox(this);
  // The reset role is reported through neither accepted nor rejected, so "none" gets its own
  // connection below.
  QPushButton* none = buttons->addButton(GetLocalizedText(2030, QStringLiteral("none")),
                                         QDialogButtonBox::ResetRole);
  none->setObjectName(QStringLiteral("BtNone"));
  QPushButton* ok =
      buttons->addButton(GetLocalizedText(1, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BtOk"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(GetLocalizedText(2, QStringLiteral("Cancel")),
                                           QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("BtCancel"));

  auto* lists = new QHBoxLayout;
  lists->addWidget(categories_);
  lists->addWidget(icons_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addWidget(buttons);

  // OK goes to Confirm directly instead of through the box's accepted signal, so the state records
  // the choice before the dialog closes.
  connect(ok, &QPushButton::clicked, this, &TFormImagePicker::Confirm);
  connect(icons_, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
  connect(none, &QPushButton::clicked, this, [this] {
    state_->ChooseNone();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Row changes can fire before Start has created the state, hence the null check; picking another
  // group replaces the icon pane at once.
  connect(categories_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!state_) return;
    state_->SelectCategory(row);
    ShowIcons();
  });
  connect(icons_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (state_) state_->SelectIcon(row);
  });
}

void TFormImagePicker::Start(int32_t icon) {
  // Each Start replaces the state, so nothing selected in an earlier run carries over.
  state_ = std::make_unique<TImagePickerState>(IconCategories(CategoryIconCount()), icon);
  // The blocker lasts to the end of Start, so clearing, adding and setCurrentRow never reach
  // SelectCategory; the state's own selected group is shown, and ShowIcons is called explicitly.
  const QSignalBlocker blocker(categories_);
  categories_->clear();
  for (const TIconCategory& category : state_->Categories()) {
    auto* item = new QListWidgetItem(category.Name, categories_);
    item->setData(kCountRole, QString::number(category.Icons.size()));
    item->setData(kIconRole, static_cast<int>(category.Icon));
  }
  categories_->setCurrentRow(state_->SelectedCategory());
  FitCategories();
  ShowIcons();
}

void TFormImagePicker::FitCategories() {
  // Each line shows its group's whole name beside the icon and the count.
  int widest = 0;
  for (int row = 0; row < categories_->count(); ++row)
    widest = std::max(widest,
                      categories_->fontMetrics().horizontalAdvance(categories_->item(row)->text()));
  const int chrome =
      2 * categories_->frameWidth() +
      categories_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, categories_);
  // Example: a widest name of 150 pixels, frame width 1 and a 16-pixel scroll bar give 150 + 70 +
  // 2 + 16 = 238, more than 193, so the list becomes 238 wide.
  categories_->setFixedWidth(std::max(kCategoriesWidth, widest + kLineChrome + chrome));
}

void TFormImagePicker::ShowIcons() {
  // With signals blocked, clearing and refilling report no rows to SelectIcon.
  const QSignalBlocker blocker(icons_);
  icons_->clear();
  const std::vector<uint32_t> icons = state_->ShownIcons();
  for (size_t i = 0; i < icons.size(); ++i) {
    // The caption comes from the icon's position in the shown list, not from its icon number.
    auto* item = new QListWidgetItem(CategoryIcon(static_cast<int>(icons[i])),
                                     TImagePickerState::IconCaption(static_cast<int>(i)), icons_);
    item->setTextAlignment(Qt::AlignHCenter);
  }
  // No icon starts selected, and because the blocker is still active the state is not told of this
  // change.
  icons_->setCurrentRow(-1);
}

void TFormImagePicker::Confirm() {
  // state_ must exist here; the buttons and the double click can only fire during exec, which
  // Execute reaches after Start.
  state_->Confirm();
  accept();
}

bool TFormImagePicker::Execute(int32_t& icon) {
  Start(icon);
  Settings::CSettingsStorage& settings = GetSettings();
  // Each stored value falls back to the current size (575 by 334 from the constructor on a first
  // run) and passes through the state's limits before use.
  resize(TImagePickerState::LimitWidth(
             settings.ReadInteger(kSection, QStringLiteral("WindowWidth"), width())),
         TImagePickerState::LimitHeight(
             settings.ReadInteger(kSection, QStringLiteral("WindowHeight"), height())));
  PlaceOnScreen(this);
  const bool chosen = exec() == QDialog::Accepted;
  // The index is written only on acceptance; the size below is stored however the dialog closed.
  if (chosen) icon = state_->ChosenIcon();
  settings.WriteInteger(kSection, QStringLiteral("WindowHeight"), height());
  settings.WriteInteger(kSection, QStringLiteral("WindowWidth"), width());
  return chosen;
}
