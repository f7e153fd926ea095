/*
 * Runs the exchange-rate download dialog. It reads the chosen service and the automatic switch
 * from the rate settings, starts a TRateDownloadRun on Download (or at once, through a posted
 * notice), and turns that button into Cancel while the run goes on. The run feeds the progress bar
 * and, through a queued Finished signal, hands control to RunFinished. RunFinished frees the run
 * and its HTTP getter, reports how it ended and decides whether to close. run_ is the shared
 * state: while it is set, Download stops the run and every close request is only remembered in
 * closeRequested_.
 */
#include "ui/currencies/form_download_rates.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/currencies/currency_icons.h"
#include "ui/currencies/network_http_get.h"
#include "ui/currencies/rate_download_run.h"

namespace {

// The dialog's own notice: start the download once the dialog is shown.
constexpr uint32_t kStartDownload = kWmUser + 3;

// Shared by the constructor and BackToIdle, so the button gets back the same caption after it
// showed Cancel during a run.
QString DownloadCaption() { return GetLocalizedText(27001, QStringLiteral("Download")); }

}  // namespace

TFormDownloadRates::TFormDownloadRates(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session), services_(TRateServices::FromSettings()) {
  setObjectName(QStringLiteral("TFormDownloadRates"));
  setWindowTitle(GetLocalizedText(27000, QStringLiteral("Download ex. rates")));
  setWindowIcon(CurrencyIcon(TCurrencyIcon::kDownload));
  ApplyInterfaceFont(this);

  autoUpdate_ =
      new QCheckBox(GetLocalizedText(27007, QStringLiteral("Update automatically")), this);
  autoUpdate_->setObjectName(QStringLiteral("CBAutoUpdate"));

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("UpdateProgress"));
  progress_->setAccessibleName(windowTitle());
  progress_->setTextVisible(false);
  progress_->setRange(0, 1);
  progress_->setValue(0);

  sourceBox_ = new QGroupBox(GetLocalizedText(27002, QStringLiteral("Server")), this);
  sourceBox_->setObjectName(QStringLiteral("RBSource"));
  auto* sourceLayout = new QVBoxLayout(sourceBox_);
  for (int k = 0; k < kRateSourceCount; ++k) {
    const auto source = static_cast<TRateSource>(k);
    // The items name their sites; they are not translated.
    sources_[k] = new QRadioButton(services_.Caption(source), sourceBox_);
    sources_[k]->setObjectName(QStringLiteral("RBSource%1").arg(k));
    // Sources the services report as unavailable are listed but cannot be chosen.
    sources_[k]->setEnabled(services_.IsAvailable(source));
    sourceLayout->addWidget(sources_[k]);
  }

  download_ = new QPushButton(DownloadCaption(), this);
  download_->setObjectName(QStringLiteral("BtDownload"));
  download_->setIcon(CurrencyIcon(TCurrencyIcon::kDownload));
  download_->setDefault(true);
  close_ = new QPushButton(GetLocalizedText(8, QStringLiteral("Close")), this);
  close_->setObjectName(QStringLiteral("BtClose"));
  close_->setIcon(CurrencyIcon(TCurrencyIcon::kClose));
  close_->setAutoDefault(false);

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(download_);
  buttons->addWidget(close_);
  auto* layout = new QGridLayout(this);
  layout->addWidget(autoUpdate_, 0, 0, 1, 2);
  layout->addWidget(progress_, 1, 0, 1, 2);
  layout->addWidget(sourceBox_, 2, 0);
  layout->addLayout(buttons, 2, 1);
  layout->setColumnStretch(0, 1);
  setTabOrder(autoUpdate_, sources_[0]);
  setTabOrder(sources_[kRateSourceCount - 1], download_);
  setTabOrder(download_, close_);

  connect(download_, &QPushButton::clicked, this, &TFormDownloadRates::BtDownloadClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // The receiver reacts only to kStartDownload; any other notice is ignored.
  notices_ = new TNoticeReceiver(this, [this](const TNotice& notice) {
    if (notice.message == kStartDownload) BtDownloadClick();
  });
}

// A run still going when the dialog goes (the program quits) ends with it,
// between two steps; what it stored stays.
TFormDownloadRates::~TFormDownloadRates() = default;

bool TFormDownloadRates::Execute(bool startAtOnce) {
  using namespace RateSettings;
  Settings::CSettingsStorage& settings = GetSettings();
  ApplyInterfaceFont(this);
  closeRequested_ = false;
  // The stored server number goes through services_.Chosen before it indexes sources_, with 2 when
  // nothing is stored. The automatic switch counts as on only for the stored value 1.
  const TRateSource chosen = services_.Chosen(settings.ReadInteger(Section(), ServerKey(), 2));
  sources_[static_cast<int>(chosen)]->setChecked(true);
  autoUpdate_->setChecked(settings.ReadInteger(Section(), AutoUpdateKey(), 0) == 1);
  // Posting the notice instead of calling BtDownloadClick lets exec() show the dialog first. The
  // notice about currencies without a code appears only when the download is started by hand.
  if (startAtOnce)
    PostNotice(notices_, kStartDownload);
  else
    ShowNoCodeNotice();
  exec();
  // Runs after exec() returns, whatever closed the dialog, so the choice is kept even when no
  // download ran.
  settings.WriteInteger(Section(), ServerKey(), static_cast<int>(ChosenSource()));
  settings.WriteInteger(Section(), AutoUpdateKey(), autoUpdate_->isChecked() ? 1 : 0);
  return true;
}

void TFormDownloadRates::ShowNoCodeNotice() {
  // Lists the marked currencies that have no code; an empty list means there is nothing to report
  // and no box appears.
  const std::vector<QString> names =
      MarkedCurrenciesWithoutCode(RateCurrencies(session_.Database()));
  if (names.empty()) return;
  QString text = GetLocalizedText(27004, QStringLiteral("Can't update:")) + QStringLiteral("\n\n");
  for (const QString& name : names) text += name + QLatin1Char('\n');
  text +=
      QLatin1Char('\n') + GetLocalizedText(27005, QStringLiteral("Currency code(s) not assigned."));
  TMessageBox::Information(this, text);
}

// Falls back to kReference when no button is checked.
TRateSource TFormDownloadRates::ChosenSource() const {
  for (int k = 0; k < kRateSourceCount; ++k) {
    if (sources_[k]->isChecked()) return static_cast<TRateSource>(k);
  }
  return TRateSource::kReference;
}

void TFormDownloadRates::BtDownloadClick() {
  if (run_) {
    // A press during a run only asks it to stop before its next step.
    download_->setEnabled(false);
    run_->Stop();
    return;
  }
  StartRun();
}

void TFormDownloadRates::StartRun() {
  using namespace RateSettings;
  // Written before anything can fail, so a failed run still counts as the
  // day's download.
  GetSettings().WriteInteger(Section(), LastUpdateKey(), TodayDateNumber());
  download_->setText(GetLocalizedText(2, QStringLiteral("Cancel")));

  dalvo::TDataBase& db = session_.Database();
  std::vector<TRateCurrency> currencies = RateCurrencies(db);
  // The bar counts currencies times currencies steps: 5 currencies give a range of 0 to 25. With
  // no currency the range becomes 0 to 1, so it is never empty.
  const int steps = static_cast<int>(currencies.size() * currencies.size());
  progress_->setRange(0, std::max(steps, 1));
  progress_->setValue(0);

  const TRateSource source = ChosenSource();
  // Kept apart from the buttons so RunFinished names the site of this run, even if another button
  // is checked meanwhile.
  runSource_ = source;
  const TRateTransportSettings& transport = RateTransportSettings();
  // The run is given a reference to this getter, so the getter is kept until RunFinished frees
  // both together.
  http_ = std::make_unique<TNetworkHttpGet>(transport);
  // Each rate is stored in a step of its own, discarded at once: nothing
  // else can reach that step, and the rate cannot be undone.
  auto store = [&db](uint64_t first, uint64_t second, double rate) {
    db.NewUndoStep(dalvo::kUndoEdit);
    const bool stored = db.SetExchangeRate(first, second, rate);
    db.DiscardUndoStep();
    return stored;
  };
  run_ = new TRateDownloadRun(std::move(currencies), source, services_.Base(source), *http_, store,
                              transport.converterPauseMs, this);
  connect(run_, &TRateDownloadRun::ProgressChanged, progress_, &QProgressBar::setValue);
  // Queued, so RunFinished runs from the event loop after the run's own emit has returned, and it
  // can then schedule the run's deletion.
  connect(run_, &TRateDownloadRun::Finished, this, &TFormDownloadRates::RunFinished,
          Qt::QueuedConnection);
  run_->Start();
}

void TFormDownloadRates::RunFinished() {
  TRateDownloadRun* run = run_;
  // A second Finished for a run already handled does nothing.
  if (run == nullptr) return;
  run_ = nullptr;
  // deleteLater only defers the deletion, so run stays readable for the rest of this method.
  run->deleteLater();
  // Ownership leaves the unique_ptr and goes to Qt's deferred deletion, so the getter is freed
  // later along with the run instead of at once.
  if (http_) http_.release()->deleteLater();
  // The session is told of a change only when at least one rate was stored.
  if (run->StoredCount() > 0) session_.NotifyChanged();
  BackToIdle();

  // A stopped or completed run closes the dialog. A failed one keeps it open, unless a close was
  // asked for while it ran.
  bool close = true;
  switch (run->End()) {
    case TRateDownloadRun::kConnectionFailed: {
      QString text = GetLocalizedText(27003, QStringLiteral("Can't establish connection."));
      if (!run->FailureText().isEmpty()) text += QLatin1Char('\n') + run->FailureText();
      TMessageBox::Error(this, text);
      close = closeRequested_;
      break;
    }
    case TRateDownloadRun::kRefusedAnswer:
      TMessageBox::Warning(
          this,
          GetLocalizedText(27009, QStringLiteral("The answer of %1 was not used, and no rate was "
                                                 "changed by it."))
                  .arg(services_.SiteName(runSource_)) +
              u'\n' + run->FailureText());
      close = closeRequested_;
      break;
    case TRateDownloadRun::kStopped:
      break;
    case TRateDownloadRun::kCompleted:
    // kRunning is handled like kCompleted: any failures the server reported for single rates are
    // listed, then the dialog closes.
    case TRateDownloadRun::kRunning:
      if (!run->Failures().isEmpty()) {
        QString text =
            GetLocalizedText(27006, QStringLiteral("Server reports error while updating:")) +
            QLatin1Char('\n');
        for (const QString& failure : run->Failures()) text += failure + QLatin1Char('\n');
        TMessageBox::Information(this, text);
      }
      break;
  }
  // Emitted before accept(), so listeners learn of the end while the dialog is still open.
  emit DownloadEnded();
  if (close) accept();
}

void TFormDownloadRates::BackToIdle() {
  download_->setEnabled(true);
  download_->setText(DownloadCaption());
}

void TFormDownloadRates::done(int result) {
  // Close, Escape and the close box wait for the end of a run.
  if (run_) {
    // Remembered so RunFinished also closes the dialog after a failed run.
    closeRequested_ = true;
    return;
  }
  QDialog::done(result);
}

void TFormDownloadRates::closeEvent(QCloseEvent* event) {
  // Same rule as done() for the close box: the event is ignored and only the request is kept.
  if (run_) {
    closeRequested_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
