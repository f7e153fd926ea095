#pragma once

#include <functional>

class QWidget;
class TPageFrame;
class TSession;

// Makes the frame of a page (0 Today ... 7 Events); null for other numbers.
using TPageFactory = std::function<TPageFrame*(int page, TSession& session, QWidget* parent)>;

// The program's pages, each its own frame.
TPageFrame* CreatePage(int page, TSession& session, QWidget* parent);
