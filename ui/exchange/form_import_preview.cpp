/*
 * Shows the transactions an import would add as a grid of tickable rows, with notes on the file
 * above it. Execute calls Prepare, which marks duplicates when asked, swaps in a new
 * TImportPreviewTable, fills and shows the notes, fits the columns and restores the stored window
 * size. Execute then runs the dialog and stores the size whatever the answer. The select and clear
 * buttons act on the current table, and the grid offers no sorting or editing.
 */
#include "ui/exchange/form_import_preview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "exchange/import_preview.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "ui/common/interface_font.h"
#include "ui/common/item_view_accessible.h"
#include "ui/exchange/exchange_icons.h"
#include "ui/exchange/exchange_texts.h"
#include "ui/exchange/import_preview_table.h"

namespace {

// Settings section for the preview's window size, read in Prepare and written in Execute.
const QString kSection = QStringLiteral("ImportPreview");
// Widest a column may grow from its contents; columns that show an icon get kIconRoom more, so at
// most 330.
constexpr int kMaxColumnWidth = 300;
constexpr int kIconRoom = 30;
constexpr int kMarkColumnWidth = 30;
// Notes shown above the grid at most; the rest are counted by the reader.
constexpr int kNotesHeightLines = 4;

}  // namespace

TFormImportPreview::TFormImportPreview(dalvo::TDataBase& db, QWidget* owner)
    : QDialog(owner), db_(db) {
  setObjectName(QStringLiteral("FormImportPreview"));
  ApplyInterfaceFont(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setWindowTitle(GetLocalizedText(19008, QStringLiteral("Preview")));
  setMinimumSize(500, 200);
  setSizeGripEnabled(true);
  resize(625, 488);

  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("MemoNotes"));
  notes_->setReadOnly(true);
  notes_->setAccessibleName(GetLocalizedText(19136, QStringLiteral("Notes on the file")));
  // Four lines of text plus 12 pixels: a line spacing of 16 gives at most 76 pixels. The box stays
  // hidden until Prepare has notes to show.
  notes_->setMaximumHeight(notes_->fontMetrics().lineSpacing() * kNotesHeightLines + 12);
  notes_->setVisible(false);

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("PreviewGrid"));
  // A screen reader ticks the rows as a click on their boxes does.
  VTUtils::AnswerTicks(grid_);
  grid_->setAccessibleName(windowTitle());
  grid_->setSortingEnabled(false);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  grid_->verticalHeader()->setVisible(false);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setSectionsClickable(false);
  grid_->horizontalHeader()->setHighlightSections(false);
  ApplyListFont(grid_);
  // Rows are at least 28 pixels tall, or the font height plus 10 when that is more.
  grid_->verticalHeader()->setDefaultSectionSize(qMax(28, grid_->fontMetrics().height() + 10));

  selectAll_ = new QPushButton(ExchangeIcon(TExchangeIcon::kSelectAll),
                               GetLocalizedText(25008, QStringLiteral("Select all")), this);
  selectAll_->setObjectName(QStringLiteral("BtSelectAll"));
  clearAll_ = new QPushButton(ExchangeIcon(TExchangeIcon::kClearAll),
                              GetLocalizedText(25009, QStringLiteral("Clear all")), this);
  clearAll_->setObjectName(QStringLiteral("BtClearAll"));
  ok_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                        GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                            GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(selectAll_);
  buttons->addWidget(clearAll_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(notes_);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  setTabOrder(grid_, ok_);
  setTabOrder(ok_, cancel_);
  setTabOrder(cancel_, selectAll_);
  setTabOrder(selectAll_, clearAll_);

  // table_ is null until Prepare runs, so both buttons check it first.
  connect(selectAll_, &QPushButton::clicked, this, [this] {
    if (table_) table_->SelectAll();
  });
  connect(clearAll_, &QPushButton::clicked, this, [this] {
    if (table_) table_->ClearAll();
  });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormImportPreview::Prepare(ExportUtils::ImportPreviewModel& rows, bool detectDuplicates,
                                 const std::vector<ExportUtils::ImportWarning>& notes) {
  std::vector<bool> duplicates;
  QStringList lines;
  if (detectDuplicates) {
    // A row's flag is set when DuplicateOf gives a nonzero value for it. With detection off, the
    // vector stays empty.
    const int repeated = rows.DetectDuplicates();
    duplicates.reserve(static_cast<size_t>(rows.RowCount()));
    for (int row = 0; row < rows.RowCount(); ++row) {
      duplicates.push_back(rows.DuplicateOf(row) != 0);
    }
    if (repeated > 0) lines << ExchangeTexts::DuplicatesNote(repeated);
  }
  // The new table is set on the grid before the old one is released. Since deleteLater waits for
  // the event loop, the grid never holds a deleted model.
  auto* table = new TImportPreviewTable(db_, rows, this);
  table->SetDuplicates(std::move(duplicates));
  grid_->setModel(table);
  if (table_) table_->deleteLater();
  table_ = table;

  for (const ExportUtils::ImportWarning& note : notes) {
    lines << ExchangeTexts::NoteOfLine(note.line, note.text);
  }
  // The duplicates note comes first, then one line per warning. With no lines, the box is hidden.
  notes_->setPlainText(lines.join(u'\n'));
  notes_->setVisible(!lines.isEmpty());

  FitColumns();

  const Settings::CSettingsStorage& settings = GetSettings();
  // When no size is stored, the current size is kept. Stored values are clamped, so a stored width
  // of 300 opens 500 wide and one of 20000 opens 10000 wide.
  resize(
      Clamp(settings.ReadInteger(kSection, QStringLiteral("WindowWidth"), width()), 500, 10000),
      Clamp(settings.ReadInteger(kSection, QStringLiteral("WindowHeight"), height()), 200, 10000));
}

void TFormImportPreview::FitColumns() {
  using Model = ExportUtils::ImportPreviewModel;
  QHeaderView* header = grid_->horizontalHeader();
  // Columns first take their content widths, then the loop narrows the wide ones. It reads table_,
  // so it runs only after Prepare has set it.
  header->resizeSections(QHeaderView::ResizeToContents);
  for (int section = 0; section < table_->columnCount(); ++section) {
    const int column = table_->PreviewColumn(section);
    if (column == Model::kColumnMark) {
      header->resizeSection(section, kMarkColumnWidth);
      continue;
    }
    // Relies on the category-to-project columns being consecutive in the model's numbering. A
    // description 400 pixels wide is cut to 330, while a plain column of 400 is cut to 300.
    const bool withIcon = column == Model::kColumnDescription ||
                          column == Model::kColumnSourceAccount ||
                          column == Model::kColumnTargetAccount ||
                          (column >= Model::kColumnCategory && column <= Model::kColumnProject);
    const int most = kMaxColumnWidth + (withIcon ? kIconRoom : 0);
    if (header->sectionSize(section) > most) header->resizeSection(section, most);
  }
}

bool TFormImportPreview::Execute(ExportUtils::ImportPreviewModel& rows, bool detectDuplicates,
                                 const std::vector<ExportUtils::ImportWarning>& notes) {
  Prepare(rows, detectDuplicates, notes);
  const bool confirmed = exec() == QDialog::Accepted;
  Settings::CSettingsStorage& settings = GetSettings();
  // The size is stored on cancel as well as on OK.
  settings.WriteInteger(kSection, QStringLiteral("WindowHeight"), height());
  settings.WriteInteger(kSection, QStringLiteral("WindowWidth"), width());
  return confirmed;
}
