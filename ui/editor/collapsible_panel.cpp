#include "ui/editor/collapsible_panel.h"

#include <QToolButton>
#include <QVBoxLayout>

TCollapsiblePanel::TCollapsiblePanel(const QString& name, int tag, const QIcon& icon,
                                     QWidget* parent)
    : QWidget(parent), tag_(tag) {
  setObjectName(name);
  header_ = new QToolButton(this);
  header_->setObjectName(name + QStringLiteral("Header"));
  header_->setIcon(icon);
  header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // A long caption (a loan's or a currency's name) is cut at the panel's
  // edge rather than widening the side panel past its room.
  header_->setMinimumWidth(1);
  header_->setCheckable(true);
  header_->setChecked(true);
  header_->setAutoRaise(true);
  QFont bold = header_->font();
  bold.setBold(true);
  header_->setFont(bold);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(header_);
  connect(header_, &QToolButton::clicked, this, [this](bool checked) {
    if (checked) emit Expanding(this);
    SetExpanded(checked);
  });
}

void TCollapsiblePanel::SetContent(QWidget* content) {
  content_ = content;
  content_->setParent(this);
  layout_->addWidget(content_);
  content_->setVisible(expanded_);
}

void TCollapsiblePanel::SetCaption(const QString& caption) {
  caption_ = caption;
  // Captions carry names from the database (a loan, a currency): "&" shows
  // as itself instead of marking a shortcut.
  QString shown = caption;
  header_->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
  header_->setAccessibleName(caption);
  header_->setToolTip(caption);
}

QString TCollapsiblePanel::Caption() const { return caption_; }

void TCollapsiblePanel::SetExpanded(bool expanded) {
  expanded_ = expanded;
  header_->setChecked(expanded);
  if (content_ != nullptr) content_->setVisible(expanded);
}

void TCollapsiblePanel::SetContentHeight(int height) {
  if (content_ != nullptr) content_->setFixedHeight(height);
}
