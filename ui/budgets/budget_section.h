#pragma once

// A panel with a caption bar that opens and closes its content, as the
// budget editor's right-hand group of panels uses them (one open at a time).

#include <QString>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

class TBudgetSection : public QWidget {
  Q_OBJECT

 public:
  TBudgetSection(const char* name, int tag, QWidget* parent);

  int Tag() const { return tag_; }
  void SetCaption(const QString& caption);
  QString Caption() const;
  // The widget the panel's controls go in, and its layout.
  QWidget* Content() const { return content_; }
  QVBoxLayout* ContentLayout() const { return contentLayout_; }

  bool IsExpanded() const;
  // Opens or closes the content; opening by the user emits Expanding first.
  void SetExpanded(bool expanded);
  // A fixed height for the content (the classification frame's).
  void SetContentHeight(int height);

 signals:
  // The user opens the panel.
  void Expanding(TBudgetSection* panel);

 private:
  int tag_;
  QToolButton* header_;
  QWidget* content_;
  QVBoxLayout* contentLayout_;
};
