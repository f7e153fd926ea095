/*
 * Runs the transaction editor dialog. A kind toolbar sits on top, an access bar below, and between
 * them a splitter: the basic frame on the left, a scroll area of collapsible panels on the right
 * (category, extra fields, files, schedule, currency, loan). Each Execute* entry point sets
 * scheduledMode_, calls Init once and presets transaction_ through TransactionFill. It shows the
 * values with SetValues, runs the dialog, then gathers them with GetValues and stores them through
 * TTransactionStore. Frames post notices that OnNotice dispatches to keep the amounts, the
 * currency model and the layout in step. The dialog's size and the right panel's width and
 * visibility are read in Init and showEvent and written in done.
 */
#include "ui/editor/form_transaction.h"
#include "ui/common/toolbar_extension.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "db/entries/loan.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/category_icons.h"
#include "ui/common/frame_access_restrictions.h"
#include "ui/common/frame_schedule.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/common/schedule_kinds.h"
#include "ui/common/window_placement.h"
#include "ui/editor/collapsible_panel.h"
#include "ui/editor/custom_fields_form.h"
#include "ui/editor/editor_icons.h"
#include "ui/editor/editor_menus.h"
#include "ui/editor/editor_notices.h"
#include "ui/editor/frame_category_selector.h"
#include "ui/editor/frame_currency_selector.h"
#include "ui/editor/frame_file_selector.h"
#include "ui/editor/transaction_basic_settings_frame.h"
#include "ui/editor/transaction_fill.h"
#include "ui/editor/transaction_store.h"

namespace {

// Settings section for the dialog's Width, Height, RightPanelWidth and RightPanelVisible values.
const QString kSection = QStringLiteral("Transaction");
// The least size of the dialog; with the right panel shown it grows to
// what both panels need.
const QSize kMinimumSize(600, 550);

// Tags given to the collapsible panels; Panel and CategoryPanelExpand find panels by them, and no
// panel has tag 4.
enum TPanelTag {
  kCategoryTag = 0,
  kExtraFieldsTag = 1,
  kFilesTag = 2,
  kScheduleTag = 3,
  kCurrencyTag = 5,
  kLoanTag = 6,
};

// The explicit length makes the whole u16string convert, embedded nulls included.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Doubles each '&' so Qt shows it instead of making a mnemonic, and turns tabs into spaces, since
// a tab in an action text starts its shortcut column; "R&D\tX" becomes "R&&D X".
QString ActionText(QString text) {
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return text;
}

// Separators get only their object name. A line with tag 0 becomes an action without a handler;
// every other action calls onClick with its tag. onClick is copied into each lambda, so it
// outlives the caller's function object. The menu is the connection's context, so the connection
// ends with the menu.
void FillMenu(QMenu* menu, const std::vector<TEditorMenuLine>& lines,
              const std::function<void(int)>& onClick) {
  for (const TEditorMenuLine& line : lines) {
    if (line.separator) {
      menu->addSeparator()->setObjectName(line.objectName);
      continue;
    }
    QAction* action = menu->addAction(CategoryIcon(line.image), ActionText(line.caption));
    action->setObjectName(line.objectName);
    action->setEnabled(line.enabled);
    if (line.tag != 0) {
      const int tag = line.tag;
      QObject::connect(action, &QAction::triggered, menu, [onClick, tag] { onClick(tag); });
    }
  }
}

// Transfers, and any kind other than income or expense, get the root holding both income and
// expense categories.
uint64_t CategoryKindOf(TransactionKind kind) {
  switch (kind) {
    case kKindIncome:
      return dalvo::TCategory::kRootIncome;
    case kKindExpense:
      return dalvo::TCategory::kRootExpense;
    default:
      return dalvo::TCategory::kRootIncomeAndExpense;
  }
}

}  // namespace

TFormTransaction::TFormTransaction(TSession& session, QWidget* owner, THistoryStore* store)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TFormTransaction"));
  setMinimumSize(kMinimumSize);
  setSizeGripEnabled(true);
  // Every notice the frames post to receiver_ arrives in OnNotice.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });

  transactionType_ = new QToolBar(this);
  transactionType_->setObjectName(QStringLiteral("TransactionType"));
  transactionType_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  transactionType_->setIconSize(QSize(24, 24));
  // The exclusive group keeps one kind action checked at a time.
  kinds_ = new QActionGroup(this);
  kinds_->setExclusive(true);
  expense_ = transactionType_->addAction(EditorIcon(TEditorIcon::kExpense), QString());
  expense_->setObjectName(QStringLiteral("BtExpense"));
  income_ = transactionType_->addAction(EditorIcon(TEditorIcon::kIncome), QString());
  income_->setObjectName(QStringLiteral("BtIncome"));
  transfer_ = transactionType_->addAction(EditorIcon(TEditorIcon::kTransfer), QString());
  transfer_->setObjectName(QStringLiteral("BtTransfer"));
  for (QAction* kind : {expense_, income_, transfer_}) {
    kind->setCheckable(true);
    kinds_->addAction(kind);
  }
  // The expanding spacer pushes History and Advanced settings to the toolbar's right end.
  auto* spacer = new QWidget(transactionType_);
  spacer->setObjectName(QStringLiteral("BtSeparator"));
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  transactionType_->addWidget(spacer);
  fillForm_ = transactionType_->addAction(EditorIcon(TEditorIcon::kHistory), QString());
  fillForm_->setObjectName(QStringLiteral("BtFillForm"));
  exSettings_ = transactionType_->addAction(EditorIcon(TEditorIcon::kAdvanced), QString());
  exSettings_->setObjectName(QStringLiteral("BtExSettings"));
  exSettings_->setCheckable(true);
  autoFillMenu_ = new QMenu(this);
  autoFillMenu_->setObjectName(QStringLiteral("AutoFillMenu"));
  loansMenu_ = new QMenu(this);
  loansMenu_->setObjectName(QStringLiteral("LoansMenu"));

  // The basic frame gets the history store the caller passed in.
  basic_ = new TTransactionBasicSettingsFrame(session_, this, store);

  category_ = new TFrameCategorySelector(session_, this);
  auto* extraFields = new QWidget(this);
  extraFields->setObjectName(QStringLiteral("Panel2"));
  // The extra-field widgets pair up crosswise by name. custom1_ shows name 1 and stores
  // customField2 as a flag. custom1Edit_ sits under custom2Label_ (name 0) and stores
  // customField1. custom2Edit_ sits under custom3Label_ (name 2) and stores customField3.
  custom1_ = new QCheckBox(extraFields);
  custom1_->setObjectName(QStringLiteral("CBCustom1"));
  custom1Edit_ = new QLineEdit(extraFields);
  custom1Edit_->setObjectName(QStringLiteral("EdCustom1"));
  custom2Label_ = new QLabel(extraFields);
  custom2Label_->setObjectName(QStringLiteral("LbCustom2"));
  // Plain text keeps a field name that looks like markup from being rendered as rich text.
  custom2Label_->setTextFormat(Qt::PlainText);
  custom2Label_->setBuddy(custom1Edit_);
  custom2Edit_ = new QLineEdit(extraFields);
  custom2Edit_->setObjectName(QStringLiteral("EdCustom2"));
  custom3Label_ = new QLabel(extraFields);
  custom3Label_->setObjectName(QStringLiteral("LbCustom3"));
  custom3Label_->setTextFormat(Qt::PlainText);
  custom3Label_->setBuddy(custom2Edit_);
  // No focus and no auto-default: Tab skips the button and Enter never opens the names dialog.
  setCustomFields_ = new QPushButton(QStringLiteral("..."), extraFields);
  setCustomFields_->setObjectName(QStringLiteral("BtSetCustomFields"));
  setCustomFields_->setFocusPolicy(Qt::NoFocus);
  setCustomFields_->setAutoDefault(false);
  setCustomFields_->setFixedWidth(30);
  auto* extraLayout = new QVBoxLayout(extraFields);
  extraLayout->setContentsMargins(8, 8, 8, 8);
  auto* firstRow = new QHBoxLayout;
  firstRow->addWidget(custom1_, 1);
  firstRow->addWidget(setCustomFields_);
  extraLayout->addLayout(firstRow);
  extraLayout->addWidget(custom2Label_);
  extraLayout->addWidget(custom1Edit_);
  extraLayout->addWidget(custom3Label_);
  extraLayout->addWidget(custom2Edit_);
  files_ = new TFrameFileSelector(this);
  schedule_ = new TFrameSchedule(this);
  schedule_->setObjectName(QStringLiteral("FrameSchedule1"));
  currency_ = new TFrameCurrencySelector(session_, this);
  auto* loan = new QWidget(this);
  selectLoan_ = new QToolButton(loan);
  selectLoan_->setObjectName(QStringLiteral("BtSelectLoan"));
  selectLoan_->setPopupMode(QToolButton::MenuButtonPopup);
  selectLoan_->setMenu(loansMenu_);
  selectLoan_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* loanLayout = new QVBoxLayout(loan);
  loanLayout->setContentsMargins(8, 8, 8, 8);
  loanLayout->addWidget(selectLoan_);

  auto* panels = new QWidget(this);
  panels->setObjectName(QStringLiteral("AdvancedSettingsPanels"));
  auto* panelLayout = new QVBoxLayout(panels);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(2);
  // Every panel reports its header expansion to CategoryPanelExpand, which collapses the other
  // panels.
  auto addPanel = [&](const char* name, int tag, TEditorIcon icon, QWidget* content) {
    auto* panel = new TCollapsiblePanel(QString::fromLatin1(name), tag, EditorIcon(icon), panels);
    panel->SetContent(content);
    panelLayout->addWidget(panel);
    connect(panel, &TCollapsiblePanel::Expanding, this, &TFormTransaction::CategoryPanelExpand);
    return panel;
  };
  categoryPanel_ = addPanel("CategoryPanel", kCategoryTag, TEditorIcon::kCategorize, category_);
  extraFieldsPanel_ =
      addPanel("ExtraFieldsPanel", kExtraFieldsTag, TEditorIcon::kExtraFields, extraFields);
  filesPanel_ = addPanel("FilesPanel", kFilesTag, TEditorIcon::kFiles, files_);
  schedulePanel_ = addPanel("SchedulePanel", kScheduleTag, TEditorIcon::kSchedule, schedule_);
  currencyPanel_ = addPanel("CurrencyPanel", kCurrencyTag, TEditorIcon::kCurrency, currency_);
  loanPanel_ = addPanel("LoanPanel", kLoanTag, TEditorIcon::kLoan, loan);
  // The stretch keeps the panels packed at the top when they need less height than the scroll area
  // has.
  panelLayout->addStretch(1);
  advanced_ = new QScrollArea(this);
  advanced_->setObjectName(QStringLiteral("AdvancedSettingsPanel"));
  advanced_->setWidget(panels);
  advanced_->setWidgetResizable(true);
  advanced_->setMinimumWidth(250);
  advanced_->setFrameShape(QFrame::NoFrame);
  // The panels get the width they need (FitToPanels); only the height scrolls.
  advanced_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // The left side takes all extra width (stretch factor 1), and neither side can be dragged to
  // nothing.
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("RightSplitter"));
  splitter_->addWidget(basic_);
  splitter_->addWidget(advanced_);
  splitter_->setChildrenCollapsible(false);
  splitter_->setStretchFactor(0, 1);
  splitter_->setHandleWidth(8);

  bar_ = new TFrameAccessRestrictions(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->addWidget(transactionType_);
  layout->addWidget(splitter_, 1);
  layout->addWidget(bar_);

  // Tab moves from the description straight into the extra fields.
  setTabOrder(basic_->Description(), custom1_);
  connect(expense_, &QAction::triggered, this, [this] { SetKind(kKindExpense); });
  connect(income_, &QAction::triggered, this, [this] { SetKind(kKindIncome); });
  connect(transfer_, &QAction::triggered, this, [this] { SetKind(kKindTransfer); });
  connect(fillForm_, &QAction::triggered, this, &TFormTransaction::BtFillFormClick);
  connect(exSettings_, &QAction::triggered, this, [this] {
    // The width is taken only while the panel is visible, so hiding keeps the width the user
    // dragged for the next showing.
    if (advanced_->isVisible()) rightPanelWidth_ = advanced_->width();
    rightPanelVisible_ = !rightPanelVisible_;
    ShowAdvancedSettings();
  });
  connect(setCustomFields_, &QPushButton::clicked, this, &TFormTransaction::BtSetCustomFieldsClick);
  // A click on the button part builds the menu and pops it up below the button. The arrow part
  // shows the menu through aboutToShow, which builds it too.
  connect(selectLoan_, &QToolButton::clicked, this, [this] {
    BuildLoansMenu();
    loansMenu_->popup(selectLoan_->mapToGlobal(QPoint(0, selectLoan_->height())));
  });
  connect(loansMenu_, &QMenu::aboutToShow, this, &TFormTransaction::BuildLoansMenu);
}

TFormTransaction::~TFormTransaction() = default;

// Returns nullptr for a tag no panel has.
TCollapsiblePanel* TFormTransaction::Panel(int tag) const {
  for (TCollapsiblePanel* panel :
       {categoryPanel_, extraFieldsPanel_, filesPanel_, schedulePanel_, currencyPanel_, loanPanel_})
    if (panel->Tag() == tag) return panel;
  return nullptr;
}

void TFormTransaction::Init() {
  // Init runs once per dialog object even though each Execute* calls it, so a reused dialog keeps
  // its captions and size.
  if (initialized_) return;
  ApplyInterfaceFont(this);
  noneText_ = GetLocalizedText(2030, QStringLiteral("<none>"));
  SetCustomCaptions();
  setWindowTitle(GetLocalizedText(2000, QStringLiteral("Transaction")));
  NameToolBarExtensions(this);
  expense_->setText(GetLocalizedText(14, QStringLiteral("Expense")));
  income_->setText(GetLocalizedText(13, QStringLiteral("Income")));
  transfer_->setText(GetLocalizedText(15, QStringLiteral("Transfer")));
  fillForm_->setText(GetLocalizedText(47, QStringLiteral("History")));
  exSettings_->setText(GetLocalizedText(50, QStringLiteral("Advanced settings")));
  categoryPanel_->SetCaption(GetLocalizedText(2069, QStringLiteral("Categorize")));
  extraFieldsPanel_->SetCaption(GetLocalizedText(16010, QStringLiteral("Extra fields")));
  filesPanel_->SetCaption(GetLocalizedText(2057, QStringLiteral("Files")));
  schedulePanel_->SetCaption(GetLocalizedText(2040, QStringLiteral("Schedule")));
  currencyPanel_->SetCaption(GetLocalizedText(2064, QStringLiteral("Transaction currency")));
  loanPanel_->SetCaption(GetLocalizedText(415, QStringLiteral("Loan")));
  setCustomFields_->setToolTip(GetLocalizedText(16010, QStringLiteral("Extra fields")));
  setCustomFields_->setAccessibleName(setCustomFields_->toolTip());

  // Each frame gets the dialog's receiver so that its notices reach OnNotice.
  basic_->Init(receiver_);
  schedule_->Init(receiver_);
  category_->Init(receiver_, dalvo::TCategory::kRootIncomeAndExpense);
  files_->Init(receiver_, AttachedFiles::PlacesFor(session_.Path()));
  currency_->Init(receiver_);
  bar_->Init(this, session_.Database());

  Settings::CSettingsStorage& settings = GetSettings();
  // The size the user left it at, within the screen.
  resize(FitSize(QSize(settings.ReadInteger(kSection, QStringLiteral("Width"), 600),
                       settings.ReadInteger(kSection, QStringLiteral("Height"), minimumHeight())),
                 kMinimumSize, ScreenRoom(this)));
  rightPanelWidth_ = settings.ReadInteger(kSection, QStringLiteral("RightPanelWidth"), 300);
  // The left side gets at least 250. A width of 700 with a stored panel width of 300 gives {400,
  // 300}; with a stored 500 the left keeps 250, giving {250, 500}.
  splitter_->setSizes({std::max(250, width() - rightPanelWidth_), rightPanelWidth_});
  initialized_ = true;
}

// Reads the three stored names into the captions, both at Init and after the names dialog closes.
void TFormTransaction::SetCustomCaptions() {
  dalvo::TDataBase& db = session_.Database();
  custom2Label_->setText(FromU16(db.GetCustomFieldName(0)));
  // The checkbox text goes through ActionText so an '&' in the name shows as itself; its
  // accessible name gets the raw name.
  custom1_->setText(ActionText(FromU16(db.GetCustomFieldName(1))));
  custom3Label_->setText(FromU16(db.GetCustomFieldName(2)));
  custom1_->setAccessibleName(FromU16(db.GetCustomFieldName(1)));
  custom1Edit_->setAccessibleName(custom2Label_->text());
  custom2Edit_->setAccessibleName(custom3Label_->text());
}

// --- Showing and gathering ---

void TFormTransaction::SetValues() {
  // Read-only, hidden and owner come from the transaction's header.
  bar_->SetRights(transaction_.header.readOnly != 0, transaction_.header.hidden != 0,
                  transaction_.header.ownerId);
  // The basic frame is filled first, because ShowKindButtons and ShowKindPanels read the kind it
  // now holds.
  basic_->SetValues(transaction_);
  ShowKindButtons();
  category_->SetValues({transaction_.categoryId, transaction_.familyMemberId, transaction_.payeeId,
                        transaction_.projectId},
                       transaction_.tagIds);
  // Any nonzero customField2 shows as checked.
  custom1_->setChecked(transaction_.customField2 != 0);
  custom1Edit_->setText(FromU16(transaction_.customField1));
  custom2Edit_->setText(FromU16(transaction_.customField3));
  files_->SetFiles(FromU16(transaction_.attachedFiles));
  schedule_->SetRule(scheduled_.rule);
  // ShowLoan either posts kAccountChanged, when a loan is found, or loads the currency model
  // directly.
  ShowLoan();
  ShowKindPanels(basic_->Kind() != kKindTransfer);
}

// Gathers into a copy of transaction_, so a frame that refuses leaves transaction_ as it was, with
// the bad field named in badField. Transfers skip the currency frame. The schedule rule goes into
// scheduled_. FinishGathered completes the copy, and the status is kept as the default for the
// next new transaction.
bool TFormTransaction::GetValues(QString* badField) {
  const TransactionKind kind = basic_->Kind();
  dalvo::TTransaction gathered = transaction_;
  if (!basic_->GetValues(gathered, badField)) return false;
  if (kind != kKindTransfer && !currency_->GetValues(gathered, badField)) return false;
  bar_->ApplyTo(gathered);
  // Selector ids in order: category, family member, payee, project.
  TFrameCategorySelector::TIds ids{};
  category_->GetValues(ids, gathered.tagIds);
  gathered.categoryId = ids[0];
  gathered.familyMemberId = ids[1];
  gathered.payeeId = ids[2];
  gathered.projectId = ids[3];
  gathered.customField2 = custom1_->isChecked() ? 1 : 0;
  gathered.customField1 = custom1Edit_->text().toStdU16String();
  gathered.customField3 = custom2Edit_->text().toStdU16String();
  gathered.attachedFiles = files_->GetFiles().toStdU16String();
  schedule_->GetRule(scheduled_.rule);
  TransactionFill::FinishGathered(session_.Database(), kind, gathered);
  transaction_ = gathered;
  GetSettings().LastTransactionStatus = transaction_.status;
  return true;
}

// Kind change from the toolbar: the basic frame switches kind first, and transfers then hide the
// currency and loan panels.
void TFormTransaction::SetKind(TransactionKind kind) {
  basic_->SetKind(kind);
  ShowKindPanels(kind != kKindTransfer);
  ShowKindButtons();
}

// Any kind other than income or transfer checks Expense.
void TFormTransaction::ShowKindButtons() {
  switch (basic_->Kind()) {
    case kKindIncome:
      income_->setChecked(true);
      break;
    case kKindTransfer:
      transfer_->setChecked(true);
      break;
    default:
      expense_->setChecked(true);
      break;
  }
}

void TFormTransaction::ShowKindPanels(bool shown) {
  // Only visibility changes here; for transfers GetValues and accept also skip the currency frame.
  currencyPanel_->setVisible(shown);
  loanPanel_->setVisible(shown);
}

// --- Notices of the frames ---

void TFormTransaction::OnNotice(const TNotice& notice) {
  // kHistoryLoaded and kSuggestionsReady reach the default branch and are ignored here.
  switch (notice.message) {
    case EditorNotices::kAmountChanged:
      AmountChanged();
      break;
    case EditorNotices::kCurrencyAmountChanged:
      CurrencyAmountChanged();
      break;
    case EditorNotices::kAccountChanged:
      AccountChanged();
      break;
    case EditorNotices::kLayout:
      UpdateLayout();
      break;
    case EditorNotices::kFillFromSuggestion:
      ApplyHistorySuggestion();
      break;
    case EditorNotices::kDirectorySuggestion:
      ApplyDirectorySuggestion();
      break;
    default:
      break;
  }
}

// The caption is the localized title, ": " and the currency frame's summary.
void TFormTransaction::UpdateCurrencyCaption() {
  currencyPanel_->SetCaption(GetLocalizedText(2064, QStringLiteral("Transaction currency")) +
                             QStringLiteral(": ") + currency_->GetSummary());
}

void TFormTransaction::UpdateLayout() {
  // The date edit is usable only while the schedule kind is kNone.
  basic_->DateEdit()->setEnabled(schedule_->Kind() == dalvo::TScheduleRule::kNone);
  // The basic frame's category filter follows the category chosen in the selector.
  basic_->SetCategoryFilter(category_->CategoryId());
  // Panel heights are refreshed from their contents before the captions change.
  schedulePanel_->SetContentHeight(schedule_->GetRequiredHeight());
  schedule_->AdjustListHeight();
  categoryPanel_->SetContentHeight(category_->GetPreferredHeight());
  filesPanel_->SetContentHeight(files_->GetPreferredHeight());
  currencyPanel_->SetContentHeight(currency_->GetPreferredHeight());
  schedulePanel_->SetCaption(ScheduleKinds::SchedulePanelCaption(schedule_->Kind()));
  // The files caption carries the count, e.g. "Files (3)".
  filesPanel_->SetCaption(GetLocalizedText(2057, QStringLiteral("Files")) + QStringLiteral(" (") +
                          QString::number(files_->Count()) + QLatin1Char(')'));
  UpdateCurrencyCaption();
  // Refits only after the first showing; before that, showEvent does the first fit.
  if (shownOnce_) FitToPanels();
}

void TFormTransaction::AmountChanged() {
  // The currency model gets the new account amount to recompute against, and the caption shows its
  // new summary.
  currency_->SetAccountAmount(basic_->GetAmount());
  UpdateCurrencyCaption();
}

void TFormTransaction::CurrencyAmountChanged() {
  // A transfer has no transaction currency: its amounts are what was typed.
  if (basic_->Kind() == kKindTransfer) return;
  // The recomputed account amount goes back into the basic frame.
  basic_->SetAmount(currency_->GetAccountAmount());
  UpdateCurrencyCaption();
}

void TFormTransaction::AccountChanged() {
  // The category root follows the kind. The currency model reloads with the basic frame's account
  // currency, locked while a loan is linked (loanId not 0).
  category_->SetCategoryKind(CategoryKindOf(basic_->Kind()));
  currency_->SetValues(transaction_.loanId != 0, basic_->GetAmount(), transaction_.currencyAmount,
                       transaction_.currencyId, basic_->GetCurrencyId());
}

// --- Panels and settings ---

void TFormTransaction::CategoryPanelExpand(TCollapsiblePanel* panel) {
  // A null panel is ignored. The expanding panel's content height is refreshed first, so it opens
  // at its current need.
  if (panel == nullptr) return;
  switch (panel->Tag()) {
    case kCategoryTag:
      categoryPanel_->SetContentHeight(category_->GetPreferredHeight());
      break;
    case kFilesTag:
      filesPanel_->SetContentHeight(files_->GetPreferredHeight());
      break;
    case kScheduleTag:
      schedulePanel_->SetContentHeight(schedule_->GetRequiredHeight());
      schedule_->AdjustListHeight();
      break;
    default:
      break;
  }
  // One panel open at a time.
  for (TCollapsiblePanel* other :
       {categoryPanel_, extraFieldsPanel_, filesPanel_, schedulePanel_, currencyPanel_, loanPanel_})
    if (other != panel) other->SetExpanded(false);
}

void TFormTransaction::ShowAdvancedSettings() {
  // A hidden panel keeps the width it had (or was given) for its next
  // showing and for the settings.
  advanced_->setVisible(rightPanelVisible_);
  // Keeps the toolbar action's check state in step, also when showEvent shows the panel from the
  // settings.
  exSettings_->setChecked(rightPanelVisible_);
  FitToPanels();
}

int TFormTransaction::AdvancedPanelWidth() const {
  // The widest header or content of any panel, open or not, so that opening
  // another panel cuts nothing either; room for the vertical scroll bar.
  int widest = 0;
  for (const TCollapsiblePanel* panel : {categoryPanel_, extraFieldsPanel_, filesPanel_,
                                         schedulePanel_, currencyPanel_, loanPanel_}) {
    widest = std::max(widest, panel->Header()->sizeHint().width());
    if (panel->Content() != nullptr)
      widest = std::max(widest, panel->Content()->minimumSizeHint().width());
  }
  // Example: widest 240, scroll bar 15 and frame width 1 give 257.
  return widest + advanced_->verticalScrollBar()->sizeHint().width() + 2 * advanced_->frameWidth();
}

int TFormTransaction::NeededHeight() const {
  // The shown panels one below the other (an open one at its content's
  // height), or the fields of the left side when they need more.
  int sides = basic_->minimumSizeHint().height();
  if (rightPanelVisible_) {
    // A panel whose content changed its height tells the group only later.
    for (TCollapsiblePanel* panel : {categoryPanel_, extraFieldsPanel_, filesPanel_, schedulePanel_,
                                     currencyPanel_, loanPanel_})
      panel->updateGeometry();
    // Invalidating the layout makes its size hint include the panels just updated.
    QLayout* panels = advanced_->widget()->layout();
    panels->invalidate();
    sides = std::max(sides, panels->sizeHint().height() + 2 * advanced_->frameWidth());
  }
  // Outside the splitter: top and bottom margins, the kind toolbar, the access bar plus one
  // spacing when it is shown, and one spacing above the splitter.
  const QMargins margins = layout()->contentsMargins();
  int rest = margins.top() + margins.bottom() + transactionType_->sizeHint().height();
  if (!bar_->isHidden()) rest += bar_->sizeHint().height() + layout()->spacing();
  return rest + layout()->spacing() + sides;
}

void TFormTransaction::FitToPanels() {
  // Worked out from the panels' own needs: the layouts learn of a changed
  // minimum only later.
  const QMargins margins = layout()->contentsMargins();
  QSize needed = kMinimumSize;
  if (rightPanelVisible_) {
    // The right panel's minimum grows to its widest panel. The dialog's minimum width is then both
    // sides' minimums plus margins and handle: 8 + 340 + 8 + 257 + 8 = 621, above the 600 floor.
    advanced_->setMinimumWidth(AdvancedPanelWidth());
    needed.setWidth(std::max(needed.width(), margins.left() + basic_->minimumSizeHint().width() +
                                                 splitter_->handleWidth() +
                                                 advanced_->minimumWidth() + margins.right()));
  }
  // Both panels whole, as far as the screen lets the dialog grow. The width
  // is a minimum; the height grows to the open panel (the user may make it
  // smaller again and scroll).
  const QSize room = ScreenRoom(this);
  // The minimum is capped to the screen room, so it never asks for more than can be shown.
  setMinimumSize(needed.boundedTo(room));
  // FitSize gets the current width and the larger of the current and needed heights, so this call
  // never asks for a smaller height.
  const QSize fitted =
      FitSize(QSize(width(), std::max(height(), NeededHeight())), minimumSize(), room);
  if (fitted != size()) resize(fitted);
  // With the right panel hidden the splitter sizes are left alone.
  if (!rightPanelVisible_) return;
  // Splits the splitter's width, preferring the remembered right width but keeping both sides at
  // their minimums. With total 700, left minimum 350, remembered 500 and right minimum 257:
  // min(500, 350) = 350, giving {350, 350}. A remembered 300 gives {400, 300}.
  const int total = width() - margins.left() - margins.right() - splitter_->handleWidth();
  const int right = std::max(advanced_->minimumWidth(),
                             std::min(rightPanelWidth_, total - basic_->minimumSizeHint().width()));
  splitter_->setSizes({std::max(0, total - right), right});
}

void TFormTransaction::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows from the window system, and any show after the first, do nothing, so the panel setup
  // runs once.
  if (event->spontaneous() || shownOnce_) return;
  shownOnce_ = true;
  // Scheduled mode always opens the right panel with the schedule expanded; otherwise the stored
  // setting decides, and the category panel is open.
  rightPanelVisible_ = scheduledMode_ || GetSettings().ReadInteger(
                                             kSection, QStringLiteral("RightPanelVisible"), 0) == 1;
  categoryPanel_->SetExpanded(!scheduledMode_);
  schedulePanel_->SetExpanded(scheduledMode_);
  // The remaining panels always start collapsed.
  for (TCollapsiblePanel* panel : {extraFieldsPanel_, filesPanel_, currencyPanel_, loanPanel_})
    panel->SetExpanded(false);
  ShowAdvancedSettings();
  // Focus goes to the description when it is empty, otherwise to the amount.
  if (basic_->Description()->text().isEmpty())
    basic_->Description()->setFocus();
  else
    basic_->AmountEdit()->setFocus();
}

void TFormTransaction::done(int result) {
  Settings::CSettingsStorage& settings = GetSettings();
  // A minimized dialog's size is not stored.
  if (!isMinimized()) {
    settings.WriteInteger(kSection, QStringLiteral("Width"), width());
    settings.WriteInteger(kSection, QStringLiteral("Height"), height());
  }
  // The width is taken only while visible, so a hidden panel stores the width it last had.
  if (advanced_->isVisible()) rightPanelWidth_ = advanced_->width();
  settings.WriteInteger(kSection, QStringLiteral("RightPanelWidth"), rightPanelWidth_);
  settings.WriteInteger(kSection, QStringLiteral("RightPanelVisible"), rightPanelVisible_ ? 1 : 0);
  // The threads end with the dialog, before the caller goes on.
  basic_->StopThreads();
  // The settings are written on every close, accepted or not.
  QDialog::done(result);
}

void TFormTransaction::accept() {
  // Only the numbers are checked here, on a throwaway copy; transaction_ is gathered after the
  // dialog closes, in GetValues. Transfers skip the currency check.
  dalvo::TTransaction trial = transaction_;
  QString badField;
  const bool numbers = basic_->GetValues(trial, &badField) &&
                       (basic_->Kind() == kKindTransfer || currency_->GetValues(trial, &badField));
  if (!numbers) {
    TMessageBox::Warning(
        this, GetLocalizedText(66003, QStringLiteral("\"%1\" does not hold a number. Nothing was "
                                                     "stored."))
                  .arg(badField));
    // After the warning the dialog stays open.
    return;
  }
  QDialog::accept();
}

void TFormTransaction::BtSetCustomFieldsClick() {
  {
    // The inner scope destroys the names dialog before the captions are read again; they are read
    // whether it was accepted or not.
    TCustomFieldsForm names(session_, this);
    names.Execute();
  }
  SetCustomCaptions();
}

// --- Loan link ---

void TFormTransaction::ShowLoan() {
  // Looks the link up in the loan table. When a loan is found, the transaction currency becomes
  // the loan's and kAccountChanged is posted, whose handler reloads the currency model locked.
  // Without a loan the model is reloaded unlocked at once.
  const dalvo::TBaseEntry* entry =
      session_.Database().GetEntry(transaction_.loanId, dalvo::TLoan::kTableIndex);
  if (entry != nullptr && entry->header.typeCode == dalvo::TLoan::kTypeCode) {
    dalvo::TLoan loan(static_cast<const dalvo::TLoan&>(*entry));
    // LoadTexts fills the copied loan's name before it is shown.
    loan.LoadTexts(session_.Database());
    selectLoan_->setText(ActionText(FromU16(loan.name)));
    transaction_.currencyId = loan.currencyId;
    loanPanel_->SetCaption(GetLocalizedText(415, QStringLiteral("Loan")) + QStringLiteral(": ") +
                           FromU16(loan.name));
    PostNotice(receiver_, EditorNotices::kAccountChanged);
  } else {
    loanPanel_->SetCaption(GetLocalizedText(415, QStringLiteral("Loan")));
    selectLoan_->setText(noneText_);
    currency_->SetValues(false, basic_->GetAmount(), transaction_.currencyAmount,
                         transaction_.currencyId, basic_->GetCurrencyId());
  }
  selectLoan_->setAccessibleName(selectLoan_->text());
}

void TFormTransaction::BuildLoansMenu() {
  // Built on first opening and kept afterwards, with its tag map in loansMenuMap_.
  if (!loansMenu_->actions().isEmpty()) return;
  dalvo::TLoans loans;
  dalvo::TLoanQuery query;
  query.result = &loans;
  query.filterProgress = true;
  query.completed = false;
  session_.Database().GetLoans(query);
  const TLoansMenu menu = TLoansMenu::Build(session_.Database(), loans, noneText_);
  loansMenuMap_ = menu.ids;
  FillMenu(loansMenu_, menu.lines, [this](int tag) {
    transaction_.loanId = loansMenuMap_.count(tag) ? loansMenuMap_.at(tag) : 0;
    ShowLoan();
  });
}

// --- History menu and suggestions ---

void TFormTransaction::BtFillFormClick() {
  // The history menu is cleared and rebuilt on every click, for the current source and target
  // accounts.
  autoFillMenu_->clear();
  autoFillMenuMap_.clear();
  dalvo::TTransactionHistoryList history;
  dalvo::TTransactionHistoryList templates;
  session_.Database().GetTransactionHistory(history, templates, 24, 0, basic_->GetSourceAccountId(),
                                            basic_->GetTargetAccountId());
  const THistoryMenu menu = THistoryMenu::Build(history, templates, noneText_);
  autoFillMenuMap_ = menu.ids;
  auto fill = [this](int tag, bool schedule) {
    // An unknown tag gives id 0; when SuggestedEntry returns nothing the dialog keeps its values.
    const uint64_t id = autoFillMenuMap_.count(tag) ? autoFillMenuMap_.at(tag) : 0;
    const std::optional<dalvo::TTransaction> source =
        TransactionFill::SuggestedEntry(session_.Database(), id, !schedule, schedule);
    if (source) FillFromTransaction(*source);
  };
  if (!menu.templates.empty()) {
    // The Templates submenu, and the separator after it, appear only when there are templates.
    QMenu* templates = autoFillMenu_->addMenu(GetLocalizedText(1224, QStringLiteral("Templates")));
    templates->setObjectName(QStringLiteral("Scheduler"));
    FillMenu(templates, menu.templates, [fill](int tag) { fill(tag, true); });
    autoFillMenu_->addSeparator()->setObjectName(QStringLiteral("Separator"));
  }
  FillMenu(autoFillMenu_, menu.entries, [fill](int tag) { fill(tag, false); });
  QWidget* button = transactionType_->widgetForAction(fillForm_);
  // The menu pops up under the History button, and only while the dialog is visible.
  if (button != nullptr && isVisible())
    autoFillMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TFormTransaction::FillFromTransaction(const dalvo::TTransaction& source) {
  // FillFrom merges the source into transaction_; SetValues then shows the whole result again,
  // loan and panels included.
  TransactionFill::FillFrom(transaction_, source);
  SetValues();
}

void TFormTransaction::ApplyHistorySuggestion() {
  const std::optional<dalvo::TTransaction> source =
      TransactionFill::SuggestedEntry(session_.Database(), basic_->ChosenSuggestion(), true, true);
  // A suggestion whose entry has gone since the history was built fills
  // nothing.
  if (!source) return;
  FillFromTransaction(*source);
  // Focus moves to the amount edit afterwards.
  basic_->AmountEdit()->setFocus();
}

void TFormTransaction::ApplyDirectorySuggestion() {
  // The selector's current ids go into transaction_ first, so the directory item applies on top of
  // what is shown. The result goes back to the selector and may change the kind.
  TFrameCategorySelector::TIds ids{};
  category_->GetValues(ids, transaction_.tagIds);
  transaction_.categoryId = ids[0];
  transaction_.familyMemberId = ids[1];
  transaction_.payeeId = ids[2];
  transaction_.projectId = ids[3];
  const TransactionFill::TDirectoryEffect effect = TransactionFill::ApplyDirectoryItem(
      session_.Database(), basic_->ChosenSuggestion(), transaction_);
  if (effect.kind) SetKind(*effect.kind);
  category_->SetValues({transaction_.categoryId, transaction_.familyMemberId, transaction_.payeeId,
                        transaction_.projectId},
                       transaction_.tagIds);
}

// --- Entry points ---

namespace {

bool HasAccounts(dalvo::TDataBase& db) {
  std::vector<dalvo::TAccount> accounts;
  // Any account GetAccounts returns counts.
  db.GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
  return !accounts.empty();
}

}  // namespace

// Shown whenever the store refuses an add or a replace.
void TFormTransaction::ReportRefusal() {
  TMessageBox::Error(this, GetLocalizedText(66007, QStringLiteral("The transaction was not stored: "
                                                                  "it is read-only for you, or it "
                                                                  "no longer exists.")));
}

uint64_t TFormTransaction::StoreNew(bool scheduled) {
  TTransactionStore store(session_);
  // Add returns 0 when it refuses, and the user is told.
  const uint64_t id = store.Add(transaction_, scheduled_, scheduled);
  if (id == 0) ReportRefusal();
  return id;
}

uint64_t TFormTransaction::ExecuteAdd(bool scheduled, bool accountIsSource, double amount,
                                      uint64_t loanId, dalvo::ADate date, uint64_t accountId) {
  // Set before the dialog shows, since showEvent reads it.
  scheduledMode_ = scheduled;
  Init();
  // Without any account no dialog is shown and 0 is returned.
  if (!HasAccounts(session_.Database())) return 0;
  TransactionFill::PresetNew(transaction_, accountIsSource, accountId, amount, loanId, date,
                             session_.CurrentUserId(), GetSettings().LastTransactionStatus);
  SetValues();
  // 0 also comes back on cancel, on failed gathering or on a refused store.
  if (exec() != QDialog::Accepted) return 0;
  if (!GetValues()) return 0;
  return StoreNew(scheduledMode_);
}

uint64_t TFormTransaction::ExecuteEdit(bool scheduled, uint64_t id) {
  scheduledMode_ = scheduled;
  Init();
  // LoadStored fills both transaction_ and the schedule record scheduled_.
  TransactionFill::LoadStored(session_.Database(), scheduled, id, transaction_, scheduled_);
  if (scheduled) {
    // A scheduled transaction hides the date label and edit.
    basic_->DateLabel()->setVisible(false);
    basic_->DateEdit()->setVisible(false);
  } else {
    // A plain transaction cannot become a scheduled one here.
    schedulePanel_->setVisible(false);
  }
  SetValues();
  if (exec() != QDialog::Accepted) return 0;
  if (!GetValues()) return 0;
  TTransactionStore store(session_);
  // A refused replace is reported and gives 0; success returns the edited id.
  if (!store.Replace(transaction_, scheduled_, scheduled)) {
    ReportRefusal();
    return 0;
  }
  return id;
}

uint64_t TFormTransaction::ExecuteAddPrefilled(bool scheduled,
                                               const ITransactionEditor::TPrefill& prefill) {
  scheduledMode_ = scheduled;
  Init();
  if (!HasAccounts(session_.Database())) return 0;
  // A nonzero sourceId copies an existing entry. Otherwise the dialog starts from the prefill's
  // single values, with linkId as the loan link.
  if (prefill.sourceId != 0) {
    // A schedule copied as a schedule keeps its rule; copied as a plain
    // transaction it starts without one.
    TransactionFill::PresetCopy(session_.Database(), prefill.fromSchedule, prefill.sourceId,
                                transaction_, scheduled_, scheduled);
  } else {
    TransactionFill::TValues values;
    values.description = prefill.description;
    values.sourceAccountId = prefill.sourceAccountId;
    values.targetAccountId = prefill.targetAccountId;
    values.categoryId = prefill.categoryId;
    values.familyMemberId = prefill.familyMemberId;
    values.payeeId = prefill.payeeId;
    values.amount = prefill.amount;
    TransactionFill::PresetValues(transaction_, values, GetSettings().LastTransactionStatus);
    transaction_.loanId = prefill.linkId;
  }
  // Both branches end with the prefill's date and SetAccess(0, 0, current user id), overwriting
  // what a copy carried.
  transaction_.date = prefill.date;
  transaction_.SetAccess(0, 0, session_.CurrentUserId());
  SetValues();
  if (exec() != QDialog::Accepted) return 0;
  if (!GetValues()) return 0;
  return StoreNew(scheduledMode_);
}
