/*
 * Supplies the users' dialogs with shared texts and the grey hint label. Each text is looked up by
 * number through GetLocalizedText, with the English wording passed alongside.
 */
#include "ui/users/user_texts.h"

#include <QLabel>
#include <QPalette>

#include "services/process_services.h"

QString ShownText(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString AdministratorName() { return GetLocalizedText(26, QStringLiteral("Administrator")); }

QString InvalidPasswordText() {
  return GetLocalizedText(1058, QStringLiteral("Invalid password!"));
}

QString UnchangedPasswordText() { return GetLocalizedText(16100, QStringLiteral("(unchanged)")); }

QString NoPasswordText() { return GetLocalizedText(16101, QStringLiteral("No password")); }

QString NotStoredText() {
  return GetLocalizedText(16102,
                          QStringLiteral("The change could not be stored; nothing was changed."));
}

// Plain text keeps a hint's characters from being read as markup. The parent widget owns the label
// under Qt's parent ownership.
QLabel* NewHintLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("LbHint"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
  label->setPalette(palette);
  return label;
}

// Replaces the label's whole text, so an empty hint clears it.
void ShowHint(QLabel* label, const std::u16string& hint) { label->setText(ShownText(hint)); }
