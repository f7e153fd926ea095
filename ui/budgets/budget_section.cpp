/*
 * A collapsible panel. A full-width checkable tool button is its caption bar, and SetExpanded
 * keeps the button's check, its arrow and the content's visibility in step. When the user clicks
 * the bar open, the panel first emits Expanding, so a listener can close other panels, and then
 * opens itself.
 */
#include "ui/budgets/budget_section.h"

#include <QToolButton>
#include <QVBoxLayout>

// The panel starts open, with a down arrow; the tag is kept so the owner can tell panels apart.
TBudgetSection::TBudgetSection(const char* name, int tag, QWidget* parent)
    : QWidget(parent), tag_(tag) {
  setObjectName(QString::fromLatin1(name));
  header_ = new QToolButton(this);
  header_->setObjectName(QString::fromLatin1(name) + QStringLiteral("Header"));
  header_->setCheckable(true);
  header_->setChecked(true);
  header_->setArrowType(Qt::DownArrow);
  header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header_->setAutoRaise(true);
  content_ = new QWidget(this);
  contentLayout_ = new QVBoxLayout(content_);
  contentLayout_->setContentsMargins(8, 2, 2, 6);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(content_);
  connect(header_, &QToolButton::clicked, this, [this](bool open) {
    // Emitted before SetExpanded, so the receiver acts while this panel's content is still hidden.
    if (open) emit Expanding(this);
    SetExpanded(open);
  });
}

void TBudgetSection::SetCaption(const QString& caption) {
  header_->setText(caption);
  // The caption doubles as the accessible name of the bar.
  header_->setAccessibleName(caption);
}

QString TBudgetSection::Caption() const { return header_->text(); }

bool TBudgetSection::IsExpanded() const { return header_->isChecked(); }

void TBudgetSection::SetExpanded(bool expanded) {
  // Sets the check directly, so calls from code emit no Expanding; only a user click does.
  header_->setChecked(expanded);
  header_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
  content_->setVisible(expanded);
}

void TBudgetSection::SetContentHeight(int height) { content_->setFixedHeight(height); }
