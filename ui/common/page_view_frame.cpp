/*
 * Lays out a page as a top row (the panel button, a spacer and the tool bar) over a splitter that
 * parts a side panel from the main part. Layout requests go through a posted notice that the
 * frame's receiver handles itself; it passes every other notice to OnNotice. The splitter refuses
 * side-panel widths over 400 and keeps the spacer's width in line with it. PrintPage runs a print
 * dialog, which tests can replace, and draws the page body and then the footer.
 */
#include "ui/common/page_view_frame.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "services/process_services.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"
#include "ui/common/print_font.h"

namespace {

constexpr int kMaxLeftWidth = 400;
constexpr int kLeastSpacerWidth = 16;

// One dialog function is shared by every page; while it is empty, the standard Qt print dialog
// runs.
TPageViewFrame::TPrintDialog& PrintDialog() {
  static TPageViewFrame::TPrintDialog dialog;
  return dialog;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
  if (PrintDialog()) return PrintDialog()(printer, parent);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void TPageViewFrame::SetPrintDialog(TPrintDialog dialog) { PrintDialog() = std::move(dialog); }

TPageViewFrame::TPageViewFrame(TSession& session, QWidget* parent) : TPageFrame(session, parent) {
  // Handles layout notices here and passes every other notice to the page.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& notice) {
    if (notice.message == Notices::kLayout) {
      ApplyPanelLayout();
    } else {
      OnNotice(notice);
    }
  });
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
}

// Whatever reaches the receiver while the page is being torn down finds no
// page to handle it.
TPageViewFrame::~TPageViewFrame() { receiver_->Detach(); }

void TPageViewFrame::BuildTopRow(const char* buttonName, const char* menuName,
                                 const char* spacerName, const QIcon& icon) {
  topPanel_ = new QWidget(this);
  topPanel_->setObjectName(QStringLiteral("TopPanel"));
  topRow_ = new QHBoxLayout(topPanel_);
  topRow_->setContentsMargins(8, 8, 8, 6);
  topRow_->setSpacing(0);
  panelButton_ = new QToolButton(topPanel_);
  panelButton_->setObjectName(QString::fromLatin1(buttonName));
  panelButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  panelButton_->setCheckable(true);
  panelButton_->setMinimumHeight(30);
  panelButton_->setIcon(icon);
  panelMenu_ = new QMenu(panelButton_);
  panelMenu_->setObjectName(QString::fromLatin1(menuName));
  panelButton_->setMenu(panelMenu_);
  panelButton_->setPopupMode(QToolButton::MenuButtonPopup);
  // Flips the visibility first, then posts the notice, so the layout is applied after the click
  // through the receiver.
  connect(panelButton_, &QToolButton::clicked, this, [this] {
    panelVisible_ = !panelVisible_;
    PostNotice(receiver_, Notices::kLayout);
  });
  topRow_->addWidget(panelButton_);
  spacer_ = new QWidget(topPanel_);
  spacer_->setObjectName(QString::fromLatin1(spacerName));
  topRow_->addWidget(spacer_);
}

void TPageViewFrame::AddToolBar(QWidget* toolBar) {
  topRow_->addWidget(toolBar, 1);
  // The top panel enters the page layout only here, so AddToolBar must come before AddMainPart to
  // keep it above the splitter.
  layout_->addWidget(topPanel_);
}

QVBoxLayout* TPageViewFrame::BuildSidePanel(int minimumWidth, const QMargins& margins) {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("LeftSplitter"));
  splitter_->setHandleWidth(8);
  splitter_->setChildrenCollapsible(false);
  leftPanel_ = new QWidget(splitter_);
  leftPanel_->setObjectName(QStringLiteral("LeftPanel"));
  leftPanel_->setMinimumWidth(minimumWidth);
  auto* side = new QVBoxLayout(leftPanel_);
  side->setContentsMargins(margins);
  return side;
}

void TPageViewFrame::AddMainPart(QWidget* mainPart) {
  mainPart_ = mainPart;
  // The side panel becomes index 0 and the main part index 1. The stretch factor gives any resize
  // of the page to the main part.
  splitter_->addWidget(leftPanel_);
  splitter_->addWidget(mainPart_);
  splitter_->setStretchFactor(1, 1);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    const int width = splitter_->sizes().value(0);
    // Puts back the last accepted width and gives the rest to the main part: with sizes totalling
    // 1000, a drag to 450 and leftWidth_ 300, the sizes become 300 and 700.
    if (!LeftSplitterCanResize(width)) {
      const int total = splitter_->sizes().value(0) + splitter_->sizes().value(1);
      splitter_->setSizes({leftWidth_, std::max(0, total - leftWidth_)});
    }
    LeftSplitterMoved();
  });
  layout_->addWidget(splitter_, 1);
}

void TPageViewFrame::LocalizeTopRow(const QString& buttonCaption) {
  panelButton_->setText(buttonCaption);
  panelButton_->setAccessibleName(buttonCaption);
  panelMenu_->setAccessibleName(buttonCaption);
  printTitle_ = GetLocalizedText(1048, QStringLiteral("Orvella report"));
}

void TPageViewFrame::PrintPage(const TPrintBody& body) {
  QPrinter printer(QPrinter::HighResolution);
  // Stops without printing when the dialog is cancelled or the painter cannot start on the
  // printer.
  if (!RunPrintDialog(printer, this)) return;
  printer.setDocName(printTitle_);
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  VTUtils::TPainterCanvas canvas(painter, VTUtils::PrintFont(this->font()), &printer);
  // One line unit is the height of "T". The body starts one unit down, moves position on as it
  // draws, and the footer is drawn after it.
  const int unit = canvas.TextHeight(QStringLiteral("T"));
  int position = unit;
  body(painter, canvas, position, unit);
  VTUtils::PrintPageFooter(canvas, unit, GetSettings().FormatSettings);
}

void TPageViewFrame::ApplyPanelLayout() {
  panelButton_->setChecked(panelVisible_);
  leftPanel_->setVisible(panelVisible_);
  if (auto* layout = mainPart_->layout()) {
    QMargins margins = layout->contentsMargins();
    // Closes the main part's left margin while the side panel shows and sets it to 8 while it is
    // hidden.
    margins.setLeft(panelVisible_ ? 0 : 8);
    layout->setContentsMargins(margins);
  }
  LeftSplitterMoved();
}

void TPageViewFrame::LeftSplitterMoved() {
  int width = kLeastSpacerWidth;
  if (!leftPanel_->isHidden()) {
    // With a side panel 200 wide, a handle of 8 and a button 120 wide, the spacer is 200 + 8 - 120
    // - 8 = 80. A hidden panel, or any result under 16, gives 16.
    width = std::max(kLeastSpacerWidth, splitter_->sizes().value(0) + splitter_->handleWidth() -
                                            panelButton_->width() - 8);
    SidePanelResized();
  }
  spacer_->setFixedWidth(width);
}

void TPageViewFrame::ApplyLeftWidth(int width) {
  leftWidth_ = width;
  const QList<int> sizes = splitter_->sizes();
  // Keeps the splitter's total width: sizes 200 and 800 with width 300 become 300 and 700.
  splitter_->setSizes({leftWidth_, std::max(0, sizes.value(0) + sizes.value(1) - leftWidth_)});
}

bool TPageViewFrame::LeftSplitterCanResize(int newWidth) {
  // Refuses anything over 400; 400 itself is accepted, kept and passed to StoreLeftWidth.
  if (newWidth > kMaxLeftWidth) return false;
  leftWidth_ = newWidth;
  StoreLeftWidth(newWidth);
  return true;
}

int TPageViewFrame::SpacerWidth() const { return spacer_->width(); }
