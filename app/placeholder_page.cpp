/*
 * Builds a frame that shows only its page's caption in a large, disabled, centred label; Localize
 * refreshes the caption.
 */
#include "app/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/page_titles.h"

TPlaceholderPage::TPlaceholderPage(TSession& session, int page, QWidget* parent)
    : TPageFrame(session, parent), page_(page), title_(new QLabel(this)) {
  title_->setObjectName(QStringLiteral("LbPageTitle"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setTextFormat(Qt::PlainText);
  title_->setEnabled(false);
  QFont font = title_->font();
  font.setPointSizeF(font.pointSizeF() * 1.6);
  title_->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  // Calling Localize here means the caption appears even before the host localizes its pages.
  Localize();
}

void TPlaceholderPage::Localize() {
  title_->setText(PageCaption(page_));
  title_->setAccessibleName(title_->text());
}
