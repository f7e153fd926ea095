/*
 * Builds the part the QIF and CSV export dialogs share: a period button whose caption names the
 * chosen interval, the OK and Cancel buttons, and the report of a finished write. The constructor
 * seeds the period from the database's period days, and SetPeriod orders the two days so FirstDay
 * never comes after LastDay. A subclass has to call AddButtons before it touches ok_ or cancel_,
 * and has to implement OkAllowed, which each OK click asks before accept(). Report is called by
 * the subclasses after exec() has returned, so its message boxes belong to the owner window, not
 * to the closed dialog.
 */
#include "ui/exchange/export_dialog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "db/file/database.h"
#include "services/calendar_names.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/bar_icons.h"
#include "ui/common/form_calendar.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/exchange/exchange_texts.h"
#include "ui/exchange/exchange_widgets.h"
#include "ui/exchange/export_runs.h"

TExportDialog::TExportDialog(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  ApplyInterfaceFont(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // The button is created before SetPeriod runs, because SetPeriod writes its caption; autoDefault
  // is off so that OK stays the button Enter presses.
  timeRange_ = new QPushButton(BarIcon(TBarIcon::Custom), QString(), this);
  timeRange_->setObjectName(QStringLiteral("BtTimeRange"));
  timeRange_->setAutoDefault(false);
  const dalvo::TDataBase& db = session.Database();
  SetPeriod(db.periodFirstDay, db.periodLastDay);
  connect(timeRange_, &QPushButton::clicked, this, [this] { BtTimeRangeClick(); });
}

void TExportDialog::SetPeriod(dalvo::ADate first, dalvo::ADate last) {
  // Either order gives the same period: first 10 May, last 2 May is stored as 2 May to 10 May.
  first_ = std::min(first, last);
  last_ = std::max(first, last);
  timeRange_->setText(
      FormatPeriodText(first_.ToDateTime(), last_.ToDateTime(), LocalizedMonthNames()));
}

void TExportDialog::BtTimeRangeClick() {
  TFormCalendar calendar(this, session_.Database());
  // The calendar edits copies, so a cancelled calendar leaves the period and the caption as they
  // were.
  dalvo::ADate first = first_;
  dalvo::ADate last = last_;
  if (calendar.Execute(first, last)) SetPeriod(first, last);
}

void TExportDialog::AddButtons(QBoxLayout* layout) {
  ok_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                        GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                            GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // OK does not accept on its own: when OkAllowed refuses, it has already shown the problem and
  // the dialog stays open for a correction.
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (OkAllowed()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TExportDialog::Report(const QString& path, const ExportUtils::ExportResult& result) {
  QWidget* parent = parentWidget();
  if (!result.ok) {
    QString text = ExchangeTexts::CantOpenFile(path);
    // The writer's own error text, when it gave one, follows the "can't open" message after a
    // blank line.
    if (!result.error.isEmpty()) text += QStringLiteral("\n\n") + result.error;
    TMessageBox::Error(parent, text);
    return false;
  }
  QString question = ExchangeTexts::ExportSuccessful();
  // A warning about lost characters comes first, so it is read before the question about the
  // folder.
  if (const QString loss = result.LossWarning(); !loss.isEmpty()) {
    question = loss + QStringLiteral("\n\n") + question;
  }
  // The folder opens only if the user confirms; the result is true either way, because the file
  // was written.
  if (TMessageBox::Confirm(parent, question)) ExchangeWidgets::OpenFolder(FolderUrlOf(path));
  return true;
}
