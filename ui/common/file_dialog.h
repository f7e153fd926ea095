#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The program's file and folder choices. A request names what is asked (open
// a file, save a file, choose a folder), the start folder and name, the
// filters ("Orvella database (*.ovd)") and, for a save of text files, the
// encodings to offer beside the name; the answer carries the chosen path, the
// filter index (counted from 1) and the encoding index (from 0).
//
// A test answers them in advance: in test mode no dialog is shown, each
// request takes the next queued answer (a request with nothing queued is
// cancelled) and is recorded, so the test can check what was proposed.
//
//   TFileDialog::SetTestMode(true);
//   TFileDialog::EnqueueAnswer({dir.filePath("budget"), 1});
//   window.SaveAs();
class TFileDialog {
 public:
  enum TKind { kOpenFile, kSaveFile, kFolder };

  struct TRequest {
    TKind kind = kOpenFile;
    QString caption;
    QString directory;  // the folder shown first
    QString fileName;   // a proposed name or path (saving)
    QStringList filters;
    int filterIndex = 1;    // the filter chosen first, counted from 1
    QStringList encodings;  // saving: offered beside the name when not empty
    int encodingIndex = 0;  // the encoding chosen first
    bool confirmOverwrite = true;
  };

  struct TAnswer {
    QString path;
    int filterIndex = 1;
    int encodingIndex = 0;
  };

  // Runs the dialog modally; nothing when the user cancelled.
  static std::optional<TAnswer> Run(QWidget* parent, const TRequest& request);

  // Shorthands; an empty text when cancelled.
  static QString OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                          const QStringList& filters);
  static QString SaveFile(QWidget* parent, const QString& caption, const QString& fileName,
                          const QStringList& filters);
  static QString ChooseFolder(QWidget* parent, const QString& caption, const QString& directory);

  // A save under a name that gets its extension after the dialog: pathOf
  // turns an answer into the path to write (adding the extension of the
  // chosen filter). The dialog asked only about the name as typed, so a file
  // the added extension would reach is asked about here ("Replace it?");
  // No shows the dialog again. The answer's path is the path to write;
  // nothing when the user cancelled.
  static std::optional<TAnswer> RunSave(QWidget* parent, const TRequest& request,
                                        const std::function<QString(const TAnswer&)>& pathOf);

  // The filter of Orvella database files.
  static QString DatabaseFilter();
  // The path of a database answer: exactly ".ovd" at its end, added to any
  // other name.
  static QString DatabasePathOf(const TAnswer& answer);

  // --- Tests ---

  static void SetTestMode(bool on);
  static bool TestMode();
  static void EnqueueAnswer(const TAnswer& answer);
  static void EnqueueCancel();
  static int PendingAnswers();
  // The requests made in test mode since the last call, oldest first.
  static std::vector<TRequest> TakeRequests();
  static void Reset();
};
