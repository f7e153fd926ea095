/*
 * Runs the modal window that shows one directory at a time in a TFrameCategories in management
 * mode. A tool bar of checkable actions, one per directory kind, picks which directory is shown.
 * Each action passes its kind to ShowDirectory, which reloads the frame with that kind as root,
 * checks only that action and retitles the window. Execute must initialise the frame before the
 * first load, because Load ignores an uninitialised frame. Execute also restores the saved size,
 * runs the dialog and writes the size back afterwards. The destructor calls the frame's Done so
 * the frame can save its own settings.
 */
#include "ui/directories/form_types.h"

#include <QAction>
#include <QActionGroup>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/bar_icons.h"
#include "ui/common/interface_font.h"
#include "ui/common/posted_notice.h"
#include "ui/common/row_tree_view.h"
#include "ui/common/window_placement.h"
#include "ui/directories/frame_categories.h"

namespace {

const QString kSection = QStringLiteral("CategoriesForm");

struct TDirectoryButton {
  const char* name;
  uint64_t kind;
  TBarIcon icon;
};

// The array order is the tool bar order. Each kind is also the root id that ShowDirectory passes
// to the frame.
constexpr TDirectoryButton kButtons[] = {
    {"BtTransactions", 4, TBarIcon::Category}, {"BtEvents", 10, TBarIcon::Day},
    {"BtBudget", 9, TBarIcon::Month},          {"BtLoans", 8, TBarIcon::Account},
    {"BtFamily", 6, TBarIcon::Family},         {"BtPayee", 7, TBarIcon::Payee},
    {"BtProjects", 11, TBarIcon::Project},     {"BtTags", 5, TBarIcon::Tag},
};

// The caption of a directory's button.
QString ButtonCaption(uint64_t kind) {
  switch (kind) {
    case 4:
      return GetLocalizedText(1011, QStringLiteral("Transactions"));
    case 10:
      return GetLocalizedText(58, QStringLiteral("Events"));
    case 9:
      return GetLocalizedText(1081, QStringLiteral("Budget"));
    case 8:
      return GetLocalizedText(1102, QStringLiteral("Loans"));
    case 6:
      return GetLocalizedText(7005, QStringLiteral("Family members"));
    case 7:
      return GetLocalizedText(33004, QStringLiteral("Payee"));
    case 11:
      return GetLocalizedText(57, QStringLiteral("Projects"));
    case 5:
      return GetLocalizedText(7006, QStringLiteral("Tags"));
    default:
      return QString();
  }
}

}  // namespace

TFormTypes::TFormTypes(TSession& session, QWidget* owner) : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("FormTypes"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(7000, QStringLiteral("Categories")));
  setMinimumSize(400, 350);
  resize(764, 426);

  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toolBar_->setIconSize(QSize(16, 16));
  buttons_ = new QActionGroup(this);
  // With optional exclusion, clicking the checked button unchecks it. ShowDirectory then checks it
  // again, because it sets every button's state itself.
  buttons_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  int index = 0;
  for (const TDirectoryButton& button : kButtons) {
    // True only for the fifth entry, so a separator falls between the loans button and the family
    // members button.
    if (index++ == 4) toolBar_->addSeparator();
    QAction* action = toolBar_->addAction(BarIcon(button.icon), ButtonCaption(button.kind));
    action->setObjectName(QLatin1String(button.name));
    action->setCheckable(true);
    // ShowDirectory finds the button to check by comparing this stored kind.
    action->setData(QVariant::fromValue<qulonglong>(button.kind));
    buttons_->addAction(action);
    connect(action, &QAction::triggered, this, [this, kind = button.kind] { ShowDirectory(kind); });
  }

  frame_ = new TFrameCategories(this);
  frame_->setObjectName(QStringLiteral("FrameCategories1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 0, 5, 5);
  layout->addWidget(toolBar_);
  layout->addWidget(frame_, 1);
  // Wide enough by default for every directory's button, in any language.
  resize(std::max(width(), toolBar_->sizeHint().width() + layout->contentsMargins().left() +
                               layout->contentsMargins().right()),
         height());
  connect(frame_->CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
  connect(frame_->OkButton(), &QPushButton::clicked, this, &QDialog::accept);
  // The frame confirms rows only in select mode, which this window never uses.
  receiver_ = new TNoticeReceiver(this, [](const TNotice&) {});
}

// Done is called here, while the frame still exists, so it can write its column width and drop its
// session connection.
TFormTypes::~TFormTypes() { frame_->Done(); }

void TFormTypes::Execute(uint64_t kind) {
  // Init does nothing on a repeated call.
  frame_->Init(receiver_, session_);
  Settings::CSettingsStorage& settings = GetSettings();
  resize(settings.ReadInteger(kSection, QStringLiteral("WindowWidth"), width()),
         settings.ReadInteger(kSection, QStringLiteral("WindowHeight"), height()));
  PlaceOnScreen(this);
  // Kind 0 falls back to 4, the transactions' categories.
  ShowDirectory(kind == 0 ? 4 : kind);
  exec();
  // The size is written back only when the window is not minimized.
  if (!isMinimized()) {
    settings.WriteInteger(kSection, QStringLiteral("WindowWidth"), width());
    settings.WriteInteger(kSection, QStringLiteral("WindowHeight"), height());
  }
}

void TFormTypes::ShowDirectory(uint64_t kind) {
  // The kind becomes the frame's root id, with no select mode and no row to focus.
  frame_->Load(false, 0, kind);
  // The title names the directory shown: "Categories" for the transactions'
  // categories, else the directory's own name ("Payee", "Tags" ...).
  QString title = GetLocalizedText(7000, QStringLiteral("Categories"));
  for (QAction* action : buttons_->actions()) {
    // Only the button whose kind matches ends up checked. For an unknown kind, every button is
    // unchecked and the title stays "Categories".
    const bool shown = action->data().toULongLong() == kind;
    action->setChecked(shown);
    if (shown && kind != 4) title = action->text();
  }
  setWindowTitle(title);
}

void TFormTypes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The frame's tree exists only after Init, which Execute runs before exec shows the window.
  if (frame_->Tree()) frame_->Tree()->setFocus();
}

void RunDirectoriesWindow(QWidget* owner, TSession& session, uint64_t kind) {
  // The window lives on the stack, so its destructor, and with it the frame's Done, runs as soon
  // as Execute returns.
  TFormTypes window(session, owner);
  window.Execute(kind);
}
