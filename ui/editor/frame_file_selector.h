#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/common/posted_notice.h"
#include "ui/editor/attached_files.h"

class QLabel;
class QListWidget;
class QToolButton;

// The attached files of an entry (a transaction, a split part, an event):
// the list of files with their icons, names and folders, a missing file
// marked in red, and buttons to add a file, remove the selected ones and
// open the folder of the focused one. A double click (or Enter) opens the
// focused file with the desktop's handler of its type: only an existing
// regular file, and a program or a launcher only after the user agreed. The
// entry keeps the files as one attached-file list text (attached_files.h).
//
//   files_ = new TFrameFileSelector(panel);
//   files_->Init(receiver_, AttachedFiles::PlacesFor(session.Path()));
//   files_->SetFiles(entry.attachedFiles);   // posts Notices::kRebuild
//   ... on every Notices::kRebuild: panel height files_->GetPreferredHeight(),
//       caption "Files (" + files_->Count() + ")"
//   ... on OK: entry.attachedFiles = files_->GetFiles();
//
// Object names: "LbFiles", "BtAdd", "BtDel", "BtOpenFolder", "FilesList".
class TFrameFileSelector : public QWidget {
  Q_OBJECT

 public:
  struct TFileInfo {
    QString fullPath;
    QString fileName;
    QString folder;
    bool exists = false;
  };

  explicit TFrameFileSelector(QWidget* parent);

  void Init(const TNoticeTarget& host, const AttachedFiles::TPlaces& places);
  // Replaces the files by those of a list text, then refreshes.
  void SetFiles(const QString& text);
  // The files as a list text, in their order.
  QString GetFiles() const;
  int GetPreferredHeight() const;
  int Count() const { return static_cast<int>(files_.size()); }
  const std::vector<TFileInfo>& Files() const { return files_; }

  // Appends a file, stored or full; a file listed already is listed again.
  void AddFile(const QString& path);
  // Rebuilds the rows and tells the host.
  void RefreshList();

  void Translate();

 private:
  void UpdateButtons();
  void BtAddClick();
  void BtDelClick();
  void BtOpenFolderClick();
  void OpenFocusedFile();

  TNoticeTarget host_;
  AttachedFiles::TPlaces places_;
  std::vector<TFileInfo> files_;
  QString notFound_;

  QLabel* label_;
  QToolButton* add_;
  QToolButton* del_;
  QToolButton* openFolder_;
  QListWidget* list_;
};
