#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <vector>

#include "services/settings_column.h"
#include "ui/common/columns_list_state.h"

class QListWidget;
class QToolButton;

// The column chooser's body: a check list of the column captions (checked:
// shown) and four buttons that exchange the selected column with the first,
// the one above, the one below or the last. The CSV export dialog embeds it
// directly; lists use it through TFormColumns.
class TColumnsFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TColumnsFrame(QWidget* parent = nullptr);

  // Fills the list with the columns in the given order (as
  // CSettingsStorage::ReadColumns sorted them); the vector is copied.
  void Load(const QString& section, const std::vector<Settings::TColumn>& columns);
  // Writes "ColumnsOrder_<n>" and "ShowColumns_<n>" of every listed column
  // into the section given to Load (widths are not the chooser's business).
  void Save();

  const TColumnsListState& State() const { return state_; }

 private:
  void Show();
  void Move(void (TColumnsListState::*move)());

  TColumnsListState state_;
  QListWidget* list_;
  QToolButton* top_;
  QToolButton* up_;
  QToolButton* down_;
  QToolButton* bottom_;
  bool showing_ = false;
};

// The column chooser dialog. A list that offers "Customize columns" reads
// its columns with CSettingsStorage::ReadColumns, fills their captions, runs
// Execute with its section, and after true reads its columns again and
// rebuilds its header.
class TFormColumns : public QDialog {
  Q_OBJECT

 public:
  explicit TFormColumns(QWidget* owner);

  // Runs the chooser; true after OK, once the order and the visibility are
  // written; false with nothing written.
  bool Execute(const QString& section, const std::vector<Settings::TColumn>& columns);

  TColumnsFrame* Frame() const { return frame_; }

 private:
  TColumnsFrame* frame_;
};
