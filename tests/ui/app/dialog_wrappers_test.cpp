/*
 * Tests the message-box and file-dialog wrappers in both of their modes. In test mode, each call
 * takes the next queued answer and records what was asked; TakeShown and TakeRequests then hand
 * the record back and empty it. With SetTestMode(false), a real modal dialog appears, and the
 * WhenModal callback inspects it and presses its buttons before the wrapper call returns. Each
 * test first builds a TWindowTestEnvironment.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "ui/common/file_dialog.h"
#include "ui/common/message_box.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

// Queued answers are taken in order; a box with nothing queued answers with
// its default button; every box is recorded with its text.
TEST(MessageBoxInTests, AnswersFromTheQueueAndRecords) {
  TWindowTestEnvironment world;
  // Three boxes follow but only one answer is queued. The first Confirm takes Yes. The second
  // finds the queue empty and gets its default, No. The Error box gets Ok.
  AnswerMessageBoxes({QMessageBox::Yes});
  EXPECT_TRUE(TMessageBox::Confirm(nullptr, QStringLiteral("Close anyway?")));
  EXPECT_FALSE(TMessageBox::Confirm(nullptr, QStringLiteral("Really?")));
  TMessageBox::Error(nullptr, QStringLiteral("Can't open file\n/tmp/a.ovd"));
  // TakeShown empties the record, so the second call at the end of the test returns nothing.
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Close anyway?");
  EXPECT_EQ(shown[0].answer, QMessageBox::Yes);
  EXPECT_EQ(shown[1].answer, QMessageBox::No);
  EXPECT_EQ(shown[2].kind, TMessageBox::kError);
  EXPECT_EQ(shown[2].answer, QMessageBox::Ok);
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
}

// Shown for real, a box shows its text as plain text and returns the button
// pressed.
TEST(MessageBoxInTests, AShownBoxIsPlainTextAndReturnsTheButton) {
  TWindowTestEnvironment world;
  // With test mode off, Confirm shows a real QMessageBox, and the WhenModal callback registered
  // next runs while that box is modal.
  TMessageBox::SetTestMode(false);
  QString text;
  // Starting at RichText means the later check can only pass if the box itself reported PlainText.
  Qt::TextFormat format = Qt::RichText;
  WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    text = box->text();
    format = box->textFormat();
    // Clicking Yes ends the modal loop, and Confirm turns that button into true.
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(TMessageBox::Confirm(nullptr, QStringLiteral("<b>a.ovd</b>")));
  EXPECT_EQ(text, "<b>a.ovd</b>");
  EXPECT_EQ(format, Qt::PlainText);
}

TEST(FileDialogInTests, AnswersFromTheQueueAndRecordsTheRequest) {
  TWindowTestEnvironment world;
  // Two answers are queued for three calls. The save request gets the path with filter 2 and
  // encoding 3. The first OpenFile gets the empty answer, a cancel. The second finds the queue
  // empty.
  AnswerFileDialogs({{world.FilePath("a.qif"), 2, 3}, {}});
  TFileDialog::TRequest request;
  request.kind = TFileDialog::kSaveFile;
  request.fileName = QStringLiteral("/home/a.ovd");
  request.filters = QStringList{QStringLiteral("QIF (*.qif)"), QStringLiteral("CSV (*.csv)")};
  const std::optional<TFileDialog::TAnswer> answer = TFileDialog::Run(nullptr, request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->path, world.FilePath("a.qif"));
  EXPECT_EQ(answer->filterIndex, 2);
  EXPECT_EQ(answer->encodingIndex, 3);
  EXPECT_EQ(TFileDialog::OpenFile(nullptr, QString(), QString(), {}), "");  // cancelled
  EXPECT_EQ(TFileDialog::OpenFile(nullptr, QString(), QString(), {}), "");  // nothing queued
  // Every call is recorded, including the one with nothing queued, so three requests come back in
  // call order.
  const std::vector<TFileDialog::TRequest> requests = TFileDialog::TakeRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].fileName, "/home/a.ovd");
  EXPECT_EQ(requests[1].kind, TFileDialog::kOpenFile);
}

// Shown for real, a save dialog with encodings offers them beside the name
// and reports the chosen filter and encoding.
TEST(FileDialogInTests, AShownSaveDialogReportsFilterAndEncoding) {
  TWindowTestEnvironment world;
  TFileDialog::SetTestMode(false);
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The encoding list is found only by its object name CBEncoding.
    auto* encodings = dialog->findChild<QComboBox*>(QStringLiteral("CBEncoding"));
    ASSERT_NE(encodings, nullptr);
    EXPECT_EQ(encodings->accessibleName(), "Encoding");
    // Index 3 is the fourth entry of request.encodings. The CSV filter is the second of the two
    // filters, and the answer reports it as 2, so filter indexes count from one.
    encodings->setCurrentIndex(3);
    dialog->selectNameFilter(QStringLiteral("CSV files (*.csv)"));
    dialog->selectFile(world.FilePath("out.csv"));
    // Invoking accept by name closes the dialog as if the user confirmed it.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  TFileDialog::TRequest request;
  request.kind = TFileDialog::kSaveFile;
  request.directory = world.Folder();
  request.filters = QStringList{QStringLiteral("Quicken Interchange Format (*.qif)"),
                                QStringLiteral("CSV files (*.csv)")};
  request.encodings = QStringList{"ANSI", "Unicode", "Big Endian Unicode", "UTF-8"};
  const std::optional<TFileDialog::TAnswer> answer = TFileDialog::Run(nullptr, request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->path, world.FilePath("out.csv"));
  EXPECT_EQ(answer->filterIndex, 2);
  EXPECT_EQ(answer->encodingIndex, 3);
}
