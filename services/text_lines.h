#pragma once

#include <QString>
#include <QStringList>

// Splits a text file's content into lines at CR LF, LF or a lone CR; a last
// line without a line break is kept.
QStringList SplitTextLines(const QString& text);
