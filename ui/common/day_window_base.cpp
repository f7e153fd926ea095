/*
 * A base dialog for day-range list windows. Its receiver sends kRebuild to Rebuild and every other
 * notice to OnNotice. The window shortcuts turn keys into ToolBarAction codes. Prepare reads the
 * kept size, and done writes it back once, guarded by closed_, before calling StoreSettings.
 * showEvent gives the focus to the subclass's list tree.
 */
#include "ui/common/day_window_base.h"

#include <QAction>
#include <QVBoxLayout>

#include "services/process_services.h"
#include "ui/common/interface_font.h"

namespace {

// With a window shortcut context, the keys work from any child of the window. The action must be
// added to the window to be active.
QAction* AddShortcut(QWidget* window, const char* name, const QKeySequence& keys) {
  auto* action = new QAction(window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  window->addAction(action);
  return action;
}

}  // namespace

TDayWindowBase::TDayWindowBase(QWidget* owner, const QString& section)
    : QDialog(owner), section_(section) {
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& notice) {
    if (notice.message == Notices::kRebuild) {
      Rebuild();
    } else {
      OnNotice(notice);
    }
  });
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(8, 8, 8, 8);
  layout_->setSpacing(8);
}

// Whatever reaches the receiver while the window is being torn down finds no
// window to handle it.
TDayWindowBase::~TDayWindowBase() { receiver_->Detach(); }

void TDayWindowBase::AddToolBarShortcuts() {
  connect(AddShortcut(this, "ActionPrev", QKeySequence(Qt::ALT | Qt::Key_Left)),
          &QAction::triggered, this, [this] { ToolBarAction(5); });
  connect(AddShortcut(this, "ActionNext", QKeySequence(Qt::ALT | Qt::Key_Right)),
          &QAction::triggered, this, [this] { ToolBarAction(6); });
  connect(AddShortcut(this, "ActionSearch", QKeySequence::Find), &QAction::triggered, this,
          [this] { ToolBarAction(7); });
}

void TDayWindowBase::Prepare(const QString& title) {
  ApplyInterfaceFont(this);
  setWindowTitle(title);
  Settings::CSettingsStorage& settings = GetSettings();
  // Uses 900 by 550 when the section holds no size.
  resize(settings.ReadInteger(section_, QStringLiteral("WindowWidth"), 900),
         settings.ReadInteger(section_, QStringLiteral("WindowHeight"), 550));
}

void TDayWindowBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base showEvent, so the subclass must have built its tree by then.
  ListTree()->setFocus();
}

// closed_ keeps a second done call from writing the size or calling StoreSettings again. A
// minimized size is not kept, but StoreSettings still runs.
void TDayWindowBase::done(int result) {
  if (!closed_) {
    closed_ = true;
    if (!isMinimized()) {
      Settings::CSettingsStorage& settings = GetSettings();
      settings.WriteInteger(section_, QStringLiteral("WindowWidth"), width());
      settings.WriteInteger(section_, QStringLiteral("WindowHeight"), height());
    }
    StoreSettings();
  }
  QDialog::done(result);
}
