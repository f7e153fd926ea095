/*
 * Edits one split transaction in a dialog. The split's parts sit in a TSplitRowsModel shown by a
 * grid, and its head (account, date, status, description, notes, extra fields, files) sits in
 * collapsible side panels. Over the current row the dialog places real edits and buttons on the
 * grid's viewport, one per visible column, and each change writes straight into the model's part,
 * then calls PartChanged. The flag loading_ holds the change handlers still while the dialog fills
 * the editors itself. A history loader and description searches post their answers to
 * threadReceiver_; those answers become a popup under the description. LoadSplit (through Execute
 * or Open) must run first, accept checks and saves through SplitStore, and done keeps the layout
 * and stops the threads.
 */
#include "ui/split/form_batch_transactions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "db/file/database.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "session/session.h"
#include "ui/common/account_item.h"
#include "ui/common/category_icons.h"
#include "ui/common/date_field.h"
#include "ui/common/entry_editor_base.h"
#include "ui/common/form_calculator.h"
#include "ui/common/form_columns.h"
#include "ui/common/form_select_type.h"
#include "ui/common/frame_access_restrictions.h"
#include "ui/common/interface_font.h"
#include "ui/common/item_view_accessible.h"
#include "ui/common/menu_key_hand_off.h"
#include "ui/common/message_box.h"
#include "ui/common/schedule_kinds.h"
#include "ui/common/window_placement.h"
#include "ui/editor/amount_fields.h"
#include "ui/editor/attached_files.h"
#include "ui/editor/collapsible_panel.h"
#include "ui/editor/custom_fields_form.h"
#include "ui/editor/editor_icons.h"
#include "ui/editor/editor_menus.h"
#include "ui/editor/editor_notices.h"
#include "ui/editor/frame_file_selector.h"
#include "ui/editor/history_loader.h"
#include "ui/editor/history_search.h"
#include "ui/editor/suggestion_menu.h"
#include "ui/editor/suggestion_searches.h"
#include "ui/editor/thread_notice.h"
#include "ui/editor/transaction_fill.h"
#include "ui/register/grid_editors.h"
#include "ui/split/form_transfer_info.h"
#include "ui/split/split_icons.h"
#include "ui/split/split_store.h"

namespace {

using Field = TSplitRowsModel::TNumberField;
namespace Col = SplitColumn;

// Every grid row has this fixed height; the vertical header is set to Fixed below, so each cell's
// visualRect, which the placed editors follow, has this height.
constexpr int kRowHeight = 28;
// The least width the grid keeps in the splitter; resizeEvent, ApplyKeptSize and showEvent all
// hold it.
constexpr int kGridMinimum = 200;

// Builds the QString from the data pointer and the size, so the length comes from the string and
// not from a terminating null.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

// The grid's cells as Qt draws them, but for the tick of the custom check
// field: the cell shows it as its picture, and its button sets it, so the
// check state a screen reader reads is neither drawn a second time nor set
// by a click on the cell.
class TSplitGridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
  }
  // Every event is refused, so neither a click nor a key changes the check state through the
  // delegate; the model's TickRequested path does that instead.
  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                   const QModelIndex&) override {
    return false;
  }
};

// Both the main Return key and the keypad Enter count.
bool IsEnter(const QKeyEvent* key) {
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The label shows plain text and is the field's buddy, so its mnemonic focuses the field, and the
// field takes the same text as its accessible name; labels made with empty text get their names
// later in SetCaptions.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(buddy);
  buddy->setAccessibleName(text);
  return label;
}

// The directory of a tag's column, and the root caption of its menu.
uint64_t DirectoryOf(int tag) {
  // A tag with no directory gives 0.
  switch (tag) {
    case Col::kCategory:
      return dalvo::TCategory::kRootIncomeAndExpense;
    case Col::kFamilyMember:
      return dalvo::TCategory::kRootFamilyMembers;
    case Col::kPayee:
      return dalvo::TCategory::kRootPayees;
    case Col::kProject:
      return dalvo::TCategory::kRootProjects;
    case Col::kTag:
      return dalvo::TCategory::kRootTags;
    default:
      return 0;
  }
}

// Any tag but the four named falls to the tags caption, which is how kTag gets its own.
QString RootCaption(int tag) {
  switch (tag) {
    case Col::kCategory:
      return GetLocalizedText(2020, QStringLiteral("Select category"));
    case Col::kFamilyMember:
      return GetLocalizedText(2021, QStringLiteral("Select family member"));
    case Col::kPayee:
      return GetLocalizedText(2068, QStringLiteral("Select payee"));
    case Col::kProject:
      return GetLocalizedText(2073, QStringLiteral("Select project"));
    default:
      return GetLocalizedText(2022, QStringLiteral("Select tags..."));
  }
}

// A reference into the part, written by DirectoryMenuItemClick; every tag but family member, payee
// and project maps to the category id.
uint64_t& FieldOf(dalvo::TTransaction& part, int tag) {
  switch (tag) {
    case Col::kFamilyMember:
      return part.familyMemberId;
    case Col::kPayee:
      return part.payeeId;
    case Col::kProject:
      return part.projectId;
    default:
      return part.categoryId;
  }
}

}  // namespace

// The history store is the one passed in, or the shared instance when the pointer is null.
TFormBatchTransactions::TFormBatchTransactions(TSession& session, QWidget* owner,
                                               THistoryStore* store)
    : QDialog(owner),
      session_(session),
      store_(store != nullptr ? *store : THistoryStore::Instance()) {
  setObjectName(QStringLiteral("TFormBatchTransactions"));
  setMinimumSize(800, 480);
  setSizeGripEnabled(true);
  // receiver_ takes notices posted on the GUI thread (row selection, file panel rebuilds);
  // threadReceiver_ takes those that worker threads post.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });
  threadReceiver_ =
      new TThreadNoticeReceiver(this, [this](const TNotice& n) { OnThreadNotice(n); });
  // The loader and the searches post to threadReceiver_, so it has to exist before they are built.
  loader_ = std::make_unique<THistoryLoader>(session_.Database(), store_, threadReceiver_);
  searches_ = std::make_unique<TSuggestionSearches>(store_, threadReceiver_);

  model_ = new TSplitRowsModel(session_.Database(), this);
  grid_ = new QTableView(this);
  VTUtils::AnswerTicks(grid_);
  grid_->setObjectName(QStringLiteral("TransactionsGrid"));
  grid_->setAccessibleName(GetLocalizedText(28000, QStringLiteral("Split")));
  grid_->setModel(model_);
  grid_->setItemDelegate(new TSplitGridDelegate(grid_));
  // The model's request to tick a row's check field takes the same path as a click on the cell's
  // button.
  connect(model_, &TSplitRowsModel::TickRequested, this, &TFormBatchTransactions::ToggleCustom2);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setSectionsClickable(true);
  grid_->horizontalHeader()->setHighlightSections(false);
  // No section can be made narrower than the fixed columns' width.
  grid_->horizontalHeader()->setMinimumSectionSize(Col::kFixedWidth);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Qt's own cell editors never open; editing is done only by the widgets PlaceCellEditors puts
  // over the current row.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid's cells alone and moves through the placed editors, in the tab order
  // PlaceCellEditors sets from left to right.
  grid_->setTabKeyNavigation(false);
  grid_->setWordWrap(false);
  grid_->setIconSize(QSize(48, 16));
  // The filter sees Enter on the grid, mouse presses and resizes on its viewport, and presses on
  // the header's viewport; eventFilter treats each of these in turn.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  grid_->horizontalHeader()->viewport()->installEventFilter(this);
  // The editors placed in the grid hand their Up and Down keys to the
  // receiver that is a direct child of the grid.
  gridReceiver_ = new TNoticeReceiver(grid_, [this](const TNotice& n) { OnGridNotice(n); });

  // The side panels create advanced_, which the splitter below takes, so this order is needed.
  BuildCellEditors();
  BuildSidePanels();
  BuildActions();

  // Grid on the left, side column on the right; the stretch factor gives any extra width to the
  // grid.
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("Splitter1"));
  splitter_->addWidget(grid_);
  splitter_->addWidget(advanced_);
  splitter_->setChildrenCollapsible(false);
  splitter_->setStretchFactor(0, 1);
  splitter_->setHandleWidth(8);

  lockedNote_ = new QLabel(this);
  lockedNote_->setObjectName(QStringLiteral("LbLocked"));
  lockedNote_->setTextFormat(Qt::PlainText);
  lockedNote_->setWordWrap(true);
  lockedNote_->setText(GetLocalizedText(
      63002, QStringLiteral("This split holds parts you may not see or change. It is shown "
                            "read-only and cannot be saved.")));
  // LoadSplit shows the note only for a locked split.
  lockedNote_->hide();
  // The bottom bar carries the rights of the split and the OK button that UpdateOk enables.
  bar_ = new TFrameAccessRestrictions(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->addWidget(splitter_, 1);
  layout->addWidget(lockedNote_);
  layout->addWidget(bar_);

  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFormBatchTransactions::CurrentChanged);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TFormBatchTransactions::HeaderCellClick);
  // A column resize or any scroll moves the placed editors so they stay over the current row's
  // cells.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
          &TFormBatchTransactions::PlaceCellEditors);
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &TFormBatchTransactions::PlaceCellEditors);
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          &TFormBatchTransactions::PlaceCellEditors);
  // The directories the suggestions offer are copied again after a change
  // (a directory item added, renamed or deleted meanwhile, or an undo).
  connect(&session_, &TSession::DataChanged, this, [this] { directories_.reset(); });
  connect(&session_, &TSession::UndoStateChanged, this, [this] { directories_.reset(); });
  // Qt::UniqueConnection keeps the slot from being connected twice when the same selection model
  // outlives the reset.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    // A new column layout: the selection model starts afresh.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFormBatchTransactions::CurrentChanged, Qt::UniqueConnection);
  });
}

TFormBatchTransactions::~TFormBatchTransactions() {
  // The threads end before the members they post to.
  loader_->Stop();
  searches_->StopAll();
}

// --- Construction ---

void TFormBatchTransactions::BuildCellEditors() {
  // Every cell editor is a child of the grid's viewport, so its geometry is given in the same
  // coordinates as visualRect.
  QWidget* viewport = grid_->viewport();
  // Grid buttons start hidden; PlaceCellEditors shows the ones over visible cells.
  auto newButton = [&](const char* name) {
    auto* button = new TMyBitBtn(viewport);
    button->setObjectName(QString::fromLatin1(name));
    button->setIconSize(QSize(16, 16));
    button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
    button->installEventFilter(this);
    // Up and Down on a button become a posted kGridArrowKey notice, so the row moves after the key
    // event is over; setting the key to 0 keeps the button from handling it. The key press itself
    // is swallowed in eventFilter.
    button->OnKeyUp = [this](int& key, Qt::KeyboardModifiers) {
      if (key != Qt::Key_Up && key != Qt::Key_Down) return;
      const int code = key == Qt::Key_Up ? kVirtualKeyUp : kVirtualKeyDown;
      PostNotice(gridReceiver_, kGridArrowKey, uint64_t(code), code);
      key = 0;
    };
    button->hide();
    return button;
  };
  auto newEdit = [&](const char* name) {
    auto* edit = new TMyEdit(viewport);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFrame(false);
    edit->ChangeOnKeyUp = false;
    edit->installEventFilter(this);
    edit->hide();
    return edit;
  };
  // A number edit is right-aligned, carries a calculator action at its end, and sends each change
  // to NumberEdited with its field.
  auto numberEdit = [&](const char* name, Field field) {
    TMyEdit* edit = newEdit(name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QAction* calculator =
        edit->addAction(EditorIcon(TEditorIcon::kCalculator), QLineEdit::TrailingPosition);
    calculator->setObjectName(edit->objectName() + QStringLiteral("Calc"));
    calculator->setText(GetLocalizedText(23, QStringLiteral("Calculator")));
    connect(calculator, &QAction::triggered, this,
            [this, field] { OpenCalculator(field, QChar()); });
    // Space in a number edit opens the calculator instead of typing a space.
    edit->OnSpace = [this, field](QObject*) { OpenCalculator(field, QChar()); };
    connect(edit, &TMyEdit::Changed, this, [this, field] { NumberEdited(field); });
    return edit;
  };
  categoryButton_ = newButton("BtCategoryButton");
  name_ = newEdit("EdTransactionName");
  comment_ = newEdit("EdComment");
  value_ = numberEdit("EdValueEdit", Field::kAmountField);
  quantity_ = numberEdit("EdQuantityEdit", Field::kQuantityField);
  price_ = numberEdit("EdPriceEdit", Field::kPriceField);
  tax_ = numberEdit("EdTaxEdit", Field::kTaxField);
  transferButton_ = newButton("BtTransferButton");
  // The transfer button's wider icon holds the picture made from the source and target account
  // icons in ShowTransferButton.
  transferButton_->setIconSize(QSize(52, 16));
  familyButton_ = newButton("BtFamilyButton");
  payeeButton_ = newButton("BtPayeeButton");
  projectButton_ = newButton("BtProjectButton");
  tagButton_ = newButton("BtTagButton");
  tagButton_->setText(QStringLiteral("..."));
  // The cleared style sheet drops the left alignment set in newButton, so the "..." sits centred;
  // the tooltip doubles as the accessible name.
  tagButton_->setStyleSheet(QString());
  tagButton_->setToolTip(GetLocalizedText(2022, QStringLiteral("Select tags...")));
  tagButton_->setAccessibleName(tagButton_->toolTip());
  custom1_ = newEdit("EdCustom1");
  custom3_ = newEdit("EdCustom3");
  custom2Button_ = newButton("BtCustom2Button");

  // The description goes through EdNameChange, which also starts suggestion searches; the plain
  // text edits share TextEdited.
  connect(name_, &TMyEdit::Changed, this, &TFormBatchTransactions::EdNameChange);
  for (TMyEdit* edit : {comment_, custom1_, custom3_})
    connect(edit, &TMyEdit::Changed, this, [this, edit] { TextEdited(edit); });
  // A click on a cell's button works on the current part only (allRows false); header clicks pass
  // true instead.
  connect(categoryButton_, &QPushButton::clicked, this,
          [this] { OpenDirectoryMenu(Col::kCategory, false); });
  connect(familyButton_, &QPushButton::clicked, this,
          [this] { OpenDirectoryMenu(Col::kFamilyMember, false); });
  connect(payeeButton_, &QPushButton::clicked, this,
          [this] { OpenDirectoryMenu(Col::kPayee, false); });
  connect(projectButton_, &QPushButton::clicked, this,
          [this] { OpenDirectoryMenu(Col::kProject, false); });
  connect(tagButton_, &QPushButton::clicked, this, [this] { OpenDirectoryMenu(Col::kTag, false); });
  connect(transferButton_, &QPushButton::clicked, this,
          &TFormBatchTransactions::BtTransferButtonClick);
  connect(custom2Button_, &QPushButton::clicked, this,
          &TFormBatchTransactions::BtCustom2ButtonClick);

  // The menus are children of the dialog, so Menu finds any of them by its object name.
  auto newMenu = [this](const char* name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  categoryMenu_ = newMenu("CategoryMenu");
  familyMenu_ = newMenu("FamilyMenu");
  payeeMenu_ = newMenu("PayeeMenu");
  projectMenu_ = newMenu("ProjectMenu");
  tagsMenu_ = newMenu("TagsMenu");
  taxMenu_ = newMenu("TaxMenu");
  custom2Menu_ = newMenu("Custom2Menu");
  autoFillMenu_ = newMenu("AutoFillMenu");
  quickExpensesMenu_ = newMenu("QuickExpensesMenu");
  // The extra check field's menu is built once; Check and Uncheck set the field on every part
  // through BtCheckClick.
  QAction* check = custom2Menu_->addAction(GetLocalizedText(23025, QStringLiteral("Check")));
  check->setObjectName(QStringLiteral("BtCheck"));
  connect(check, &QAction::triggered, this, [this] { BtCheckClick(true); });
  QAction* uncheck = custom2Menu_->addAction(GetLocalizedText(23026, QStringLiteral("Uncheck")));
  uncheck->setObjectName(QStringLiteral("BtUncheck"));
  connect(uncheck, &QAction::triggered, this, [this] { BtCheckClick(false); });
}

void TFormBatchTransactions::BuildSidePanels() {
  // Split settings.
  auto* basic = new QWidget(this);
  basic->setObjectName(QStringLiteral("NamePanel"));
  account_ = new QComboBox(basic);
  account_->setObjectName(QStringLiteral("CBAccount"));
  // The delegate gets accounts_ by address; LoadSplit fills it in the same order as the combo box
  // items.
  account_->setItemDelegate(new TAccountItemDelegate(&accounts_, account_));
  date_ = NewDateField(basic, QStringLiteral("EdDate"));
  status_ = new QComboBox(basic);
  status_->setObjectName(QStringLiteral("CBStatus"));
  // The items are added in status order, so the combo index is the stored status: 0 uncleared, 1
  // cleared, 2 reconciled.
  status_->addItem(EditorIcon(TEditorIcon::kUncleared),
                   GetLocalizedText(2066, QStringLiteral("Uncleared")));
  status_->addItem(EditorIcon(TEditorIcon::kCleared),
                   GetLocalizedText(2050, QStringLiteral("Cleared")));
  status_->addItem(EditorIcon(TEditorIcon::kReconciled),
                   GetLocalizedText(2067, QStringLiteral("Reconciled")));
  description_ = new QLineEdit(basic);
  description_->setObjectName(QStringLiteral("EdName"));
  splitComment_ = new QPlainTextEdit(basic);
  splitComment_->setObjectName(QStringLiteral("MComment"));
  // Tab moves on from the notes instead of typing a tab.
  splitComment_->setTabChangesFocus(true);
  customizeColumns_ =
      new QPushButton(GetLocalizedText(23005, QStringLiteral("Customize columns")), basic);
  customizeColumns_->setObjectName(QStringLiteral("BtCustomizeColumns"));
  auto* basicLayout = new QVBoxLayout(basic);
  basicLayout->setContentsMargins(8, 8, 8, 8);
  basicLayout->addWidget(
      NewLabel(basic, "LbAccount", GetLocalizedText(409, QStringLiteral("Account")), account_));
  basicLayout->addWidget(account_);
  basicLayout->addWidget(
      NewLabel(basic, "LbDate", GetLocalizedText(400, QStringLiteral("Date")), date_));
  basicLayout->addWidget(date_);
  basicLayout->addWidget(NewLabel(
      basic, "LbStatus", GetLocalizedText(2065, QStringLiteral("Transaction status")), status_));
  basicLayout->addWidget(status_);
  basicLayout->addWidget(NewLabel(
      basic, "LbName", GetLocalizedText(2014, QStringLiteral("Description")), description_));
  basicLayout->addWidget(description_);
  basicLayout->addWidget(
      NewLabel(basic, "LbComment", GetLocalizedText(405, QStringLiteral("Notes")), splitComment_));
  basicLayout->addWidget(splitComment_, 1);
  basicLayout->addWidget(customizeColumns_);

  // Extra fields.
  auto* extra = new QWidget(this);
  // The split's extra field 2 is a tick; fields 1 and 3 are text.
  splitCustom2_ = new QCheckBox(extra);
  splitCustom2_->setObjectName(QStringLiteral("CBCustom1"));
  splitCustom1_ = new QLineEdit(extra);
  splitCustom1_->setObjectName(QStringLiteral("EdCustom1"));
  splitCustom3_ = new QLineEdit(extra);
  splitCustom3_->setObjectName(QStringLiteral("EdCustom2"));
  // The labels start empty; SetCaptions gives them the custom field names of the database.
  splitCustom1Label_ = NewLabel(extra, "LbCustom1", QString(), splitCustom1_);
  splitCustom3Label_ = NewLabel(extra, "LbCustom2", QString(), splitCustom3_);
  setCustomFields_ = new QPushButton(QStringLiteral("..."), extra);
  setCustomFields_->setObjectName(QStringLiteral("BtSetCustomFields"));
  setCustomFields_->setToolTip(GetLocalizedText(16010, QStringLiteral("Extra fields")));
  setCustomFields_->setAccessibleName(setCustomFields_->toolTip());
  auto* extraLayout = new QVBoxLayout(extra);
  extraLayout->setContentsMargins(8, 8, 8, 8);
  extraLayout->addWidget(splitCustom2_);
  extraLayout->addWidget(splitCustom1Label_);
  extraLayout->addWidget(splitCustom1_);
  extraLayout->addWidget(splitCustom3Label_);
  extraLayout->addWidget(splitCustom3_);
  extraLayout->addWidget(setCustomFields_, 0, Qt::AlignRight);

  files_ = new TFrameFileSelector(this);
  files_->setObjectName(QStringLiteral("FrameFileSelector1"));

  auto* panels = new QWidget(this);
  panels->setObjectName(QStringLiteral("AdvancedSettingsPanels"));
  auto* panelLayout = new QVBoxLayout(panels);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(2);
  // Each panel's Expanding signal goes to PanelExpanding, so opening one collapses the other two.
  auto addPanel = [&](const char* name, int tag, TEditorIcon icon, QWidget* content,
                      const QString& caption) {
    auto* panel = new TCollapsiblePanel(QString::fromLatin1(name), tag, EditorIcon(icon), panels);
    panel->SetContent(content);
    panel->SetCaption(caption);
    panelLayout->addWidget(panel);
    connect(panel, &TCollapsiblePanel::Expanding, this, &TFormBatchTransactions::PanelExpanding);
    return panel;
  };
  basicPanel_ = addPanel("BasicSettingsPanel", 0, TEditorIcon::kCategorize, basic,
                         GetLocalizedText(28001, QStringLiteral("Split settings")));
  extraPanel_ = addPanel("ExtraFieldsPanel", 1, TEditorIcon::kExtraFields, extra,
                         GetLocalizedText(16010, QStringLiteral("Extra fields")));
  filesPanel_ = addPanel("FilesPanel", 2, TEditorIcon::kFiles, files_,
                         GetLocalizedText(2057, QStringLiteral("Files")));
  // The stretch keeps the panels at the top of the side column.
  panelLayout->addStretch(1);
  advanced_ = new QScrollArea(this);
  advanced_->setObjectName(QStringLiteral("AdvancedSettingsPanel"));
  advanced_->setWidget(panels);
  // With the widget resizable and no horizontal scroll bar, the panels follow the side column's
  // width; its minimum width also bounds the kept width in showEvent.
  advanced_->setWidgetResizable(true);
  advanced_->setMinimumWidth(200);
  advanced_->setFrameShape(QFrame::NoFrame);
  advanced_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // activated fires only when the user picks an account, so LoadSplit's setCurrentIndex does not
  // rewrite the parts through CBAccountChange.
  connect(account_, &QComboBox::activated, this, &TFormBatchTransactions::CBAccountChange);
  connect(customizeColumns_, &QPushButton::clicked, this,
          &TFormBatchTransactions::BtCustomizeColumnsClick);
  connect(setCustomFields_, &QPushButton::clicked, this,
          &TFormBatchTransactions::BtSetCustomFieldsClick);
}

void TFormBatchTransactions::BuildActions() {
  // Each action belongs to the dialog with a window shortcut, so its keys work whichever child has
  // the focus; the name serves as both text and object name.
  auto add = [this](const char* name, const QKeySequence& keys,
                    void (TFormBatchTransactions::*run)()) {
    auto* action = new QAction(QString::fromLatin1(name), this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    addAction(action);
  };
  add("New", QKeySequence(Qt::Key_Insert), &TFormBatchTransactions::NewExecute);
  add("Delete", QKeySequence(Qt::SHIFT | Qt::Key_Delete), &TFormBatchTransactions::DeleteExecute);
  add("Copy", QKeySequence(Qt::ALT | Qt::Key_C), &TFormBatchTransactions::CopyExecute);
  // Esc runs NextLineExecute; keyPressEvent catches it as well, so the dialog's reject is reached
  // by neither path.
  add("NextLine", QKeySequence(Qt::Key_Escape), &TFormBatchTransactions::NextLineExecute);
}

void TFormBatchTransactions::Initialize() {
  // The loader starts on every load, since done stops it; everything after the guard runs only
  // once.
  loader_->Start();
  if (initialized_) return;
  initialized_ = true;
  ApplyInterfaceFont(this);
  ApplyListFont(grid_);
  setWindowTitle(GetLocalizedText(28000, QStringLiteral("Split")));
  // files_ is handed receiver_; a Notices::kRebuild arriving there refits the files panel in
  // OnNotice.
  files_->Init(receiver_, AttachedFiles::PlacesFor(session_.Path()));
  bar_->Init(this, session_.Database());
  SetCaptions();
}

// Called once, from LoadSplit after LayoutColumns, when the column widths are known. Example: side
// width 300, frame width 1, a scroll bar 17 wide and columns summing to 640 give 659; with margins
// of 8, a handle of 8 and the side width, fitting is 8 + 659 + 8 + 300 + 8 = 983, so a width never
// stored defaults to 1000 and the grid gets 1000 - 300 = 700.
void TFormBatchTransactions::ApplyKeptSize() {
  Settings::CSettingsStorage& settings = GetSettings();
  const QString section = Col::Section();
  const int right = settings.ReadInteger(section, QStringLiteral("RightPanelWidth"), 300);
  // Until the user gives it a size, the editor is wide enough for every
  // column of the grid beside the side panel; always within the screen.
  int columns = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < model_->columnCount(); ++c) columns += grid_->columnWidth(c);
  const QMargins margins = layout()->contentsMargins();
  const int fitting = margins.left() + columns + splitter_->handleWidth() + right + margins.right();
  const QSize wanted(
      settings.ReadInteger(section, QStringLiteral("WindowWidth"), std::max(1000, fitting)),
      settings.ReadInteger(section, QStringLiteral("WindowHeight"), 500));
  resize(FitSize(wanted, minimumSize(), ScreenRoom(this)));
  splitter_->setSizes({std::max(kGridMinimum, width() - right), right});
}

// The custom field names feed the column captions, the grid header, the extra field labels and
// accessible names; BtSetCustomFieldsClick calls this again after the names change.
void TFormBatchTransactions::SetCaptions() {
  dalvo::TDataBase& db = session_.Database();
  const QString names[3] = {FromU16(db.GetCustomFieldName(0)), FromU16(db.GetCustomFieldName(1)),
                            FromU16(db.GetCustomFieldName(2))};
  captions_ = Col::Captions(names[0], names[1], names[2]);
  model_->SetCaptions(captions_);
  splitCustom1Label_->setText(names[0]);
  splitCustom1_->setAccessibleName(names[0]);
  splitCustom2_->setText(PlainActionText(names[1]));
  splitCustom2_->setAccessibleName(names[1]);
  splitCustom3Label_->setText(names[2]);
  splitCustom3_->setAccessibleName(names[2]);
  // A screen reader names each cell menu after its column.
  const std::pair<QMenu*, int> menus[] = {
      {categoryMenu_, Col::kCategory}, {familyMenu_, Col::kFamilyMember},
      {payeeMenu_, Col::kPayee},       {projectMenu_, Col::kProject},
      {tagsMenu_, Col::kTag},          {taxMenu_, Col::kTaxDiscount},
      {custom2Menu_, Col::kCustom2}};
  for (const auto& [menu, tag] : menus) menu->setAccessibleName(Col::Caption(captions_, tag));
}

// --- Running ---

bool TFormBatchTransactions::Execute(dalvo::ADate date, uint64_t partId, uint64_t splitId,
                                     uint64_t accountId) {
  // An empty account list (a closed session or no accounts to offer) returns false without showing
  // the dialog; Execute runs it modally and Open modelessly.
  LoadSplit(date, partId, splitId, accountId);
  if (accounts_.empty()) return false;
  return exec() == QDialog::Accepted;
}

bool TFormBatchTransactions::Open(dalvo::ADate date, uint64_t partId, uint64_t splitId,
                                  uint64_t accountId) {
  LoadSplit(date, partId, splitId, accountId);
  if (accounts_.empty()) return false;
  show();
  return true;
}

// The parts are moved out of split_ into the model, so until GatherHead puts them back split_
// holds only the head. A split that is not found keeps the caller's account; a new split (splitId
// 0) starts with one empty part drawn from the split account.
void TFormBatchTransactions::LoadSplit(dalvo::ADate date, uint64_t partId, uint64_t splitId,
                                       uint64_t accountId) {
  accounts_.clear();
  if (!session_.IsOpen()) return;
  Initialize();
  dalvo::TDataBase& db = session_.Database();
  // loading_ stays set until the editors and the model are filled, so no change handler writes
  // into a part meanwhile.
  loading_ = true;
  SplitStore::TLoaded loaded = SplitStore::Load(db, splitId);
  split_ = loaded.split;
  locked_ = loaded.locked;
  std::vector<dalvo::TTransaction> parts = std::move(split_.parts);
  split_.parts.clear();
  uint64_t splitAccount = loaded.found ? split_.accountId : accountId;

  // A stored split's own account is offered even when it is hidden.
  db.GetAccounts(accounts_, false, false, loaded.found ? split_.accountId : 0, 0,
                 dalvo::ADate::Today());
  if (accounts_.empty()) {
    // The early return clears loading_, which would otherwise block every later edit.
    loading_ = false;
    return;
  }
  account_->clear();
  int chosen = -1;
  for (size_t i = 0; i < accounts_.size(); ++i) {
    account_->addItem(FromU16(accounts_[i].name));
    if (accounts_[i].header.id == splitAccount) chosen = static_cast<int>(i);
  }
  // A split account missing from the list falls back to the first account, and the parts are given
  // that account.
  if (chosen < 0) {
    chosen = 0;
    splitAccount = accounts_.front().header.id;
  }
  account_->setCurrentIndex(chosen);
  FitAccountList(account_);
  status_->setCurrentIndex(std::clamp<int>(split_.status, 0, 2));

  if (splitId != 0) {
    date_->setDate(ScheduleKinds::ToQDate(split_.date));
    description_->setText(FromU16(split_.description));
    splitComment_->setPlainText(FromU16(split_.comment));
    splitCustom2_->setChecked(split_.customField2 != 0);
    splitCustom1_->setText(FromU16(split_.customField1));
    splitCustom3_->setText(FromU16(split_.customField3));
    if (loaded.found) {
      bar_->SetRights(split_.header.readOnly != 0, split_.header.hidden != 0,
                      split_.header.ownerId);
    } else {
      // A split id that was not found gets the rights of the current user, as a new split does.
      bar_->SetRights(false, false, session_.CurrentUserId());
    }
  } else {
    split_.date = date;
    dalvo::TTransaction first;
    first.sourceAccountId = splitAccount;
    parts.push_back(first);
    date_->setDate(ScheduleKinds::ToQDate(date));
    bar_->SetRights(false, false, session_.CurrentUserId());
  }
  files_->SetFiles(FromU16(split_.attachedFiles));

  model_->SetSplitAccount(splitAccount);
  model_->SetParts(std::move(parts));
  LayoutColumns();
  if (!sized_) {
    sized_ = true;
    ApplyKeptSize();
  }
  // The first part becomes current at column 3, or at the last column when there are fewer.
  if (model_->PartCount() > 0)
    grid_->setCurrentIndex(model_->index(0, std::min(3, model_->columnCount() - 1)));
  RowsChanged();

  if (partId != 0) {
    const auto& rows = model_->Parts();
    for (size_t j = 0; j < rows.size(); ++j) {
      if (rows[j].header.id == partId) {
        // The row is passed 1-based and posted, so it is selected once the event loop runs, after
        // exec or show has begun.
        PostNotice(receiver_, kSelectRow, j + 1, static_cast<int64_t>(j + 1));
        break;
      }
    }
  }
  lockedNote_->setVisible(locked_);
  loading_ = false;
  // The tax menu is rebuilt on each load, after loading_ is cleared.
  BuildTaxMenu();
  UpdateOk();
}

void TFormBatchTransactions::LayoutColumns() {
  const QString section = Col::Section();
  // The current row is taken 1-based before the new tags are set and put back after, at column 3
  // or the last.
  const int current = CurrentRow();
  model_->SetColumnTags(Col::LayoutFromSettings(section));
  const std::vector<uint8_t>& tags = model_->ColumnTags();
  for (int c = 0; c < static_cast<int>(tags.size()); ++c) {
    // The fixed columns always take kFixedWidth; the others take their stored width but never less
    // than that.
    const int width = c < Col::kFixedColumns
                          ? Col::kFixedWidth
                          : Col::StoredWidth(section, tags[static_cast<size_t>(c)]);
    grid_->setColumnWidth(c, std::max(Col::kFixedWidth, width));
  }
  if (current >= 1 && current <= model_->rowCount())
    grid_->setCurrentIndex(model_->index(current - 1, std::min(3, model_->columnCount() - 1)));
}

void TFormBatchTransactions::accept() {
  // A locked split or one without parts is never stored; UpdateOk keeps OK disabled in both cases.
  if (locked_ || model_->PartCount() == 0) return;
  const int bad = model_->FirstBadRow();
  if (bad >= 0) {
    // FirstBadRow is 0-based and SelectRow 1-based, so bad row 2 selects and reports row 3.
    SelectRow(bad + 1);
    TMessageBox::Warning(
        this, GetLocalizedText(63003, QStringLiteral("Row %1: \"%2\" does not hold a number. "
                                                     "Nothing was stored."))
                  .arg(bad + 1)
                  .arg(model_->BadFieldCaption(bad)));
    return;
  }
  // A part without an amount is stored only when the user says so.
  const std::vector<int> empty = SplitMath::RowsWithoutAmount(model_->Parts());
  if (!empty.empty()) {
    QStringList rows;
    // The rows are listed 1-based: parts 0 and 2 without an amount are shown as "1, 3", and a
    // refusal selects row 1.
    for (int row : empty) rows << QString::number(row + 1);
    if (!TMessageBox::Confirm(
            this, GetLocalizedText(63004, QStringLiteral("These rows hold no amount: %1. Store "
                                                         "the split anyway?"))
                      .arg(rows.join(QStringLiteral(", "))))) {
      SelectRow(empty.front() + 1);
      return;
    }
  }
  GatherHead();
  // When the store refuses, the dialog stays open with everything typed.
  if (!SplitStore::Save(session_, split_)) {
    TMessageBox::Warning(this, TEntryEditorBase::RefusalText());
    return;
  }
  QDialog::accept();
}

void TFormBatchTransactions::GatherHead() {
  // The chosen date is also kept as the last entry date in the settings.
  GetSettings().LastEntryDate = ScheduleKinds::FromQDate(date_->date()).ToDateTime();
  bar_->ApplyTo(split_);
  split_.date = ScheduleKinds::FromQDate(date_->date());
  const int index = account_->currentIndex();
  // An account index outside the list leaves the split's account as it was.
  if (index >= 0 && static_cast<size_t>(index) < accounts_.size())
    split_.accountId = accounts_[static_cast<size_t>(index)].header.id;
  split_.status = static_cast<uint8_t>(std::clamp(status_->currentIndex(), 0, 2));
  split_.description = ToU16(description_->text());
  split_.comment = ToU16(splitComment_->toPlainText());
  split_.customField2 = splitCustom2_->isChecked() ? 1 : 0;
  split_.customField1 = ToU16(splitCustom1_->text());
  split_.customField3 = ToU16(splitCustom3_->text());
  split_.attachedFiles = ToU16(files_->GetFiles());
  // The parts go back into split_ as copies from the model.
  split_.parts = model_->Parts();
}

// Every close (OK, Cancel, the window's button) passes here, so the layout is always kept and the
// threads always stopped; the next LoadSplit restarts the loader.
void TFormBatchTransactions::done(int result) {
  StoreLayout();
  loader_->Stop();
  searches_->StopAll();
  QDialog::done(result);
}

void TFormBatchTransactions::StoreLayout() {
  Settings::CSettingsStorage& settings = GetSettings();
  const QString section = Col::Section();
  // A minimized window's size is not kept.
  if (!isMinimized()) {
    settings.WriteInteger(section, QStringLiteral("WindowWidth"), width());
    settings.WriteInteger(section, QStringLiteral("WindowHeight"), height());
  }
  settings.WriteInteger(section, QStringLiteral("RightPanelWidth"), advanced_->width());
  const std::vector<uint8_t>& tags = model_->ColumnTags();
  // Only the movable columns' widths are kept, each under "ColumnWidth_" and its tag, so a column
  // with tag 7 writes ColumnWidth_7 whatever its position.
  for (int c = Col::kFixedColumns; c < model_->columnCount() && c < static_cast<int>(tags.size());
       ++c) {
    settings.WriteInteger(
        section, QStringLiteral("ColumnWidth_") + QString::number(tags[static_cast<size_t>(c)]),
        grid_->columnWidth(c));
  }
}

void TFormBatchTransactions::keyPressEvent(QKeyEvent* event) {
  // Esc hands the keyboard to the grid; it never closes the editor (the
  // dialog's own Esc would reject it).
  if (event->key() == Qt::Key_Escape) {
    NextLineExecute();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormBatchTransactions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The side column takes its kept width once the dialog has its size.
  const int right =
      std::max(advanced_->minimumWidth(),
               GetSettings().ReadInteger(Col::Section(), QStringLiteral("RightPanelWidth"), 300));
  // The kept width is never below the side column's minimum, and the grid keeps at least
  // kGridMinimum.
  splitter_->setSizes({std::max(kGridMinimum, splitter_->width() - right), right});
  basicPanel_->SetExpanded(true);
  extraPanel_->SetExpanded(false);
  filesPanel_->SetExpanded(false);
  // The editors are placed before the focus moves, since FocusColumnEditor focuses only a visible
  // editor.
  PlaceCellEditors();
  FocusColumnEditor(Col::kFixedColumns);
}

void TFormBatchTransactions::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The grid keeps its least width; the side column gives way.
  const QList<int> sizes = splitter_->sizes();
  // Example: sizes 150 and 400 become 200 and 350; the side column never goes below 0.
  if (sizes.size() == 2 && sizes[0] < kGridMinimum) {
    const int total = sizes[0] + sizes[1];
    splitter_->setSizes({kGridMinimum, std::max(0, total - kGridMinimum)});
  }
  PlaceCellEditors();
}

bool TFormBatchTransactions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport()) {
    // A viewport resize can change which cells are fully visible, so the editors are placed again.
    if (event->type() == QEvent::Resize) PlaceCellEditors();
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
      return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex at = grid_->indexAt(mouse->position().toPoint());
    // Only the press runs the command; a double click's second press arrives as a double-click
    // event and is swallowed, so the delete or copy cell runs once. Presses on a row past the
    // parts are swallowed too.
    if (at.isValid() && at.column() < Col::kFixedColumns) {
      if (event->type() == QEvent::MouseButtonPress && at.row() < model_->PartCount())
        FixedCellClick(at.column(), at.row() + 1);
      return true;  // fixed cells are not selected
    }
    return false;
  }
  if (watched == grid_->horizontalHeader()->viewport()) {
    // The table view moves the current cell to the clicked column's top;
    // the header's menus work on the rows, so the current row comes back.
    if (event->type() == QEvent::MouseButtonPress) headerPressCurrent_ = grid_->currentIndex();
    return false;
  }
  if (watched == grid_) {
    // Enter in the grid opens the editor of the current cell.
    if (event->type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent*>(event))) return false;
    FocusColumnEditor(grid_->currentIndex().column());
    return true;
  }
  if (event->type() == QEvent::ShortcutOverride && qobject_cast<TMyEdit*>(watched) != nullptr) {
    // A cell's edit leaves Shift+Del (its cut) to the row command, as the
    // grid does.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ShiftModifier) {
      // Ignoring the override leaves the key unclaimed by the edit, so the window's Shift+Del
      // shortcut, the Delete row command, runs.
      event->ignore();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Grid buttons leave Up and Down to their key release.
  if (qobject_cast<TMyBitBtn*>(watched) != nullptr)
    return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
  // Enter in a cell's edit keeps what was typed (each change is in the row
  // already) and moves on to the row below, as Down does; the dialog closes
  // only by OK, Cancel or the window's close button.
  if (IsEnter(key) && qobject_cast<TMyEdit*>(watched) != nullptr) {
    MoveCurrentRow(kVirtualKeyDown);
    return true;
  }
  // Operator keys in a number editor open the calculator.
  const QString text = key->text();
  if (text.size() != 1 || !QStringLiteral("*+-/=").contains(text)) return false;
  for (Field field :
       {Field::kAmountField, Field::kQuantityField, Field::kPriceField, Field::kTaxField}) {
    TMyEdit* edit = NumberEdit(field);
    if (edit != watched) continue;
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    // A minus at the start is a sign, except for the quantity.
    if (text == QStringLiteral("-") && start == 0 && field != Field::kQuantityField) return false;
    OpenCalculator(field, text.at(0));
    return true;
  }
  return false;
}

// --- Notices ---

void TFormBatchTransactions::OnNotice(const TNotice& notice) {
  // lParam is a 1-based row; SelectRow ignores rows out of range, so Up on the first row posts 0
  // and does nothing.
  if (notice.message == kSelectRow) SelectRow(static_cast<int>(notice.lParam));
  if (notice.message == Notices::kRebuild) FitFilesPanel();
}

void TFormBatchTransactions::OnGridNotice(const TNotice& notice) {
  // lParam carries the key code posted by a grid button.
  if (notice.message == kGridArrowKey) MoveCurrentRow(static_cast<int>(notice.lParam));
}

void TFormBatchTransactions::OnThreadNotice(const TNotice& notice) {
  // lParam is the request number of the search that answered.
  if (notice.message == EditorNotices::kSuggestionsReady)
    ShowSuggestions(static_cast<int>(notice.lParam));
}

// --- Rows and the editors over the current one ---

int TFormBatchTransactions::CurrentRow() const {
  // The current row is 1-based; 0 means there is none.
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

// The part index is 0-based, or -1 when the current row holds no part or there is none.
int TFormBatchTransactions::PartIndex() const {
  const int row = CurrentRow() - 1;
  return model_->IsPartRow(row) ? row : -1;
}

void TFormBatchTransactions::CurrentChanged() {
  // The model gets the 0-based row, -1 when there is none.
  model_->SetCurrentRow(CurrentRow() - 1);
  RefreshRow();
  PlaceCellEditors();
}

void TFormBatchTransactions::SelectRow(int r) {
  // r is 1-based, from 1 to PartCount.
  if (r < 1 || r > model_->PartCount()) return;
  const QModelIndex target = model_->index(r - 1, std::min(3, model_->columnCount() - 1));
  grid_->setCurrentIndex(target);
  grid_->scrollTo(target);
  RefreshRow();
  PlaceCellEditors();
}

void TFormBatchTransactions::AddRow(const dalvo::TTransaction& part) {
  model_->AppendPart(part);
  // The new part is appended last and becomes the current row.
  SelectRow(model_->PartCount());
  UpdateOk();
}

void TFormBatchTransactions::RowsChanged() {
  const int r = CurrentRow();
  // After a removal the current row can lie past the rows left; it moves to the last one.
  if (r > model_->rowCount()) {
    grid_->setCurrentIndex(
        model_->index(model_->rowCount() - 1, std::min(3, model_->columnCount() - 1)));
  }
  model_->SetCurrentRow(CurrentRow() - 1);
  RefreshRow();
  PlaceCellEditors();
  UpdateOk();
}

void TFormBatchTransactions::UpdateOk() { bar_->SetOkEnabled(!locked_ && model_->PartCount() > 0); }

void TFormBatchTransactions::RefreshRow() {
  model_->PartChanged(-1);  // the totals line
  const int row = PartIndex();
  // placedRow_ keeps the part the editors were last filled for; EdNameChange compares against it.
  placedRow_ = row;
  if (row < 0) return;
  // Filling the editors changes no part: every change handler, the
  // description's included, stands still while loading.
  loading_ = true;
  const dalvo::TTransaction& part = model_->Part(row);
  name_->setText(FromU16(part.description));
  comment_->setText(FromU16(part.comment));
  custom1_->setText(FromU16(part.customField1));
  custom3_->setText(FromU16(part.customField3));
  auto show = [&](Field field, TMyEdit* edit, const QString& text) {
    // Text that did not read as a number stays shown instead of the part's value, so the user sees
    // what was typed.
    const QString bad = model_->BadText(row, field);
    edit->setText(bad.isEmpty() ? text : bad);
  };
  show(Field::kQuantityField, quantity_, TSplitRowsModel::FormatQuantity(part.quantity));
  show(Field::kTaxField, tax_, model_->FormatAmount(part.taxOrDiscount));
  show(Field::kAmountField, value_, model_->FormatAmount(SplitMath::RowAmount(part)));
  double price = 0;
  // When the part has no price, the price edit shows "1".
  show(Field::kPriceField, price_,
       SplitMath::PriceOf(part, price) ? model_->FormatAmount(price) : QStringLiteral("1"));
  custom2Button_->setIcon(
      EditorIcon(part.customField2 != 0 ? TEditorIcon::kCleared : TEditorIcon::kUncleared));
  custom2Button_->setAccessibleName(captions_[Col::kCustom2]);
  ShowTransferButton(part);
  ShowDirectoryButton(categoryButton_, part.categoryId);
  ShowDirectoryButton(familyButton_, part.familyMemberId);
  ShowDirectoryButton(payeeButton_, part.payeeId);
  ShowDirectoryButton(projectButton_, part.projectId);
  for (auto [edit, tag] : {std::pair{name_, Col::kDescription},
                           {comment_, Col::kComment},
                           {value_, Col::kAmount},
                           {quantity_, Col::kQuantity},
                           {price_, Col::kPrice},
                           {tax_, Col::kTaxDiscount},
                           {custom1_, Col::kCustom1},
                           {custom3_, Col::kCustom3}})
    edit->setAccessibleName(captions_[tag]);
  loading_ = false;
}

void TFormBatchTransactions::ShowTransferButton(const dalvo::TTransaction& part) {
  dalvo::TDataBase& db = session_.Database();
  QString caption;
  QColor colour;
  // A part paid out of the split account shows the negated paid amount in the source's currency in
  // dark red; any other shows "+" and the received amount in the target's currency in green.
  if (part.sourceAccountId == model_->SplitAccount()) {
    caption = model_->FormatAmountIn(-part.amountPaid, part.sourceAccountId);
    colour = QColor(0x99, 0x00, 0x00);
  } else {
    caption =
        QStringLiteral("+") + model_->FormatAmountIn(part.amountReceived, part.targetAccountId);
    colour = QColor(0x00, 0x60, 0x00);
  }
  transferButton_->setText(caption);
  transferButton_->setStyleSheet(
      QStringLiteral("text-align: right; padding-right: 4px; color: %1;").arg(colour.name()));
  transferButton_->setIcon(QIcon(TransferPicture(db.GetAccountIcon(part.sourceAccountId),
                                                 db.GetAccountIcon(part.targetAccountId))));
  transferButton_->setAccessibleName(GetLocalizedText(15, QStringLiteral("Transfer")));
}

void TFormBatchTransactions::ShowDirectoryButton(TMyBitBtn* button, uint64_t id) {
  QString name;
  uint32_t icon = 0;
  // An id the model cannot name leaves the button empty, with icon 0.
  if (!model_->DirectoryItem(id, name, icon)) {
    name.clear();
    icon = 0;
  }
  button->setText(PlainActionText(name));
  button->setIcon(CategoryIcon(static_cast<int>(icon)));
  // The button decides which caption it speaks; any button but the three named is taken as the
  // category's.
  int tag = Col::kCategory;
  if (button == familyButton_) tag = Col::kFamilyMember;
  if (button == payeeButton_) tag = Col::kPayee;
  if (button == projectButton_) tag = Col::kProject;
  button->setAccessibleName(captions_[static_cast<size_t>(tag)]);
}

QWidget* TFormBatchTransactions::EditorOf(uint8_t tag, bool transfer) const {
  switch (tag) {
    case Col::kDescription:
      return name_;
    case Col::kComment:
      return comment_;
    case Col::kCategory:
      return categoryButton_;
    case Col::kPrice:
      return price_;
    case Col::kQuantity:
      return quantity_;
    case Col::kAmount:
      // For a transfer part the amount column gets the transfer button instead of the amount edit.
      return transfer ? static_cast<QWidget*>(transferButton_) : value_;
    case Col::kTaxDiscount:
      return tax_;
    case Col::kFamilyMember:
      return familyButton_;
    case Col::kPayee:
      return payeeButton_;
    case Col::kProject:
      return projectButton_;
    case Col::kTag:
      return tagButton_;
    case Col::kCustom1:
      return custom1_;
    case Col::kCustom2:
      return custom2Button_;
    case Col::kCustom3:
      return custom3_;
    default:
      return nullptr;
  }
}

void TFormBatchTransactions::PlaceCellEditors() {
  // Every placing starts editOrder_ afresh; NumberEdited hands it to Recalculate, which picks what
  // to recompute.
  editOrder_.Reset();
  const int row = PartIndex();
  std::vector<QWidget*> shown;
  if (row >= 0) {
    const bool transfer = SplitMath::KindOf(model_->Part(row)) == SplitMath::kTransfer;
    const QRect visible = grid_->viewport()->rect();
    QWidget* previous = nullptr;
    for (int c = Col::kFixedColumns; c < model_->columnCount(); ++c) {
      const int tag = model_->TagOf(c);
      if (tag < 0) continue;
      // A transfer has no price or quantity, so those columns get no editor.
      if (transfer && (tag == Col::kPrice || tag == Col::kQuantity)) continue;
      QWidget* editor = EditorOf(static_cast<uint8_t>(tag), transfer);
      if (editor == nullptr) continue;
      const QRect cell = grid_->visualRect(model_->index(row, c));
      // A row scrolled out of view gets no editors.
      if (!cell.isValid() || !visible.intersects(cell) || cell.bottom() > visible.bottom() + 1 ||
          cell.top() < visible.top())
        continue;
      QRect place;
      if (qobject_cast<TMyEdit*>(editor) != nullptr) {
        // Edits sit 4 pixels inside the cell on a white background in even rows and light grey in
        // odd ones.
        place = cell.adjusted(4, 4, -4, -4);
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base,
                         row % 2 == 0 ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
        editor->setPalette(palette);
      } else if (tag == Col::kTag) {
        // The tag button is a 24-pixel strip at the cell's right edge, one pixel taller above and
        // below.
        place = QRect(cell.right() - 23, cell.top() - 1, 24, cell.height() + 2);
      } else {
        place = cell.adjusted(0, -1, 0, 1);
      }
      editor->setGeometry(place);
      shown.push_back(editor);
      // The tab order follows the placed editors from left to right.
      if (previous != nullptr) setTabOrder(previous, editor);
      previous = editor;
    }
  }
  // Every editor that was not placed is hidden; the visibility is changed only when it differs, so
  // editors already right are left alone.
  for (QWidget* editor : {static_cast<QWidget*>(categoryButton_), static_cast<QWidget*>(name_),
                          static_cast<QWidget*>(comment_), static_cast<QWidget*>(value_),
                          static_cast<QWidget*>(quantity_), static_cast<QWidget*>(price_),
                          static_cast<QWidget*>(tax_), static_cast<QWidget*>(transferButton_),
                          static_cast<QWidget*>(familyButton_), static_cast<QWidget*>(payeeButton_),
                          static_cast<QWidget*>(projectButton_), static_cast<QWidget*>(tagButton_),
                          static_cast<QWidget*>(custom1_), static_cast<QWidget*>(custom3_),
                          static_cast<QWidget*>(custom2Button_)}) {
    const bool visible = std::find(shown.begin(), shown.end(), editor) != shown.end();
    if (editor->isVisibleTo(grid_->viewport()) != visible) editor->setVisible(visible);
  }
}

void TFormBatchTransactions::FocusColumnEditor(int column) {
  const int tag = model_->TagOf(column);
  if (tag < 0) return;
  // The amount column goes to the transfer button when it is shown; otherwise the column's editor
  // takes the focus only when visible.
  if (tag == Col::kAmount) {
    if (transferButton_->isVisible()) {
      transferButton_->setFocus();
      return;
    }
  }
  const int row = PartIndex();
  const bool transfer = row >= 0 && SplitMath::KindOf(model_->Part(row)) == SplitMath::kTransfer;
  if (QWidget* editor = EditorOf(static_cast<uint8_t>(tag), transfer);
      editor && editor->isVisible())
    editor->setFocus();
}

void TFormBatchTransactions::MoveCurrentRow(int keyCode) {
  const int r = CurrentRow();
  // The move is posted as a 1-based row, and SelectRow drops a row outside the parts.
  if (keyCode == kVirtualKeyUp) PostNotice(receiver_, kSelectRow, r - 1, r - 1);
  if (keyCode == kVirtualKeyDown) PostNotice(receiver_, kSelectRow, r + 1, r + 1);
}

// --- Row commands ---

void TFormBatchTransactions::NewExecute() {
  // SplitMath::NewRow builds the part from the existing parts and the split account.
  AddRow(SplitMath::NewRow(model_->Parts(), model_->SplitAccount()));
}

void TFormBatchTransactions::DeleteExecute() {
  const int row = PartIndex();
  if (row >= 0) model_->RemovePart(row);
  // The editors and OK are refreshed even when the current row held no part.
  RowsChanged();
}

void TFormBatchTransactions::CopyExecute() {
  const int row = PartIndex();
  if (row < 0) return;
  // A copy, not a reference, is appended, since appending to the parts may move them.
  const dalvo::TTransaction copy = model_->Part(row);
  AddRow(copy);
}

void TFormBatchTransactions::NextLineExecute() {
  // Esc hands the keyboard to the grid and, on the grid, does nothing: no
  // key of the grid closes the editor, so typed rows are never thrown away
  // by a key. The dialog closes by OK, Cancel or the window's close button.
  if (!grid_->hasFocus()) grid_->setFocus();
}

void TFormBatchTransactions::FixedCellClick(int column, int r) {
  // Row 0 stands for the header.
  if (r == 0) {
    HeaderCellClick(column);
    return;
  }
  if (r < 1 || r > model_->PartCount()) return;
  // The first fixed column deletes the current row; on any other row it appends a copy of that
  // row.
  if (column == 0) {
    if (r == CurrentRow()) {
      DeleteExecute();
    } else {
      const dalvo::TTransaction copy = model_->Part(r - 1);
      AddRow(copy);
    }
    return;
  }
  if (column != 1) return;
  // The kind cell works on its own row, which it makes the current one, so
  // the editors always show and change the same part.
  SelectRow(r);
  // The kind is switched against the split account, and the editors are placed again since a
  // transfer shows a different set.
  SplitMath::SwitchKind(model_->Part(r - 1), model_->SplitAccount());
  model_->PartChanged(r - 1);
  RefreshRow();
  PlaceCellEditors();
}

void TFormBatchTransactions::HeaderCellClick(int column) {
  // The header press moved the current cell; the row from before the press comes back first.
  if (headerPressCurrent_.isValid() && headerPressCurrent_ != grid_->currentIndex())
    grid_->setCurrentIndex(headerPressCurrent_);
  headerPressCurrent_ = QPersistentModelIndex();
  // Every menu opened from the header works on all parts; OpenDirectoryMenu takes this flag from
  // its own argument.
  applyToAllRows_ = true;
  if (column == 0) {
    NewExecute();
    return;
  }
  if (column == 1) {
    BuildAutoFillMenu();
    PopUp(autoFillMenu_);
    return;
  }
  switch (model_->TagOf(column)) {
    case Col::kTaxDiscount:
      PopUp(taxMenu_);
      break;
    case Col::kCategory:
    case Col::kFamilyMember:
    case Col::kPayee:
    case Col::kProject:
    case Col::kTag:
      OpenDirectoryMenu(model_->TagOf(column), true);
      break;
    case Col::kCustom2:
      PopUp(custom2Menu_);
      break;
    default:
      break;
  }
}

void TFormBatchTransactions::PopUp(QMenu* menu, QWidget* under) {
  // Under a widget the menu opens at its bottom-left corner; without one, at the mouse pointer.
  const QPoint at =
      under != nullptr ? under->mapToGlobal(QPoint(0, under->height())) : QCursor::pos();
  menu->popup(at);
}

QMenu* TFormBatchTransactions::Menu(const char* name) const {
  return findChild<QMenu*>(QString::fromLatin1(name));
}

size_t TFormBatchTransactions::RunningSearches() const { return searches_->Count(); }

// --- Editing the current part ---

void TFormBatchTransactions::TextEdited(TMyEdit* edit) {
  const int row = PartIndex();
  if (loading_ || row < 0) return;
  dalvo::TTransaction& part = model_->Part(row);
  // Each edit writes only its own field; the description and the numbers have handlers of their
  // own.
  if (edit == comment_) part.comment = ToU16(edit->text());
  if (edit == custom1_) part.customField1 = ToU16(edit->text());
  if (edit == custom3_) part.customField3 = ToU16(edit->text());
  model_->PartChanged(row);
}

TMyEdit* TFormBatchTransactions::NumberEdit(Field field) const {
  switch (field) {
    case Field::kPriceField:
      return price_;
    case Field::kQuantityField:
      return quantity_;
    case Field::kAmountField:
      return value_;
    case Field::kTaxField:
      return tax_;
  }
  // Reached only with a value outside the four fields.
  return value_;
}

void TFormBatchTransactions::NumberEdited(Field field) {
  const int row = PartIndex();
  if (loading_ || row < 0) return;
  const QString text = NumberEdit(field)->text();
  const std::optional<double> typed = TypedNumber(text);
  // A text that does not read keeps the row's value and marks the row.
  model_->SetBadText(row, field, typed ? QString() : text);
  if (!typed) return;
  dalvo::TTransaction& part = model_->Part(row);
  int code = -1;
  switch (field) {
    case Field::kTaxField:
      part.taxOrDiscount = *typed;
      break;
    case Field::kQuantityField:
      part.quantity = *typed;
      code = SplitMath::kQuantity;
      break;
    case Field::kAmountField:
      SplitMath::SetRowAmount(part, *typed);
      code = SplitMath::kAmount;
      break;
    case Field::kPriceField:
      // A typed price is not stored in the part; it only takes part in the recalculation below.
      code = SplitMath::kPrice;
      break;
  }
  if (code >= 0) {
    SplitMath::TPriceValues values;
    values.amount = SplitMath::RowAmount(part);
    values.quantity = part.quantity;
    // The price comes from the price edit's text, 0 when it does not read.
    values.price = TypedNumber(price_->text()).value_or(0);
    const int recomputed = SplitMath::Recalculate(editOrder_, code, values);
    // loading_ keeps the recomputed editor's own change from running this method again.
    loading_ = true;
    switch (recomputed) {
      case SplitMath::kPrice:
        price_->setText(values.priceEmpty ? QString() : model_->FormatAmount(values.price));
        model_->SetBadText(row, Field::kPriceField, QString());
        break;
      case SplitMath::kQuantity:
        part.quantity = values.quantity;
        quantity_->setText(TSplitRowsModel::FormatQuantity(values.quantity));
        model_->SetBadText(row, Field::kQuantityField, QString());
        break;
      case SplitMath::kAmount:
        SplitMath::SetRowAmount(part, values.amount);
        value_->setText(model_->FormatAmount(values.amount));
        model_->SetBadText(row, Field::kAmountField, QString());
        break;
    }
    loading_ = false;
  }
  model_->PartChanged(row);
}

void TFormBatchTransactions::OpenCalculator(Field field, QChar firstKey) {
  TMyEdit* edit = NumberEdit(field);
  // An unreadable text starts the calculator at 0; a cancelled calculator changes nothing.
  double value = TypedNumber(edit->text()).value_or(0);
  if (!ShowCalculator(edit, value, firstKey)) return;
  // Quantities and amounts are formatted differently; RefreshRow then fills every editor from the
  // part.
  edit->setText(field == Field::kQuantityField ? TSplitRowsModel::FormatQuantity(value)
                                               : model_->FormatAmount(value));
  RefreshRow();
}

void TFormBatchTransactions::BtTransferButtonClick() {
  const int row = PartIndex();
  if (row < 0) return;
  dalvo::TTransaction& part = model_->Part(row);
  uint64_t source = part.sourceAccountId;
  uint64_t target = part.targetAccountId;
  double out = part.amountPaid;
  double in = part.amountReceived;
  TFormTransferInfo transfer(session_, this);
  // The transfer dialog works on copies, so a cancel leaves the part untouched.
  if (!transfer.Execute(source, target, model_->SplitAccount(), out, in)) return;
  // The part is looked up again after the modal dialog before the results are written.
  dalvo::TTransaction& changed = model_->Part(row);
  changed.sourceAccountId = source;
  changed.targetAccountId = target;
  changed.amountPaid = out;
  changed.amountReceived = in;
  model_->PartChanged(row);
  RefreshRow();
  PlaceCellEditors();
}

void TFormBatchTransactions::BtCustom2ButtonClick() { ToggleCustom2(PartIndex()); }

void TFormBatchTransactions::ToggleCustom2(int row) {
  // row is 0-based and may be any part, not only the current one; the editors are refreshed only
  // when it is the part they show.
  if (!model_->IsPartRow(row)) return;
  dalvo::TTransaction& part = model_->Part(row);
  part.customField2 = part.customField2 == 0 ? 1 : 0;
  model_->PartChanged(row);
  if (row == PartIndex()) RefreshRow();
}

void TFormBatchTransactions::CBAccountChange() {
  const int index = account_->currentIndex();
  // An index outside the list gives account 0.
  const uint64_t newAccount = index >= 0 && static_cast<size_t>(index) < accounts_.size()
                                  ? accounts_[static_cast<size_t>(index)].header.id
                                  : 0;
  const uint64_t oldAccount = model_->SplitAccount();
  // Every part moves from the old split account to the new one before the model learns the new
  // account.
  model_->ChangeAll([oldAccount, newAccount](std::vector<dalvo::TTransaction>& parts) {
    SplitMath::ChangeSplitAccount(parts, oldAccount, newAccount);
  });
  model_->SetSplitAccount(newAccount);
  RefreshRow();
}

// --- Menus ---

void TFormBatchTransactions::OpenDirectoryMenu(int tag, bool allRows) {
  applyToAllRows_ = allRows;
  dalvo::TDataBase& db = session_.Database();
  QWidget* under = nullptr;
  // For one part the category menu narrows to income when the part has no source account and to
  // expense when it has no target; for all rows, or parts with both accounts, it offers both.
  if (tag == Col::kCategory) {
    uint64_t root = dalvo::TCategory::kRootIncomeAndExpense;
    const int row = PartIndex();
    if (!allRows && row >= 0) {
      const dalvo::TTransaction& part = model_->Part(row);
      if (part.sourceAccountId == 0) {
        root = dalvo::TCategory::kRootIncome;
      } else if (part.targetAccountId == 0) {
        root = dalvo::TCategory::kRootExpense;
      }
    }
    // The menu is rebuilt on every opening; categoryIds_ maps each item's tag back to its entry
    // id.
    RebuildCategoryMenu(
        true, db, root, categoryMenu_,
        [this](int32_t item) { DirectoryMenuItemClick(Col::kCategory, item); }, RootCaption(tag),
        categoryIds_);
    if (!allRows) under = categoryButton_;
    PopUp(categoryMenu_, under);
    return;
  }
  QMenu* menu = familyMenu_;
  TagIdMap* ids = &familyIds_;
  if (tag == Col::kPayee) {
    menu = payeeMenu_;
    ids = &payeeIds_;
  } else if (tag == Col::kProject) {
    menu = projectMenu_;
    ids = &projectIds_;
  } else if (tag == Col::kTag) {
    menu = tagsMenu_;
    ids = &tagIds_;
  }
  std::function<void(int32_t)> onClick = [this, tag](int32_t item) {
    DirectoryMenuItemClick(tag, item);
  };
  // Tags can hold many items, so their clicks go to TagMenuItemClick instead.
  if (tag == Col::kTag) onClick = [this](int32_t item) { TagMenuItemClick(item); };
  RebuildCategoryMenu(false, db, DirectoryOf(tag), menu, onClick, RootCaption(tag), *ids);
  if (!allRows) under = qobject_cast<QWidget*>(EditorOf(static_cast<uint8_t>(tag), false));
  PopUp(menu, under);
}

void TFormBatchTransactions::DirectoryMenuItemClick(int tag, int32_t itemTag) {
  TagIdMap& ids = tag == Col::kCategory       ? categoryIds_
                  : tag == Col::kFamilyMember ? familyIds_
                  : tag == Col::kPayee        ? payeeIds_
                                              : projectIds_;
  QMenu* menu = tag == Col::kCategory       ? categoryMenu_
                : tag == Col::kFamilyMember ? familyMenu_
                : tag == Col::kPayee        ? payeeMenu_
                                            : projectMenu_;
  const auto found = ids.find(itemTag);
  // An item tag missing from the map gives id 0, which the model names as no item.
  uint64_t choice = found != ids.end() ? found->second : 0;
  QString name;
  uint32_t icon = 0;
  if (!model_->DirectoryItem(choice, name, icon)) {
    // The root item (or an item gone meanwhile): the directory picker.
    const uint64_t kind = DirectoryOf(tag);
    {
      // The picker is scoped so it is gone before the menu is rebuilt, as the directory may have
      // changed in it.
      TFormSelectType picker(this, session_);
      choice = picker.SelectOne(1, kind);
    }
    RebuildCategoryMenu(
        true, session_.Database(), kind, menu,
        [this, tag](int32_t item) { DirectoryMenuItemClick(tag, item); }, RootCaption(tag), ids);
    // An answer of 1, the value the picker was given first, ends the click with no change.
    if (choice == 1) return;
  }
  const int row = PartIndex();
  // A header menu sets the field on every part; a button menu only on the current part.
  if (applyToAllRows_) {
    model_->ChangeAll([choice, tag](std::vector<dalvo::TTransaction>& parts) {
      for (dalvo::TTransaction& part : parts) FieldOf(part, tag) = choice;
    });
  } else if (row >= 0) {
    FieldOf(model_->Part(row), tag) = choice;
    model_->PartChanged(row);
  }
  RefreshRow();
}

void TFormBatchTransactions::TagMenuItemClick(int32_t itemTag) {
  const auto found = tagIds_.find(itemTag);
  const uint64_t id = found != tagIds_.end() ? found->second : 0;
  std::list<uint64_t> chosen;
  bool replace = false;
  QString name;
  uint32_t icon = 0;
  // A named tag is added to the parts' existing tags.
  if (model_->DirectoryItem(id, name, icon)) {
    chosen.push_back(id);
  } else {
    bool confirmed = false;
    {
      TFormSelectType picker(this, session_);
      confirmed = picker.SelectMany(chosen, dalvo::TCategory::kRootTags);
    }
    RebuildCategoryMenu(
        true, session_.Database(), dalvo::TCategory::kRootTags, tagsMenu_,
        [this](int32_t item) { TagMenuItemClick(item); }, RootCaption(Col::kTag), tagIds_);
    // A cancelled picker changes nothing.
    if (!confirmed) return;
    // Tags picked in the picker replace each part's tags: the list is cleared, then every chosen
    // tag added.
    replace = true;
  }
  auto apply = [&chosen, replace](dalvo::TTransaction& part) {
    if (replace) part.tagIds.clear();
    for (uint64_t tag : chosen) part.AddTag(tag);
  };
  const int row = PartIndex();
  if (applyToAllRows_) {
    model_->ChangeAll([&apply](std::vector<dalvo::TTransaction>& parts) {
      for (dalvo::TTransaction& part : parts) apply(part);
    });
  } else if (row >= 0) {
    apply(model_->Part(row));
    model_->PartChanged(row);
  }
}

void TFormBatchTransactions::BuildTaxMenu() {
  taxMenu_->clear();
  recentTaxRates_.clear();
  QAction* custom = taxMenu_->addAction(EditorIcon(TEditorIcon::kCalculator),
                                        GetLocalizedText(42, QStringLiteral("Input")));
  custom->setObjectName(QStringLiteral("TaxMenuItem_Custom"));
  // The item tags are -2 for a typed rate, -1 for 0% and from 0 on for each rate from the history.
  connect(custom, &QAction::triggered, this, [this] { TaxMenuItemClick(-2); });
  taxMenu_->addSeparator()->setObjectName(QStringLiteral("TaxMenuItem_Separator"));
  QAction* zero = taxMenu_->addAction(QStringLiteral("0%"));
  zero->setObjectName(QStringLiteral("TaxMenuItem_Zero"));
  connect(zero, &QAction::triggered, this, [this] { TaxMenuItemClick(-1); });
  std::list<double> rates;
  GetSettings().ReadTaxHistory(rates);
  int i = 0;
  for (double rate : rates) {
    QAction* item = taxMenu_->addAction(
        GetSettings().FormatFloat(rate * 10000, Settings::ffGeneral, 10, 10) + QStringLiteral("%"));
    item->setObjectName(QStringLiteral("TaxMenuItem_") + QString::number(i));
    connect(item, &QAction::triggered, this, [this, i] { TaxMenuItemClick(i); });
    recentTaxRates_.push_back(rate * 100);
    ++i;
  }
}

void TFormBatchTransactions::TaxMenuItemClick(int tag) {
  double fraction = 0;
  if (tag == -2) {
    double percent = 0;
    if (!ShowCalculator(this, percent, QChar())) return;
    // Example: 19 typed gives the fraction 0.19 and keeps 0.0019 in the history, the same scale
    // BuildTaxMenu reads back; the menu is then rebuilt to hold the new rate.
    fraction = percent * 0.01;
    GetSettings().AddTaxRate(percent * 0.0001);
    BuildTaxMenu();
  } else if (tag >= 0 && static_cast<size_t>(tag) < recentTaxRates_.size()) {
    fraction = recentTaxRates_[static_cast<size_t>(tag)];
  } else if (tag != -1) {
    return;
  }
  // The rate is applied to every part, whichever menu opened it.
  model_->ChangeAll([fraction](std::vector<dalvo::TTransaction>& parts) {
    SplitMath::ApplyTaxRate(parts, fraction);
  });
  RefreshRow();
}

void TFormBatchTransactions::BuildAutoFillMenu() {
  ClearMenu(autoFillMenu_);
  dalvo::TTransactionHistoryList history;
  dalvo::TTransactionHistoryList templates;
  session_.Database().GetTransactionHistory(history, templates, 24, 0, model_->SplitAccount(), 0);
  const THistoryMenu menu =
      THistoryMenu::Build(history, templates, GetLocalizedText(2030, QStringLiteral("<none>")));
  // The menu lines carry tags; autoFillIds_ maps each tag to the entry id, looked up only when an
  // item is triggered.
  autoFillIds_ = menu.ids;
  auto addLine = [this](QMenu* into, const TEditorMenuLine& line, bool fromTemplates) {
    QAction* action = into->addAction(CategoryIcon(line.image), PlainActionText(line.caption));
    action->setObjectName(line.objectName);
    action->setEnabled(line.enabled);
    // Lines with tag 0 are shown, but clicking them does nothing.
    if (line.tag == 0) return;
    const int tag = line.tag;
    connect(action, &QAction::triggered, this, [this, tag, fromTemplates] {
      const auto found = autoFillIds_.find(tag);
      AutoFillMenuItemClick(found != autoFillIds_.end() ? found->second : 0, fromTemplates);
    });
  };
  // Templates come first, in a submenu followed by a separator; the history entries follow.
  if (!menu.templates.empty()) {
    QMenu* sub = autoFillMenu_->addMenu(GetLocalizedText(1224, QStringLiteral("Templates")));
    sub->setObjectName(QStringLiteral("Scheduler"));
    sub->menuAction()->setObjectName(QStringLiteral("Scheduler"));
    for (const TEditorMenuLine& line : menu.templates) addLine(sub, line, true);
    autoFillMenu_->addSeparator()->setObjectName(QStringLiteral("Separator"));
  }
  for (const TEditorMenuLine& line : menu.entries) addLine(autoFillMenu_, line, false);
}

void TFormBatchTransactions::AutoFillMenuItemClick(uint64_t id, bool fromTemplates) {
  std::optional<dalvo::TTransaction> entry =
      TransactionFill::SuggestedEntry(session_.Database(), id, !fromTemplates, fromTemplates);
  if (!entry) return;
  dalvo::TTransaction part = *entry;
  // The suggested entry is fitted to the split account and appended as a new part.
  SplitMath::PrepareTemplateRow(part, model_->SplitAccount());
  AddRow(part);
}

void TFormBatchTransactions::BtCheckClick(bool check) {
  model_->ChangeAll([check](std::vector<dalvo::TTransaction>& parts) {
    for (dalvo::TTransaction& part : parts) part.customField2 = check ? 1 : 0;
  });
  RefreshRow();
}

// --- Description suggestions ---

void TFormBatchTransactions::EdNameChange() {
  const int row = PartIndex();
  // The part takes the text unless loading is under way for a row other than the one last placed;
  // so a description chosen from the suggestions still reaches the part while no new search
  // starts.
  if (row >= 0 && (!loading_ || row == placedRow_)) {
    model_->Part(row).description = ToU16(name_->text());
    model_->PartChanged(row);
  }
  // The newest search stops before any new one, so only the text typed last is searched.
  searches_->StopNewest();
  if (name_->text().isEmpty() || loading_) return;
  StartSearch(name_->text());
}

void TFormBatchTransactions::StartSearch(const QString& text) {
  // The directory snapshot is taken only when missing; the constructor drops it on every data
  // change or undo.
  if (!directories_) directories_ = TDirectorySnapshot::Take(session_.Database());
  searches_->Start(text, 0, directories_, TSectionTexts::Localized());
}

void TFormBatchTransactions::ShowSuggestions(int requestNumber) {
  const std::optional<TSuggestions> answer = searches_->Answer(requestNumber);
  // No answer for this request (for example one stopped meanwhile), or an empty menu, leaves
  // everything as it is.
  if (!answer) return;
  const TSuggestionMenu menu = TSuggestionMenu::Build(*answer, showAllSuggestions_);
  if (menu.lines.empty()) return;
  quickExpensesMenu_->clear();
  autoFillIds_ = menu.ids;
  for (const TSuggestionMenuLine& line : menu.lines) {
    if (line.separator) {
      quickExpensesMenu_->addSeparator()->setObjectName(line.objectName);
      continue;
    }
    QAction* action =
        quickExpensesMenu_->addAction(CategoryIcon(line.image), PlainActionText(line.caption));
    action->setObjectName(line.objectName);
    action->setEnabled(line.enabled);
    const int tag = line.tag;
    const QString caption = line.caption;
    // The id is looked up when the item is triggered, from the map these suggestions just set.
    auto idOf = [this, tag] {
      const auto found = autoFillIds_.find(tag);
      return found != autoFillIds_.end() ? found->second : uint64_t{0};
    };
    switch (line.action) {
      case TSuggestionMenuLine::kFill:
        connect(action, &QAction::triggered, this, [this, idOf] { QuickExpenseClick(idOf()); });
        break;
      case TSuggestionMenuLine::kDirectory:
        connect(action, &QAction::triggered, this,
                [this, idOf] { QuickExpenseDirectoryClick(idOf()); });
        break;
      case TSuggestionMenuLine::kDescription:
        connect(action, &QAction::triggered, this,
                [this, caption] { QuickExpenseDescriptionClick(caption); });
        break;
      case TSuggestionMenuLine::kShowAll:
        connect(action, &QAction::triggered, this, [this] {
          showAllSuggestions_ = true;
          searches_->StopNewest();
          // Show all searches again with the full list; the flag is cleared once a menu has popped
          // up, so only the next menu shows everything.
          StartSearch(name_->text());
        });
        break;
      case TSuggestionMenuLine::kNone:
        break;
    }
  }
  WatchMenuKeys(quickExpensesMenu_, name_);
  PopUp(quickExpensesMenu_, name_);
  showAllSuggestions_ = false;
}

void TFormBatchTransactions::QuickExpenseClick(uint64_t id) {
  const int row = PartIndex();
  if (row < 0) return;
  std::optional<dalvo::TTransaction> entry =
      TransactionFill::SuggestedEntry(session_.Database(), id, true, true);
  if (!entry) return;
  SplitMath::PrepareTemplateRow(*entry, model_->SplitAccount());
  // The whole part is replaced by the suggested entry, so every bad text of the row is cleared
  // with it.
  model_->Part(row) = *entry;
  model_->SetBadText(row, Field::kPriceField, QString());
  model_->SetBadText(row, Field::kQuantityField, QString());
  model_->SetBadText(row, Field::kAmountField, QString());
  model_->SetBadText(row, Field::kTaxField, QString());
  model_->PartChanged(row);
  RefreshRow();
  PlaceCellEditors();
}

void TFormBatchTransactions::QuickExpenseDirectoryClick(uint64_t id) {
  const int row = PartIndex();
  if (row < 0) return;
  dalvo::TTransaction& part = model_->Part(row);
  SplitMath::ApplyDirectoryItem(session_.Database(), id, part, model_->SplitAccount());
  // The typed text was only the search for the item.
  part.description.clear();
  model_->PartChanged(row);
  RefreshRow();
  PlaceCellEditors();
}

void TFormBatchTransactions::QuickExpenseDescriptionClick(const QString& caption) {
  loading_ = true;
  // loading_ keeps EdNameChange from starting a search for the chosen text; the text still goes
  // into the part, as the editors' row is the current one.
  name_->setText(caption);
  loading_ = false;
}

// --- Side panels ---

void TFormBatchTransactions::PanelExpanding(TCollapsiblePanel* panel) {
  if (panel == nullptr) return;
  // The files panel is fitted to its content before it opens.
  if (panel == filesPanel_) FitFilesPanel();
  for (TCollapsiblePanel* other : {basicPanel_, extraPanel_, filesPanel_})
    if (other != panel) other->SetExpanded(false);
}

void TFormBatchTransactions::FitFilesPanel() {
  // The caption is set again along with the height.
  filesPanel_->SetContentHeight(files_->GetPreferredHeight());
  filesPanel_->SetCaption(GetLocalizedText(2057, QStringLiteral("Files")));
}

void TFormBatchTransactions::BtSetCustomFieldsClick() {
  {
    // The form is scoped so it closes before the captions and the editors are refreshed with the
    // new names.
    TCustomFieldsForm names(session_, this);
    names.Execute();
  }
  SetCaptions();
  RefreshRow();
}

void TFormBatchTransactions::BtCustomizeColumnsClick() {
  std::vector<Settings::TColumn> columns;
  GetSettings().ReadColumns(Col::Section(), columns, Col::kTagCount);
  // The chooser shows each column under the caption this dialog uses for its tag.
  for (Settings::TColumn& column : columns)
    column.Caption = Col::Caption(captions_, static_cast<int>(column.Column));
  bool confirmed = false;
  {
    TFormColumns chooser(this);
    confirmed = chooser.Execute(Col::Section(), columns);
  }
  if (!confirmed) return;
  // The widths the user set so far stay with their columns.
  StoreLayout();
  LayoutColumns();
  RefreshRow();
  PlaceCellEditors();
}
