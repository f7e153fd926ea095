/*
 * Runs the modal currencies window. The constructor builds a list view over a TCurrencyListModel
 * with its row delegate, adds a search field and a column of buttons, and wires them to the
 * handlers. Execute sizes the window from the stored settings and the screen, fills the list, runs
 * the dialog and stores the size afterwards. Search, add, edit, delete and enable all end in
 * FillList, which rereads the database, selects the first row and sets the buttons through
 * LBCurrencesClick. Selected returns a pointer into the model's vector, and each refill replaces
 * that vector.
 */
#include "ui/currencies/form_currences.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/currencies/currency_icons.h"
#include "ui/currencies/currency_list_logic.h"
#include "ui/currencies/currency_list_model.h"
#include "ui/currencies/form_download_rates.h"
#include "ui/currencies/form_edit_currency.h"
#include "ui/currencies/form_exchange_rate.h"

namespace {

QString Section() { return QStringLiteral("CurrenciesWindow"); }

constexpr int kMinimumWidth = 350;
constexpr int kMinimumHeight = 400;

QString EnableCaption() { return GetLocalizedText(3006, QStringLiteral("Enable")); }
QString DisableCaption() { return GetLocalizedText(3007, QStringLiteral("Disable")); }

}  // namespace

TFormCurrences::TFormCurrences(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TFormCurrences"));
  setWindowTitle(GetLocalizedText(3000, QStringLiteral("Currencies")));
  setWindowIcon(CurrencyIcon(TCurrencyIcon::kCurrency));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setSizeGripEnabled(true);
  ApplyInterfaceFont(this);

  // The model is a child of the dialog and the delegate a child of the list, so Qt frees both with
  // the window.
  model_ = new TCurrencyListModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("LBCurrences"));
  list_->setAccessibleName(windowTitle());
  list_->setModel(model_);
  list_->setItemDelegate(
      new TCurrencyRowDelegate(CurrencyIcon(TCurrencyIcon::kDefaultMark), list_));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);
  list_->installEventFilter(this);
  ApplyListFont(list_);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("EdSearch"));
  search_->setPlaceholderText(GetLocalizedText(23013, QStringLiteral("Search")));
  search_->setAccessibleName(search_->placeholderText());
  // The leading search action only shows the magnifier and is connected to nothing; its text names
  // it for screen readers.
  search_->addAction(CurrencyIcon(TCurrencyIcon::kSearch), QLineEdit::LeadingPosition)
      ->setText(search_->placeholderText());
  clearSearch_ =
      search_->addAction(CurrencyIcon(TCurrencyIcon::kClearSearch), QLineEdit::TrailingPosition);
  clearSearch_->setObjectName(QStringLiteral("EdSearchClear"));
  clearSearch_->setText(GetLocalizedText(3011, QStringLiteral("Clear search")));
  clearSearch_->setVisible(false);

  add_ = AddButton(QStringLiteral("BtAdd"), GetLocalizedText(4, QStringLiteral("Add")),
                   CurrencyIcon(TCurrencyIcon::kAdd));
  edit_ = AddButton(QStringLiteral("BtEdit"), GetLocalizedText(5, QStringLiteral("Edit")),
                    CurrencyIcon(TCurrencyIcon::kEdit));
  delete_ = AddButton(QStringLiteral("BtDel"), GetLocalizedText(6, QStringLiteral("Delete")),
                      CurrencyIcon(TCurrencyIcon::kDelete));
  setDefault_ = AddButton(QStringLiteral("BtSetDefault"),
                          GetLocalizedText(3005, QStringLiteral("Set default")),
                          CurrencyIcon(TCurrencyIcon::kDefaultMark));
  enable_ =
      AddButton(QStringLiteral("BtEnable"), EnableCaption(), CurrencyIcon(TCurrencyIcon::kEnable));
  exRate_ = AddButton(QStringLiteral("BtExRate"),
                      GetLocalizedText(3003, QStringLiteral("Exchange rates")),
                      CurrencyIcon(TCurrencyIcon::kExchangeRates));
  download_ = AddButton(QStringLiteral("BtDownloadExRates"),
                        GetLocalizedText(27000, QStringLiteral("Download ex. rates")),
                        CurrencyIcon(TCurrencyIcon::kDownload));
  exit_ = AddButton(QStringLiteral("BtExit"), GetLocalizedText(8, QStringLiteral("Close")),
                    CurrencyIcon(TCurrencyIcon::kClose));
  // Every other button has autoDefault off, so Edit is the only default button.
  edit_->setDefault(true);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  buttons->addSpacing(16);
  buttons->addWidget(setDefault_);
  buttons->addWidget(enable_);
  buttons->addSpacing(16);
  buttons->addWidget(exRate_);
  buttons->addWidget(download_);
  buttons->addStretch();
  buttons->addWidget(exit_);
  auto* left = new QVBoxLayout;
  left->addWidget(list_, 1);
  left->addWidget(search_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  setTabOrder(list_, search_);
  setTabOrder(search_, add_);

  connect(add_, &QPushButton::clicked, this, &TFormCurrences::BtAddClick);
  connect(edit_, &QPushButton::clicked, this, &TFormCurrences::BtEditClick);
  connect(delete_, &QPushButton::clicked, this, &TFormCurrences::BtDelClick);
  connect(setDefault_, &QPushButton::clicked, this, &TFormCurrences::BtSetDefaultClick);
  connect(enable_, &QPushButton::clicked, this, &TFormCurrences::BtEnableClick);
  connect(exRate_, &QPushButton::clicked, this, &TFormCurrences::BtExRateClick);
  connect(download_, &QPushButton::clicked, this, &TFormCurrences::BtDownloadExRatesClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListView::doubleClicked, this, &TFormCurrences::BtEditClick);
  // The current-row signal's arguments are dropped, because LBCurrencesClick reads the selection
  // itself.
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFormCurrences::LBCurrencesClick);
  connect(search_, &QLineEdit::textChanged, this, &TFormCurrences::EdSearchChange);
  connect(clearSearch_, &QAction::triggered, this, &TFormCurrences::EdSearchRightButtonClick);
}

// Makes one button of the dialog with a uniform icon size and height. autoDefault is off, so
// having focus does not make a button the default.
QPushButton* TFormCurrences::AddButton(const QString& name, const QString& text,
                                       const QIcon& icon) {
  auto* button = new QPushButton(icon, text, this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setIconSize(QSize(20, 20));
  button->setMinimumHeight(26);
  return button;
}

void TFormCurrences::Execute() {
  Settings::CSettingsStorage& settings = GetSettings();
  // The fonts are applied again at each showing, so a font size changed in the settings since
  // construction takes effect.
  ApplyInterfaceFont(this);
  ApplyListFont(list_);
  // Stored sizes are brought into 350..10000 by Clamp; the defaults are 500 high and 450 wide.
  int height =
      Clamp(settings.ReadInteger(Section(), QStringLiteral("WindowHeight"), 500), 350, 10000);
  int width =
      Clamp(settings.ReadInteger(Section(), QStringLiteral("WindowWidth"), 450), 350, 10000);
  // Never larger than the screen it opens on.
  if (const QScreen* screen =
          parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
    // The screen cap never goes under the minimum: with 900 px of free height a stored 1200
    // becomes 900, and with 300 free it becomes 400.
    const QSize available = screen->availableGeometry().size();
    width = std::min(width, std::max(available.width(), kMinimumWidth));
    height = std::min(height, std::max(available.height(), kMinimumHeight));
  }
  // The minimum applies again because the clamp's lower bound of 350 is below the minimum height
  // of 400: a stored height of 350 opens at 400.
  resize(std::max(width, kMinimumWidth), std::max(height, kMinimumHeight));
  FillList();
  list_->setFocus();
  exec();
  // The size of a minimized window is not stored, so the next showing uses the last normal size.
  if (!isMinimized()) {
    settings.WriteInteger(Section(), QStringLiteral("WindowHeight"), this->height());
    settings.WriteInteger(Section(), QStringLiteral("WindowWidth"), this->width());
  }
}

void TFormCurrences::FillList() {
  dalvo::TDataBase& db = session_.Database();
  // The model takes the filtered currencies by value along with the database's current default id.
  // The selection then moves to the first row, or to none when nothing matches.
  model_->SetCurrencies(ShownCurrencies(db, search_->text()), db.defaultCurrencyId);
  if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0));
  // Called directly so the buttons match the refilled list whether or not the view reports a new
  // current row.
  LBCurrencesClick();
}

const dalvo::TCurrency* TFormCurrences::Selected() const {
  const QModelIndex current = list_->currentIndex();
  // A current index without a selection counts as no selection.
  if (!current.isValid() || !list_->selectionModel()->isSelected(current)) return nullptr;
  const auto row = static_cast<size_t>(current.row());
  // The pointer stays valid only until the next SetCurrencies, which replaces the vector.
  return row < model_->Currencies().size() ? &model_->Currencies()[row] : nullptr;
}

void TFormCurrences::LBCurrencesClick() {
  const TCurrencyButtons buttons = CurrencyButtons(Selected());
  edit_->setEnabled(buttons.edit);
  delete_->setEnabled(buttons.remove);
  setDefault_->setEnabled(buttons.setDefault);
  // kKeep leaves the caption and the icon as they were, so with nothing selected the button shows
  // what the last selection needed.
  if (buttons.enableCaption == TCurrencyButtons::kDisable) {
    enable_->setText(DisableCaption());
    enable_->setIcon(CurrencyIcon(TCurrencyIcon::kDisable));
  } else if (buttons.enableCaption == TCurrencyButtons::kEnable) {
    enable_->setText(EnableCaption());
    enable_->setIcon(CurrencyIcon(TCurrencyIcon::kEnable));
  }
}

void TFormCurrences::BtAddClick() {
  TFormEditCurrency editor(session_, this);
  // Id 0 opens the editor on a new currency; the list is refilled only on a nonzero result.
  if (editor.Execute(0) != 0) FillList();
}

void TFormCurrences::BtEditClick() {
  const dalvo::TCurrency* selected = Selected();
  if (selected == nullptr) return;
  TFormEditCurrency editor(session_, this);
  if (editor.Execute(selected->header.id) != 0) FillList();
}

void TFormCurrences::BtDelClick() {
  const dalvo::TCurrency* selected = Selected();
  if (selected == nullptr) return;
  dalvo::TDataBase& db = session_.Database();
  const TCurrencyDeleteCheck check = CheckCurrencyDelete(db, *selected);
  if (check.builtIn) return;
  if (!check.Allowed()) {
    TMessageBox::Warning(this, CurrencyInUseText(check.use));
    return;
  }
  // The name is copied out here and the id on the next lines, so the pointer into the model is not
  // read after the delete.
  const QString name =
      QString::fromUtf16(selected->name.data(), static_cast<qsizetype>(selected->name.size()));
  if (!TMessageBox::Confirm(this, DeleteCurrencyQuestion(name))) return;
  const uint64_t id = selected->header.id;
  bool deleted = false;
  {
    // The kUndoDelete change object lives only for the delete call, so the change ends before any
    // warning or refill.
    TSessionChange change(session_, dalvo::kUndoDelete);
    deleted = db.DeleteEntry(dalvo::kTableGeneral, id, true);
  }
  // A refused delete gives a warning, and the list is refilled in either case.
  if (!deleted) TMessageBox::Warning(this, CurrencyReadOnlyText());
  FillList();
}

void TFormCurrences::BtSetDefaultClick() {
  const dalvo::TCurrency* selected = Selected();
  if (selected == nullptr) return;
  // A working value of the logged-in user: no undo step; the next save
  // stores it.
  session_.Database().defaultCurrencyId = selected->header.id;
  // Only the mark moves; the list is not refilled, so the order and the selection stay.
  model_->SetDefaultCurrency(selected->header.id);
}

void TFormCurrences::BtEnableClick() {
  const dalvo::TCurrency* selected = Selected();
  if (selected == nullptr || selected->header.id == 0) return;
  // The toggled copy goes to UpdateEntry as a unique_ptr, and the model's row stays as it is until
  // the refill.
  auto changed = std::make_unique<dalvo::TCurrency>(*selected);
  changed->enabled = selected->enabled != 0 ? 0 : 1;
  bool stored = false;
  {
    TSessionChange change(session_, dalvo::kUndoEdit);
    stored = session_.Database().UpdateEntry(std::move(changed));
  }
  if (!stored) TMessageBox::Warning(this, CurrencyReadOnlyText());
  // The list is refilled because enabled currencies are listed first, so the row may move; the
  // selection returns to the first row.
  FillList();
}

void TFormCurrences::BtExRateClick() {
  TFormExchangeRate dialog(session_, this);
  // Rates are not part of this list, so nothing is refilled afterwards.
  dialog.Execute();
}

void TFormCurrences::BtDownloadExRatesClick() {
  TFormDownloadRates dialog(session_, this);
  dialog.Execute(false);
}

void TFormCurrences::EdSearchChange() {
  clearSearch_->setVisible(!search_->text().isEmpty());
  FillList();
}

void TFormCurrences::EdSearchRightButtonClick() {
  // clear() emits textChanged when there was text, so EdSearchChange also runs and hides the clear
  // action.
  search_->clear();
  list_->setFocus();
  FillList();
}

bool TFormCurrences::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_) return QDialog::eventFilter(watched, event);
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
    return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const int code = key->key();
  // Return and Enter edit, Delete deletes and Insert adds. Both the press and the release of these
  // keys are consumed, so neither the view nor the default button gets them.
  const bool handled = code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Delete ||
                       code == Qt::Key_Insert;
  if (!handled) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    // Acts when the key comes up, and only when it went down here: the Enter
    // that closed the editor does not open it again.
    if (!key->isAutoRepeat()) lastKeyDown_ = code;
    return true;
  }
  // Auto-repeat releases are swallowed without acting, so holding Delete down still gives a single
  // delete on the final release.
  if (key->isAutoRepeat()) return true;
  const bool wentDownHere = code == lastKeyDown_;
  lastKeyDown_ = 0;
  if (!wentDownHere) return true;
  if (code == Qt::Key_Delete)
    BtDelClick();
  else if (code == Qt::Key_Insert)
    BtAddClick();
  else
    BtEditClick();
  return true;
}

void TFormCurrences::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The delegate places the code at the right edge and gives the name the remaining width, so
  // every visible row is repainted at the new width.
  list_->viewport()->update();
}
