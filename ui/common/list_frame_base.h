#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "services/settings_column.h"
#include "ui/common/posted_notice.h"

class QAbstractButton;
class QAction;
class QMenu;
class QPushButton;
struct TActionButtons;
struct TFilterButtons;
class TFrameActions;
class TFrameFilters;
class TSession;

namespace Settings {
class CSettingsStorage;
}

namespace VTUtils {
class IPrintCanvas;
class TListTreeViewBase;
class VTNode;
}  // namespace VTUtils

// What the embeddable entry lists (the events list, the transaction
// register) share around their rows:
//
//   - the layout: at the left the filter side bar ("FilterPanel" with
//     "FrameFilters1", hidden at start) above the list, both in "LeftPanel";
//     at the right "ButtonsPanel" with Add ("BtAdd", made by the list), Copy,
//     Edit, Delete, the actions side bar ("FrameActions1") and Close (hidden
//     unless the host asks; in a dialog it ends it with result 11);
//   - the row menu: "Apply now" ("BtApply", shown for a planned row), Add
//     (with the list's own items after it), Copy, Edit, Delete, "Expand all"
//     and "Collapse all"; the menu opens over rows only;
//   - the keys Ins, Ctrl+C, Enter and Del while the list has the focus
//     (list_keys.h): add, copy, edit and delete;
//   - binding to the host (its notice receiver, settings section, the bars'
//     buttons), Done, the captions and the width of the buttons panel;
//   - the columns: read from the per-database section, the sort column
//     ("SortIndex", a column number) and direction ("SortOrder" 1 ascending,
//     else descending; another column keeps the direction the list had),
//     the column chooser (also the right button on the header), a dragged
//     column ("ColumnsOrder_" of every column, then the columns again and a
//     rebuild), widths stored at Done and when another database opens;
//   - the notices: kRebuild goes on to the host, kApplyAction runs the
//     list's batch change;
//   - printing the header row and the expanded rows.
//
// A list derives, calls BuildControls from its constructor and implements
// the hooks: the view over its rows, the Add button, the commands, the
// column settings and the selection's command states.
class TListFrameBase : public QWidget {
  Q_OBJECT

 public:
  // The glyphs of the shared buttons and menu items: the list's image
  // numbers for its icon function.
  struct TCommandImages {
    QIcon (*icon)(int image);
    int add, copy, edit, remove, close, applyNow, expandAll, collapseAll;
  };
  // The object names a list gives its parts, its default section and its
  // glyphs.
  struct TNames {
    const char* frame;          // the frame's own object name
    const char* section;        // the settings section until bound
    const char* rowMenu;        // the row menu
    const char* lastSeparator;  // the separator before "Expand all"
    TCommandImages images;
  };

  TListFrameBase(TSession& session, const TNames& names, QWidget* parent);
  ~TListFrameBase() override;

  // Stores the widths of the shown columns, releases the side bars, unbinds.
  void Done();
  // Shows or hides the filter side bar; shown, its search box takes focus.
  void ShowFilterPanel(bool show);
  void ShowButtonsPanel(bool show);
  // Prints the header row and the expanded rows at the running position
  // (device pixels, moved on) with the line unit; page breaks repeat the
  // header row.
  void Print(VTUtils::IPrintCanvas& canvas, int& position, int unit);
  // The column chooser; on OK the columns are applied and the host rebuilds.
  void CustomizeColumns();
  // Main tool bar commands: 1 add, 2 copy, 3 edit, 4 delete; others nothing.
  void ExecuteAction(int code);
  // Whether the command of a code can act on the selection now, as the
  // buttons show it (add and codes it does not use: always).
  bool CanExecuteAction(int code) const;

  bool IsBound() const { return bound_; }
  const QString& Section() const { return section_; }
  TFrameFilters& Filters() const { return *filters_; }
  TFrameActions& Actions() const { return *actions_; }

 signals:
  // BtClose was clicked.
  void CloseClicked();
  // What Copy, Edit or Delete can do changed (CanExecuteAction).
  void CommandStatesChanged();

 protected:
  // Hourglass while a list fills.
  class TBusyCursor {
   public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
  };

  // Builds the controls; the list calls it once from its constructor.
  void BuildControls();
  // Binds to the host: the buttons panel (with the actions side bar and
  // Close) unless hidden, the filter side bar under <section>_Filters.
  void Bind(const TNoticeTarget& owner, const QString& section, bool hideButtons, bool showClose,
            const TActionButtons& offeredActions, const TFilterButtons& offeredFilters,
            uint64_t filterCategoryRoot);
  // The list font, the captions of the shared buttons and items, the side
  // bars, and the buttons panel's width.
  void LocalizeControls(int listFontSize);
  // Reads the columns and the sort when they are not read yet.
  void EnsureColumns();
  // Shows what the commands can do for the selection.
  void ShowCommandStates(bool copy, bool edit, bool remove, bool applyNow);
  // The focused row when it alone is selected and is a planned entry.
  const VTUtils::VTNode* PlannedRowToApply() const;
  size_t SelectedCount() const;
  // Asks the host to rebuild the list.
  void RequestRebuild();
  // Tells the session the data changed.
  void ChangesMade();

  // --- Hooks ---
  virtual VTUtils::TListTreeViewBase* CreateView(QWidget* parent) = 0;
  // The Add button; the base connects its click to AddClicked.
  virtual QAbstractButton* CreateAddButton(QWidget* parent) = 0;
  // The list's own row menu items after Add.
  virtual QList<QAction*> CreateMenuAddItems(QMenu* menu) {
    (void)menu;
    return {};
  }
  virtual void AddClicked() = 0;
  virtual void MenuAddClicked() { AddClicked(); }
  virtual void CopyClicked() = 0;
  virtual void EditClicked() = 0;
  virtual void DeleteClicked() = 0;
  virtual void ApplyNowClicked() = 0;
  virtual void ApplyAction(int code) = 0;
  virtual void RowsDropped(VTUtils::VTNode* underDrop) = 0;
  virtual void SelectionChanged() = 0;
  // Before the row menu opens.
  virtual void PrepareRowMenu() {}
  // The columns' section for this host and the open database.
  virtual QString ColumnsSection() const = 0;
  virtual std::vector<Settings::TColumn> ReadColumns(Settings::CSettingsStorage& settings,
                                                     const QString& section) const = 0;
  // The column number to sort by for a stored "SortIndex".
  virtual uint32_t SortColumnNumber(int stored) const = 0;
  // Before the header is built from the column settings.
  virtual void HeaderAboutToBeSetUp() {}
  virtual void ClearRows() = 0;

  TSession& session_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  bool bound_ = false;
  QString section_;
  // The section the header's columns were read from: their widths go back
  // there, also after another database was opened.
  QString columnsSection_;
  bool columnsLoaded_ = false;
  int sortTag_ = 0;
  bool sortAscending_ = false;

  QWidget* leftPanel_ = nullptr;
  QWidget* filterPanel_ = nullptr;
  TFrameFilters* filters_ = nullptr;
  VTUtils::TListTreeViewBase* listView_ = nullptr;
  QWidget* buttonsPanel_ = nullptr;
  QAbstractButton* btAdd_ = nullptr;
  QPushButton* btCopy_ = nullptr;
  QPushButton* btEdit_ = nullptr;
  QPushButton* btDelete_ = nullptr;
  QPushButton* btClose_ = nullptr;
  TFrameActions* actions_ = nullptr;
  QMenu* rowMenu_ = nullptr;
  QAction* btApply_ = nullptr;
  QAction* btMenuAdd_ = nullptr;
  QAction* btMenuCopy_ = nullptr;
  QAction* btMenuEdit_ = nullptr;
  QAction* btMenuDelete_ = nullptr;
  QAction* btExpandAll_ = nullptr;
  QAction* btCollapseAll_ = nullptr;
  bool canCopy_ = true;
  bool canEdit_ = true;
  bool canDelete_ = true;

 private:
  QPushButton* MakeCommandButton(QWidget* parent, const char* name, int image);
  QAction* MakeCommandAction(QObject* parent, const char* name, int image);
  void OnNotice(const TNotice& notice);
  void StoreColumnWidths();
  void LoadColumns();
  void SortChosen(int32_t columnTag, bool ascending);
  void ColumnsDragged(const QList<int32_t>& columnsInOrder);
  void ShowRowMenu(const QPoint& at);

  TNames names_;
};
