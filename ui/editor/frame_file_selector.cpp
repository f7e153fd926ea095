/*
 * Shows the attached files of an entry in a list widget drawn by a custom row delegate, and keeps
 * them in files_, whose order matches the list rows one to one. SetFiles splits a list text and
 * passes each entry to AddFile, which resolves it against places_ and records its name, folder and
 * whether it exists. RefreshList rebuilds every row from files_, shows either the list or the hint
 * label, and posts kRebuild so the host can resize. The buttons add a file through a dialog, drop
 * the selected rows and open a folder; activating a row opens the file after
 * AttachedFiles::CheckOpen. GetFiles joins the full paths again with places_.
 */
#include "ui/editor/frame_file_selector.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "services/process_services.h"
#include "ui/common/file_dialog.h"
#include "ui/common/message_box.h"

namespace {

// 40 pixels hold the 32-pixel icon with 4 pixels above and below; GetPreferredHeight uses the same
// height per row.
constexpr int kRowHeight = 40;
// Item roles carry the folder, the existence flag and the not-found text, so the delegate needs
// nothing from the frame.
constexpr int kFolderRole = Qt::UserRole;
constexpr int kExistsRole = Qt::UserRole + 1;
constexpr int kNotFoundRole = Qt::UserRole + 2;

// One attached file: its icon, its name and, in smaller grey type below,
// its folder, or in red that the file is missing.
class TFileRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect r = option.rect;
    // Selected rows are filled with the highlight colour; the others alternate between white and
    // light grey by row parity.
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    QColor text = option.palette.color(QPalette::Text);
    if (selected) {
      painter->fillRect(r, option.palette.color(QPalette::Highlight));
      text = option.palette.color(QPalette::HighlightedText);
    } else {
      painter->fillRect(r, index.row() % 2 == 1 ? QColor(247, 247, 247) : QColor(Qt::white));
    }
    // Every row draws its left, bottom and right borders, and only row 0 draws a top one, so
    // neighbouring rows share a single line.
    painter->setPen(QColor(216, 216, 216));
    painter->drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->drawLine(r.right(), r.bottom(), r.right(), r.top());
    if (index.row() == 0) painter->drawLine(r.left(), r.top(), r.right(), r.top());

    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    // The icon sits at 4,4 and is 32 pixels square. The name is drawn at x+40 in a 16-pixel band,
    // and the second line at y+21 in 8-point type.
    if (!icon.isNull()) icon.paint(painter, QRect(r.left() + 4, r.top() + 4, 32, 32));
    painter->setPen(text);
    const QRect nameRect(r.left() + 40, r.top() + 4, r.width() - 44, 16);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    QFont small = painter->font();
    small.setPointSize(8);
    painter->setFont(small);
    const QRect folderRect(r.left() + 40, r.top() + 21, r.width() - 44, 16);
    // An existing file shows its folder in grey, or white on the highlight; a missing one shows
    // the not-found text in red.
    if (index.data(kExistsRole).toBool()) {
      painter->setPen(selected ? QColor(Qt::white) : QColor(160, 160, 160));
      painter->drawText(folderRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        index.data(kFolderRole).toString());
    } else {
      painter->setPen(Qt::red);
      painter->drawText(folderRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        index.data(kNotFoundRole).toString());
    }
    painter->restore();
  }
};

QToolButton* GlyphButton(QWidget* parent, const QString& name, QStyle::StandardPixmap pixmap) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(parent->style()->standardIcon(pixmap));
  button->setFixedSize(33, 22);
  return button;
}

}  // namespace

TFrameFileSelector::TFrameFileSelector(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameFileSelector1"));
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("LbFiles"));
  label_->setTextFormat(Qt::PlainText);
  QPalette grey = label_->palette();
  // The hint label uses the disabled text colour for its normal state, so it reads as grey.
  grey.setColor(QPalette::WindowText, grey.color(QPalette::Disabled, QPalette::WindowText));
  label_->setPalette(grey);
  add_ = GlyphButton(this, QStringLiteral("BtAdd"), QStyle::SP_FileDialogNewFolder);
  del_ = GlyphButton(this, QStringLiteral("BtDel"), QStyle::SP_TrashIcon);
  openFolder_ = GlyphButton(this, QStringLiteral("BtOpenFolder"), QStyle::SP_DirOpenIcon);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("FilesList"));
  // Extended selection lets several rows be chosen and removed with one click on the delete
  // button.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setItemDelegate(new TFileRowDelegate(list_));
  list_->setUniformItemSizes(true);

  auto* top = new QHBoxLayout;
  top->addWidget(label_, 1);
  top->addWidget(add_);
  top->addWidget(del_);
  top->addWidget(openFolder_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(1);
  layout->addLayout(top);
  layout->addWidget(list_, 1);

  connect(add_, &QToolButton::clicked, this, &TFrameFileSelector::BtAddClick);
  connect(del_, &QToolButton::clicked, this, &TFrameFileSelector::BtDelClick);
  connect(openFolder_, &QToolButton::clicked, this, &TFrameFileSelector::BtOpenFolderClick);
  connect(list_, &QListWidget::itemSelectionChanged, this, &TFrameFileSelector::UpdateButtons);
  // itemActivated, from a double click or Enter, opens the current row's file.
  connect(list_, &QListWidget::itemActivated, this, [this] { OpenFocusedFile(); });
  Translate();
  RefreshList();
}

void TFrameFileSelector::Translate() {
  notFound_ = GetLocalizedText(2060, QStringLiteral("file not found (deleted or moved)"));
  label_->setText(GetLocalizedText(2062, QStringLiteral("Click + to add file")));
  label_->setAccessibleName(label_->text());
  const QString add = GetLocalizedText(4, QStringLiteral("Add"));
  add_->setToolTip(add);
  add_->setAccessibleName(add);
  const QString del = GetLocalizedText(6, QStringLiteral("Delete"));
  del_->setToolTip(del);
  del_->setAccessibleName(del);
  const QString folder = GetLocalizedText(66000, QStringLiteral("Open folder"));
  openFolder_->setToolTip(folder);
  openFolder_->setAccessibleName(folder);
  list_->setAccessibleName(GetLocalizedText(2057, QStringLiteral("Files")));
}

void TFrameFileSelector::Init(const TNoticeTarget& host, const AttachedFiles::TPlaces& places) {
  host_ = host;
  places_ = places;
  Translate();
}

// All entries are added before a single refresh, so the host gets one kRebuild per call.
void TFrameFileSelector::SetFiles(const QString& text) {
  files_.clear();
  for (const QString& entry : AttachedFiles::Split(text)) AddFile(entry);
  RefreshList();
}

// Empty entries are skipped and duplicates are not checked. Existence is tested only here, so a
// row keeps the state the file had when it was added.
void TFrameFileSelector::AddFile(const QString& path) {
  if (path.isEmpty()) return;
  TFileInfo file;
  file.fullPath = AttachedFiles::Resolve(path, places_);
  file.fileName = AttachedFiles::FileName(file.fullPath);
  file.folder = AttachedFiles::Folder(file.fullPath);
  file.exists = QFileInfo::exists(file.fullPath);
  files_.push_back(std::move(file));
}

QString TFrameFileSelector::GetFiles() const {
  QStringList paths;
  for (const TFileInfo& file : files_) paths << file.fullPath;
  return AttachedFiles::Join(paths, places_);
}

// Rows are recreated from scratch, which drops the current selection. Only existing files get a
// system icon.
void TFrameFileSelector::RefreshList() {
  list_->clear();
  list_->setVisible(!files_.empty());
  label_->setVisible(files_.empty());
  QFileIconProvider icons;
  for (const TFileInfo& file : files_) {
    auto* item = new QListWidgetItem(file.fileName, list_);
    item->setData(kFolderRole, file.folder);
    item->setData(kExistsRole, file.exists);
    item->setData(kNotFoundRole, notFound_);
    if (file.exists) item->setIcon(icons.icon(QFileInfo(file.fullPath)));
    item->setSizeHint(QSize(0, kRowHeight));
  }
  UpdateButtons();
  PostNotice(host_, Notices::kRebuild);
}

// Delete and open-folder need at least one selected row; add stays enabled.
void TFrameFileSelector::UpdateButtons() {
  const bool selected = !list_->selectedItems().isEmpty();
  del_->setEnabled(selected);
  openFolder_->setEnabled(selected);
  add_->setEnabled(true);
}

// Margins plus the button row, the 1-pixel layout spacing, 40 pixels per file and 32 extra; with 3
// files the rows alone take 120 pixels.
int TFrameFileSelector::GetPreferredHeight() const {
  const QMargins margins = layout()->contentsMargins();
  return margins.top() + margins.bottom() + add_->sizeHint().height() + 1 +
         static_cast<int>(files_.size()) * kRowHeight + 32;
}

// The dialog starts in the database folder, and cancelling it returns an empty path. A path that
// AttachedFiles::CanBeStored rejects is refused with a warning that names it.
void TFrameFileSelector::BtAddClick() {
  const QString path = TFileDialog::OpenFile(this, QString(), places_.databaseFolder, {});
  if (path.isEmpty()) return;
  if (!AttachedFiles::CanBeStored(path)) {
    TMessageBox::Warning(this,
                         GetLocalizedText(66004, QStringLiteral("A file whose path holds "
                                                                "\";\" cannot be attached.")) +
                             QLatin1Char('\n') + path);
    return;
  }
  AddFile(path);
  RefreshList();
}

// Row r of the list corresponds to files_[r], so every file whose row is unselected, or has no
// item, is kept in order.
void TFrameFileSelector::BtDelClick() {
  std::vector<TFileInfo> kept;
  for (int row = 0; row < static_cast<int>(files_.size()); ++row) {
    QListWidgetItem* item = list_->item(row);
    if (item == nullptr || !item->isSelected()) kept.push_back(files_[static_cast<size_t>(row)]);
  }
  files_ = std::move(kept);
  RefreshList();
}

// Acts on the current row, not on the selection. A missing file only warns, and a program or
// launcher opens only after the user confirms.
void TFrameFileSelector::OpenFocusedFile() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(files_.size())) return;
  const QString path = files_[static_cast<size_t>(row)].fullPath;
  switch (AttachedFiles::CheckOpen(path)) {
    case AttachedFiles::kMissing:
      TMessageBox::Warning(this, notFound_ + QLatin1Char('\n') + path);
      return;
    case AttachedFiles::kAskFirst:
      if (!TMessageBox::Confirm(
              this, GetLocalizedText(66005, QStringLiteral("This file is a program or a launcher. "
                                                           "Open it all the same?")) +
                        QLatin1Char('\n') + path))
        return;
      break;
    case AttachedFiles::kOpen:
      break;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Uses the folder recorded when the file was added, and checks now that it is still a directory
// before opening it.
void TFrameFileSelector::BtOpenFolderClick() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(files_.size())) return;
  const QString folder = files_[static_cast<size_t>(row)].folder;
  if (!QFileInfo(folder).isDir()) {
    TMessageBox::Warning(this, notFound_ + QLatin1Char('\n') + folder);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
