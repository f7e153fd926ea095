#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "ui/common/posted_notice.h"

class QPushButton;
class TSession;

// What the directory picker (TFormSelectType) needs of the directory tree it
// embeds, which the directories area builds (its directory tree frame). The
// directories area installs it at start (the main window does it once, a
// test that opens the picker does it too); until then the picker has no tree
// and chooses nothing.
class IDirectoryTree {
 public:
  // A row was confirmed by a double click in select mode (both parameters 0).
  static constexpr uint32_t kConfirm = kWmUser + 4;

  virtual ~IDirectoryTree() = default;

  // The frame's widget, owned by the parent it was made with; the tree in it,
  // which the picker focuses; its OK and Cancel buttons.
  virtual QWidget* Widget() = 0;
  virtual QWidget* Tree() = 0;
  virtual QPushButton* OkButton() = 0;
  virtual QPushButton* CancelButton() = 0;
  // Binds the tree once; kConfirm goes to the host.
  virtual void Init(const TNoticeTarget& host, TSession& session) = 0;
  // Keeps its settings and unbinds.
  virtual void Done() = 0;
  // Single choice of one directory, with the focus id's row focused ("none"
  // for 0).
  virtual void LoadOne(uint64_t focusId, uint64_t rootId) = 0;
  // Multiple choice with the listed items selected.
  virtual void LoadChecked(const std::list<uint64_t>& ids, uint64_t rootId) = 0;
  // The focused row's item; 0 for none and for the "none" row.
  virtual uint64_t FocusedId() const = 0;
  // The selected items in tree order, parents before children.
  virtual void CheckedIds(std::list<uint64_t>& ids) const = 0;
};

namespace DirectoryTree {
using TFactory = std::function<std::unique_ptr<IDirectoryTree>(QWidget* parent)>;
// Installs the directories area's tree; an empty function removes it.
void SetFactory(TFactory factory);
// The installed tree, or null when none is installed.
std::unique_ptr<IDirectoryTree> Create(QWidget* parent);
}  // namespace DirectoryTree
