#pragma once

#include <QString>
#include <string>

class QLabel;
class QWidget;

// Texts and small pieces the users' dialogs share.

// An engine text as a QString.
QString ShownText(const std::u16string& text);

// "Administrator": how user id 0, which has no entry, is named.
QString AdministratorName();
// "Invalid password!"
QString InvalidPasswordText();
// The placeholder of an empty password field while a password is stored.
QString UnchangedPasswordText();
// The caption of the box that removes a password.
QString NoPasswordText();
// Told when the engine refused to store a change.
QString NotStoredText();

// The grey label of a password hint, shown as plain text.
QLabel* NewHintLabel(QWidget* parent);
void ShowHint(QLabel* label, const std::u16string& hint);
