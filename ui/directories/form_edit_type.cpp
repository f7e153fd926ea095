/*
 * Builds the modal editor for one directory item and moves the item between a TCategory and the
 * form. Execute records the parent before handing over to the base editor, whose hooks are
 * overridden here. LoadEntry copies a stored item and NewEntry starts an empty one under that
 * parent. FillForm and GatherForm carry the name and notes between item_ and the widgets. The kind
 * menu and the icon picker write straight into item_.parentId and item_.iconIndex, which
 * GatherForm leaves alone, so those choices stay in item_ until it is stored.
 */
#include "ui/directories/form_edit_type.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include "services/process_services.h"
#include "ui/common/button_image.h"
#include "ui/common/category_icons.h"
#include "ui/common/form_image_picker.h"
#include "ui/common/interface_font.h"
#include "ui/directories/directory_icons.h"
#include "ui/directories/editor_fields.h"

TFormEditType::TFormEditType(TSession& session, QWidget* owner)
    : TEntryEditorBase(session, owner, QString()) {
  setObjectName(QStringLiteral("FormEditType"));
  ApplyInterfaceFont(this);
  nameLabel_ = new QLabel(GetLocalizedText(9, QStringLiteral("Name")), Body());
  nameLabel_->setObjectName(QStringLiteral("LbName"));
  name_ = EditorFields::NameEdit(Body());
  name_->setAccessibleName(nameLabel_->text());
  nameLabel_->setBuddy(name_);
  kind_ = new QToolButton(Body());
  kind_->setObjectName(QStringLiteral("BtKind"));
  kind_->setPopupMode(QToolButton::InstantPopup);
  kindMenu_ = new QMenu(kind_);
  kindMenu_->setObjectName(QStringLiteral("TypeMenu"));
  struct Kind {
    const char* name;
    uint32_t text;
    const char* english;
    uint64_t parent;
  };
  // Each entry's parent is the top-level category that the kind stands for, judging by its text: 2
  // income, 3 expenses, 4 both. Its object name is what UpdateKindButton matches.
  for (const Kind& k :
       {Kind{"BtAll", 23003, "Income and expenses", 4}, Kind{"BtIncome", 1038, "Income", 2},
        Kind{"BtExpenses", 1039, "Expenses", 3}}) {
    QAction* action = kindMenu_->addAction(
        KindIcon(k.parent), GetLocalizedText(k.text, QString::fromLatin1(k.english)));
    action->setObjectName(QLatin1String(k.name));
    // Choosing a kind moves the item under that top-level parent by rewriting item_.parentId.
    connect(action, &QAction::triggered, this, [this, parent = k.parent] { SetKind(parent); });
  }
  kind_->setMenu(kindMenu_);

  commentLabel_ = new QLabel(GetLocalizedText(405, QStringLiteral("Notes")), Body());
  commentLabel_->setObjectName(QStringLiteral("LbComment"));
  comment_ = EditorFields::CommentMemo(Body(), "EdComment", 2);
  comment_->setAccessibleName(commentLabel_->text());
  commentLabel_->setBuddy(comment_);

  icon_ = EditorFields::IconButton(Body(), GetLocalizedText(6007, QStringLiteral("Icon")));
  connect(icon_, &QToolButton::clicked, this, &TFormEditType::BtIconClick);

  auto* nameRow = new QHBoxLayout();
  nameRow->setSpacing(2);
  nameRow->addWidget(kind_);
  nameRow->addWidget(name_, 1);
  auto* grid = new QGridLayout();
  grid->addWidget(icon_, 0, 0, 4, 1, Qt::AlignTop);
  grid->addWidget(nameLabel_, 0, 1);
  grid->addLayout(nameRow, 1, 1);
  grid->addWidget(commentLabel_, 2, 1);
  grid->addWidget(comment_, 3, 1);
  grid->setColumnMinimumWidth(1, 300);
  BodyLayout()->addLayout(grid);
  setTabOrder(kind_, name_);
  setTabOrder(name_, comment_);
  setTabOrder(comment_, icon_);
}

QString TFormEditType::CaptionFor(uint64_t parentId) {
  switch (parentId) {
    case dalvo::TCategory::kRootFamilyMembers:
      return GetLocalizedText(407, QStringLiteral("Family member"));
    case dalvo::TCategory::kRootPayees:
      return GetLocalizedText(419, QStringLiteral("Payee"));
    case dalvo::TCategory::kRootProjects:
      return GetLocalizedText(427, QStringLiteral("Project"));
    case dalvo::TCategory::kRootTags:
      return GetLocalizedText(1079, QStringLiteral("Tag"));
    default:
      return GetLocalizedText(406, QStringLiteral("Category"));
  }
}

uint64_t TFormEditType::Execute(uint64_t itemId, uint64_t parentId) {
  // Set first, because NewEntry reads parent_ to place a new item.
  parent_ = parentId;
  return TEntryEditorBase::Execute(itemId);
}

bool TFormEditType::LoadEntry(uint64_t id) { return CopyStored(id, item_); }

void TFormEditType::NewEntry() {
  item_ = dalvo::TCategory();
  item_.parentId = parent_;
}

void TFormEditType::FillForm() {
  // This goes by the item's own parent, so only items directly under one of the four roots get
  // their directory's name. Any deeper item, for example a child of a payee, gets "Category".
  setWindowTitle(CaptionFor(item_.parentId));
  name_->setText(QString::fromStdU16String(item_.name));
  comment_->setPlainText(QString::fromStdU16String(item_.comment));
  // The kind button shows only for items whose parent is 2, 3 or 4, the roots that the kind menu
  // itself switches between.
  kind_->setVisible(item_.parentId >= 2 && item_.parentId <= 4);
  UpdateKindButton();
  ShowIcon();
}

void TFormEditType::GatherForm() {
  item_.name = name_->text().toStdU16String();
  item_.comment = comment_->toPlainText().toStdU16String();
}

void TFormEditType::showEvent(QShowEvent* event) {
  TEntryEditorBase::showEvent(event);
  name_->setFocus();
}

void TFormEditType::SetKind(uint64_t parentId) {
  item_.parentId = parentId;
  UpdateKindButton();
}

void TFormEditType::UpdateKindButton() {
  // Any parent other than 2 or 3 shows as 4. An item under 4 shows "Income and expenses", and so
  // does a deeper item, whose button is hidden anyway.
  const uint64_t kind = item_.parentId == 2 || item_.parentId == 3 ? item_.parentId : 4;
  SetButtonImage(kind_, KindIcon(kind));
  for (QAction* action : kindMenu_->actions()) {
    if (action->objectName() == QLatin1String(kind == 2   ? "BtIncome"
                                              : kind == 3 ? "BtExpenses"
                                                          : "BtAll")) {
      kind_->setToolTip(action->text());
      kind_->setAccessibleName(action->text());
    }
  }
}

void TFormEditType::ShowIcon() { SetButtonImage(icon_, CategoryIcon(int(item_.iconIndex))); }

void TFormEditType::BtIconClick() {
  TFormImagePicker picker(this);
  // The picker works on a signed index, so the stored unsigned index is cast there and back. On
  // cancel, item_ keeps its old icon.
  int32_t icon = static_cast<int32_t>(item_.iconIndex);
  if (!picker.Execute(icon)) return;
  item_.iconIndex = static_cast<uint32_t>(icon);
  ShowIcon();
}
