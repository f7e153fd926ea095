/*
 * Lists the report's transactions read-only in a five-column model and prints that model.
 * ShowTransactions fills the rows from the session's database, which Init binds and Done releases.
 * Print reads the texts back out of the model, so it prints what the list last showed.
 */
#include "ui/reports/report_transactions.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>

#include "app/session.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"

namespace {

// Column order of the model and the printout; kColumnCount sizes the model, the row texts and the
// print edges.
enum TColumn { kDate, kName, kCategory, kAccount, kAmount, kColumnCount };

// Each column's share of the printed width, in percent.
constexpr std::array<int, kColumnCount> kPrintShares = {12, 30, 22, 20, 16};

// Turns the database's UTF-16 text into a QString.
QString Plain(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

TReportTransactionsList::TReportTransactionsList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TransactionsFrame1"));
  // The name column takes any spare width; Localize runs last, so the header has its captions from
  // the start.
  model_ = new QStandardItemModel(0, kColumnCount, this);
  view_ = new QTreeView(this);
  view_->setObjectName(QStringLiteral("TransactionsTreeView"));
  view_->setModel(model_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  Localize();
}

// Only the session is kept; the owner and section are not used by this list.
void TReportTransactionsList::Init(const TNoticeTarget&, TSession& session, const QString&) {
  session_ = &session;
}

// Without a session, ShowTransactions empties the list and stops.
void TReportTransactionsList::Done() { session_ = nullptr; }

void TReportTransactionsList::Localize() {
  model_->setHorizontalHeaderLabels({GetLocalizedText(400, QStringLiteral("Date")),
                                     GetLocalizedText(401, QStringLiteral("Name")),
                                     GetLocalizedText(406, QStringLiteral("Category")),
                                     GetLocalizedText(409, QStringLiteral("Account")),
                                     GetLocalizedText(403, QStringLiteral("Amount"))});
  // Qt creates the header items as the labels are set, so the amount caption is aligned after
  // them, to the right like its cells.
  model_->horizontalHeaderItem(kAmount)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  view_->setAccessibleName(GetLocalizedText(1011, QStringLiteral("Transactions")));
}

void TReportTransactionsList::ShowTransactions(const dalvo::TTransactions& transactions,
                                               uint64_t currency) {
  // The old rows go first, so after Done the list is left empty.
  model_->removeRows(0, model_->rowCount());
  if (session_ == nullptr) return;
  const dalvo::TDataBase& db = session_->Database();
  const Settings::CSettingsStorage& settings = GetSettings();
  model_->setRowCount(static_cast<int>(transactions.size()));
  int row = 0;
  for (const dalvo::TTransaction& t : transactions) {
    // The account is the source, or the target when the source is 0; a transfer adds an arrow and
    // the target's name.
    QString account =
        Plain(db.GetAccountName(t.sourceAccountId != 0 ? t.sourceAccountId : t.targetAccountId));
    if (t.IsTransfer())
      account += QStringLiteral(" → ") + Plain(db.GetAccountName(t.targetAccountId));
    // Amounts are the converted ones, formatted in the report's currency.
    const QString texts[kColumnCount] = {
        settings.FormatDate(t.date.ToDateTime()), Plain(t.description),
        Plain(db.GetCategoryPath(t.categoryId, u" > ")), account,
        Plain(db.FormatAmount(t.convertedAmount, currency, false))};
    for (int column = 0; column < kColumnCount; ++column) {
      auto* item = new QStandardItem(texts[column]);
      if (column == kAmount) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // An uncleared transaction is listed but not counted: shown grey.
      if (t.status == dalvo::kStatusUncleared) item->setForeground(Qt::gray);
      model_->setItem(row, column, item);
    }
    ++row;
  }
}

int TReportTransactionsList::RowCount() const { return model_->rowCount(); }

void TReportTransactionsList::FocusList() { view_->setFocus(); }

void TReportTransactionsList::Print(VTUtils::IPrintCanvas& canvas, int& position, int margin) {
  const int u = margin;
  const int width = canvas.PageWidth() - 2 * margin;
  std::array<int, kColumnCount + 1> left{};
  left[0] = margin;
  // Example: page width 1100 and margin 50 give width 1000, and the edges fall at 50, 170, 470,
  // 690, 890 and 1050.
  for (int c = 0; c < kColumnCount; ++c) left[c + 1] = left[c] + width * kPrintShares[c] / 100;
  // The last edge is put on the right margin, taking up what integer division lost.
  left[kColumnCount] = canvas.PageWidth() - margin;
  const int pad = u / 4;

  auto printRow = [&](auto textOf, bool header) {
    const int rowHeight = header ? u * 3 / 2 : u;
    for (int c = 0; c < kColumnCount; ++c) {
      const VTUtils::TRect cell{left[c], position, left[c + 1], position + rowHeight};
      if (header) canvas.FrameRect(cell, VTUtils::kGray);
      const QString text = textOf(c);
      const int top = position + (rowHeight - canvas.TextHeight(text)) / 2;
      // Amounts are right-aligned inside the padding, the other columns left-aligned; each text is
      // clipped to its padded cell.
      const int x = c == kAmount ? cell.right - pad - canvas.TextWidth(text) : cell.left + pad;
      canvas.Text(x, top, text, VTUtils::kBlack,
                  {cell.left + pad, cell.top, cell.right - pad, cell.bottom});
    }
    position += rowHeight;
  };
  auto header = [&] {
    printRow([&](int c) { return model_->headerData(c, Qt::Horizontal).toString(); }, true);
  };

  header();
  for (int row = 0; row < model_->rowCount(); ++row) {
    // An entry row needs two and a half units above the page's end.
    if (position + u * 5 / 2 > canvas.PageHeight()) {
      VTUtils::PrintPageFooter(canvas, u, GetSettings().FormatSettings);
      // Each new page starts one unit down and repeats the header.
      canvas.NewPage();
      position = u;
      header();
    }
    printRow([&](int c) { return model_->item(row, c)->text(); }, false);
  }
}
