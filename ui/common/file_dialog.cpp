/*
 * Shows Qt's widget-based file dialog for open, save and folder requests, and turns the user's
 * choice into an answer holding the path, a filter index and an encoding index. The shorthands and
 * RunSave all go through Run. In test mode Run shows nothing: it records each request in one
 * static test state and pops the next queued answer, so a test enqueues answers before the action
 * and takes the requests afterwards. RunSave repeats the dialog until the path built by pathOf is
 * accepted, and asks before replacing an existing file the dialog never saw.
 */
#include "ui/common/file_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <deque>

#include "services/process_services.h"
#include "ui/common/message_box.h"

namespace {

// Shared by every test call. A queued nullopt stands for a cancel, and requests keeps growing
// until TakeRequests or Reset empties it.
struct TTestState {
  bool on = false;
  std::deque<std::optional<TFileDialog::TAnswer>> answers;
  std::vector<TFileDialog::TRequest> requests;
};

TTestState& Test() {
  static TTestState state;
  return state;
}

// Puts an encoding list under the file name of a widget-based file dialog.
QComboBox* AddEncodingList(QFileDialog& dialog, const QStringList& encodings, int chosen) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  // With no grid layout the list is not added; Run then offers no encoding choice and answers
  // encoding 0.
  if (grid == nullptr) return nullptr;
  auto* label = new QLabel(GetLocalizedText(18029, QStringLiteral("Encoding")), &dialog);
  auto* list = new QComboBox(&dialog);
  list->setObjectName(QStringLiteral("CBEncoding"));
  list->addItems(encodings);
  // An out-of-range start index, such as 3 with two encodings, falls back to the first encoding.
  list->setCurrentIndex(chosen >= 0 && chosen < encodings.size() ? chosen : 0);
  label->setBuddy(list);
  list->setAccessibleName(label->text());
  // Adds a new row below the existing ones, with the label in column 0 and the list in column 1.
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(list, row, 1);
  return list;
}

}  // namespace

std::optional<TFileDialog::TAnswer> TFileDialog::Run(QWidget* parent, const TRequest& request) {
  TTestState& test = Test();
  // The request is recorded before the queue is checked, so a test also sees requests that were
  // cancelled because no answer was waiting.
  if (test.on) {
    test.requests.push_back(request);
    if (test.answers.empty()) return std::nullopt;
    // Taken apart rather than copied whole: GCC's -O2 takes the copy of an
    // optional for a read of an uninitialised value.
    const bool cancelled = !test.answers.front().has_value();
    TAnswer answer = cancelled ? TAnswer{} : std::move(*test.answers.front());
    test.answers.pop_front();
    if (cancelled) return std::nullopt;
    return answer;
  }

  QFileDialog dialog(parent, request.caption, request.directory);
  dialog.setObjectName(QStringLiteral("FileDialog"));
  // The widget-based dialog, so the encoding list can join it and the
  // dialog looks the same everywhere.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!request.filters.isEmpty()) {
    dialog.setNameFilters(request.filters);
    // filterIndex counts from 1, so 1 picks the first filter; 0, or an index past the end of the
    // list, leaves the dialog's default selection.
    const int index = request.filterIndex - 1;
    if (index >= 0 && index < request.filters.size())
      dialog.selectNameFilter(request.filters.at(index));
  }
  QComboBox* encodings = nullptr;
  switch (request.kind) {
    case kOpenFile:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case kSaveFile:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      // When confirmOverwrite is true, Qt asks its own overwrite question for the name as typed.
      dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
      if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
      if (!request.encodings.isEmpty())
        encodings = AddEncodingList(dialog, request.encodings, request.encodingIndex);
      break;
    case kFolder:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly, true);
      break;
  }
  // A cancel, or an accept with no selected file, gives nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;

  TAnswer answer;
  answer.path = dialog.selectedFiles().constFirst();
  // Maps the chosen filter back to a 1-based index. A filter missing from the request's list, for
  // example when no filters were given, yields 1.
  const qsizetype filter = request.filters.indexOf(dialog.selectedNameFilter());
  answer.filterIndex = filter >= 0 ? static_cast<int>(filter) + 1 : 1;
  // The encoding index stays 0 whenever no encoding list was added.
  answer.encodingIndex = encodings != nullptr ? encodings->currentIndex() : 0;
  return answer;
}

QString TFileDialog::OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                              const QStringList& filters) {
  TRequest request;
  request.kind = kOpenFile;
  request.caption = caption;
  request.directory = directory;
  request.filters = filters;
  const std::optional<TAnswer> answer = Run(parent, request);
  return answer ? answer->path : QString();
}

QString TFileDialog::SaveFile(QWidget* parent, const QString& caption, const QString& fileName,
                              const QStringList& filters) {
  TRequest request;
  request.kind = kSaveFile;
  request.caption = caption;
  request.fileName = fileName;
  request.filters = filters;
  const std::optional<TAnswer> answer = Run(parent, request);
  return answer ? answer->path : QString();
}

QString TFileDialog::ChooseFolder(QWidget* parent, const QString& caption,
                                  const QString& directory) {
  TRequest request;
  request.kind = kFolder;
  request.caption = caption;
  request.directory = directory;
  const std::optional<TAnswer> answer = Run(parent, request);
  return answer ? answer->path : QString();
}

std::optional<TFileDialog::TAnswer> TFileDialog::RunSave(
    QWidget* parent, const TRequest& request,
    const std::function<QString(const TAnswer&)>& pathOf) {
  // Loops until the user cancels, accepts a replacement, or pathOf returns either the path as
  // typed or a path that does not exist.
  for (;;) {
    std::optional<TAnswer> answer = Run(parent, request);
    // An empty path is treated like a cancel, so pathOf never receives one.
    if (!answer || answer->path.isEmpty()) return std::nullopt;
    const QString path = pathOf(*answer);
    // The question comes only when pathOf changed the path. Answering No shows the dialog again
    // with the same request.
    if (path != answer->path && QFileInfo::exists(path) &&
        !TMessageBox::Confirm(
            parent,
            GetLocalizedText(36002, QStringLiteral("This file exists already. Replace it?")) +
                QLatin1Char('\n') + path))
      continue;
    answer->path = path;
    return answer;
  }
}

QString TFileDialog::DatabasePathOf(const TAnswer& answer) {
  // For example, "budget" becomes "budget.ovd" and "budget.ovd" stays as it is. The check is
  // case-sensitive, so "budget.OVD" becomes "budget.OVD.ovd".
  return answer.path.endsWith(QStringLiteral(".ovd")) ? answer.path
                                                      : answer.path + QStringLiteral(".ovd");
}

QString TFileDialog::DatabaseFilter() {
  return GetLocalizedText(1123, QStringLiteral("Orvella database (*.ovd)"));
}

void TFileDialog::SetTestMode(bool on) { Test().on = on; }

bool TFileDialog::TestMode() { return Test().on; }

void TFileDialog::EnqueueAnswer(const TAnswer& answer) { Test().answers.emplace_back(answer); }

void TFileDialog::EnqueueCancel() { Test().answers.emplace_back(std::nullopt); }

int TFileDialog::PendingAnswers() { return static_cast<int>(Test().answers.size()); }

// The swap hands over the recorded requests and leaves the store empty, so each call returns only
// the requests made since the previous call.
std::vector<TFileDialog::TRequest> TFileDialog::TakeRequests() {
  std::vector<TRequest> requests;
  requests.swap(Test().requests);
  return requests;
}

// Clears queued answers and recorded requests but leaves test mode as it is.
void TFileDialog::Reset() {
  Test().answers.clear();
  Test().requests.clear();
}
