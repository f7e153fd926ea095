#pragma once

#include <QStringList>

// The twelve month names of the interface language, January first.
QStringList LocalizedMonthNames();
