/*
 * A collapsible side panel for the event editor: a checkable header button above one content
 * widget. The header's check state and expanded_ are kept in step by SetExpanded, which also shows
 * or hides the content. SetContent should be called once after construction, and SetContentHeight
 * sizes the content's frame.
 */
#include "ui/events/event_side_panel.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// A content height beyond this comes from a damaged value, not a frame.
constexpr int kMaxContentHeight = 4000;
}  // namespace

TEventSidePanel::TEventSidePanel(const QString& name, int tag, const QIcon& icon, QWidget* parent)
    : QWidget(parent), tag_(tag) {
  setObjectName(name);
  layout_ = new QVBoxLayout(this);
  // No margins or spacing, so the header sits directly on the panel's edges and above its body.
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  header_ = new QToolButton(this);
  header_->setObjectName(name + QStringLiteral("Header"));
  header_->setIcon(icon);
  header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header_->setCheckable(true);
  // A new panel starts checked, matching expanded_'s starting value.
  header_->setChecked(true);
  header_->setAutoRaise(true);
  layout_->addWidget(header_);
  connect(header_, &QToolButton::clicked, this, [this](bool checked) {
    // Expanding is emitted only when opening, before the body becomes visible; collapsing emits
    // nothing.
    if (checked) emit Expanding(this);
    SetExpanded(checked);
  });
}

void TEventSidePanel::SetContent(QWidget* content) {
  content_ = content;
  // The content is reparented into a holder with 8-pixel margins, and the holder is what gets
  // shown, hidden and sized.
  auto* holder = new QWidget(this);
  holder->setObjectName(objectName() + QStringLiteral("Body"));
  auto* inner = new QVBoxLayout(holder);
  inner->setContentsMargins(8, 8, 8, 8);
  content->setParent(holder);
  inner->addWidget(content);
  layout_->addWidget(holder);
  content_ = holder;
  // A panel collapsed before its content arrives keeps the content hidden.
  content_->setVisible(expanded_);
}

void TEventSidePanel::SetCaption(const QString& caption) {
  header_->setText(caption);
  // The caption also names the header for screen readers.
  header_->setAccessibleName(caption);
}

QString TEventSidePanel::Caption() const { return header_->text(); }

void TEventSidePanel::SetExpanded(bool expanded) {
  expanded_ = expanded;
  header_->setChecked(expanded);
  if (content_) content_->setVisible(expanded);
}

void TEventSidePanel::SetContentHeight(int height) {
  // The 16 covers the holder's 8-pixel top and bottom margins, e.g. 200 gives 216 and 5000 gives
  // 4016; a call before SetContent does nothing.
  if (content_) content_->setFixedHeight(std::clamp(height, 0, kMaxContentHeight) + 16);
}
