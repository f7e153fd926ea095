#pragma once

#include <QString>

// The product's name and version as the windows show them.
namespace Product {

QString Name();     // "Orvella"
QString Version();  // "5.5"
// The name, a blank and the version: the main window's caption without a file.
QString Caption();

}  // namespace Product
