#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <cstdint>

// The small pictures of the directory windows: the kind of a top-level
// transaction category (income, expenses, or both) on the item editor's kind
// button (toolbar_images.h) and as the marker drawn at the left edge of the
// directory tree's rows, and the drawn hidden-account marker of the accounts
// window.

// The kind of a parent id: income for 2, expenses for 3, both otherwise.
QIcon KindIcon(uint64_t parentId);
// The marker of a top-level income (2) or expense (3) category, of the given
// height; a null pixmap for any other parent.
QPixmap KindMarker(uint64_t parentId, int height);
// A small closed eye: an account hidden from the account lists.
QPixmap HiddenAccountMarker(int size);
// A colour given as 0xRRGGBB.
inline QColor Rgb(uint32_t rgb) { return QColor::fromRgb(rgb); }
