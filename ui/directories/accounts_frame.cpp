/*
 * Builds the accounts panel widget: a TAccountsView tree whose rows come from the
 * TAccountsPanelRows in rows_, painted, hinted and read aloud by lambdas that look each node's
 * data up there. Init binds the frame to a notice target, and until then or after Done, Reload and
 * NotifyOwner do nothing. Reload rebuilds the rows and reapplies the remembered selection and open
 * rows while reloading_ mutes the selection and expand handlers. It then either falls back to the
 * focused id stored in the database or posts a rebuild notice. Changes of the current row, key
 * releases and saved account edits end in NotifyOwner, and the page then reads the choice through
 * GetSelectedAccounts.
 */
#include "ui/directories/accounts_frame.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/bar_icons.h"
#include "ui/common/category_icons.h"
#include "ui/common/row_tree_model.h"
#include "ui/directories/account_row_painter.h"
#include "ui/directories/accounts_panel_rows.h"
#include "ui/directories/accounts_view.h"
#include "ui/directories/form_edit_account.h"

using VTUtils::VTNode;

namespace {

constexpr int kIconSize = 32;

// Qt's right() and bottom() are inclusive, so one is added to get edges one past the last pixel: a
// QRect at (0,0) sized 10 by 20 has right() 9 and bottom() 19, and becomes {0, 0, 10, 20}.
VTUtils::TRect ToRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

}  // namespace

TAccountsFrame::TAccountsFrame(TSession& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      rows_(std::make_unique<TAccountsPanelRows>(session.Database())) {
  setObjectName(QStringLiteral("AccountsFrame"));
  // A node without data draws nothing; the overall row never gets an icon, and other rows get one
  // only when their icon index is above zero.
  auto paint = [this](QPainter& painter, const QStyleOptionViewItem& option, const VTNode& node) {
    const TAccountNodeData* row = rows_->Data(node);
    if (!row) return;
    TAccountRowPaint cell = RowPaint(node, *row);
    cell.rect = ToRect(option.rect);
    cell.selected = option.state.testFlag(QStyle::State_Selected);
    if (row->kind != TAccountNodeData::kOverall && row->icon > 0) {
      cell.icon = CategoryIcon(row->icon).pixmap(kIconSize, kIconSize).toImage();
    }
    VTUtils::TPainterCanvas canvas(painter, view_->font());
    DrawPanelRow(canvas, *row, cell);
  };
  // The lambdas read view_ when they run, not when they are made, so capturing this before view_
  // is assigned is enough.
  view_ = new TAccountsView(rows_->Rows(), paint, this);
  view_->setObjectName(QStringLiteral("AccountsTree"));
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setAutoFillBackground(true);
  view_->viewport()->setBackgroundRole(QPalette::Button);
  view_->SetHint(
      [this](const VTNode& node) {
        const TAccountNodeData* row = rows_->Data(node);
        if (!row) return QSize();
        const QFontMetrics metrics(view_->font());
        int widest = 0;
        for (const QString& text : rows_->HintWidthTexts(*row)) {
          widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        return QSize(PanelHintWidth(widest), 80);
      },
      [this](QPainter& painter, const QRect& rect, const VTNode& node) {
        const TAccountNodeData* row = rows_->Data(node);
        if (!row) return;
        THintPaint hint;
        hint.rect = ToRect(rect);
        hint.fontSize = font().pointSizeF();
        hint.plannedImage = BarIcon(TBarIcon::Custom).pixmap(16, 16).toImage();
        hint.unclearedImage = BarIcon(TBarIcon::Uncleared).pixmap(16, 16).toImage();
        VTUtils::TPainterCanvas canvas(painter, font());
        DrawPanelHint(canvas, rows_->Hint(*row), hint);
      });
  // The same localized caption names the overall row, set again by Localize.
  view_->setAccessibleName(GetLocalizedText(1076, QStringLiteral("Overall balance")));
  // A screen reader hears a row as it is painted: the name, then the balance.
  view_->RowModel().SetAccessibleText([this](const VTNode& node, int) {
    const TAccountNodeData* row = rows_->Data(node);
    if (!row) return QString();
    return row->name + QStringLiteral(", ") + RowPaint(node, *row).amount;
  });
  auto* layout = new QVBoxLayout(this);
  // Margins left 5, top 5, right 0 and bottom 13; FittingWidth adds the left and right ones to its
  // width.
  layout->setContentsMargins(5, 5, 0, 5 + 8);
  layout->addWidget(view_);

  // Only a move of the current row notifies here; the key-release filter covers keys that change
  // the selection.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TAccountsFrame::SelectionChanged);
  connect(view_, &QTreeView::doubleClicked, this, &TAccountsFrame::DoubleClicked);
  // A group the user opens or closes is stored through SetExpanded; while reloading_ or selecting_
  // the frame itself is moving the tree, so nothing is stored.
  connect(view_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (const VTNode* node = VTUtils::TRowTreeModel::NodeOf(index);
        node && !reloading_ && !selecting_) {
      rows_->SetExpanded(*node, true);
    }
  });
  connect(view_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (const VTNode* node = VTUtils::TRowTreeModel::NodeOf(index);
        node && !reloading_ && !selecting_) {
      rows_->SetExpanded(*node, false);
    }
  });
  view_->installEventFilter(this);
}

// The view's model observes the row tree in rows_: the view goes first, so
// the model never outlives the tree it detaches from.
TAccountsFrame::~TAccountsFrame() { delete view_; }

VTUtils::TRowTreeView* TAccountsFrame::Tree() const { return view_; }

// oddChild follows the node's index among its siblings, so the second child (index 1) is odd; both
// amounts use the row's own currency with its symbol.
TAccountRowPaint TAccountsFrame::RowPaint(const VTNode& node, const TAccountNodeData& row) const {
  TAccountRowPaint cell;
  cell.oddChild = node.Index() % 2 == 1;
  cell.hiddenPresent = rows_->HiddenPresent();
  cell.iconWidth = kIconSize;
  cell.fontSize = view_->font().pointSizeF();
  cell.amount = rows_->FormatAmount(row.balance, row.currencyId, true);
  cell.hiddenAmount = rows_->FormatAmount(row.hiddenBalance, row.currencyId, true);
  return cell;
}

int TAccountsFrame::FittingWidth() const {
  // The rows in the order of the tree, each with its depth; a page asks
  // after every rebuild, and the names and balances seldom change between
  // two, so the texts are compared before anything is measured.
  const int decoration = view_->rootIsDecorated() ? 1 : 0;
  // Everything the measurement depends on, compared as a whole with fitSource_ below.
  TFitSource source{view_->font(), view_->indentation(), view_->frameWidth(), {}};
  std::vector<std::pair<const VTNode*, TAccountRowPaint>> rows;
  // Depth first from the root at depth -1, so top-level rows get depth 0; the root itself has no
  // data and is skipped.
  std::vector<std::pair<const VTNode*, int>> stack{{&rows_->Rows().Root(), -1}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    for (int i = 0; i < node->ChildCount(); ++i) stack.push_back({&node->Child(i), depth + 1});
    const TAccountNodeData* row = node->IsRoot() ? nullptr : rows_->Data(*node);
    if (!row) continue;
    TAccountRowPaint paint = RowPaint(*node, *row);
    // With a decorated root every row is indented one step more, so its depth is raised by one.
    source.rows.push_back({depth + decoration, row->kind, row->name, paint.amount});
    rows.emplace_back(node, std::move(paint));
  }
  // fitWidth_ starts at -1, so the first call always measures; later calls with an equal source
  // return the stored width without drawing.
  if (fitWidth_ >= 0 && source == fitSource_) return fitWidth_;

  ++measurements_;
  // The 1 by 1 image only gives the painter a device to measure text on.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&scratch);
  VTUtils::TPainterCanvas canvas(painter, view_->font());
  int widest = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    // With indentation 20, a row at depth 2 starts 40 to the right.
    const int indent = view_->indentation() * source.rows[i].depth;
    widest = std::max(widest,
                      indent + PanelRowWidth(canvas, *rows_->Data(*rows[i].first), rows[i].second));
  }
  const QMargins margins = layout()->contentsMargins();
  // Example: widest 180, frame width 1 and layout margins 5 left and 0 right give 180 + 2 + 5 + 0
  // = 187.
  fitWidth_ = widest + 2 * view_->frameWidth() + margins.left() + margins.right();
  fitSource_ = std::move(source);
  return fitWidth_;
}

void TAccountsFrame::Init(const TNoticeTarget& owner) {
  // A second Init while bound keeps the first owner.
  if (bound_) return;
  owner_ = owner;
  bound_ = true;
  Localize();
}

// Setting the captions does not rebuild; the next Reload finds them changed in its TBuiltFrom and
// builds again.
void TAccountsFrame::Localize() {
  QFont font = view_->font();
  font.setPointSize(GetSettings().FontSize);
  view_->setFont(font);
  rows_->SetOverallCaption(GetLocalizedText(1076, QStringLiteral("Overall balance")));
  rows_->SetHiddenCaption(GetLocalizedText(23019, QStringLiteral("Hidden accounts")));
  view_->viewport()->update();
}

void TAccountsFrame::Done() {
  bound_ = false;
  owner_ = TNoticeTarget();
}

void TAccountsFrame::SetShowHidden(bool showHidden) {
  if (!bound_) return;
  showHidden_ = showHidden;
  Reload(true);
}

// Both values are stored even while unbound, so the next bound reload uses them; only a change of
// showHidden makes the reload notify.
void TAccountsFrame::SetBalanceDay(bool showHidden, dalvo::ADate day) {
  const bool changed = showHidden != showHidden_;
  showHidden_ = showHidden;
  balanceDay_ = day;
  Reload(changed);
}

void TAccountsFrame::Reload(bool notify) {
  if (!bound_) return;
  // ApplySelection fires currentChanged, expanded and collapsed; with reloading_ set they neither
  // notify the page nor store expansion.
  reloading_ = true;
  rows_->Reload(showHidden_, balanceDay_);
  ApplySelection();
  reloading_ = false;
  // When the remembered selection matched no row, the focused id stored in the database is
  // selected; that fires currentChanged after reloading_ is cleared, so the page hears of it
  // through SelectionChanged.
  if (view_->SelectedNodes().empty()) {
    SelectAccount(session_.Database().accountsPanelItemId);
  } else if (notify) {
    NotifyOwner();
  }
}

// Only rows whose open state differs from ShouldExpand are opened or closed.
void TAccountsFrame::ApplySelection() {
  QItemSelection selection;
  std::vector<const VTNode*> stack{&rows_->Rows().Root()};
  while (!stack.empty()) {
    const VTNode* node = stack.back();
    stack.pop_back();
    for (int i = 0; i < node->ChildCount(); ++i) stack.push_back(&node->Child(i));
    if (node->IsRoot()) continue;
    const QModelIndex index = view_->IndexOf(node);
    if (rows_->ShouldSelect(*node)) selection.select(index, index);
    if (node->HasChildren() && view_->isExpanded(index) != rows_->ShouldExpand(*node)) {
      view_->setExpanded(index, rows_->ShouldExpand(*node));
    }
  }
  // ClearAndSelect replaces whatever was selected before, so rows the remembered selection no
  // longer holds lose their selection.
  view_->selectionModel()->select(selection,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // A panel that selected rows without a focused one would take the first
  // row as focused once it gets the keyboard, and tell the page so.
  if (!view_->currentIndex().isValid() && !selection.isEmpty()) {
    view_->selectionModel()->setCurrentIndex(selection.indexes().value(0),
                                             QItemSelectionModel::NoUpdate);
  }
}

void TAccountsFrame::SelectAccount(uint64_t id) {
  // selecting_ stays true until return, so groups the view opens to reveal the row are not stored
  // as the user's.
  const QScopedValueRollback<bool> quiet(selecting_, true);
  view_->selectionModel()->clearSelection();
  VTNode* node = rows_->FindRow(id);
  if (!node) {
    // An unknown id leaves no row current and none selected.
    view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    return;
  }
  view_->selectionModel()->setCurrentIndex(
      view_->IndexOf(node), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TAccountsFrame::GetSelectedAccounts(uint64_t& currencyId, std::set<uint64_t>& accounts) {
  const TAccountsPanelRows::TSelection selection =
      rows_->SelectedAccounts(view_->SelectedNodes(), view_->FocusedNode());
  currencyId = selection.currencyId;
  accounts = selection.accounts;
}

void TAccountsFrame::NotifyOwner() {
  if (bound_) PostNotice(owner_, Notices::kRebuild, 1, 1);
}

void TAccountsFrame::SelectionChanged() {
  if (!reloading_) NotifyOwner();
}

void TAccountsFrame::DoubleClicked() {
  // Only account rows open the editor; a non-zero result from Execute reloads and notifies.
  const VTNode* focused = view_->FocusedNode();
  const TAccountNodeData* row = focused ? rows_->Data(*focused) : nullptr;
  if (!row || row->kind != TAccountNodeData::kAccount) return;
  TFormEditAccount editor(session_, this);
  if (editor.Execute(row->id) != 0) Reload(true);
}

bool TAccountsFrame::eventFilter(QObject* watched, QEvent* event) {
  // Every key released in the tree may have moved the selection.
  if (watched == view_ && event->type() == QEvent::KeyRelease && !reloading_) NotifyOwner();
  return QWidget::eventFilter(watched, event);
}
