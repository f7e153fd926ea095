#pragma once

#include <QString>
#include <QStringList>

#include "ui/common/page_frame.h"

// A page that writes every call it receives into a shared log, as "Init 1",
// "Activate 3", "Action 3:7".
class TRecordingPage : public TPageFrame {
 public:
  TRecordingPage(TSession& session, int page, QStringList& log, QWidget* parent)
      : TPageFrame(session, parent), page_(page), log_(log) {}

  void Init() override { Record("Init"); }
  void Activate() override { Record("Activate"); }
  void Done() override { Record("Done"); }
  void Localize() override { Record("Localize"); }
  void Print() override { Record("Print"); }
  void ExecuteAction(int code) override {
    log_ << QStringLiteral("Action %1:%2").arg(page_).arg(code);
  }

 private:
  void Record(const char* what) { log_ << QStringLiteral("%1 %2").arg(what).arg(page_); }

  int page_;
  QStringList& log_;
};
