#pragma once

#include "ui/common/page_frame.h"

class QLabel;

// The frame of a page whose own work has not landed yet: it shows the page's
// name and does nothing else.
class TPlaceholderPage : public TPageFrame {
  Q_OBJECT

 public:
  TPlaceholderPage(TSession& session, int page, QWidget* parent = nullptr);

  void Init() override {}
  void Activate() override {}
  void Done() override {}
  void Localize() override;
  void Print() override {}
  void ExecuteAction(int) override {}

 private:
  int page_;
  QLabel* title_;
};
