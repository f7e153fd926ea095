/*
 * Provides the directory tree frame: a searchable tree of one directory's items, a panel of
 * command buttons, a context menu, and drag and drop. The constructor builds the widgets, and
 * Init, effective once until Done, creates the TCategoryTree logic and the view on top of it and
 * wires everything. Load resets the logic to a root and calls Fill, the single refresh path:
 * filter by the search text, reapply each row's remembered expansion, open all rows while
 * searching, then update the buttons. Commands go through the category command functions with
 * commanding_ set, so the session's change signal does not refill during them, and each command
 * refills itself afterwards. programExpands_ marks expansions made by the code, so they are not
 * stored as the person's choice.
 */
#include "ui/directories/frame_categories.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/bar_icons.h"
#include "ui/common/button_image.h"
#include "ui/common/interface_font.h"
#include "ui/common/row_tree_model.h"
#include "ui/directories/categories_view.h"
#include "ui/directories/category_commands.h"
#include "ui/directories/category_tree.h"
#include "ui/directories/form_edit_type.h"

using VTUtils::VTNode;

namespace {

const QString kSection = QStringLiteral("CategoriesFrame");
const QString kWidthKey = QStringLiteral("FirstColumnWidth");

QPushButton* NewButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

QToolButton* NewImageButton(QWidget* parent, const char* name, const QIcon& icon,
                            const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setIcon(icon);
  button->setToolTip(text);
  button->setAccessibleName(text);
  // Plain buttons rather than flat ones, so the arrow and sort buttons look like the push buttons
  // beside them.
  button->setAutoRaise(false);
  return button;
}

}  // namespace

TFrameCategories::TFrameCategories(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameCategories"));
  // The holder starts with only the search box; Init inserts the tree view above it.
  treeHolder_ = new QWidget(this);
  auto* treeLayout = new QVBoxLayout(treeHolder_);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  search_ = new QLineEdit(treeHolder_);
  search_->setObjectName(QStringLiteral("EdSearch"));
  search_->addAction(BarIcon(TBarIcon::Search), QLineEdit::LeadingPosition)
      ->setText(GetLocalizedText(23013, QStringLiteral("Search")));
  clearSearch_ = search_->addAction(BarIcon(TBarIcon::Clear), QLineEdit::TrailingPosition);
  clearSearch_->setText(GetLocalizedText(17, QStringLiteral("Clear")));
  clearSearch_->setObjectName(QStringLiteral("BtSearchClear"));
  // Hidden until there is search text; SearchChanged and ClearSearch keep it in step with the
  // text.
  clearSearch_->setVisible(false);
  treeLayout->addWidget(search_);
  connect(search_, &QLineEdit::textChanged, this, &TFrameCategories::SearchChanged);
  connect(clearSearch_, &QAction::triggered, this, &TFrameCategories::ClearSearch);

  // BuildButtons creates buttonPanel_, so it must run before the layout adds the panel.
  BuildButtons();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(treeHolder_, 1);
  layout->addWidget(buttonPanel_);
}

// The view's model observes the row tree in logic_: the view goes first, so
// the model never outlives the tree it detaches from.
TFrameCategories::~TFrameCategories() { delete view_; }

// Creates the command buttons and the context menu with no texts on the push buttons or the first
// four menu entries. Init fills those texts, and LayOutButtonPanel sizes the panel from them.
void TFrameCategories::BuildButtons() {
  buttonPanel_ = new QWidget(this);
  buttonPanel_->setObjectName(QStringLiteral("ButtonsPanel"));
  add_ = NewButton(buttonPanel_, "BtAdd");
  addSub_ = NewButton(buttonPanel_, "BtAddSub");
  edit_ = NewButton(buttonPanel_, "BtEdit");
  delete_ = NewButton(buttonPanel_, "BtDelete");
  up_ = NewImageButton(buttonPanel_, "BtUp", BarIcon(TBarIcon::Up),
                       GetLocalizedText(21902, QStringLiteral("Move up")));
  down_ = NewImageButton(buttonPanel_, "BtDown", BarIcon(TBarIcon::Down),
                         GetLocalizedText(21903, QStringLiteral("Move down")));
  sort_ = NewImageButton(buttonPanel_, "BtSort", style()->standardIcon(QStyle::SP_ArrowDown),
                         GetLocalizedText(7008, QStringLiteral("Sort by name")));
  ok_ = NewButton(buttonPanel_, "BtOK");
  ok_->setDefault(true);
  ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  cancel_ = NewButton(buttonPanel_, "BtCancel");

  auto* panel = new QVBoxLayout(buttonPanel_);
  panel->setContentsMargins(6, 0, 0, 0);
  panel->addWidget(add_);
  panel->addWidget(addSub_);
  panel->addWidget(edit_);
  panel->addWidget(delete_);
  auto* arrows = new QHBoxLayout();
  arrows->setSpacing(6);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  arrows->addWidget(sort_);
  panel->addLayout(arrows);
  panel->addStretch(1);
  panel->addWidget(ok_);
  panel->addWidget(cancel_);

  connect(add_, &QPushButton::clicked, this, &TFrameCategories::BtAddClick);
  connect(addSub_, &QPushButton::clicked, this, &TFrameCategories::BtAddSubClick);
  connect(edit_, &QPushButton::clicked, this, &TFrameCategories::BtEditClick);
  connect(delete_, &QPushButton::clicked, this, &TFrameCategories::BtDeleteClick);
  connect(up_, &QToolButton::clicked, this, &TFrameCategories::BtUpClick);
  connect(down_, &QToolButton::clicked, this, &TFrameCategories::BtDownClick);
  connect(sort_, &QToolButton::clicked, this, &TFrameCategories::BtSortClick);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("TypesMenu"));
  // The menu entries call the same slots as the buttons, and Init copies the buttons' texts onto
  // them.
  menuAdd_ = menu_->addAction(QString(), this, &TFrameCategories::BtAddClick);
  menuAdd_->setObjectName(QStringLiteral("MenuAdd"));
  menuAddSub_ = menu_->addAction(QString(), this, &TFrameCategories::BtAddSubClick);
  menuAddSub_->setObjectName(QStringLiteral("MenuAddSub"));
  menuEdit_ = menu_->addAction(QString(), this, &TFrameCategories::BtEditClick);
  menuEdit_->setObjectName(QStringLiteral("MenuEdit"));
  menuDelete_ = menu_->addAction(QString(), this, &TFrameCategories::BtDeleteClick);
  menuDelete_->setObjectName(QStringLiteral("MenuDelete"));
  // The action is also added to the frame itself, so with this context Delete works whenever focus
  // is anywhere inside the frame, not only while the menu is open.
  menuDelete_->setShortcut(QKeySequence::Delete);
  menuDelete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(menuDelete_);
  menu_->addSeparator();
  QAction* expand = menu_->addAction(GetLocalizedText(23014, QStringLiteral("Expand all")), this,
                                     &TFrameCategories::BtExpandAllClick);
  expand->setObjectName(QStringLiteral("BtExpandAll"));
  QAction* collapse = menu_->addAction(GetLocalizedText(23015, QStringLiteral("Collapse all")),
                                       this, &TFrameCategories::BtCollapseAllClick);
  collapse->setObjectName(QStringLiteral("BtCollapseAll"));
  QAction* toRoot = menu_->addAction(GetLocalizedText(23034, QStringLiteral("Move to root")), this,
                                     &TFrameCategories::BtMoveToRootClick);
  toRoot->setObjectName(QStringLiteral("BtMoveToRoot"));
}

void TFrameCategories::Init(const TNoticeTarget& host, TSession& session) {
  // A second call before Done changes nothing, so a host can call Init before every run.
  if (initialised_) return;
  host_ = host;
  session_ = &session;
  // The logic is owned here, while the view belongs to treeHolder_ as its Qt parent; the
  // destructor deletes the view first.
  logic_ = std::make_unique<TCategoryTree>(session.Database());
  view_ = new TCategoriesView(*logic_, treeHolder_);
  view_->setObjectName(QStringLiteral("CategoriesTree"));
  view_->setAccessibleName(GetLocalizedText(7000, QStringLiteral("Categories")));
  ApplyListFont(view_);
  ApplyInterfaceFont(view_->header());
  // Index 0 puts the tree above the search box and gives it all the spare height.
  static_cast<QVBoxLayout*>(treeHolder_->layout())->insertWidget(0, view_, 1);
  setTabOrder(view_, search_);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Drag and drop in the view asks the frame, which checks the selection against the target and
  // carries out the move.
  view_->canDrop = [this](const VTNode* target) { return CanDropSelected(target); };
  view_->drop = [this](const VTNode* target) { DropSelected(target); };
  connect(view_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { menu_->popup(view_->viewport()->mapToGlobal(point)); });
  connect(view_, &QTreeView::doubleClicked, this, &TFrameCategories::CategoriesTreeDblClick);
  // Opening or closing a row by hand updates the row's remembered state, which ApplyExpansion
  // restores after each fill.
  connect(view_, &QTreeView::expanded, this,
          [this](const QModelIndex& index) { RowOpenedOrClosed(index, true); });
  connect(view_, &QTreeView::collapsed, this,
          [this](const QModelIndex& index) { RowOpenedOrClosed(index, false); });
  // Both the current row and the selection feed ButtonStates, so either change refreshes the
  // buttons.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFrameCategories::UpdateButtons);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFrameCategories::UpdateButtons);
  connect(&session, &TSession::DataChanged, this, &TFrameCategories::SessionChanged);

  add_->setText(GetLocalizedText(4, QStringLiteral("Add")));
  addSub_->setText(GetLocalizedText(7001, QStringLiteral("Add child")));
  edit_->setText(GetLocalizedText(5, QStringLiteral("Edit")));
  delete_->setText(GetLocalizedText(6, QStringLiteral("Delete")));
  ok_->setText(GetLocalizedText(1, QStringLiteral("OK")));
  menuAdd_->setText(add_->text());
  menuAddSub_->setText(addSub_->text());
  menuEdit_->setText(edit_->text());
  menuDelete_->setText(delete_->text());
  search_->setPlaceholderText(GetLocalizedText(23013, QStringLiteral("Search")));
  search_->setAccessibleName(search_->placeholderText());
  clearSearch_->setText(GetLocalizedText(3011, QStringLiteral("Clear search")));
  noneText_ = GetLocalizedText(2030, QStringLiteral("<none>"));
  // FirstColumnWidth gives -1 when no width was saved, and the columns then fit their rows.
  logic_->SetupHeader(GetLocalizedText(401, QStringLiteral("Name")),
                      GetLocalizedText(405, QStringLiteral("Comment")), FirstColumnWidth());
  view_->header()->setMinimumSectionSize(50);
  // The comments, the longer texts, take the room the names leave.
  view_->SetStretchColumn(TCategoryTree::kCommentTag);
  // Init starts in management mode with multiple selection, which hides OK and shows Close.
  SetSelectMode(false, true);
  // Runs after the texts are set, because the panel width depends on them.
  LayOutButtonPanel();
  initialised_ = true;
}

int TFrameCategories::FirstColumnWidth() const {
  // The width the person gave the name column; before any, none: the
  // columns fit their rows.
  return GetSettings().ReadInteger(kSection, kWidthKey, -1);
}

void TFrameCategories::LayOutButtonPanel() {
  // The panel width is the widest button text plus 52, held to between 120 and 250. The three
  // small buttons share what is left after the panel's left margin of 6 and two spacings of 6.
  // With the widest text at 90, the panel is 142 wide and each small button is (142 - 18) / 3 =
  // 41.
  const QFontMetrics metrics(font());
  int widest = 50;
  for (const QPushButton* button : {add_, addSub_, edit_, delete_, ok_, cancel_}) {
    widest = std::max(widest, metrics.horizontalAdvance(button->text()));
  }
  const int width = Clamp(widest + 52, 120, 250);
  buttonPanel_->setFixedWidth(width);
  const int small = (width - 6 - 2 * 6) / 3;
  for (QToolButton* button : {up_, down_, sort_}) button->setFixedWidth(small);
}

void TFrameCategories::Done() {
  // The name column's width is saved only while it is not in fitted state, so a width the columns
  // chose for themselves is not saved.
  if (!initialised_) return;
  const std::vector<VTUtils::VTHeaderColumn>& columns = logic_->Rows().Header().Columns();
  if (!columns.empty() && !columns.front().Fitted) {
    GetSettings().WriteInteger(kSection, kWidthKey, view_->header()->sectionSize(0));
  }
  // After this the frame ignores the session's changes, and with initialised_ false the commands
  // and loads do nothing until Init runs again.
  disconnect(session_, nullptr, this, nullptr);
  host_ = TNoticeTarget();
  initialised_ = false;
}

void TFrameCategories::SetSelectMode(bool selectMode, bool multiple) {
  selectMode_ = selectMode;
  view_->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
  // OK is visible only in select mode, and Cancel reads "Cancel" there and "Close" otherwise.
  ok_->setVisible(selectMode);
  if (selectMode) {
    cancel_->setText(GetLocalizedText(2, QStringLiteral("Cancel")));
    SetButtonImage(cancel_, style()->standardIcon(QStyle::SP_DialogCancelButton));
  } else {
    cancel_->setText(GetLocalizedText(8, QStringLiteral("Close")));
    SetButtonImage(cancel_, style()->standardIcon(QStyle::SP_DialogCloseButton));
  }
}

void TFrameCategories::Load(bool selectMode, uint64_t focusId, uint64_t rootId) {
  if (!initialised_) return;
  // Management mode allows multiple selection; select mode picks one row.
  SetSelectMode(selectMode, !selectMode);
  logic_->Reset(rootId, selectMode, noneText_);
  Fill();
  // The focus id is applied only in select mode; in management mode nothing is focused after a
  // load.
  if (selectMode) FocusItem(focusId);
  view_->viewport()->update();
}

void TFrameCategories::LoadChecked(const std::list<uint64_t>& ids, uint64_t rootId) {
  if (!initialised_) return;
  // Load sets single selection for select mode, so it is switched to multiple afterwards to let
  // the listed ids be selected together.
  Load(true, 0, rootId);
  SetSelectMode(true, true);
  SelectListed(ids);
  UpdateButtons();
}

void TFrameCategories::Fill() {
  if (!initialised_) return;
  // ApplyExpansion runs before RevealMatches, so while searching, the opening of every row wins
  // over the remembered states.
  logic_->Fill(search_->text());
  ApplyExpansion();
  RevealMatches();
  UpdateButtons();
}

void TFrameCategories::RevealMatches() {
  // While searching, every row left holds a match or has one below it: all
  // rows open, so the matches show. The frame opens them itself, through
  // the view's own opening of everything, which tells no row: nothing is
  // stored, and the rows' remembered state stays the person's (the next
  // fill without a search text shows it again).
  if (search_->text().isEmpty()) return;
  const QScopedValueRollback<bool> quiet(programExpands_, true);
  view_->expandAll();
}

void TFrameCategories::RowOpenedOrClosed(const QModelIndex& index, bool expanded) {
  const VTNode* node = VTUtils::TRowTreeModel::NodeOf(index);
  if (!node) return;
  // The logic always learns the row's state, but it is stored only for the person's own openings
  // and closings.
  logic_->SetExpanded(*node, expanded);
  if (!programExpands_) logic_->StoreOrder();
}

// Walks the whole tree and sets the view's expansion to each row's remembered state, touching only
// rows with children whose state differs. The expanded and collapsed signals that follow only
// repeat the same state, and with programExpands_ set nothing is stored.
void TFrameCategories::ApplyExpansion() {
  const QScopedValueRollback<bool> quiet(programExpands_, true);
  std::vector<const VTNode*> stack{&logic_->Rows().Root()};
  while (!stack.empty()) {
    const VTNode* node = stack.back();
    stack.pop_back();
    // Children are pushed before the root is skipped, so the walk still reaches every row below
    // it.
    for (int i = 0; i < node->ChildCount(); ++i) stack.push_back(&node->Child(i));
    if (node->IsRoot() || !node->HasChildren()) continue;
    const TCategoryNodeData* data = logic_->Data(*node);
    if (data && view_->IsExpanded(*node) != data->expanded) {
      view_->setExpanded(view_->IndexOf(node), data->expanded);
    }
  }
}

void TFrameCategories::FocusItem(uint64_t id) {
  const QScopedValueRollback<bool> quiet(programExpands_, true);
  // Selection and current row are cleared first, so when the id is 0 or not found, no row stays
  // selected.
  view_->selectionModel()->clearSelection();
  view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  if (VTNode* node = logic_->FindNode(id)) {
    const QModelIndex index = view_->IndexOf(node);
    view_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The found row is also opened and scrolled into view; under programExpands_ this opening is
    // not stored.
    view_->expand(index);
    view_->scrollTo(index);
  }
  UpdateButtons();
}

void TFrameCategories::SelectListed(const std::list<uint64_t>& ids) {
  const QScopedValueRollback<bool> quiet(programExpands_, true);
  std::vector<VTNode*> stack{&logic_->Rows().Root()};
  QItemSelection selection;
  while (!stack.empty()) {
    VTNode* node = stack.back();
    stack.pop_back();
    // Children are pushed in reverse so they are popped in their shown order.
    for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(&node->Child(i));
    if (node->IsRoot()) continue;
    const TCategoryNodeData* data = logic_->Data(*node);
    // Only item rows with an id in the list are selected; rows without item data never are.
    const bool listed =
        data && data->item && std::find(ids.begin(), ids.end(), data->id) != ids.end();
    const QModelIndex index = view_->IndexOf(node);
    if (listed) selection.select(index, index);
    // Every row is set: listed rows open and all others close, so only the chosen rows' branches
    // show.
    view_->setExpanded(index, listed);
  }
  // The whole selection replaces the old one in one step.
  view_->selectionModel()->select(selection,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

uint64_t TFrameCategories::GetFocusedId() const {
  if (!view_) return 0;
  const VTNode* node = view_->FocusedNode();
  // Gives 0 before Init and when the focused row is not an item.
  return logic_->IsItem(node) ? logic_->Data(*node)->id : 0;
}

void TFrameCategories::GetCheckedIds(std::list<uint64_t>& ids) const {
  // The list is emptied first, so it comes back empty before Init.
  ids.clear();
  if (!view_) return;
  for (uint64_t id : logic_->ItemIds(view_->SelectedNodes())) ids.push_back(id);
}

void TFrameCategories::UpdateButtons() {
  if (!view_) return;
  // The logic decides the states from the focused row and the number of selected rows. Add and
  // Sort are not touched here and stay enabled.
  const TCategoryTree::TButtons buttons =
      logic_->ButtonStates(view_->FocusedNode(), view_->SelectedNodes().size());
  ok_->setEnabled(buttons.ok);
  addSub_->setEnabled(buttons.addChild);
  edit_->setEnabled(buttons.edit);
  delete_->setEnabled(buttons.remove);
  up_->setEnabled(buttons.up);
  down_->setEnabled(buttons.down);
  menuAddSub_->setEnabled(buttons.addChild);
  menuEdit_->setEnabled(buttons.edit);
  menuDelete_->setEnabled(buttons.remove);
}

VTUtils::TRowTreeView* TFrameCategories::Tree() const { return view_; }

uint64_t TFrameCategories::EditItem(uint64_t id, uint64_t parentId) {
  // commanding_ stays set for the whole modal edit, so the session change from storing the item
  // does not start a Fill; the caller refills if anything was stored.
  commanding_ = true;
  TFormEditType editor(*session_, this);
  const uint64_t stored = editor.Execute(id, parentId);
  commanding_ = false;
  return stored;
}

void TFrameCategories::AddItem(uint64_t parentId) {
  const uint64_t added = EditItem(0, parentId);
  if (added == 0) return;
  // The tree is refilled first, so the new item's row exists when FocusItem looks it up.
  Fill();
  FocusItem(added);
}

void TFrameCategories::BtAddClick() {
  if (!initialised_) return;
  const VTNode* focused = view_->FocusedNode();
  // With no focused item the id is 0, and ParentForNewItem chooses the parent from that and the
  // shown root.
  const uint64_t focusedId = logic_->IsItem(focused) ? logic_->Data(*focused)->id : 0;
  AddItem(ParentForNewItem(*session_, focusedId, logic_->RootId()));
}

void TFrameCategories::BtAddSubClick() {
  if (!initialised_) return;
  const VTNode* focused = view_->FocusedNode();
  // A child can be added only under a focused item row.
  if (logic_->IsItem(focused)) AddItem(logic_->Data(*focused)->id);
}

void TFrameCategories::BtEditClick() {
  if (!initialised_) return;
  const VTNode* focused = view_->FocusedNode();
  if (!logic_->IsItem(focused)) return;
  // Editing ignores the parent id, so 0 is passed; the tree is refilled only when the editor
  // stored something.
  if (EditItem(logic_->Data(*focused)->id, 0) != 0) Fill();
}

void TFrameCategories::BtDeleteClick() {
  if (!initialised_) return;
  commanding_ = true;
  // All selected item rows are deleted together, and the tree is refilled only when the command
  // reports a change.
  const bool changed = DeleteDirectoryItems(*session_, logic_->ItemIds(view_->SelectedNodes()));
  commanding_ = false;
  if (changed) Fill();
}

void TFrameCategories::BtUpClick() {
  if (!initialised_) return;
  const VTNode* focused = view_->FocusedNode();
  // -1 moves the row up and +1 down; Fill runs only when a swap happened.
  if (focused && logic_->SwapWithSibling(*focused, -1)) Fill();
}

void TFrameCategories::BtDownClick() {
  if (!initialised_) return;
  const VTNode* focused = view_->FocusedNode();
  if (focused && logic_->SwapWithSibling(*focused, +1)) Fill();
}

void TFrameCategories::BtSortClick() {
  if (!initialised_) return;
  // Only the buttons are refreshed here; no Fill follows the sort.
  logic_->SortByName();
  UpdateButtons();
}

bool TFrameCategories::CanDropSelected(const VTNode* target) const {
  // Before Init there is no logic, so the check answers false without touching it.
  return initialised_ && logic_->CanDrop(target, view_->SelectedNodes());
}

void TFrameCategories::DropSelected(const VTNode* target) {
  if (!CanDropSelected(target)) return;
  // The new parent is taken from the target before the move. BtMoveToRootClick passes no target.
  const uint64_t parent = logic_->DropParent(target);
  commanding_ = true;
  MoveDirectoryItems(*session_, logic_->ItemIds(view_->SelectedNodes()), parent);
  commanding_ = false;
  // The tree is refilled after any drop that passed the check.
  Fill();
}

void TFrameCategories::BtMoveToRootClick() { DropSelected(nullptr); }

void TFrameCategories::BtExpandAllClick() { SetAllExpanded(true); }

void TFrameCategories::BtCollapseAllClick() { SetAllExpanded(false); }

void TFrameCategories::SetAllExpanded(bool expanded) {
  if (!initialised_) return;
  if (expanded) {
    view_->expandAll();
  } else {
    view_->collapseAll();
  }
  // The view's own opening and closing of everything tells no row: each
  // row's state is stored here.
  std::vector<const VTNode*> stack{&logic_->Rows().Root()};
  while (!stack.empty()) {
    const VTNode* node = stack.back();
    stack.pop_back();
    for (int i = 0; i < node->ChildCount(); ++i) stack.push_back(&node->Child(i));
    if (!node->IsRoot() && node->HasChildren()) logic_->SetExpanded(*node, expanded);
  }
  logic_->StoreOrder();
}

void TFrameCategories::CategoriesTreeDblClick() {
  const VTNode* focused = view_->FocusedNode();
  if (!focused) return;
  // A closed row with children opens first. Otherwise a double click confirms the choice to the
  // host in select mode or edits the row in management mode.
  if (focused->HasChildren() && !view_->IsExpanded(*focused)) {
    view_->expand(view_->IndexOf(focused));
  } else if (selectMode_) {
    PostNotice(host_, kConfirm, 0, 0);
  } else {
    BtEditClick();
  }
}

void TFrameCategories::SearchChanged() {
  clearSearch_->setVisible(!search_->text().isEmpty());
  // Every change of the search text refills the tree with the new filter.
  Fill();
}

void TFrameCategories::ClearSearch() {
  {
    // The blocker keeps clear() from firing SearchChanged, so the tree is filled once, below.
    const QSignalBlocker blocker(search_);
    search_->clear();
  }
  clearSearch_->setVisible(false);
  // Focus goes back to the tree, since the clear button sat in the search box.
  if (view_) view_->setFocus();
  Fill();
}

void TFrameCategories::SessionChanged() {
  // Undo, Redo or another window changed the database: show it. The
  // frame's own commands refresh it themselves.
  if (!commanding_) Fill();
}
