/*
 * Builds the modal accounts dialog: a TAccountsView over the row tree owned by
 * TAccountsWindowRows, with a panel of command buttons beside it. Each row is painted by
 * DrawWindowRow from a TAccountRowPaint filled with that row's data, icon and formatted balance.
 * Commands open the account or group editor, or call the static helpers of TAccountsWindowRows. A
 * command that changes data calls Reload, which rebuilds the rows, expands the added ones and
 * refreshes the button states. Execute restores the window size from the settings, runs the dialog
 * and saves the size again afterwards.
 */
#include "ui/directories/form_accounts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/bar_icons.h"
#include "ui/common/category_icons.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/common/row_tree_model.h"
#include "ui/common/window_placement.h"
#include "ui/directories/account_row_painter.h"
#include "ui/directories/accounts_view.h"
#include "ui/directories/accounts_window_rows.h"
#include "ui/directories/directory_icons.h"
#include "ui/directories/form_edit_acc_group.h"
#include "ui/directories/form_edit_account.h"

using VTUtils::VTNode;

namespace {

const QString kSection = QStringLiteral("Accounts");
constexpr int kIconSize = 32;

// The icon of a hidden account: blended with the highlight colour.
QImage Blended(const QImage& image, const QColor& highlight) {
  // Premultiplied ARGB with SourceAtop paints the half-transparent veil only where the icon is
  // opaque, so the transparent background around the icon stays transparent.
  QImage blended = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&blended);
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  QColor veil = highlight;
  veil.setAlpha(128);
  painter.fillRect(blended.rect(), veil);
  return blended;
}

}  // namespace

TFormAccounts::TFormAccounts(TSession& session, QWidget* owner)
    : QDialog(owner),
      session_(session),
      rows_(std::make_unique<TAccountsWindowRows>(session.Database())) {
  setObjectName(QStringLiteral("FormAccounts"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(5000, QStringLiteral("Accounts")));
  setMinimumSize(400, 300);

  // The view calls this for each row. A node without row data paints nothing.
  auto paint = [this](QPainter& painter, const QStyleOptionViewItem& option, const VTNode& node) {
    const TAccountNodeData* row = rows_->Data(node);
    if (!row) return;
    TAccountRowPaint cell;
    const QRect& r = option.rect;
    // QRect's right() and bottom() are inclusive, so one is added to each. A row starting at x 0
    // and 100 pixels wide has right() 99, and the cell gets 100.
    cell.rect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    cell.selected = option.state.testFlag(QStyle::State_Selected);
    cell.oddChild = node.Index() % 2 == 1;
    // An icon number of 0 or less leaves cell.icon empty.
    if (row->icon > 0) {
      cell.icon = CategoryIcon(row->icon).pixmap(kIconSize, kIconSize).toImage();
      if (!row->visible) cell.icon = Blended(cell.icon, palette().color(QPalette::Highlight));
    }
    if (!row->visible) cell.hiddenMarker = HiddenAccountMarker(16).toImage();
    cell.iconWidth = kIconSize;
    cell.fontSize = view_->font().pointSizeF();
    cell.amount = QString::fromStdU16String(
        session_.Database().FormatAmount(row->balance, row->currencyId, true));
    VTUtils::TPainterCanvas canvas(painter, view_->font());
    DrawWindowRow(canvas, *row, cell);
  };
  // The paint lambda reads view_, which is assigned here. Painting runs only after the constructor
  // returns, so the lambda never sees view_ unset.
  view_ = new TAccountsView(rows_->Rows(), paint, this);
  view_->setObjectName(QStringLiteral("AccountsTree"));
  view_->setAccessibleName(windowTitle());
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setExpandsOnDoubleClick(false);
  ApplyListFont(view_);
  view_->canDrag = [this](const VTNode* node) { return rows_->CanDrag(node); };
  view_->canDrop = [this](const VTNode* target) { return rows_->CanDrop(target); };
  // Drops go through DropOn, which checks again with CanDrag and CanDrop before moving anything.
  view_->drop = [this](const VTNode* target) { DropOn(target); };

  buttonPanel_ = new QWidget(this);
  buttonPanel_->setObjectName(QStringLiteral("ButtonsPanel"));
  add_ = new QToolButton(buttonPanel_);
  add_->setObjectName(QStringLiteral("BtAdd"));
  add_->setText(GetLocalizedText(4, QStringLiteral("Add")));
  add_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // In MenuButtonPopup mode, clicking the main part emits clicked, which runs BtAddClick, and the
  // arrow opens the menu.
  add_->setPopupMode(QToolButton::MenuButtonPopup);
  add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  add_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  addMenu_ = new QMenu(add_);
  addMenu_->setObjectName(QStringLiteral("AddMenu"));
  addMenu_->setAccessibleName(add_->text());
  // A QActionGroup is exclusive by default, so checking one kind unchecks the other. Neither kind
  // is checked until the user first picks one from the menu.
  auto* kinds = new QActionGroup(addMenu_);
  addAccount_ = addMenu_->addAction(BarIcon(TBarIcon::Account),
                                    GetLocalizedText(5004, QStringLiteral("Account")));
  addAccount_->setObjectName(QStringLiteral("BtAccount"));
  addGroup_ = addMenu_->addAction(BarIcon(TBarIcon::Category),
                                  GetLocalizedText(5005, QStringLiteral("Group")));
  addGroup_->setObjectName(QStringLiteral("BtGroup"));
  for (QAction* item : {addAccount_, addGroup_}) {
    item->setCheckable(true);
    kinds->addAction(item);
  }
  add_->setMenu(addMenu_);
  connect(add_, &QToolButton::clicked, this, &TFormAccounts::BtAddClick);
  connect(addAccount_, &QAction::triggered, this, [this] { BtAccountClick(0); });
  connect(addGroup_, &QAction::triggered, this, [this] { BtAccountClick(1); });

  edit_ = new QPushButton(GetLocalizedText(5, QStringLiteral("Edit")), buttonPanel_);
  edit_->setObjectName(QStringLiteral("BtEdit"));
  delete_ = new QPushButton(GetLocalizedText(6, QStringLiteral("Delete")), buttonPanel_);
  delete_->setObjectName(QStringLiteral("BtDel"));
  delete_->setShortcut(QKeySequence::Delete);
  up_ = new QToolButton(buttonPanel_);
  up_->setObjectName(QStringLiteral("BtUp"));
  up_->setIcon(BarIcon(TBarIcon::Up));
  up_->setToolTip(GetLocalizedText(21902, QStringLiteral("Move up")));
  up_->setAccessibleName(up_->toolTip());
  // The arrow buttons take no focus and are left out of the tab order set below, so clicking them
  // leaves keyboard focus in the tree.
  up_->setFocusPolicy(Qt::NoFocus);
  down_ = new QToolButton(buttonPanel_);
  down_->setObjectName(QStringLiteral("BtDown"));
  down_->setIcon(BarIcon(TBarIcon::Down));
  down_->setToolTip(GetLocalizedText(21903, QStringLiteral("Move down")));
  down_->setAccessibleName(down_->toolTip());
  down_->setFocusPolicy(Qt::NoFocus);
  exit_ = new QPushButton(GetLocalizedText(8, QStringLiteral("Close")), buttonPanel_);
  exit_->setObjectName(QStringLiteral("BtExit"));
  exit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  exit_->setDefault(true);
  connect(edit_, &QPushButton::clicked, this, &TFormAccounts::BtEditClick);
  connect(delete_, &QPushButton::clicked, this, &TFormAccounts::BtDelClick);
  connect(up_, &QToolButton::clicked, this, &TFormAccounts::BtUpClick);
  connect(down_, &QToolButton::clicked, this, &TFormAccounts::BtDownClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::reject);

  auto* panel = new QVBoxLayout(buttonPanel_);
  panel->setContentsMargins(6, 0, 0, 0);
  panel->addWidget(add_);
  panel->addWidget(edit_);
  panel->addWidget(delete_);
  auto* arrows = new QHBoxLayout();
  arrows->setSpacing(6);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  panel->addLayout(arrows);
  panel->addStretch(1);
  panel->addWidget(exit_);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addWidget(buttonPanel_);
  setTabOrder(view_, add_);
  setTabOrder(add_, edit_);
  setTabOrder(edit_, delete_);
  setTabOrder(delete_, exit_);

  // Button states follow the current row. Reload also calls UpdateButtons, because a rebuild may
  // change the row's state without moving the current index.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFormAccounts::UpdateButtons);
  // Double-clicking a collapsed row that has children expands it. Any other row, an expanded
  // parent included, opens in its editor.
  connect(view_, &QTreeView::doubleClicked, this, [this] {
    const VTNode* focused = view_->FocusedNode();
    if (!focused) return;
    if (focused->HasChildren() && !view_->IsExpanded(*focused)) {
      view_->expand(view_->IndexOf(focused));
    } else {
      EditRow(focused);
    }
  });
  LayOutButtons();
}

// The view's model observes the row tree in rows_: the view goes first, so
// the model never outlives the tree it detaches from.
TFormAccounts::~TFormAccounts() { delete view_; }

VTUtils::TRowTreeView* TFormAccounts::Tree() const { return view_; }

// The width is the widest button text plus 52, clamped to 100 through 250; the Add text gets 12
// extra and counts as at least 50. For example, a widest text of 80 gives 132, and each arrow
// button then gets (132 - 12) / 2 = 60. The 12 is the panel's 6-pixel left margin plus the 6-pixel
// spacing between the arrows.
void TFormAccounts::LayOutButtons() {
  const QFontMetrics metrics(font());
  int widest = std::max(50, metrics.horizontalAdvance(add_->text()) + 12);
  for (const QPushButton* button : {edit_, delete_, exit_}) {
    widest = std::max(widest, metrics.horizontalAdvance(button->text()));
  }
  const int width = Clamp(widest + 52, 100, 250);
  buttonPanel_->setFixedWidth(width);
  const int small = (width - 6 - 6) / 2;
  up_->setFixedWidth(small);
  down_->setFixedWidth(small);
}

// The stored size defaults to 500 by 500. Its lower clamps match setMinimumSize, 400 by 300.
void TFormAccounts::Execute() {
  Settings::CSettingsStorage& settings = GetSettings();
  resize(Clamp(settings.ReadInteger(kSection, QStringLiteral("WindowWidth"), 500), 400, 10000),
         Clamp(settings.ReadInteger(kSection, QStringLiteral("WindowHeight"), 500), 300, 10000));
  PlaceOnScreen(this);
  // Fills the tree before exec shows it. The size is saved however the dialog closes.
  Reload();
  exec();
  settings.WriteInteger(kSection, QStringLiteral("WindowHeight"), height());
  settings.WriteInteger(kSection, QStringLiteral("WindowWidth"), width());
}

void TFormAccounts::Reload() {
  rows_->Reload();
  for (const VTNode* node : rows_->AddedRows()) view_->expand(view_->IndexOf(node));
  UpdateButtons();
}

// The focused node may be null; ButtonStates receives it as it is.
void TFormAccounts::UpdateButtons() {
  const TAccountsWindowRows::TButtons buttons = rows_->ButtonStates(view_->FocusedNode());
  edit_->setEnabled(buttons.edit);
  delete_->setEnabled(buttons.remove);
  up_->setEnabled(buttons.up);
  down_->setEnabled(buttons.down);
}

// Until a kind has been chosen, a click on Add opens the menu under the button instead of adding.
// Picking an item then runs BtAccountClick.
void TFormAccounts::BtAddClick() {
  if (!addAccount_->isChecked() && !addGroup_->isChecked()) {
    addMenu_->popup(add_->mapToGlobal(add_->rect().bottomLeft()));
    return;
  }
  AddItem();
}

void TFormAccounts::BtAccountClick(int kind) {
  (kind == 0 ? addAccount_ : addGroup_)->setChecked(true);
  add_->setIcon(kind == 0 ? addAccount_->icon() : addGroup_->icon());
  AddItem();
}

// An editor run with id 0 creates a new entry. A nonzero result means something was stored, and
// only then is the tree rebuilt.
void TFormAccounts::AddItem() {
  uint64_t added = 0;
  if (addAccount_->isChecked()) {
    TFormEditAccount editor(session_, this);
    added = editor.Execute(0);
  } else {
    TFormEditAccGroup editor(session_, this);
    added = editor.Execute(0);
  }
  if (added != 0) Reload();
}

// Rows of kind kGroup open the group editor; every other kind opens the account editor. A null
// node, or a node without row data, does nothing.
void TFormAccounts::EditRow(const VTNode* node) {
  const TAccountNodeData* row = node ? rows_->Data(*node) : nullptr;
  if (!row) return;
  uint64_t stored = 0;
  if (row->kind == TAccountNodeData::kGroup) {
    TFormEditAccGroup editor(session_, this);
    stored = editor.Execute(row->id);
  } else {
    TFormEditAccount editor(session_, this);
    stored = editor.Execute(row->id);
  }
  if (stored != 0) Reload();
}

void TFormAccounts::BtEditClick() { EditRow(view_->FocusedNode()); }

// Deleting runs only after the user confirms. The tree is then rebuilt.
void TFormAccounts::BtDelClick() {
  const VTNode* focused = view_->FocusedNode();
  const TAccountNodeData* row = focused ? rows_->Data(*focused) : nullptr;
  if (!row) return;
  const QString question =
      GetLocalizedText(1100, QStringLiteral("Delete selected item(s)")) + QLatin1Char('?');
  if (!TMessageBox::Confirm(this, question)) return;
  TAccountsWindowRows::DeleteRow(session_, *row);
  Reload();
}

// Moves the focused row one sibling up. The callback lets SwapWithSibling ask which rows are
// expanded, and the tree is rebuilt only when it reports a swap.
void TFormAccounts::BtUpClick() {
  const VTNode* focused = view_->FocusedNode();
  auto expanded = [this](const VTNode& node) { return view_->IsExpanded(node); };
  if (focused && rows_->SwapWithSibling(*focused, -1, expanded)) Reload();
}

void TFormAccounts::BtDownClick() {
  const VTNode* focused = view_->FocusedNode();
  auto expanded = [this](const VTNode& node) { return view_->IsExpanded(node); };
  if (focused && rows_->SwapWithSibling(*focused, +1, expanded)) Reload();
}

// Both checks are repeated here, because DropOn is also a public command. A null target stands for
// the area below the rows, which DropGroup turns into the group the account moves to.
void TFormAccounts::DropOn(const VTNode* target) {
  const VTNode* focused = view_->FocusedNode();
  if (!rows_->CanDrag(focused) || !rows_->CanDrop(target)) return;
  TAccountsWindowRows::MoveAccount(session_, rows_->Data(*focused)->id, rows_->DropGroup(target));
  Reload();
}

// The dialog lives on the stack and is destroyed when Execute returns.
void RunAccountsWindow(QWidget* owner, TSession& session) {
  TFormAccounts window(session, owner);
  window.Execute();
}
