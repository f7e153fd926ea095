#pragma once

// A main-window page laid out as a top row over a side panel and the page's
// main part (the Today, Transactions and Calendar pages). The top row holds a
// checkable button that shows or hides the side panel (its arrow opens the
// button's menu), a spacer that lines the tool bar up with the splitter, and
// the page's tool bar; below them a splitter parts the side panel, at most
// 400 pixels wide, from the main part.
//
// A page builds itself in this order, so that Tab follows the form:
//
//   BuildTopRow("BtAccounts", "AccountsMenu", "Panel1", icon);
//   toolBar_ = new TSomeToolBar(TopPanel());
//   AddToolBar(toolBar_);
//   QVBoxLayout* side = BuildSidePanel(180, {8, 0, 0, 8});
//   ...fill the side panel (LeftPanel()), create the main part in Splitter()...
//   AddMainPart(mainPart);
//
// The base applies the panel layout (Notices::kLayout, posted by the button
// and by the page), keeps the spacer in line with the splitter, refuses
// widths over 400 pixels (an accepted one goes to StoreLeftWidth) and prints
// the page around what PrintPage's body draws. Every other notice goes to
// OnNotice.

#include <QString>
#include <functional>

#include "ui/common/page_frame.h"
#include "ui/common/posted_notice.h"

class QHBoxLayout;
class QIcon;
class QMargins;
class QMenu;
class QPainter;
class QPrinter;
class QSplitter;
class QToolButton;
class QVBoxLayout;

namespace VTUtils {
class IPrintCanvas;
}

class TPageViewFrame : public TPageFrame {
  Q_OBJECT

 public:
  ~TPageViewFrame() override;

  // The print dialog of these pages; tests answer it (true: print).
  using TPrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
  static void SetPrintDialog(TPrintDialog dialog);

  // Whether the side panel may take a width (at most 400 pixels); an accepted
  // width is kept (StoreLeftWidth).
  bool LeftSplitterCanResize(int newWidth);
  int SpacerWidth() const;

 protected:
  TPageViewFrame(TSession& session, QWidget* parent);

  // The top row up to the tool bar: the panel button with its menu and the
  // spacer, under the given object names.
  void BuildTopRow(const char* buttonName, const char* menuName, const char* spacerName,
                   const QIcon& icon);
  // The tool bar (a child of TopPanel()) fills the rest of the top row.
  void AddToolBar(QWidget* toolBar);
  // The splitter and its side panel; returns the side panel's layout.
  QVBoxLayout* BuildSidePanel(int minimumWidth, const QMargins& margins);
  // The main part (a child of Splitter()) takes the splitter's other side;
  // its layout's left margin closes up while the side panel shows.
  void AddMainPart(QWidget* mainPart);

  // The button's caption, and the printed document's title.
  void LocalizeTopRow(const QString& buttonCaption);

  // Asks the print dialog, then prints in an 8-point font: the body draws
  // from `position` (one line unit down) on, the page footer follows.
  using TPrintBody = std::function<void(QPainter& painter, VTUtils::IPrintCanvas& canvas,
                                        int& position, int unit)>;
  void PrintPage(const TPrintBody& body);

  // Notices other than Notices::kLayout.
  virtual void OnNotice(const TNotice& notice) = 0;
  // Keeps a width the user gave the side panel.
  virtual void StoreLeftWidth(int width) = 0;
  // The side panel shows at a new width.
  virtual void SidePanelResized() {}

  // Lines the spacer up with the splitter.
  void LeftSplitterMoved();
  // The side panel's width, and the same with the splitter set to it.
  void SetLeftWidth(int width) { leftWidth_ = width; }
  void ApplyLeftWidth(int width);

  bool PanelVisible() const { return panelVisible_; }
  void SetPanelVisible(bool visible) { panelVisible_ = visible; }

  TNoticeReceiver* Receiver() const { return receiver_; }
  QWidget* TopPanel() const { return topPanel_; }
  QToolButton* PanelButton() const { return panelButton_; }
  QMenu* PanelMenu() const { return panelMenu_; }
  QSplitter* Splitter() const { return splitter_; }
  QWidget* LeftPanel() const { return leftPanel_; }
  const QString& PrintTitle() const { return printTitle_; }

 private:
  void ApplyPanelLayout();

  bool panelVisible_ = true;
  int leftWidth_ = 200;
  QString printTitle_;

  TNoticeReceiver* receiver_;
  QVBoxLayout* layout_;
  QWidget* topPanel_ = nullptr;
  QHBoxLayout* topRow_ = nullptr;
  QToolButton* panelButton_ = nullptr;
  QMenu* panelMenu_ = nullptr;
  QWidget* spacer_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* leftPanel_ = nullptr;
  QWidget* mainPart_ = nullptr;
};
