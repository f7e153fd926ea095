#pragma once

#include <QString>

// The caption of a page's tool bar button in the interface language ("Overview",
// "Transactions" ...); empty for a number outside 0..7.
QString PageCaption(int page);
