#pragma once

#include "ui/common/directory_tree.h"

class TFrameCategories;

// The directory tree frame (TFrameCategories) as the directory picker of
// ui/common reaches it: single and multiple choice in select mode.
class TPickerTree : public IDirectoryTree {
 public:
  explicit TPickerTree(QWidget* parent);

  QWidget* Widget() override;
  QWidget* Tree() override;
  QPushButton* OkButton() override;
  QPushButton* CancelButton() override;
  void Init(const TNoticeTarget& host, TSession& session) override;
  void Done() override;
  void LoadOne(uint64_t focusId, uint64_t rootId) override;
  void LoadChecked(const std::list<uint64_t>& ids, uint64_t rootId) override;
  uint64_t FocusedId() const override;
  void CheckedIds(std::list<uint64_t>& ids) const override;

 private:
  TFrameCategories* frame_;  // owned by its parent widget
};

// Installs the directory tree in the directory picker of every window (the
// main window calls it once at start).
void InstallDirectoryTree();
