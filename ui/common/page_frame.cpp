/*
 * Keeps only the session reference that derived pages reach through Session().
 */
#include "ui/common/page_frame.h"

TPageFrame::TPageFrame(TSession& session, QWidget* parent) : QWidget(parent), session_(session) {}

TPageFrame::~TPageFrame() = default;
