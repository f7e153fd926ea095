/*
 * Runs the budget editor dialog. A left panel holds the amount, currency, interval, dates, name
 * and comment. A right scroll area holds four sections (categorization, include filters, exclude
 * filters, history), one open at a time, shown or hidden by Advanced settings. LoadEntry copies
 * the stored budget into budget_ or prepares a new one. FillForm shows it through
 * BudgetEditorMapper::Show, and GatherForm reads the widgets back through ReadValues and
 * BudgetEditorMapper::Store. Filters change budget_.filters directly, and RebuildFilterLists
 * redraws both lists after each change.
 */
#include "ui/budgets/form_edit_budget.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/entries/account.h"
#include "db/file/database.h"
#include "services/clamp.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "session/session.h"
#include "ui/budgets/budget_icons.h"
#include "ui/budgets/budget_section.h"
#include "ui/budgets/budget_texts.h"
#include "ui/common/bar_icons.h"
#include "ui/common/category_icons.h"
#include "ui/common/date_field.h"
#include "ui/common/form_calculator.h"
#include "ui/common/form_select_type.h"
#include "ui/common/toolbar_images.h"
#include "ui/editor/frame_category_selector.h"

namespace {

// Settings section holding the editor's size and the right panel's width and visibility.
const QString kSection = QStringLiteral("EditBudget");
constexpr int kMinWidth = 600;
constexpr int kMinHeight = 415;
// The least width of each splitter side, and the least right-panel width read from settings.
constexpr int kSplitterMinimum = 280;
// Height of one filter-list row; FillList sizes each list from it.
constexpr int kItemHeight = 28;

// Indices into panels_, which are also each section's tag, in the order BuildFiltersPanel creates
// them.
enum Panel { kCategoriesPanel = 0, kIncludePanel = 1, kExcludePanel = 2, kSettingsPanel = 3 };

// The kinds in display order, with their add-menu item names and directory
// types (0: the accounts).
struct KindInfo {
  uint8_t kind;
  const char* include;
  const char* exclude;
  uint64_t directory;
  TBarIcon icon;
};
// The order matters: it is the item order of both add menus, and Localize labels those items by
// position with kindTexts in the same order.
const KindInfo kKinds[] = {
    {dalvo::TBudgetFilter::kAccount, "BtIncAccount", "BtExcAccount", 0, TBarIcon::Account},
    {dalvo::TBudgetFilter::kCategory, "BtIncCategory", "BtExcCategory", 4, TBarIcon::Category},
    {dalvo::TBudgetFilter::kFamilyMember, "BtIncFamily", "BtExcFamily", 6, TBarIcon::Family},
    {dalvo::TBudgetFilter::kPayee, "BtIncPayee", "BtExcPayee", 7, TBarIcon::Payee},
    {dalvo::TBudgetFilter::kProject, "BtIncProject", "BtExcProject", 11, TBarIcon::Project},
    {dalvo::TBudgetFilter::kTag, "BtIncTags", "BtExcTags", 5, TBarIcon::Tag},
};

// A kind not in the table falls back to the first entry.
const KindInfo& InfoOf(uint8_t kind) {
  for (const KindInfo& info : kKinds) {
    if (info.kind == kind) return info;
  }
  return kKinds[0];
}

// Indexed by kind value when BuildFiltersPanel makes the entry menus.
const char* const kEntryMenuNames[] = {"AccountsMenu", "CategoryMenu", "FamilyMenu",
                                       "PayeeMenu",    "TagsMenu",     "ProjectMenu"};

// The caption of the root item of a kind's entry menu.
QString RootCaption(uint8_t kind) {
  // Accounts get no root caption; their menu is built from the account list in BuildAccountsMenu.
  switch (kind) {
    case dalvo::TBudgetFilter::kCategory:
      return GetLocalizedText(2020, QStringLiteral("Select category..."));
    case dalvo::TBudgetFilter::kFamilyMember:
      return GetLocalizedText(2021, QStringLiteral("Select family member..."));
    case dalvo::TBudgetFilter::kPayee:
      return GetLocalizedText(2068, QStringLiteral("Select payee..."));
    case dalvo::TBudgetFilter::kTag:
      return GetLocalizedText(2022, QStringLiteral("Select tags..."));
    case dalvo::TBudgetFilter::kProject:
      return GetLocalizedText(2073, QStringLiteral("Select project..."));
    default:
      return QString();
  }
}

// A function-local static that stays empty until SetPicker fills it; while it is empty,
// DirectoryItemClicked opens the directory picker window instead.
TFormEditBudget::TPickMany& Picker() {
  static TFormEditBudget::TPickMany picker;
  return picker;
}

// ADate counts months from 0 and QDate from 1, so ADate month 0 becomes QDate month 1, and
// FromQDate subtracts the 1 again.
QDate ToQDate(dalvo::ADate day) { return QDate(day.Year(), day.Month() + 1, day.Day()); }

dalvo::ADate FromQDate(const QDate& date) {
  return dalvo::ADate(static_cast<int16_t>(date.year()), static_cast<int16_t>(date.month() - 1),
                      static_cast<int16_t>(date.day()));
}

// A right-aligned label with the field as its buddy, so the label's mnemonic moves focus to the
// field.
QLabel* FieldLabel(QWidget* parent, const char* name, QWidget* buddy) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  return label;
}

// The field's accessible name follows the label's text.
void SetLabelText(QLabel* label, QWidget* field, const QString& text) {
  label->setText(text);
  field->setAccessibleName(text);
}

QCheckBox* CheckBox(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

void SetBoxText(QCheckBox* box, const QString& text) {
  box->setText(text);
  box->setAccessibleName(text);
}

}  // namespace

// Replaces the shared picker for every editor from then on.
void TFormEditBudget::SetPicker(TPickMany picker) { Picker() = std::move(picker); }

TFormEditBudget::TFormEditBudget(TSession& session, QWidget* owner)
    : TEntryEditorBase(session, owner, QString()) {
  setObjectName(QStringLiteral("FormEditBudget"));
  // The editor keeps its own size keys; it is resizable.
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setMinimumSize(kMinWidth, kMinHeight);
  // Rebuild notices refit the categories panel to the selector's current preferred height.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& notice) {
    if (notice.message == Notices::kRebuild) FitCategoriesPanel();
  });
  filterTexts_ = BudgetFilterModel::Texts::Localized();
  // Build must run before Localize, which sets texts on the widgets Build made.
  Build();
  Localize();
  Settings::CSettingsStorage& settings = GetSettings();
  // The stored width defaults to 300 and is raised to the splitter minimum if smaller.
  storedRightWidth_ = std::max(
      kSplitterMinimum, settings.ReadInteger(kSection, QStringLiteral("RightPanelWidth"), 300));
  QSize size(settings.ReadInteger(kSection, QStringLiteral("Width"), kMinWidth),
             settings.ReadInteger(kSection, QStringLiteral("Height"), kMinHeight));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableGeometry().size();
    // The stored size is bounded by the screen's free area but never below the minimum. Stored
    // 2000 by 1200 on a 1280 by 1000 area gives 1280 by 1000; stored 500 by 300 gives 600 by 415.
    size = size.boundedTo(room.expandedTo(QSize(kMinWidth, kMinHeight)));
  }
  resize(size.expandedTo(QSize(kMinWidth, kMinHeight)));
}

TFormEditBudget::~TFormEditBudget() = default;

// --- Building ---

void TFormEditBudget::Build() {
  auto* top = new QToolBar(Body());
  top->setObjectName(QStringLiteral("TransactionType"));
  top->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Budget and Save are exclusive; ReadValues takes the savings flag from btSave_ alone.
  auto* kinds = new QActionGroup(this);
  btBudget_ = top->addAction(BarIcon(TBarIcon::Month), QString());
  btBudget_->setObjectName(QStringLiteral("BtBudget"));
  btSave_ = top->addAction(BarIcon(TBarIcon::FavoriteChecked), QString());
  btSave_->setObjectName(QStringLiteral("BtSave"));
  for (QAction* action : {btBudget_, btSave_}) {
    action->setCheckable(true);
    action->setActionGroup(kinds);
  }
  btBudget_->setChecked(true);
  // A blank expanding widget pushes the Advanced settings button to the right end.
  auto* separator = new QWidget(top);
  separator->setObjectName(QStringLiteral("BtSeparator"));
  separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  top->addWidget(separator);
  btExSettings_ = new QToolButton(top);
  btExSettings_->setObjectName(QStringLiteral("BtExSettings"));
  btExSettings_->setCheckable(true);
  btExSettings_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btExSettings_->setIcon(BarIcon(TBarIcon::Filters));
  top->addWidget(btExSettings_);
  connect(btExSettings_, &QToolButton::clicked, this, [this] {
    // Flips the stored state rather than reading the button; ApplyRightPanel then sets the button
    // to match.
    rightPanel_ = !rightPanel_;
    ApplyRightPanel();
  });

  rightSplitter_ = new QSplitter(Qt::Horizontal, Body());
  rightSplitter_->setObjectName(QStringLiteral("RightSplitter"));
  // Neither side can collapse, and stretch factors 1 and 0 give all extra width from resizing to
  // the left side.
  rightSplitter_->setChildrenCollapsible(false);
  rightSplitter_->setHandleWidth(8);
  rightSplitter_->addWidget(BuildLeftPanel());
  rightSplitter_->addWidget(BuildFiltersPanel());
  rightSplitter_->setStretchFactor(0, 1);
  rightSplitter_->setStretchFactor(1, 0);

  BodyLayout()->addWidget(top);
  BodyLayout()->addWidget(rightSplitter_, 1);
}

QWidget* TFormEditBudget::BuildLeftPanel() {
  leftPanel_ = new QWidget(this);
  leftPanel_->setObjectName(QStringLiteral("LeftPanel"));
  leftPanel_->setFocusPolicy(Qt::StrongFocus);
  leftPanel_->setMinimumWidth(kSplitterMinimum);
  auto* grid = new QGridLayout(leftPanel_);
  // Labels get 40 parts of the width and fields 60.
  grid->setColumnStretch(0, 40);
  grid->setColumnStretch(1, 60);

  edValue_ = new QLineEdit(leftPanel_);
  edValue_->setObjectName(QStringLiteral("EdValue"));
  edValue_->setAlignment(Qt::AlignRight);
  edValue_->setText(QStringLiteral("0.00"));
  // Key presses in the amount field pass through eventFilter, which opens the calculator on
  // operator keys.
  edValue_->installEventFilter(this);
  btCalc_ =
      edValue_->addAction(ToolbarImage(QStringLiteral("Calculator")), QLineEdit::TrailingPosition);
  btCalc_->setObjectName(QStringLiteral("BtCalc"));
  connect(btCalc_, &QAction::triggered, this, [this] { OpenCalculator(QChar()); });
  lbAmount_ = FieldLabel(leftPanel_, "LbAmount", edValue_);

  cbCurrency_ = new QComboBox(leftPanel_);
  cbCurrency_->setObjectName(QStringLiteral("CBCurrency"));
  lbCurrency_ = FieldLabel(leftPanel_, "LbCurrency", cbCurrency_);

  cbInterval_ = new QComboBox(leftPanel_);
  cbInterval_->setObjectName(QStringLiteral("CBInterval"));
  // Eight items whose index equals the interval kind: 0 is none and 1 to 7 follow
  // BudgetIntervalName. Their texts are set in Localize.
  for (int i = 0; i < 8; ++i) cbInterval_->addItem(QString());
  connect(cbInterval_, &QComboBox::currentIndexChanged, this, [this] { IntervalChanged(); });
  lbInterval_ = FieldLabel(leftPanel_, "LbInterval", cbInterval_);

  // Builds a row of a check box and a date edit. The box enables or disables its edit, and dates
  // are limited to the mapper's minimum and maximum.
  auto dateRow = [this](const char* boxName, const char* editName, QCheckBox*& box,
                        QDateEdit*& edit) {
    auto* row = new QWidget(leftPanel_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box = CheckBox(row, boxName);
    edit = new QDateEdit(row);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setCalendarPopup(true);
    ShowLongDates(edit);
    edit->setDateRange(ToQDate(BudgetEditorMapper::MinimumDate()),
                       ToQDate(BudgetEditorMapper::MaximumDate()));
    layout->addWidget(box);
    layout->addWidget(edit, 1);
    QDateEdit* shown = edit;
    connect(box, &QCheckBox::toggled, shown, &QWidget::setEnabled);
    return row;
  };
  QWidget* startRow = dateRow("CBBeginDate", "EdBeginDate", cbBeginDate_, edBeginDate_);
  QWidget* endRow = dateRow("CBEndDate", "EdEndDate", cbEndDate_, edEndDate_);
  // The labels are buddied to the date edits, not to their check boxes.
  lbStart_ = FieldLabel(leftPanel_, "LbStart", edBeginDate_);
  lbEnds_ = FieldLabel(leftPanel_, "LbEnds", edEndDate_);

  edName_ = new QLineEdit(leftPanel_);
  edName_->setObjectName(QStringLiteral("EdName"));
  lbName_ = FieldLabel(leftPanel_, "LbName", edName_);
  edComment_ = new QPlainTextEdit(leftPanel_);
  edComment_->setObjectName(QStringLiteral("EdComment"));
  edComment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edComment_->setTabChangesFocus(true);
  lbComment_ = FieldLabel(leftPanel_, "LbComment", edComment_);
  lbComment_->setAlignment(Qt::AlignRight | Qt::AlignTop);

  grid->addWidget(lbAmount_, 0, 0);
  grid->addWidget(edValue_, 0, 1);
  grid->addWidget(lbCurrency_, 1, 0);
  grid->addWidget(cbCurrency_, 1, 1);
  grid->addWidget(lbInterval_, 2, 0);
  grid->addWidget(cbInterval_, 2, 1);
  grid->addWidget(lbStart_, 3, 0);
  grid->addWidget(startRow, 3, 1);
  grid->addWidget(lbEnds_, 4, 0);
  grid->addWidget(endRow, 4, 1);
  grid->addWidget(lbName_, 5, 0);
  grid->addWidget(edName_, 5, 1);
  grid->addWidget(lbComment_, 6, 0);
  grid->addWidget(edComment_, 6, 1);
  grid->setRowStretch(6, 1);

  // Tab order runs down the grid, with each date's box before its edit.
  setTabOrder(edValue_, cbCurrency_);
  setTabOrder(cbCurrency_, cbInterval_);
  setTabOrder(cbInterval_, cbBeginDate_);
  setTabOrder(cbBeginDate_, edBeginDate_);
  setTabOrder(edBeginDate_, cbEndDate_);
  setTabOrder(cbEndDate_, edEndDate_);
  setTabOrder(edEndDate_, edName_);
  setTabOrder(edName_, edComment_);
  return leftPanel_;
}

QWidget* TFormEditBudget::BuildFiltersPanel() {
  filtersPanel_ = new QScrollArea(this);
  filtersPanel_->setObjectName(QStringLiteral("FiltersPanel"));
  // The content takes the area's width, and the area scrolls vertically when the open sections are
  // taller.
  filtersPanel_->setWidgetResizable(true);
  filtersPanel_->setMinimumWidth(kSplitterMinimum);
  auto* group = new QWidget(filtersPanel_);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  const char* names[] = {"CategoriesPanel", "IncludeFiltersPanel", "ExcludeFiltersPanel",
                         "SettingsPanel"};
  for (int i = 0; i < 4; ++i) {
    // A section's tag equals its index, which PanelExpanding compares.
    panels_[size_t(i)] = new TBudgetSection(names[i], i, group);
    // A user opening of any section goes through PanelExpanding, which keeps only that one open.
    connect(panels_[size_t(i)], &TBudgetSection::Expanding, this, &TFormEditBudget::PanelExpanding);
    layout->addWidget(panels_[size_t(i)]);
  }
  layout->addStretch(1);
  filtersPanel_->setWidget(group);

  categories_ = new TFrameCategorySelector(Session(), panels_[kCategoriesPanel]->Content());
  categories_->setObjectName(QStringLiteral("FrameCategorySelector1"));
  categories_->Init(receiver_, 9);
  panels_[kCategoriesPanel]->ContentLayout()->addWidget(categories_);

  // One popup menu per filter kind, indexed by kind value; their items are added later.
  for (int kind = 0; kind < BudgetFilterModel::kKindCount; ++kind) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(kEntryMenuNames[kind]));
    entryMenus_[size_t(kind)] = menu;
  }

  TBudgetSection* include = panels_[kIncludePanel];
  cbTransfers_ = CheckBox(include->Content(), "CBTransfers");
  cbLoans_ = CheckBox(include->Content(), "CBLoans");
  cbIncludeUncleared_ = CheckBox(include->Content(), "CBIncludeUncleared");
  cbIncludeCustom_ = CheckBox(include->Content(), "CBIncludeCustom");
  for (QCheckBox* box : {cbTransfers_, cbLoans_, cbIncludeUncleared_, cbIncludeCustom_}) {
    include->ContentLayout()->addWidget(box);
  }
  // The add and delete buttons and the entry list go below the boxes.
  BuildSide(include, false);

  TBudgetSection* exclude = panels_[kExcludePanel];
  cbExcludeUncleared_ = CheckBox(exclude->Content(), "CBExcludeUncleared");
  cbExcludeCustom_ = CheckBox(exclude->Content(), "CBExcludeCustom");
  for (QCheckBox* box : {cbExcludeUncleared_, cbExcludeCustom_}) {
    exclude->ContentLayout()->addWidget(box);
  }
  BuildSide(exclude, true);

  // Twin boxes: checking one side's box clears the other's.
  const std::pair<QCheckBox*, QCheckBox*> twins[] = {{cbIncludeUncleared_, cbExcludeUncleared_},
                                                     {cbExcludeUncleared_, cbIncludeUncleared_},
                                                     {cbIncludeCustom_, cbExcludeCustom_},
                                                     {cbExcludeCustom_, cbIncludeCustom_}};
  for (const auto& [box, twin] : twins) {
    QCheckBox* other = twin;
    connect(box, &QCheckBox::toggled, this, [this, other](bool on) {
      if (on) other->setChecked(false);
      // Either way the captions are recounted, since checked boxes count as filters there.
      UpdateFilterCaptions();
    });
  }
  for (QCheckBox* box : {cbTransfers_, cbLoans_}) {
    connect(box, &QCheckBox::toggled, this, [this] { UpdateFilterCaptions(); });
  }

  TBudgetSection* history = panels_[kSettingsPanel];
  cbAccumulate_ = CheckBox(history->Content(), "CBAccumulate");
  cbDepth_ = new QComboBox(history->Content());
  cbDepth_->setObjectName(QStringLiteral("CBDepth"));
  // The item index is the depth minus one: index 0 is one period and index 29 is thirty.
  for (int depth = 1; depth <= 30; ++depth) cbDepth_->addItem(QString::number(depth));
  history->ContentLayout()->addWidget(cbAccumulate_);
  history->ContentLayout()->addWidget(cbDepth_);
  // The depth choice is enabled only while accumulation is checked.
  connect(cbAccumulate_, &QCheckBox::toggled, this, [this] { AccumulateChanged(); });
  return filtersPanel_;
}

void TFormEditBudget::BuildSide(TBudgetSection* panel, bool excludeSide) {
  // Side 0 holds the include widgets and side 1 the exclude widgets, in every per-side array.
  const size_t side = excludeSide ? 1 : 0;
  auto* buttons = new QWidget(panel->Content());
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  auto* add = new QToolButton(buttons);
  add->setObjectName(excludeSide ? QStringLiteral("BtAddExcludeFilter")
                                 : QStringLiteral("BtAddIncludeFilter"));
  // The arrow opens the kind menu; a click on the button itself runs AddButtonClicked.
  add->setPopupMode(QToolButton::MenuButtonPopup);
  add->setIcon(FilterButtonIcon(true));
  auto* kindMenu = new QMenu(add);
  kindMenu->setObjectName(excludeSide ? QStringLiteral("AddExcludeFilterMenu")
                                      : QStringLiteral("AddIncludeFilterMenu"));
  auto* group = new QActionGroup(kindMenu);
  // At most one kind can be checked, and none is allowed, which is the state before any kind has
  // been chosen.
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const KindInfo& info : kKinds) {
    QAction* item = kindMenu->addAction(BarIcon(info.icon), QString());
    item->setObjectName(QString::fromLatin1(excludeSide ? info.exclude : info.include));
    item->setCheckable(true);
    item->setActionGroup(group);
    const uint8_t kind = info.kind;
    connect(item, &QAction::triggered, this,
            [this, excludeSide, kind] { ChooseKind(excludeSide, kind); });
  }
  add->setMenu(kindMenu);
  connect(add, &QToolButton::clicked, this, [this, excludeSide] { AddButtonClicked(excludeSide); });
  auto* remove = new QToolButton(buttons);
  remove->setObjectName(excludeSide ? QStringLiteral("BtDelExcludeFilter")
                                    : QStringLiteral("BtDelIncludeFilter"));
  remove->setIcon(FilterButtonIcon(false));
  connect(remove, &QToolButton::clicked, this,
          [this, excludeSide] { DeleteSelected(excludeSide); });
  row->addWidget(add);
  row->addWidget(remove);
  row->addStretch(1);

  auto* list = new QListWidget(panel->Content());
  list->setObjectName(excludeSide ? QStringLiteral("ExcludeFiltersList")
                                  : QStringLiteral("IncludeFiltersList"));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // No scroll bar is needed: FillList fixes the list's height to fit its rows, and the surrounding
  // scroll area does the scrolling.
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(list, &QListWidget::itemSelectionChanged, this, [this] { UpdateDeleteButtons(); });
  panel->ContentLayout()->addWidget(buttons);
  panel->ContentLayout()->addWidget(list);

  lists_[side] = list;
  addButtons_[side] = add;
  deleteButtons_[side] = remove;
  kindMenus_[side] = kindMenu;
  kindGroups_[side] = group;
}

// Sets every caption and accessible name on the widgets Build made, then recounts the filter
// captions.
void TFormEditBudget::Localize() {
  setWindowTitle(GetLocalizedText(26000, QStringLiteral("Target")));
  btBudget_->setText(GetLocalizedText(1081, QStringLiteral("Budget")));
  btSave_->setText(GetLocalizedText(26005, QStringLiteral("Save")));
  const QString advanced = GetLocalizedText(50, QStringLiteral("Advanced settings"));
  btExSettings_->setText(advanced);
  btExSettings_->setAccessibleName(advanced);
  SetLabelText(lbAmount_, edValue_, GetLocalizedText(6006, QStringLiteral("Amount")));
  btCalc_->setText(GetLocalizedText(64001, QStringLiteral("Calculator")));
  SetLabelText(lbCurrency_, cbCurrency_, GetLocalizedText(1084, QStringLiteral("Currency")));
  SetLabelText(lbInterval_, cbInterval_, GetLocalizedText(26001, QStringLiteral("Time interval")));
  SetLabelText(lbStart_, edBeginDate_, GetLocalizedText(17017, QStringLiteral("Starting on")));
  SetLabelText(lbEnds_, edEndDate_, GetLocalizedText(17016, QStringLiteral("Ends")));
  cbBeginDate_->setAccessibleName(lbStart_->text());
  cbEndDate_->setAccessibleName(lbEnds_->text());
  SetLabelText(lbName_, edName_, GetLocalizedText(9, QStringLiteral("Name")));
  SetLabelText(lbComment_, edComment_, GetLocalizedText(6002, QStringLiteral("Comment")));
  for (int i = 0; i < 8; ++i) {
    cbInterval_->setItemText(
        i, i == 0 ? GetLocalizedText(2030, QStringLiteral("<none>")) : BudgetIntervalName(i));
  }
  oddWeekHint_ = GetLocalizedText(17021, QStringLiteral("Current week is odd"));
  evenWeekHint_ = GetLocalizedText(17022, QStringLiteral("Current week is even"));

  panels_[kCategoriesPanel]->SetCaption(GetLocalizedText(2069, QStringLiteral("Categorization")));
  // The include and exclude titles are kept rather than shown directly; UpdateFilterCaptions adds
  // the counts to them.
  includeTitle_ = GetLocalizedText(26002, QStringLiteral("Include filters"));
  excludeTitle_ = GetLocalizedText(26003, QStringLiteral("Exclude filters"));
  panels_[kSettingsPanel]->SetCaption(GetLocalizedText(26502, QStringLiteral("History")));
  SetBoxText(cbTransfers_, GetLocalizedText(1090, QStringLiteral("Transfers")));
  SetBoxText(cbLoans_, GetLocalizedText(1102, QStringLiteral("Loans")));
  const QString uncleared = GetLocalizedText(23006, QStringLiteral("Uncleared transactions"));
  SetBoxText(cbIncludeUncleared_, uncleared);
  SetBoxText(cbExcludeUncleared_, uncleared);
  // The custom switches bear the name of the transactions' custom mark.
  QString custom = QString::fromStdU16String(Database().GetCustomFieldName(1));
  // Falls back to the generic text when the database gives an empty name for the custom mark.
  if (custom.isEmpty()) custom = GetLocalizedText(1051, QStringLiteral("Custom"));
  // A name from the database: "&" shows as itself, never as a mnemonic.
  for (QCheckBox* box : {cbIncludeCustom_, cbExcludeCustom_}) {
    box->setText(PlainActionText(custom));
    box->setAccessibleName(custom);
  }
  SetBoxText(cbAccumulate_, GetLocalizedText(26004, QStringLiteral("Accumulate previous values")));
  cbDepth_->setAccessibleName(GetLocalizedText(64002, QStringLiteral("Periods")));

  // Same order as kKinds, because the menu items are labelled by position below.
  const QString kindTexts[] = {GetLocalizedText(409, QStringLiteral("Account")),
                               GetLocalizedText(406, QStringLiteral("Category")),
                               GetLocalizedText(407, QStringLiteral("Family member")),
                               GetLocalizedText(33107, QStringLiteral("Payee")),
                               GetLocalizedText(427, QStringLiteral("Project")),
                               GetLocalizedText(408, QStringLiteral("Tags"))};
  for (size_t side = 0; side < 2; ++side) {
    const QList<QAction*> items = kindGroups_[side]->actions();
    for (int i = 0; i < items.size(); ++i) items[i]->setText(kindTexts[i]);
    const QString add = GetLocalizedText(4, QStringLiteral("Add"));
    const QString remove = GetLocalizedText(6, QStringLiteral("Delete"));
    addButtons_[side]->setToolTip(add);
    addButtons_[side]->setAccessibleName(add);
    deleteButtons_[side]->setToolTip(remove);
    deleteButtons_[side]->setAccessibleName(remove);
    lists_[side]->setAccessibleName(side == 0 ? includeTitle_ : excludeTitle_);
  }
  // The captions need the titles set above.
  UpdateFilterCaptions();
}

// --- The entry ---

bool TFormEditBudget::LoadEntry(uint64_t id) {
  // When CopyStored fails, there is no entry the user may see, so the editor opens a new budget
  // instead.
  openedAsNew_ = !CopyStored(id, budget_);
  if (openedAsNew_) {
    // No budget the user may see: a new one.
    NewEntry();
    budget_.SetAccess(0, 0, Session().CurrentUserId());
  }
  // Always true, since a missing entry opens as new rather than failing.
  return true;
}

void TFormEditBudget::NewEntry() {
  budget_ = dalvo::TBudget();
  openedAsNew_ = true;
  // PrepareNew fills in the new budget's defaults, given the current user's id and the database's
  // default currency.
  BudgetEditorMapper::PrepareNew(budget_, Session().CurrentUserId(), Database().defaultCurrencyId);
}

uint64_t TFormEditBudget::Store(uint64_t id) {
  // A budget opened as new is stored with id 0 rather than with the id it was asked for.
  return TEntryEditorBase::Store(openedAsNew_ ? 0 : id);
}

void TFormEditBudget::FillCurrencies() {
  dalvo::TDataBase& db = Database();
  currencies_.clear();
  // Combo positions equal positions in currencies_, which CurrencyIndex and ChosenCurrency rely
  // on.
  db.GetCurrencies(currencies_, false);
  const dalvo::TBaseEntry* own = db.GetEntry(budget_.currencyId, dalvo::kTableGeneral);
  // When the budget's own currency is a currency entry, a copy with its texts loaded is handed to
  // BudgetEditorMapper::AddOwnCurrency together with the list.
  if (own != nullptr && own->header.typeCode == dalvo::kTypeCurrency) {
    dalvo::TCurrency copy(static_cast<const dalvo::TCurrency&>(*own));
    copy.LoadTexts(db);
    BudgetEditorMapper::AddOwnCurrency(currencies_, &copy);
  }
  cbCurrency_->clear();
  for (const dalvo::TCurrency& currency : currencies_) {
    cbCurrency_->addItem(QString::fromStdU16String(currency.name));
  }
}

void TFormEditBudget::FillForm() {
  dalvo::TDataBase& db = Database();
  // Currencies come first, because the index below is searched in the freshly built list.
  FillCurrencies();
  const int currency = BudgetEditorMapper::CurrencyIndex(currencies_, budget_.currencyId);
  const QString amount =
      QString::fromStdU16String(db.FormatAmount(budget_.amount, budget_.currencyId, false));
  ShowValues(
      BudgetEditorMapper::Show(budget_, !openedAsNew_, dalvo::ADate::Today(), currency, amount));
  TFrameCategorySelector::TIds ids{budget_.categoryId, budget_.familyMemberId, budget_.payeeId,
                                   budget_.projectId};
  categories_->SetValues(ids, budget_.tagIds);
  BuildAccountsMenu();
  for (TagIdMap& map : menuIds_) map.clear();
  RebuildFilterLists();
}

void TFormEditBudget::ShowValues(const BudgetEditorValues& v) {
  btBudget_->setChecked(!v.savings);
  btSave_->setChecked(v.savings);
  cbAccumulate_->setChecked(v.accumulate);
  // setChecked and setCurrentIndex emit nothing when the state does not change, so the dependent
  // enabling is updated here by direct calls.
  AccumulateChanged();
  cbDepth_->setCurrentIndex(v.depthIndex);
  cbInterval_->setCurrentIndex(v.interval);
  IntervalChanged();
  edValue_->setText(v.amountText);
  cbCurrency_->setCurrentIndex(v.currencyIndex);
  cbBeginDate_->setChecked(v.hasStart);
  // The date edits are enabled from the values directly for the same reason.
  edBeginDate_->setEnabled(v.hasStart);
  edBeginDate_->setDate(ToQDate(v.start));
  cbEndDate_->setChecked(v.hasEnd);
  edEndDate_->setEnabled(v.hasEnd);
  edEndDate_->setDate(ToQDate(v.end));
  edName_->setText(v.name);
  edComment_->setPlainText(v.comment);
  cbTransfers_->setChecked(v.transfers);
  cbLoans_->setChecked(v.loans);
  cbIncludeUncleared_->setChecked(v.includeUncleared);
  cbExcludeUncleared_->setChecked(v.excludeUncleared);
  cbIncludeCustom_->setChecked(v.includeCustom);
  cbExcludeCustom_->setChecked(v.excludeCustom);
}

BudgetEditorValues TFormEditBudget::ReadValues() const {
  BudgetEditorValues v;
  v.savings = btSave_->isChecked();
  v.amountText = edValue_->text();
  v.currencyIndex = cbCurrency_->currentIndex();
  v.interval = cbInterval_->currentIndex();
  v.hasStart = cbBeginDate_->isChecked();
  v.start = FromQDate(edBeginDate_->date());
  v.hasEnd = cbEndDate_->isChecked();
  v.end = FromQDate(edEndDate_->date());
  v.accumulate = cbAccumulate_->isChecked();
  v.depthIndex = cbDepth_->currentIndex();
  v.name = edName_->text();
  v.comment = edComment_->toPlainText();
  v.transfers = cbTransfers_->isChecked();
  v.loans = cbLoans_->isChecked();
  v.includeUncleared = cbIncludeUncleared_->isChecked();
  v.excludeUncleared = cbExcludeUncleared_->isChecked();
  v.includeCustom = cbIncludeCustom_->isChecked();
  v.excludeCustom = cbExcludeCustom_->isChecked();
  return v;
}

void TFormEditBudget::GatherForm() {
  TFrameCategorySelector::TIds ids{};
  // The selector returns ids in the order category, family member, payee, project, the same order
  // FillForm passed them in.
  categories_->GetValues(ids, budget_.tagIds);
  budget_.categoryId = ids[0];
  budget_.familyMemberId = ids[1];
  budget_.payeeId = ids[2];
  budget_.projectId = ids[3];
  const BudgetEditorValues values = ReadValues();
  // Amount text that cannot be parsed is stored as 0.
  BudgetEditorMapper::Store(values, currencies_, ParseAmount(values.amountText, 0.0), budget_);
}

// --- Enabling and the amount ---

void TFormEditBudget::IntervalChanged() {
  const int kind = cbInterval_->currentIndex();
  // Accumulation is disabled while no interval is chosen.
  cbAccumulate_->setEnabled(kind != dalvo::kIntervalNone);
  // Weeks are counted from 0: week 0 holds 1 January.
  const bool weekEven = dalvo::ADate::Today().WeekOfYear() % 2 == 0;
  // For the two two-week kinds, the tool tip tells the parity of the current week counted from 1.
  // Zero-based week 0 is even but is the first week, so an even count shows the odd-week hint.
  cbInterval_->setToolTip(kind == 6 || kind == 7 ? (weekEven ? oddWeekHint_ : evenWeekHint_)
                                                 : QString());
}

void TFormEditBudget::AccumulateChanged() { cbDepth_->setEnabled(cbAccumulate_->isChecked()); }

uint64_t TFormEditBudget::ChosenCurrency() const {
  const int index = cbCurrency_->currentIndex();
  // No selection (-1), or an index past the list, gives currency 0.
  return index >= 0 && static_cast<size_t>(index) < currencies_.size()
             ? currencies_[size_t(index)].header.id
             : 0;
}

void TFormEditBudget::OpenCalculator(QChar firstKey) {
  // Text that cannot be parsed starts the calculator at 0. A cancelled calculator leaves the field
  // as it was; a confirmed one writes the result formatted in the chosen currency.
  double amount = ParseAmount(edValue_->text(), 0.0);
  if (!ShowCalculator(this, amount, firstKey)) return;
  edValue_->setText(
      QString::fromStdU16String(Database().FormatAmount(amount, ChosenCurrency(), false)));
}

bool TFormEditBudget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edValue_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Each of these keys starts the calculator with that key as its first input, and returning
    // true swallows the key.
    if (text.size() == 1 && QStringLiteral("*+-/=").contains(text[0])) {
      // A minus at the start of the field is typed normally, so a negative amount can be entered.
      if (text[0] == QLatin1Char('-') && edValue_->cursorPosition() == 0) return false;
      OpenCalculator(text[0]);
      return true;
    }
  }
  return TEntryEditorBase::eventFilter(watched, event);
}

// --- The right panel and its accordion ---

void TFormEditBudget::ApplyRightPanel() {
  filtersPanel_->setVisible(rightPanel_);
  btExSettings_->setChecked(rightPanel_);
  if (rightPanel_) {
    // Room for the fields beside the panel: the dialog grows, within the screen.
    const int needed = leftPanel_->minimumSizeHint().width() + rightSplitter_->handleWidth() +
                       storedRightWidth_ + (width() - rightSplitter_->width());
    // Example: a left minimum of 300, a handle of 8, a stored width of 320 and 20 of dialog
    // margins need 648. A dialog 600 wide grows to 648, or to the screen width when that is
    // smaller.
    if (width() < needed) {
      int room = needed;
      if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        room = std::min(needed, screen->availableGeometry().width());
      }
      resize(std::max(width(), room), height());
    }
    // The right side takes the stored width but leaves the left at least kSplitterMinimum and
    // never goes below that itself. With 700 to share, the right keeps 320 and the left gets 380;
    // with 500, both get 280.
    const int total = rightSplitter_->width() - rightSplitter_->handleWidth();
    const int right =
        std::min(storedRightWidth_, std::max(kSplitterMinimum, total - kSplitterMinimum));
    rightSplitter_->setSizes({std::max(kSplitterMinimum, total - right), right});
  }
}

void TFormEditBudget::PanelExpanding(TBudgetSection* panel) {
  // Runs before the panel opens: it refits the categories panel, then closes every other section,
  // matched by tag.
  FitCategoriesPanel();
  for (TBudgetSection* other : panels_) {
    if (other != nullptr && other->Tag() != panel->Tag()) other->SetExpanded(false);
  }
}

void TFormEditBudget::FitCategoriesPanel() {
  panels_[kCategoriesPanel]->SetContentHeight(categories_->GetPreferredHeight());
}

void TFormEditBudget::showEvent(QShowEvent* event) {
  TEntryEditorBase::showEvent(event);
  // The stored panel visibility and the opening section apply on the first show only.
  if (shownOnce_) return;
  shownOnce_ = true;
  rightPanel_ = GetSettings().ReadInteger(kSection, QStringLiteral("RightPanelVisible"), 0) == 1;
  ApplyRightPanel();
  FitCategoriesPanel();
  panels_[kCategoriesPanel]->SetExpanded(false);
  // Include filters start open and the other sections closed.
  panels_[kIncludePanel]->SetExpanded(true);
  panels_[kExcludePanel]->SetExpanded(false);
  panels_[kSettingsPanel]->SetExpanded(false);
  leftPanel_->setFocus();
}

void TFormEditBudget::resizeEvent(QResizeEvent* event) {
  TEntryEditorBase::resizeEvent(event);
  // The splitter keeps the left side at least its minimum width.
  if (rightPanel_ && filtersPanel_->isVisible()) {
    const QList<int> sizes = rightSplitter_->sizes();
    // Example: sizes of 200 and 500 become 280 and 420.
    if (sizes.size() == 2 && sizes[0] < kSplitterMinimum) {
      const int total = sizes[0] + sizes[1];
      rightSplitter_->setSizes(
          {kSplitterMinimum, std::max(kSplitterMinimum, total - kSplitterMinimum)});
    }
  }
}

void TFormEditBudget::done(int result) {
  Settings::CSettingsStorage& settings = GetSettings();
  // While minimized, the panel's width and visibility are left as stored; the dialog size is
  // written either way.
  if (!isMinimized()) {
    // A hidden panel is not measured, and the earlier stored width is written back instead.
    const int right = filtersPanel_->isVisible() ? filtersPanel_->width() : storedRightWidth_;
    settings.WriteInteger(kSection, QStringLiteral("RightPanelWidth"), right);
    settings.WriteInteger(kSection, QStringLiteral("RightPanelVisible"), rightPanel_ ? 1 : 0);
  }
  settings.WriteInteger(kSection, QStringLiteral("Width"), width());
  settings.WriteInteger(kSection, QStringLiteral("Height"), height());
  TEntryEditorBase::done(result);
}

// --- The filter lists ---

void TFormEditBudget::AddFilter(uint8_t kind, uint64_t id) {
  // The side comes from excludeTarget_, which SetFilterTarget sets whenever an add button or kind
  // menu is used.
  BudgetFilterModel::AddFilter(budget_.filters, kind, id, excludeTarget_);
}

void TFormEditBudget::RebuildFilterLists() {
  dalvo::TDataBase& db = Database();
  // Lookup for the filter model: accounts must resolve to account entries and every other kind to
  // categories, and missing or mistyped ids return false. Texts are loaded on a clone, so the
  // database's entry stays as it was.
  const BudgetFilterModel::TLookup lookup = [&db](uint8_t kind, uint64_t id, QString& name,
                                                  int32_t& icon) {
    const dalvo::TBaseEntry* entry = db.GetEntry(id, dalvo::kTableGeneral);
    const uint32_t wanted =
        kind == dalvo::TBudgetFilter::kAccount ? dalvo::kTypeAccount : dalvo::kTypeCategory;
    if (entry == nullptr || entry->header.typeCode != wanted) return false;
    std::unique_ptr<dalvo::TBaseEntry> copy = entry->Clone();
    copy->LoadTexts(db);
    const auto& item = static_cast<const dalvo::TTreeItemEntry&>(*copy);
    name = QString::fromStdU16String(item.name);
    icon = static_cast<int32_t>(item.iconIndex);
    return true;
  };
  // Both sides are rebuilt from budget_.filters, where every filter change is made.
  includeRows_ = BudgetFilterModel::Rows(budget_.filters, false, lookup, filterTexts_);
  excludeRows_ = BudgetFilterModel::Rows(budget_.filters, true, lookup, filterTexts_);
  FillList(lists_[0], includeRows_);
  FillList(lists_[1], excludeRows_);
  UpdateDeleteButtons();
  UpdateFilterCaptions();
}

void TFormEditBudget::FillList(QListWidget* list, const std::vector<BudgetFilterRow>& rows) {
  list->clear();
  const QColor gray = palette().color(QPalette::Disabled, QPalette::Text);
  for (const BudgetFilterRow& row : rows) {
    auto* item = new QListWidgetItem(list);
    item->setSizeHint(QSize(0, kItemHeight));
    // Heading rows show the kind's icon, cannot be selected, and are gray when not enabled. Entry
    // rows are indented, selectable, and show their category icon.
    if (row.IsHeading()) {
      item->setText(row.Text);
      item->setIcon(BarIcon(InfoOf(row.Kind).icon));
      item->setFlags(Qt::ItemIsEnabled);
      if (!row.Enabled) item->setForeground(gray);
    } else {
      item->setText(QStringLiteral("    ") + row.Text);
      item->setIcon(CategoryIcon(row.ImageIndex));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
  }
  // The fixed height fits every row: three rows with a 1-pixel frame give 3 × 28 + 2 + 2 = 88.
  list->setFixedHeight(static_cast<int>(rows.size()) * kItemHeight + 2 * list->frameWidth() + 2);
}

void TFormEditBudget::UpdateDeleteButtons() {
  for (size_t side = 0; side < 2; ++side) {
    const std::vector<BudgetFilterRow>& rows = side == 0 ? includeRows_ : excludeRows_;
    bool any = false;
    // List item i is row i, since FillList adds one item per row. Delete is enabled only when a
    // selected row is an entry, not a heading.
    for (int i = 0; i < lists_[side]->count() && static_cast<size_t>(i) < rows.size(); ++i) {
      if (lists_[side]->item(i)->isSelected() && !rows[size_t(i)].IsHeading()) any = true;
    }
    deleteButtons_[side]->setEnabled(any);
  }
}

void TFormEditBudget::UpdateFilterCaptions() {
  // Guards against calls made before every section and box exists.
  if (panels_[kIncludePanel] == nullptr || cbExcludeCustom_ == nullptr) return;
  // Counts the listed entries plus the checked boxes: two include entries with Loans checked give
  // 3.
  int include = BudgetFilterModel::EntryCount(includeRows_);
  for (QCheckBox* box : {cbIncludeUncleared_, cbIncludeCustom_, cbLoans_, cbTransfers_}) {
    if (box->isChecked()) ++include;
  }
  int exclude = BudgetFilterModel::EntryCount(excludeRows_);
  for (QCheckBox* box : {cbExcludeUncleared_, cbExcludeCustom_}) {
    if (box->isChecked()) ++exclude;
  }
  panels_[kIncludePanel]->SetCaption(BudgetFilterModel::Caption(includeTitle_, include));
  panels_[kExcludePanel]->SetCaption(BudgetFilterModel::Caption(excludeTitle_, exclude));
}

void TFormEditBudget::DeleteSelected(bool excludeSide) {
  const size_t side = excludeSide ? 1 : 0;
  // Each selected row's id is removed from budget_.filters, then the lists are rebuilt so their
  // indices match the rows again.
  const std::vector<BudgetFilterRow> rows = side == 0 ? includeRows_ : excludeRows_;
  for (int i = 0; i < lists_[side]->count() && static_cast<size_t>(i) < rows.size(); ++i) {
    if (lists_[side]->item(i)->isSelected()) {
      BudgetFilterModel::RemoveFilter(budget_.filters, rows[size_t(i)].Id);
    }
  }
  RebuildFilterLists();
}

void TFormEditBudget::ChooseKind(bool excludeSide, uint8_t kind) {
  const size_t side = excludeSide ? 1 : 0;
  // Remembered per side, so the plain add button reopens this kind's menu next time.
  checkedKind_[side] = kind;
  // Items are matched by object name, so only the chosen kind stays checked.
  for (QAction* item : kindGroups_[side]->actions()) {
    item->setChecked(item->objectName() == QString::fromLatin1(excludeSide ? InfoOf(kind).exclude
                                                                           : InfoOf(kind).include));
  }
  addButtons_[side]->setIcon(BarIcon(InfoOf(kind).icon));
  PopupKindMenu(excludeSide);
}

void TFormEditBudget::AddButtonClicked(bool excludeSide) {
  SetFilterTarget(excludeSide);
  const size_t side = excludeSide ? 1 : 0;
  // A negative kind means none has been chosen yet, so the kind menu opens below the button
  // instead.
  if (checkedKind_[side] >= 0) {
    PopupKindMenu(excludeSide);
  } else {
    QToolButton* button = addButtons_[side];
    kindMenus_[side]->popup(button->mapToGlobal(QPoint(0, button->height())));
  }
}

void TFormEditBudget::PopupKindMenu(bool excludeSide) {
  SetFilterTarget(excludeSide);
  const size_t side = excludeSide ? 1 : 0;
  if (checkedKind_[side] < 0) return;
  const uint8_t kind = static_cast<uint8_t>(checkedKind_[side]);
  QMenu* menu = entryMenus_[kind];
  // Directory menus are rebuilt from the kind's directory type on each popup, while the accounts
  // menu is built in FillForm.
  if (kind != dalvo::TBudgetFilter::kAccount) {
    RebuildCategoryMenu(
        false, Database(), InfoOf(kind).directory, menu,
        [this, kind](int32_t tag) { DirectoryItemClicked(kind, tag); }, RootCaption(kind),
        menuIds_[kind]);
  }
  QToolButton* button = addButtons_[side];
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TFormEditBudget::BuildAccountsMenu() {
  QMenu* menu = entryMenus_[dalvo::TBudgetFilter::kAccount];
  TagIdMap& map = menuIds_[dalvo::TBudgetFilter::kAccount];
  menu->clear();
  map.clear();
  std::vector<dalvo::TAccount> accounts;
  Database().GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
  // Tags start at 1, and menuIds_ maps each tag to its account id.
  int32_t tag = 0;
  for (const dalvo::TAccount& account : accounts) {
    ++tag;
    QAction* item = menu->addAction(CategoryIcon(static_cast<int>(account.iconIndex)),
                                    PlainActionText(QString::fromStdU16String(account.name)));
    item->setObjectName(QStringLiteral("Account_Item") + QString::number(account.header.id));
    map[tag] = account.header.id;
    connect(item, &QAction::triggered, this, [this, tag] {
      // The id is looked up at click time and must still be an account entry before it is added;
      // the lists are rebuilt either way.
      const uint64_t id = menuIds_[dalvo::TBudgetFilter::kAccount][tag];
      const dalvo::TBaseEntry* entry = Database().GetEntry(id, dalvo::kTableGeneral);
      if (entry != nullptr && entry->header.typeCode == dalvo::kTypeAccount) {
        AddFilter(dalvo::TBudgetFilter::kAccount, id);
      }
      RebuildFilterLists();
    });
  }
}

void TFormEditBudget::DirectoryItemClicked(uint8_t kind, int32_t tag) {
  TagIdMap& map = menuIds_[kind];
  // operator[] gives 0 for a tag that is not in the map. Any tag that does not resolve to a
  // category entry opens the picker instead.
  const uint64_t id = map[tag];
  const dalvo::TBaseEntry* entry = Database().GetEntry(id, dalvo::kTableGeneral);
  const KindInfo& info = InfoOf(kind);
  if (entry != nullptr && entry->header.typeCode == dalvo::kTypeCategory) {
    AddFilter(kind, id);
  } else {
    // The root item: pick several in the directory picker.
    std::list<uint64_t> ids;
    bool confirmed = false;
    // An installed picker replaces the directory picker window.
    if (Picker()) {
      confirmed = Picker()(this, ids, info.directory);
    } else {
      TFormSelectType picker(this, Session());
      confirmed = picker.SelectMany(ids, info.directory);
    }
    if (confirmed) {
      // Only confirmed picks are added, each one as its own filter.
      for (uint64_t picked : ids) AddFilter(kind, picked);
    }
    // The menu is rebuilt once its click has been handled: the clicked item
    // is one of those it deletes.
    QTimer::singleShot(0, this, [this, kind] {
      RebuildCategoryMenu(
          true, Database(), InfoOf(kind).directory, entryMenus_[kind],
          [this, kind](int32_t t) { DirectoryItemClicked(kind, t); }, RootCaption(kind),
          menuIds_[kind]);
    });
  }
  // Runs in both branches, before the deferred menu rebuild.
  RebuildFilterLists();
}
