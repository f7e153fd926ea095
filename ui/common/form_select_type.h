#pragma once

#include <QDialog>
#include <cstdint>
#include <list>
#include <memory>

#include "ui/common/posted_notice.h"

class IDirectoryTree;
class TSession;

namespace dalvo {
class TDataBase;
}

// The directory picker: the whole tree of one directory (categories of a
// kind, tags, family members, payees, projects) in the directory tree frame
// the directories area installs (directory_tree.h), to pick one entry or
// select several; the frame's editing commands work here too. Without an
// installed tree it chooses nothing. The caller creates it, makes one choice and deletes it; since
// the user may have changed the directory meanwhile, a caller that also
// shows a popup menu of that directory rebuilds it afterwards with force.
// Given the session, the picker's changes reach the other windows and the
// Undo menu through it; given only the database, through a session of its
// own, which no window hears.
// Its size is kept in section "Main" ("CategoriesWindowWidth",
// "CategoriesWindowHeight"), written however it closes unless minimised.
class TFormSelectType : public QDialog {
  Q_OBJECT

 public:
  TFormSelectType(QWidget* owner, TSession& session);
  TFormSelectType(QWidget* owner, dalvo::TDataBase& database);
  ~TFormSelectType() override;

  // The entry the user confirmed (OK or a double click; 0 when OK found no
  // row focused), or the current id when the dialog was cancelled.
  uint64_t SelectOne(uint64_t currentId, uint64_t directoryType);
  // True on OK with the list replaced by the selected entries; false on
  // cancel with the list unchanged.
  bool SelectMany(std::list<uint64_t>& ids, uint64_t directoryType);

  // The two halves of each choice, for callers that run the dialog
  // themselves (and tests): the set-up, then what a result gives.
  void StartOne(uint64_t currentId, uint64_t directoryType);
  void StartMany(const std::list<uint64_t>& ids, uint64_t directoryType);
  // The embedded tree; null when none is installed.
  IDirectoryTree* Tree() const { return tree_.get(); }

  // The caption of a directory type: "Tags", "Family members", "Payee",
  // "Projects", and "Categories" for every kind of categories.
  static QString Caption(uint64_t directoryType);

 protected:
  void done(int result) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void Setup(uint64_t directoryType);

  std::unique_ptr<TSession> ownSession_;
  TSession& session_;
  std::unique_ptr<IDirectoryTree> tree_;
  TNoticeReceiver* self_;
};
