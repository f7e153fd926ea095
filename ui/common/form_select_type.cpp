/*
 * Hosts an installed directory tree in a modal dialog to pick one entry or check several. Build
 * asks DirectoryTree::Create for the tree; when none is installed the dialog stays empty and every
 * start and select call returns early. Each run goes through Setup (caption, tree Init with the
 * notice receiver and the session, stored size), then a load, exec and a read of the focused or
 * checked ids. done stores the size and calls the tree's Done on every close.
 */
#include "ui/common/form_select_type.h"

#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/directory_tree.h"
#include "ui/common/interface_font.h"
#include "ui/common/window_placement.h"

namespace {

const QString kMain = QStringLiteral("Main");
const QString kWidthKey = QStringLiteral("CategoriesWindowWidth");
const QString kHeightKey = QStringLiteral("CategoriesWindowHeight");

}  // namespace

TFormSelectType::TFormSelectType(QWidget* owner, TSession& session)
    : QDialog(owner), session_(session) {
  Build();
}

TFormSelectType::TFormSelectType(QWidget* owner, dalvo::TDataBase& database)
    : QDialog(owner), ownSession_(std::make_unique<TSession>(database)), session_(*ownSession_) {
  Build();
}

TFormSelectType::~TFormSelectType() {
  if (!tree_) return;
  tree_->Done();
  // Members are destroyed after this body and before ~QDialog deletes the children, so without
  // this delete the widget would outlive an owned session.
  delete tree_->Widget();  // before the session it may use
}

void TFormSelectType::Build() {
  setObjectName(QStringLiteral("FormSelectType"));
  ApplyInterfaceFont(this);
  // Type 4 is not one of Caption's cases, so this gives the default "Categories" until Setup sets
  // the real caption.
  setWindowTitle(Caption(4));
  setMinimumSize(333, 300);
  resize(500, 480);
  // The tree posts its notices to this receiver; kConfirm closes the dialog as accepted, the same
  // as OK.
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) {
    if (notice.message == IDirectoryTree::kConfirm) accept();
  });
  tree_ = DirectoryTree::Create(this);
  // Without a tree no layout is built and no buttons are connected.
  if (!tree_) return;
  tree_->Widget()->setObjectName(QStringLiteral("FrameCategories1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->addWidget(tree_->Widget());
  connect(tree_->OkButton(), &QPushButton::clicked, this, &QDialog::accept);
  connect(tree_->CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormSelectType::Caption(uint64_t directoryType) {
  // Only 5, 6, 7 and 11 have captions of their own; any other value falls through to "Categories".
  switch (directoryType) {
    case 5:
      return GetLocalizedText(408, QStringLiteral("Tags"));
    case 6:
      return GetLocalizedText(7005, QStringLiteral("Family members"));
    case 7:
      return GetLocalizedText(33004, QStringLiteral("Payee"));
    case 11:
      return GetLocalizedText(57, QStringLiteral("Projects"));
    default:
      return GetLocalizedText(1007, QStringLiteral("Categories"));
  }
}

void TFormSelectType::Setup(uint64_t directoryType) {
  setWindowTitle(Caption(directoryType));
  // The tree is initialised here, before LoadOne or LoadChecked, which always run after Setup.
  tree_->Init(self_, session_);
  Settings::CSettingsStorage& settings = GetSettings();
  resize(settings.ReadInteger(kMain, kWidthKey, width()),
         settings.ReadInteger(kMain, kHeightKey, height()));
  PlaceOnScreen(this);
}

void TFormSelectType::StartOne(uint64_t currentId, uint64_t directoryType) {
  if (!tree_) return;
  Setup(directoryType);
  tree_->LoadOne(currentId, directoryType);
}

void TFormSelectType::StartMany(const std::list<uint64_t>& ids, uint64_t directoryType) {
  if (!tree_) return;
  Setup(directoryType);
  tree_->LoadChecked(ids, directoryType);
}

uint64_t TFormSelectType::SelectOne(uint64_t currentId, uint64_t directoryType) {
  if (!tree_) return currentId;
  StartOne(currentId, directoryType);
  // A cancelled run returns the given id unchanged.
  if (exec() != QDialog::Accepted) return currentId;
  return tree_->FocusedId();
}

bool TFormSelectType::SelectMany(std::list<uint64_t>& ids, uint64_t directoryType) {
  if (!tree_) return false;
  StartMany(ids, directoryType);
  if (exec() != QDialog::Accepted) return false;
  // CheckedIds replaces the caller's list only after OK.
  tree_->CheckedIds(ids);
  return true;
}

void TFormSelectType::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus moves to the tree once the dialog is shown, so the keyboard acts on it at once.
  if (tree_ && tree_->Tree()) tree_->Tree()->setFocus();
}

void TFormSelectType::done(int result) {
  // Every way of closing passes here, so the sizes are kept however it ends.
  if (tree_) tree_->Done();
  // A minimised window leaves the stored sizes as they were.
  if (!isMinimized()) {
    Settings::CSettingsStorage& settings = GetSettings();
    settings.WriteInteger(kMain, kWidthKey, width());
    settings.WriteInteger(kMain, kHeightKey, height());
  }
  QDialog::done(result);
}
