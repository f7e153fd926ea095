/*
 * Shows a local HTML help page in a modal browser window. Every link click goes through one
 * handler: web links are passed to OpenUrl, and any other link is loaded into the same browser.
 */
#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/shell_utils.h"
#include "services/process_services.h"

THelpWindow::THelpWindow(const QString& page, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormHelp"));
  setWindowTitle(GetLocalizedText(12, QStringLiteral("Help")));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpText"));
  // With automatic link opening off, every click arrives at the anchorClicked handler below.
  browser_->setOpenLinks(false);
  browser_->setAccessibleName(windowTitle());
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == u"https" || url.scheme() == u"http")
      OpenUrl(url);
    else
      browser_->setSource(url);
  });
  // When the page file does not exist, the window opens with an empty browser.
  if (QFileInfo::exists(page)) browser_->setSource(QUrl::fromLocalFile(page));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close =
      buttons->addButton(GetLocalizedText(1, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
  close->setObjectName(QStringLiteral("BtOk"));
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);
  resize(760, 620);
}
