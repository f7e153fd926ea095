/*
 * Adapts the directory tree frame to the picker's IDirectoryTree interface: each method forwards
 * to one TFrameCategories, and LoadOne always loads it in select mode. InstallDirectoryTree
 * registers a factory that builds one adapter per picker, with the picker's parent widget.
 */
#include "ui/directories/picker_tree.h"

#include "ui/common/row_tree_view.h"
#include "ui/directories/frame_categories.h"

// The picker waits for the notice the frame posts on a double click, so the build fails if the two
// constants ever differ.
static_assert(IDirectoryTree::kConfirm == TFrameCategories::kConfirm);

// The frame gets the picker's parent, which owns and deletes it; the adapter never deletes it.
TPickerTree::TPickerTree(QWidget* parent) : frame_(new TFrameCategories(parent)) {}

QWidget* TPickerTree::Widget() { return frame_; }

QWidget* TPickerTree::Tree() { return frame_->Tree(); }

QPushButton* TPickerTree::OkButton() { return frame_->OkButton(); }

QPushButton* TPickerTree::CancelButton() { return frame_->CancelButton(); }

void TPickerTree::Init(const TNoticeTarget& host, TSession& session) {
  frame_->Init(host, session);
}

void TPickerTree::Done() { frame_->Done(); }

void TPickerTree::LoadOne(uint64_t focusId, uint64_t rootId) {
  // True selects single-choice select mode; a focusId of 0 focuses the "none" row.
  frame_->Load(true, focusId, rootId);
}

void TPickerTree::LoadChecked(const std::list<uint64_t>& ids, uint64_t rootId) {
  frame_->LoadChecked(ids, rootId);
}

uint64_t TPickerTree::FocusedId() const { return frame_->GetFocusedId(); }

void TPickerTree::CheckedIds(std::list<uint64_t>& ids) const { frame_->GetCheckedIds(ids); }

void InstallDirectoryTree() {
  DirectoryTree::SetFactory([](QWidget* parent) -> std::unique_ptr<IDirectoryTree> {
    return std::make_unique<TPickerTree>(parent);
  });
}
