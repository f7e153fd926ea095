/*
 * Wraps the engine's database for the windows: each call forwards to TDataBase and then emits the
 * signals describing what changed. New, CreateNew and Close note whether a database was open
 * before the call and compare afterwards, so DatabaseClosed comes only for a database that
 * actually closed. Open announces the close whenever something was open before. Data changes go
 * through an undo step opened first, through OpenUndoStep or TSessionChange, and are reported
 * afterwards by NotifyChanged; Undo, Redo and Synchronize follow the same pattern. Paths reach the
 * engine as std::filesystem paths in the local 8-bit file-name encoding.
 */
#include "session/session.h"

#include <QFile>

#include "db/file/database.h"
#include "services/process_services.h"

std::filesystem::path ToFileSystemPath(const QString& path) {
  // QFile::encodeName gives the local file-name bytes; Path turns the engine's path back with
  // QFile::decodeName.
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TSession::TSession(dalvo::TDataBase& database, QObject* parent)
    : QObject(parent), database_(database) {}

TSession::~TSession() = default;

bool TSession::IsOpen() const { return database_.IsOpen(); }

QString TSession::Path() const {
  // While nothing is open, the engine is not asked for a path.
  if (!database_.IsOpen()) return QString();
  return QFile::decodeName(QByteArray::fromStdString(database_.GetPath().string()));
}

QString TSession::DatabaseIdText() const {
  return QString::number(database_.DbHeader().databaseId);
}

void TSession::AfterClose(bool wasOpen) {
  // Both conditions are needed: a close that fails and leaves the database open emits nothing.
  if (wasOpen && !database_.IsOpen()) emit DatabaseClosed();
}

uint8_t TSession::Open(const QString& path) {
  const bool wasOpen = database_.IsOpen();
  const uint8_t status = database_.Open(ToFileSystemPath(path));
  // The engine closed what was open, whatever the open's outcome.
  if (wasOpen) emit DatabaseClosed();
  // Only an open that leaves a database open emits DatabaseOpened, and the windows are told that
  // the undo state may differ for the new file.
  if (database_.IsOpen()) {
    emit DatabaseOpened();
    emit UndoStateChanged();
  }
  return status;
}

uint8_t TSession::Close(bool discard) {
  const bool wasOpen = database_.IsOpen();
  const uint8_t status = database_.Close(discard);
  AfterClose(wasOpen);
  // The undo state is announced only when something actually closed.
  if (wasOpen && !database_.IsOpen()) emit UndoStateChanged();
  return status;
}

uint8_t TSession::Save(bool overwrite) {
  // With nothing open there is nothing to save, so the call reports success.
  if (!database_.IsOpen()) return dalvo::kStatusOk;
  const uint8_t status = database_.Save(overwrite);
  emit UndoStateChanged();
  return status;
}

uint8_t TSession::SaveAs(const QString& path) {
  // An empty path is refused with kStatusCannotOpen before reaching the engine.
  if (path.isEmpty()) return dalvo::kStatusCannotOpen;
  return database_.SaveAs(ToFileSystemPath(path));
}

uint8_t TSession::New(const QString& path) {
  const bool wasOpen = database_.IsOpen();
  const uint8_t status = database_.New(ToFileSystemPath(path));
  // New leaves nothing open, so a database that was open before is announced as closed.
  AfterClose(wasOpen);
  return status;
}

uint8_t TSession::CreateNew(const QString& path, bool keepCurrencies, bool keepAccounts,
                            bool keepCategories, bool keepUsers) {
  const bool wasOpen = database_.IsOpen();
  const uint8_t status = database_.CreateNew(ToFileSystemPath(path), keepCurrencies, keepAccounts,
                                             keepCategories, keepUsers);
  AfterClose(wasOpen);
  return status;
}

uint8_t TSession::Synchronize(const QString& path, const QString& password, bool importOnly) {
  if (!database_.IsOpen()) return dalvo::kStatusOk;
  // The import step is opened before the merge so the merged changes can be undone as one step;
  // the windows are notified whatever the status.
  database_.NewUndoStep(dalvo::kUndoImport);
  const uint8_t status =
      database_.Synchronize(ToFileSystemPath(path), password.toStdU16String(), importOnly);
  NotifyChanged();
  return status;
}

bool TSession::Login(uint64_t userId, const QString& password) {
  // The signals are emitted only when the login succeeds.
  if (!database_.Login(userId, password.toStdU16String())) return false;
  emit CurrentUserChanged();
  emit DataChanged();
  return true;
}

uint64_t TSession::CurrentUserId() const { return database_.CurrentUserId(); }

QString TSession::CurrentUserName() const {
  const uint64_t id = database_.CurrentUserId();
  // Id 0 is the built-in administrator, which has no user entry.
  if (id == 0) return QString();
  const dalvo::TBaseEntry* entry = database_.GetEntry(id, dalvo::kTableGeneral);
  if (entry == nullptr || entry->header.typeCode != dalvo::kTypeUser) return QString();
  // The entry is checked to be a user before the downcast, and its texts are loaded into a copy
  // because the stored entry is reached only as const.
  dalvo::TUser user(static_cast<const dalvo::TUser&>(*entry));
  user.LoadTexts(database_);
  return FromU16(user.name);
}

void TSession::OpenUndoStep(dalvo::TUndoKind kind) { database_.NewUndoStep(kind); }

void TSession::NotifyChanged() {
  emit DataChanged();
  emit UndoStateChanged();
}

uint32_t TSession::CanUndo() const { return database_.CanUndo(); }

uint32_t TSession::CanRedo() const { return database_.CanRedo(); }

QString TSession::UndoKindText(uint32_t kind) {
  switch (kind) {
    case dalvo::kUndoImport:
      return GetLocalizedText(40, QStringLiteral("import"));
    case dalvo::kUndoAdd:
      return GetLocalizedText(37, QStringLiteral("add"));
    case dalvo::kUndoEdit:
      return GetLocalizedText(38, QStringLiteral("edit"));
    case dalvo::kUndoDelete:
      return GetLocalizedText(39, QStringLiteral("delete"));
    case dalvo::kUndoReconciliation:
      return GetLocalizedText(41, QStringLiteral("reconciliation"));
    default:
      return QString();
  }
}

namespace {

QString StepCaption(const QString& word, uint32_t kind) {
  // Kind 0 means there is nothing to undo or redo, so the caption is the word alone; kind 2 gives
  // "Undo add".
  if (kind == 0) return word;
  return word + QLatin1Char(' ') + TSession::UndoKindText(kind);
}

}  // namespace

QString TSession::UndoCaption() const {
  return StepCaption(GetLocalizedText(35, QStringLiteral("Undo")), CanUndo());
}

QString TSession::RedoCaption() const {
  return StepCaption(GetLocalizedText(36, QStringLiteral("Redo")), CanRedo());
}

void TSession::Undo() {
  if (database_.CanUndo() == 0) return;
  database_.Undo();
  NotifyChanged();
}

void TSession::Redo() {
  if (database_.CanRedo() == 0) return;
  database_.Redo();
  NotifyChanged();
}

void TSession::BeginBackgroundWork() { ++backgroundWork_; }

void TSession::EndBackgroundWork() {
  // An extra EndBackgroundWork is ignored rather than making the count negative.
  if (backgroundWork_ > 0) --backgroundWork_;
}

void TSession::NotifyFormatsChanged() { emit FormatsChanged(); }

void TSession::NotifyLanguageChanged() { emit LanguageChanged(); }

TSessionChange::TSessionChange(TSession& session, dalvo::TUndoKind kind) : session_(session) {
  // The step is opened on construction so the changes made in the enclosing scope are recorded in
  // it.
  session_.OpenUndoStep(kind);
}

// Also runs when the scope is left by an exception, so the windows hear of partial changes.
TSessionChange::~TSessionChange() { session_.NotifyChanged(); }
