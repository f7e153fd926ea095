/*
 * Runs the loan editor on top of TEntryEditorBase. The constructor builds the widgets, loads the
 * enabled currencies and sets default dates. LoadEntry or NewEntry prepares loan_, FillForm copies
 * it into the widgets, GatherForm reads them back, and Store writes the result through
 * OpeningTransactionSync. The slots keep dependent fields in step: the chosen account fixes the
 * currency, the interest type enables the period fields, and any change of amount, rate, period or
 * annuity recomputes the total to pay. Size, splitter share and side-panel visibility are read in
 * the constructor and showEvent, and written in done.
 */
#include "ui/loans/form_edit_loan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/file/database.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "session/session.h"
#include "ui/common/date_field.h"
#include "ui/common/form_calendar.h"
#include "ui/common/window_placement.h"
#include "ui/editor/collapsible_panel.h"
#include "ui/editor/frame_category_selector.h"
#include "ui/loans/amount_edit.h"
#include "ui/loans/loan_account_delegate.h"
#include "ui/loans/loan_icons.h"
#include "ui/loans/opening_transaction_sync.h"
#include "ui/loans/total_to_pay.h"

namespace {

// Keys under section kSection; width and height are stored for every close, while the panel keys
// depend on state.
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kRightPanelWidth = QStringLiteral("RightPanelWidth");
const QString kRightPanelVisible = QStringLiteral("RightPanelVisible");

// Serve both as the dialog's minimum size and as the floor for a stored size read back in
// ReadSize.
constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 415;
// The left panel's minimum width, also the smallest share ReadSize gives it when splitting a
// stored width.
constexpr int kSplitterMinimum = 280;
// The loan categories, the root of the category menu.
constexpr uint64_t kLoanCategories = 8;

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// The buddy lets the label's mnemonic move focus to its field; the object name identifies the
// label as the other widgets are identified.
QLabel* Label(QWidget* parent, const char* name, QWidget* buddy) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(buddy);
  return label;
}

// Keeps the year and month and takes the last day, so leap years give February the 29th.
QDate EndOfMonth(const QDate& day) { return QDate(day.year(), day.month(), day.daysInMonth()); }

}  // namespace

// BuildControls must run first, because every later step uses the widgets it creates. The
// currencies are read before FillForm, which looks the loan's currency up in that list.
TFormEditLoan::TFormEditLoan(TSession& session, QWidget* owner)
    : TEntryEditorBase(session, owner, QString()) {
  setObjectName(QStringLiteral("FormEditLoan"));
  // The size is kept by this editor under its own keys, so the dialog is
  // resizable although the base keeps none.
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // The default height of 480 is also the fallback ReadSize uses when no height is stored.
  resize(kMinimumWidth, 480);
  // The receiver lives as a child of the dialog; its notices reach OnNotice, and it is handed to
  // the category selector below.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  BuildControls();
  Database().GetCurrencies(currencies_, false);
  categories_->Init(receiver_, kLoanCategories);
  edDate_->setDate(ToQDate(dalvo::ADate::Today()));
  // A new loan is due at the end of the current month, for example the 30th in a 30-day month.
  edRepaymentDate_->setDate(EndOfMonth(ToQDate(dalvo::ADate::Today())));
  SetTexts();
  ReadSize();
}

TFormEditLoan::~TFormEditLoan() = default;

void TFormEditLoan::BuildControls() {
  auto* toolBar = new QWidget(Body());
  toolBar->setObjectName(QStringLiteral("TransactionType"));
  auto* toolLayout = new QHBoxLayout(toolBar);
  toolLayout->setContentsMargins(0, 0, 0, 0);
  const auto sideButton = [&](const char* name) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumWidth(90);
    return button;
  };
  // Auto-exclusive checkable buttons act as a radio pair: checking one unchecks the other.
  btBorrow_ = sideButton("BtBorrow");
  btLend_ = sideButton("BtLend");
  btBorrow_->setIcon(LoanIconPicture(1));
  btLend_->setIcon(LoanIconPicture(0));
  btExSettings_ = new QToolButton(toolBar);
  btExSettings_->setObjectName(QStringLiteral("BtExSettings"));
  btExSettings_->setCheckable(true);
  toolLayout->addWidget(btBorrow_);
  toolLayout->addWidget(btLend_);
  toolLayout->addStretch(1);
  toolLayout->addWidget(btExSettings_);
  BodyLayout()->addWidget(toolBar);

  splitter_ = new QSplitter(Qt::Horizontal, Body());
  splitter_->setObjectName(QStringLiteral("RightSplitter"));
  splitter_->setChildrenCollapsible(false);
  BodyLayout()->addWidget(splitter_, 1);

  leftPanel_ = new QWidget(splitter_);
  leftPanel_->setObjectName(QStringLiteral("LeftPanel"));
  leftPanel_->setMinimumWidth(kSplitterMinimum);
  auto* form = new QFormLayout(leftPanel_);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // The loan amount and the total take operator keys; the interest rate field is built without
  // them, so its keys are always typed.
  edAmount_ = new TLoanAmountEdit(QStringLiteral("EdAmount"), true, leftPanel_);
  lbAmount_ = Label(leftPanel_, "LbAmount", edAmount_->Edit());
  form->addRow(lbAmount_, edAmount_);
  cbCurrency_ = new QComboBox(leftPanel_);
  cbCurrency_->setObjectName(QStringLiteral("CBCurrency"));
  lbCurrency_ = Label(leftPanel_, "LbCurrency", cbCurrency_);
  form->addRow(lbCurrency_, cbCurrency_);
  cbAccount_ = new QComboBox(leftPanel_);
  cbAccount_->setObjectName(QStringLiteral("CBAccount"));
  // The delegate reads the same accounts_ vector that FillForm fills, so the list must be rebuilt
  // whenever accounts_ changes.
  cbAccount_->setItemDelegate(new TLoanAccountDelegate(&accounts_, cbAccount_));
  lbAccount_ = Label(leftPanel_, "LbAccount", cbAccount_);
  form->addRow(lbAccount_, cbAccount_);
  const auto dateEdit = [&](const char* name) {
    auto* edit = new QDateEdit(leftPanel_);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    ShowLongDates(edit);
    return edit;
  };
  edDate_ = dateEdit("EdDate");
  lbDate_ = Label(leftPanel_, "LbDate", edDate_);
  form->addRow(lbDate_, edDate_);
  edRepaymentDate_ = dateEdit("EdRepaymentDate");
  lbRepaymentDate_ = Label(leftPanel_, "LbRepaymentDate", edRepaymentDate_);
  form->addRow(lbRepaymentDate_, edRepaymentDate_);
  edName_ = new QLineEdit(leftPanel_);
  edName_->setObjectName(QStringLiteral("EdName"));
  lbName_ = Label(leftPanel_, "LbName", edName_);
  form->addRow(lbName_, edName_);
  edComment_ = new QPlainTextEdit(leftPanel_);
  edComment_->setObjectName(QStringLiteral("EdComment"));
  // Tab leaves the comment box instead of inserting a tab character, so keyboard navigation can
  // pass through it.
  edComment_->setTabChangesFocus(true);
  lbComment_ = Label(leftPanel_, "LbComment", edComment_);
  form->addRow(lbComment_, edComment_);

  settingsPanel_ = new QWidget(splitter_);
  settingsPanel_->setObjectName(QStringLiteral("SettingsPanel"));
  auto* settingsLayout = new QVBoxLayout(settingsPanel_);
  settingsLayout->setContentsMargins(0, 0, 0, 0);
  categoriesPanel_ =
      new TCollapsiblePanel(QStringLiteral("CategoriesPanel"), 0, QIcon(), settingsPanel_);
  categories_ = new TFrameCategorySelector(Session(), categoriesPanel_);
  categories_->setObjectName(QStringLiteral("FrameCategorySelector1"));
  categoriesPanel_->SetContent(categories_);
  percentPanel_ = new TCollapsiblePanel(QStringLiteral("PercentPanel"), 1, QIcon(), settingsPanel_);
  auto* percent = new QWidget(percentPanel_);
  auto* percentLayout = new QFormLayout(percent);
  cbFixed_ = new QCheckBox(percent);
  cbFixed_->setObjectName(QStringLiteral("CBFixed"));
  cbFixed_->setChecked(true);
  percentLayout->addRow(cbFixed_);
  edTotalAmount_ = new TLoanAmountEdit(QStringLiteral("EdTotalAmount"), true, percent);
  percentLayout->addRow(edTotalAmount_);
  edPercent_ = new TLoanAmountEdit(QStringLiteral("EdPercent"), false, percent);
  edPercent_->Edit()->setToolTip(QStringLiteral("%"));
  cbPercentType_ = new QComboBox(percent);
  cbPercentType_->setObjectName(QStringLiteral("CBPercentType"));
  // Two empty entries are placed here so SetTexts can name them; index 0 means interest once and
  // index 1 means annual.
  cbPercentType_->addItems({QString(), QString()});
  auto* rateRow = new QHBoxLayout();
  rateRow->addWidget(edPercent_, 1);
  rateRow->addWidget(cbPercentType_);
  lbInterestRate_ = Label(percent, "LbInterestRate", edPercent_->Edit());
  percentLayout->addRow(lbInterestRate_, rateRow);
  edPeriod_ = new QSpinBox(percent);
  edPeriod_->setObjectName(QStringLiteral("EdPeriod"));
  // The range comes from TotalToPay, which also bounds the months in GatherForm and CorrectPeriod,
  // so the editor and the computation agree.
  edPeriod_->setRange(TotalToPay::kMinimumMonths, TotalToPay::kMaximumMonths);
  edPeriod_->setValue(12);
  edPeriod_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  lbMonths_ = new QLabel(percent);
  lbMonths_->setObjectName(QStringLiteral("LbMonths"));
  auto* periodRow = new QHBoxLayout();
  periodRow->addWidget(edPeriod_, 1);
  periodRow->addWidget(lbMonths_);
  lbPeriod_ = Label(percent, "LbPeriod", edPeriod_);
  percentLayout->addRow(lbPeriod_, periodRow);
  cbFixedPayments_ = new QCheckBox(percent);
  cbFixedPayments_->setObjectName(QStringLiteral("CBFixedPayments"));
  percentLayout->addRow(cbFixedPayments_);
  percentPanel_->SetContent(percent);
  settingsLayout->addWidget(categoriesPanel_);
  settingsLayout->addWidget(percentPanel_);
  settingsLayout->addStretch(1);
  // When the dialog is resized, only the left panel grows; the settings panel keeps its width.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);

  connect(btBorrow_, &QToolButton::clicked, this, &TFormEditLoan::BorrowClicked);
  // Both side buttons share one slot, because the label depends only on which of the two ends up
  // checked.
  connect(btLend_, &QToolButton::clicked, this, &TFormEditLoan::BorrowClicked);
  connect(btExSettings_, &QToolButton::clicked, this, [this] {
    rightPanel_ = !rightPanel_;
    ApplySettingsPanel();
  });
  connect(cbAccount_, &QComboBox::currentIndexChanged, this, &TFormEditLoan::AccountChanged);
  connect(cbPercentType_, &QComboBox::currentIndexChanged, this,
          &TFormEditLoan::PercentTypeChanged);
  connect(cbFixed_, &QCheckBox::clicked, this, &TFormEditLoan::FixedClicked);
  connect(edAmount_, &TLoanAmountEdit::textChanged, this, &TFormEditLoan::UpdateTotalToPay);
  connect(edPercent_, &TLoanAmountEdit::textChanged, this, &TFormEditLoan::UpdateTotalToPay);
  connect(edPeriod_, &QSpinBox::textChanged, this, &TFormEditLoan::UpdateTotalToPay);
  // Corrects the typed value when editing ends; UpdateTotalToPay already runs on each text change
  // before that.
  connect(edPeriod_, &QSpinBox::editingFinished, this, &TFormEditLoan::CorrectPeriod);
  connect(cbFixedPayments_, &QCheckBox::clicked, this, &TFormEditLoan::UpdateTotalToPay);
  for (TCollapsiblePanel* panel : {categoriesPanel_, percentPanel_})
    connect(panel, &TCollapsiblePanel::Expanding, this, &TFormEditLoan::ExpandPanel);

  // The tab order covers the toolbar and the left panel; the settings panel's widgets follow in
  // their default order.
  setTabOrder(btBorrow_, btLend_);
  setTabOrder(btLend_, edAmount_->Edit());
  setTabOrder(edAmount_->Edit(), cbCurrency_);
  setTabOrder(cbCurrency_, cbAccount_);
  setTabOrder(cbAccount_, edDate_);
  setTabOrder(edDate_, edRepaymentDate_);
  setTabOrder(edRepaymentDate_, edName_);
  setTabOrder(edName_, edComment_);
}

void TFormEditLoan::SetTexts() {
  setWindowTitle(GetLocalizedText(415, QStringLiteral("Loan")));
  const QString advanced = GetLocalizedText(50, QStringLiteral("Advanced settings"));
  btExSettings_->setText(advanced);
  btExSettings_->setToolTip(advanced);
  btExSettings_->setAccessibleName(advanced);
  btLend_->setText(GetLocalizedText(33003, QStringLiteral("Lend")));
  btLend_->setAccessibleName(btLend_->text());
  btBorrow_->setText(GetLocalizedText(33002, QStringLiteral("Borrow")));
  btBorrow_->setAccessibleName(btBorrow_->text());
  categoriesPanel_->SetCaption(GetLocalizedText(2069, QStringLiteral("Categorization")));
  lbName_->setText(GetLocalizedText(9, QStringLiteral("Name")));
  lbComment_->setText(GetLocalizedText(6002, QStringLiteral("Comment")));
  lbAmount_->setText(GetLocalizedText(6006, QStringLiteral("Amount")));
  lbCurrency_->setText(GetLocalizedText(1084, QStringLiteral("Currency")));
  lbDate_->setText(GetLocalizedText(2010, QStringLiteral("Date")));
  lbRepaymentDate_->setText(GetLocalizedText(33101, QStringLiteral("Repayment date")));
  lbInterestRate_->setText(GetLocalizedText(33008, QStringLiteral("Interest rate")));
  cbPercentType_->setItemText(0, GetLocalizedText(33009, QStringLiteral("Once")));
  cbPercentType_->setItemText(1, GetLocalizedText(33010, QStringLiteral("Annual")));
  // Interest once is the default for a new loan; FillForm overrides this choice for a stored one.
  cbPercentType_->setCurrentIndex(0);
  lbPeriod_->setText(GetLocalizedText(33011, QStringLiteral("Crediting period")));
  lbMonths_->setText(GetLocalizedText(33012, QStringLiteral("Months")));
  edPeriod_->setAccessibleName(lbPeriod_->text());
  cbFixedPayments_->setText(GetLocalizedText(33013, QStringLiteral("Fixed payments (annuity)")));
  percentPanel_->SetCaption(GetLocalizedText(33014, QStringLiteral("Repayment amount")));
  cbFixed_->setText(GetLocalizedText(33017, QStringLiteral("Fixed amount")));
  // The total's edit has no label of its own, so its accessible name borrows the panel caption.
  edTotalAmount_->Edit()->setAccessibleName(percentPanel_->Caption());
  for (TLoanAmountEdit* edit : {edAmount_, edPercent_})
    edit->Edit()->setAccessibleName(edit == edAmount_ ? lbAmount_->text()
                                                      : lbInterestRate_->text());
}

void TFormEditLoan::ReadSize() {
  const Settings::CSettingsStorage& settings = GetSettings();
  const QString section = QLatin1String(kSection);
  int width = settings.ReadInteger(section, kWidth, kMinimumWidth);
  int height = settings.ReadInteger(section, kHeight, 480);
  // A stored size beyond the screen (another monitor, a damaged file) is
  // brought onto it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // Example: a stored width of 1920 on a screen 1366 wide becomes 1366; a screen narrower than
    // the minimum still allows kMinimumWidth.
    width = std::min(width, std::max(available.width(), kMinimumWidth));
    height = std::min(height, std::max(available.height(), kMinimumHeight));
  }
  resize(std::max(width, kMinimumWidth), std::max(height, kMinimumHeight));
  // Example: with a dialog width of 600, a stored panel width of 500 is clamped to 320, so the
  // left panel keeps its 280; a stored 300 is kept as it is.
  const int panel = std::clamp(settings.ReadInteger(section, kRightPanelWidth, 300), 100,
                               std::max(100, this->width() - kSplitterMinimum));
  splitter_->setSizes({std::max(kSplitterMinimum, this->width() - panel), panel});
}

void TFormEditLoan::WriteSettings() {
  Settings::CSettingsStorage& settings = GetSettings();
  const QString section = QLatin1String(kSection);
  settings.WriteInteger(section, kWidth, width());
  settings.WriteInteger(section, kHeight, height());
  // A minimized dialog's widget sizes do not reflect the layout, so the panel keys keep their
  // previous values.
  if (isMinimized()) return;
  // A hidden panel has no meaningful width, so the last visible width is kept.
  if (settingsPanel_->isVisible())
    settings.WriteInteger(section, kRightPanelWidth, settingsPanel_->width());
  settings.WriteInteger(section, kRightPanelVisible, rightPanel_ ? 1 : 0);
}

bool TFormEditLoan::LoadEntry(uint64_t id) {
  if (CopyStored(id, loan_)) {
    isNew_ = false;
    return true;
  }
  // An id that names no loan the user can see enters a new one.
  NewEntry();
  // The new loan's access is set for the current user before FillForm, because NewEntry leaves
  // access at its defaults.
  loan_.SetAccess(0, 0, Session().CurrentUserId());
  return true;
}

void TFormEditLoan::NewEntry() {
  loan_ = dalvo::TLoan();
  // A new loan starts in the database's default currency; FillForm selects it in the list.
  loan_.currencyId = Database().defaultCurrencyId;
  isNew_ = true;
}

// Returns -1 when the currency is not in the list; callers fall back to the first entry or leave
// the choice unchanged.
int TFormEditLoan::CurrencyIndex(uint64_t currencyId) const {
  for (size_t i = 0; i < currencies_.size(); ++i) {
    if (currencies_[i].header.id == currencyId) return static_cast<int>(i);
  }
  return -1;
}

uint64_t TFormEditLoan::SelectedCurrency() const {
  const int index = cbCurrency_->currentIndex();
  // An empty or out-of-range selection gives 0 rather than an index error.
  if (index < 0 || static_cast<size_t>(index) >= currencies_.size()) return 0;
  return currencies_[static_cast<size_t>(index)].header.id;
}

uint64_t TFormEditLoan::SelectedAccount() const {
  const int index = cbAccount_->currentIndex();
  if (index < 1 || static_cast<size_t>(index) > accounts_.size()) return 0;
  return accounts_[static_cast<size_t>(index - 1)].header.id;
}

void TFormEditLoan::FillForm() {
  dalvo::TDataBase& db = Database();
  // A new loan keeps the widget defaults set in the constructor; only the amount and total are
  // set, to a formatted zero.
  if (!isNew_) {
    edName_->setText(Text(loan_.name));
    edComment_->setPlainText(Text(loan_.comment));
    edAmount_->setText(Text(db.FormatAmount(loan_.amount, loan_.currencyId, false)));
    edDate_->setDate(ToQDate(loan_.date));
    edRepaymentDate_->setDate(ToQDate(loan_.repaymentDate));
    edPercent_->setText(GetSettings().FormatFloat(loan_.interestRate, Settings::ffGeneral, 10, 10));
    cbPercentType_->setCurrentIndex(loan_.interestOnce ? 0 : 1);
    edPeriod_->setValue(TotalToPay::BoundedMonths(loan_.months));
    cbFixedPayments_->setChecked(loan_.fixedPayments != 0);
    cbFixed_->setChecked(loan_.fixedAmount != 0);
    // Applies the fixed-amount state to the percent widgets. With the box unchecked this also
    // clears the rate and selects interest once.
    FixedClicked();
  } else {
    edAmount_->setText(Text(db.FormatAmount(0, loan_.currencyId, false)));
    edTotalAmount_->setText(edAmount_->text());
  }
  (loan_.borrowed ? btBorrow_ : btLend_)->setChecked(true);

  // The list holds the loan's own currency even when it is no longer
  // enabled, so OK never stores another one in its place.
  const dalvo::TCurrency* own = dynamic_cast<const dalvo::TCurrency*>(
      db.GetEntry(loan_.currencyId, dalvo::TCurrency::kTableIndex));
  // CurrencyIndex guards against a second copy when FillForm runs again on the same list.
  if (own && CurrencyIndex(loan_.currencyId) < 0) {
    dalvo::TCurrency copy(*own);
    copy.LoadTexts(db);
    currencies_.push_back(copy);
  }
  cbCurrency_->clear();
  for (const dalvo::TCurrency& currency : currencies_) cbCurrency_->addItem(Text(currency.name));
  // If the loan's currency is still not found, the first currency is selected.
  cbCurrency_->setCurrentIndex(std::max(0, CurrencyIndex(loan_.currencyId)));

  db.GetAccounts(accounts_, false, false, loan_.accountId, 0, dalvo::ADate::Today());
  // Signals are blocked while the combo is cleared and refilled, so AccountChanged does not run
  // for the intermediate selections; it is called once after the fill.
  cbAccount_->blockSignals(true);
  cbAccount_->clear();
  cbAccount_->addItem(GetLocalizedText(2030, QStringLiteral("<none>")));
  int accountIndex = 0;
  for (size_t i = 0; i < accounts_.size(); ++i) {
    cbAccount_->addItem(Text(accounts_[i].name));
    if (loan_.accountId != 0 && accounts_[i].header.id == loan_.accountId)
      accountIndex = static_cast<int>(i) + 1;
  }
  cbAccount_->setCurrentIndex(accountIndex);
  cbAccount_->blockSignals(false);

  categories_->SetValues({loan_.categoryId, loan_.familyMemberId, loan_.payeeId, loan_.projectId},
                         loan_.tagIds);
  // None of these slots is triggered by the programmatic changes above, so each one is run once
  // here to sync labels, enabled states and the currency.
  BorrowClicked();
  AccountChanged();
  PercentTypeChanged();
  UpdateTotalToPay();
  // The amount, rate and period edits recompute the total on every change, so the stored repayment
  // amount is written last, after they have all been set.
  if (!isNew_)
    edTotalAmount_->setText(Text(db.FormatAmount(loan_.repaymentAmount, loan_.currencyId, false)));
}

void TFormEditLoan::GatherForm() {
  TFrameCategorySelector::TIds ids{};
  categories_->GetValues(ids, loan_.tagIds);
  loan_.categoryId = ids[0];
  loan_.familyMemberId = ids[1];
  loan_.payeeId = ids[2];
  loan_.projectId = ids[3];
  loan_.borrowed = btBorrow_->isChecked() ? 1 : 0;
  loan_.name = edName_->text().toStdU16String();
  loan_.comment = edComment_->toPlainText().toStdU16String();
  loan_.amount = ParseAmount(edAmount_->text(), 0);
  loan_.repaymentAmount =
      cbFixed_->isChecked() ? ParseAmount(edTotalAmount_->text(), 0) : loan_.amount;
  loan_.date = FromQDate(edDate_->date());
  loan_.repaymentDate = FromQDate(edRepaymentDate_->date());
  loan_.currencyId = SelectedCurrency();
  loan_.accountId = SelectedAccount();
  loan_.fixedAmount = cbFixed_->isChecked() ? 1 : 0;
  loan_.interestRate = ParseAmount(edPercent_->text(), 0);
  loan_.interestOnce = cbPercentType_->currentIndex() == 0 ? 1 : 0;
  // Months are bounded here as well, so a value left uncorrected in the spin box cannot reach the
  // loan.
  loan_.months = TotalToPay::BoundedMonths(edPeriod_->value());
  loan_.fixedPayments = cbFixedPayments_->isChecked() ? 1 : 0;
}

// The id is ignored; OpeningTransactionSync decides between insert and update from isNew_.
uint64_t TFormEditLoan::Store(uint64_t /*id*/) {
  OpeningTransactionSync sync(Database(),
                              GetLocalizedText(415, QStringLiteral("Loan")).toStdU16String());
  const OpeningTransactionSync::TOutcome outcome = sync.Store(loan_, isNew_);
  // Listeners are notified only when the store actually happened; a refused store changes nothing.
  if (outcome.result == OpeningTransactionSync::kStored) Session().NotifyChanged();
  return outcome.loanId;
}

void TFormEditLoan::done(int result) {
  // Settings are written for every result, OK or Cancel, before the base class closes the dialog.
  WriteSettings();
  TEntryEditorBase::done(result);
}

void TFormEditLoan::showEvent(QShowEvent* event) {
  TEntryEditorBase::showEvent(event);
  // The panel's visibility is read at each showing; anything other than a stored 1 keeps it
  // closed.
  rightPanel_ = GetSettings().ReadInteger(QLatin1String(kSection), kRightPanelVisible, 0) == 1;
  ApplySettingsPanel();
  categoriesPanel_->SetExpanded(true);
  categoriesPanel_->SetContentHeight(categories_->GetPreferredHeight());
  percentPanel_->SetExpanded(false);
  edAmount_->Edit()->setFocus();
  // A width of -1 means the dialog has never stored a size, so it is fitted to its content once.
  if (GetSettings().ReadInteger(QLatin1String(kSection), kWidth, -1) < 0) FitDefaultSize();
}

void TFormEditLoan::FitDefaultSize() {
  // Activating the layout first gives real widget sizes to compare with the size hints.
  layout()->activate();
  const int left = std::max(leftPanel_->sizeHint().width(), leftPanel_->width());
  TLackingRoom lacking = LackingRoom(leftPanel_->sizeHint(), leftPanel_->size());
  int right = 0;
  if (settingsPanel_->isVisible()) {
    const TLackingRoom more = LackingRoom(settingsPanel_->sizeHint(), settingsPanel_->size());
    lacking.width += more.width;
    lacking.height = std::max(lacking.height, more.height);
    // Only the sign of right is used below: it is positive when the side panel is visible.
    right = settingsPanel_->width() + more.width;
  }
  if (lacking.width == 0 && lacking.height == 0) return;
  GrowOnScreen(this, lacking);
  layout()->activate();
  // After growing, the left panel gets the larger of its hint and its previous width, and the rest
  // goes to the side panel, at least 100.
  if (right > 0) splitter_->setSizes({left, std::max(100, splitter_->width() - left)});
  PlaceOnScreen(this);
}

void TFormEditLoan::OnNotice(const TNotice& notice) {
  // A rebuild can change the selector's content, so the panel's height is recomputed.
  if (notice.message == Notices::kRebuild)
    categoriesPanel_->SetContentHeight(categories_->GetPreferredHeight());
}

void TFormEditLoan::BorrowClicked() {
  // Borrowed money goes into the chosen account, and lent money comes out of it, so the label
  // names the direction.
  lbAccount_->setText(btBorrow_->isChecked()
                          ? GetLocalizedText(2006, QStringLiteral("Target account"))
                          : GetLocalizedText(2001, QStringLiteral("Withdraw from")));
}

void TFormEditLoan::AccountChanged() {
  const bool none = cbAccount_->currentIndex() <= 0;
  // With an account chosen, the currency follows the account and cannot be picked by hand.
  cbCurrency_->setEnabled(none);
  if (none) return;
  const uint64_t currency = Database().GetAccountCurrency(SelectedAccount());
  const int index = CurrencyIndex(currency);
  // An account whose currency is missing from the list leaves the current choice unchanged.
  if (index >= 0) cbCurrency_->setCurrentIndex(index);
}

void TFormEditLoan::PercentTypeChanged() {
  const bool annual = cbPercentType_->currentIndex() == 1;
  // The period and annuity settings matter only for an annual rate, so they are disabled for
  // interest once.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{lbPeriod_, edPeriod_, lbMonths_, cbFixedPayments_})
    widget->setEnabled(annual);
  UpdateTotalToPay();
}

void TFormEditLoan::FixedClicked() {
  const bool fixed = cbFixed_->isChecked();
  // Turning the fixed amount off clears the rate and resets the type, and PercentTypeChanged then
  // disables the period widgets and recomputes.
  if (!fixed) {
    edPercent_->setText(QString());
    cbPercentType_->setCurrentIndex(0);
    PercentTypeChanged();
  }
  for (QWidget* widget :
       std::initializer_list<QWidget*>{edTotalAmount_, lbInterestRate_, edPercent_, cbPercentType_})
    widget->setEnabled(fixed);
}

void TFormEditLoan::CorrectPeriod() {
  edPeriod_->setValue(TotalToPay::BoundedMonths(edPeriod_->value()));
}

void TFormEditLoan::UpdateTotalToPay() {
  TotalToPay input;
  input.amount = ParseAmount(edAmount_->text(), 0);
  input.rate = ParseAmount(edPercent_->text(), 0);
  input.once = cbPercentType_->currentIndex() == 0;
  // The period is read from the spin box's text, not its value, so the total follows each
  // keystroke before the box commits the number.
  input.months = TotalToPay::MonthsOfText(edPeriod_->cleanText());
  input.annuity = cbFixedPayments_->isChecked();
  // The result is formatted in the selected currency and replaces any total typed by hand.
  edTotalAmount_->setText(
      Text(Database().FormatAmount(input.Compute(), SelectedCurrency(), false)));
}

void TFormEditLoan::ExpandPanel(TCollapsiblePanel* panel) {
  categoriesPanel_->SetContentHeight(categories_->GetPreferredHeight());
  // Opening one panel closes the other, so at most one of them is expanded at a time.
  if (panel == percentPanel_) categoriesPanel_->SetExpanded(false);
  if (panel == categoriesPanel_) percentPanel_->SetExpanded(false);
}

void TFormEditLoan::ApplySettingsPanel() {
  settingsPanel_->setVisible(rightPanel_);
  // The button's checked state is set here too, because showEvent changes the visibility without a
  // click.
  btExSettings_->setChecked(rightPanel_);
}
