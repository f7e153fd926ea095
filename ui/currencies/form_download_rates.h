#pragma once

#include <QDialog>
#include <memory>

#include "ui/common/posted_notice.h"
#include "ui/currencies/rate_settings.h"

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TNetworkHttpGet;
class TRateDownloadRun;
class TSession;

// The exchange-rate download dialog: the choice of the service, the switch
// of the automatic daily download, a progress bar, Download (Cancel while a
// run is in progress) and Close.
//
// Callers create it, call Execute and delete it. The main window calls
// Execute(true) after a database has been opened when RateSettings::
// IsDownloadDue() says so, and after a new database has been created; the
// currency windows call Execute(false) from their download buttons.
//
// A run stores each rate in an undo step of its own that is discarded at
// once, so downloaded rates cannot be undone and nothing else lands in those
// steps. A run that completes, or is stopped, closes the dialog; one whose
// connection fails, or whose answer cannot be used, leaves it open. Closing
// during a run takes effect when the run has ended.
class TFormDownloadRates : public QDialog {
  Q_OBJECT

 public:
  TFormDownloadRates(TSession& session, QWidget* owner);
  ~TFormDownloadRates() override;

  // Shows the dialog modally; with startAtOnce the download starts as soon as
  // the dialog is shown. Stores the chosen service and the automatic switch
  // when the dialog has closed. Always true.
  bool Execute(bool startAtOnce);

  bool IsRunning() const { return run_ != nullptr; }

 signals:
  // A run has ended, its messages shown, before the dialog closes.
  void DownloadEnded();

 public slots:
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BtDownloadClick();
  void StartRun();
  void RunFinished();
  void BackToIdle();
  void ShowNoCodeNotice();
  TRateSource ChosenSource() const;

  TSession& session_;
  TRateServices services_;
  QCheckBox* autoUpdate_;
  QProgressBar* progress_;
  QGroupBox* sourceBox_;
  QRadioButton* sources_[kRateSourceCount];
  QPushButton* download_;
  QPushButton* close_;
  TNoticeReceiver* notices_;
  std::unique_ptr<TNetworkHttpGet> http_;
  TRateDownloadRun* run_ = nullptr;  // a child of the dialog while a run goes on
  TRateSource runSource_ = TRateSource::kReference;
  bool closeRequested_ = false;
};
