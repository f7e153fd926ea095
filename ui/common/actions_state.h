#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <list>

// What the actions side bar ("Batch edit") holds, without its widgets: the
// value it collected for each kind of change, the marked item of each of its
// menus, and which action code a choice sends to the host list. The host
// applies the code's change to every selected row in one undo step of kind
// edit, reading the value from here.
class TActionsState {
 public:
  // Codes the bar sends to its host, and the value the host reads.
  enum ActionCode : int {
    kCategory = 1,           // CategoryId
    kFamily = 2,             // FamilyId
    kPayee = 3,              // PayeeId
    kTags = 4,               // TagIds: the entries' tag lists become this list
    kFavorite = 5,           // FavoriteChecked()
    kTransactionStatus = 6,  // TransactionStatus()
    kRenameDescription = 7,  // RenameText
    kRenameComment = 8,
    kRenameCustom1 = 9,   // the field named by custom field name 0
    kRenameCustom2 = 10,  // the field named by custom field name 2
    kReadOnly = 11,       // ReadOnly (hidden flag and owner unchanged)
    kVisibility = 12,     // Hidden (read-only flag and owner unchanged)
    kOwner = 13,          // OwnerId; hosts apply it only for the administrator
    kProject = 14,        // ProjectId
    kPriority = 15,       // GetPriority()
    kEventStatus = 16,    // EventStatus()
  };

  // Modes of the categorize button (tags of its menu); -1 none marked.
  enum Categorize {
    kNoMode = -1,
    kModeCategory = 0,
    kModeFamily,
    kModePayee,
    kModeProject,
    kModeTags
  };
  // Modes of the rename button.
  enum Rename { kRenameName = 0, kRenameCommentMode, kRenameCustom1Mode, kRenameCustom2Mode };
  // Modes of the access button.
  enum Access { kAccessReadOnly = 0, kAccessVisibility, kAccessOwner };

  // --- Collected values ---
  uint64_t CategoryRoot = 4;  // the host's category directory: 4, 8, 9 or 10
  uint64_t CategoryId = 0;
  uint64_t FamilyId = 0;
  uint64_t PayeeId = 0;
  uint64_t ProjectId = 0;
  std::list<uint64_t> TagIds;
  QString RenameText;
  bool ReadOnly = false;
  bool Hidden = false;
  uint64_t OwnerId = 0;  // 0 the administrator

  // --- Marks of the menus ---
  int categorizeMode = kNoMode;
  int renameMode = kNoMode;
  int accessMode = kNoMode;
  int favorites = 0;          // 0 check, 1 uncheck
  int transactionStatus = 1;  // 0 uncleared, 1 cleared, 2 reconciled
  int priority = 2;           // 0 very low .. 4 very high
  int eventStatus = 1;        // 0 failed, 1 in progress, 2 completed

  bool FavoriteChecked() const { return favorites == 0; }
  int TransactionStatus() const { return transactionStatus; }
  int GetPriority() const { return priority; }
  int EventStatus() const { return eventStatus; }

  // Marks an item of a radio menu by its tag; a tag outside the menu leaves
  // the mark as it was. The value menus return the code to send.
  void MarkCategorize(int tag);
  void MarkRename(int tag);
  void MarkAccess(int tag);
  int ChooseFavorites(int tag);          // kFavorite
  int ChooseTransactionStatus(int tag);  // kTransactionStatus
  int ChoosePriority(int tag);           // kPriority
  int ChooseEventStatus(int tag);        // kEventStatus

  // The code of the marked categorize mode (category 1, family 2, payee 3,
  // project 14, tags 4); 0 with none marked.
  int CategorizeCode() const;
  // The directory the marked categorize mode offers (the category root, 6, 7,
  // 11, 5); 0 with none marked.
  uint64_t CategorizeDirectory() const;
  // "<none>" in the categories menu: the marked mode's value becomes none.
  // Returns the code to send (0: none marked).
  int ClearCategorizeValue();
  // An entry chosen in the categories menu: it becomes the marked mode's
  // value (for tags, the only tag). Returns the code to send.
  int ChooseCategorizeValue(uint64_t id);
  // The single-entry picker answered a non-zero id for a directory: the kind
  // that directory names takes it. Returns the marked mode's code.
  int TakePickedEntry(uint64_t directory, uint64_t id);

  // The rename prompt's caption key and code for the marked rename mode:
  // code 7 to 10; 0 with none marked.
  int RenameCode() const;

  // Read only (tag 1) or read and write (tag 2): kReadOnly. Hidden (tag 1) or
  // visible (tag 2): kVisibility.
  int ChooseReadOnly(int tag);
  int ChooseHidden(int tag);
  // An owner chosen in the owner menu: only while the administrator is logged
  // in, and only when the user still exists; otherwise nothing is sent (0).
  int ChooseOwner(uint64_t userId, bool userExists, bool administratorLoggedIn);

  // Button looks: image role and caption for the marked items.
  int CategorizeImage() const;  // 0, 1, 2, 23, 3; none marked: 0
  int FavoritesImage() const { return favorites == 0 ? 4 : 5; }
  int PriorityImage() const { return 18 + priority; }
  int TransactionStatusImage() const { return 6 + transactionStatus; }
  int EventStatusImage() const { return 15 + eventStatus; }
  int AccessImage() const;  // 10, 11, 12; none marked: 10

  // A rename caption for the button: longer than maxLength characters it is
  // cut to maxLength - 2 characters followed by "...".
  static QString CutCaption(const QString& caption, int maxLength);
  // The longest of the texts in characters.
  static int MaxLength(const QStringList& texts);
};
