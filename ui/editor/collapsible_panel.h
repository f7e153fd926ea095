#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

// One panel of the transaction editor's right-hand group: a header that
// expands or collapses it and the frame it holds. Expanding by the header
// first tells the group (Expanding), so that it can collapse the others.
class TCollapsiblePanel : public QWidget {
  Q_OBJECT

 public:
  TCollapsiblePanel(const QString& name, int tag, const QIcon& icon, QWidget* parent);

  void SetContent(QWidget* content);
  QWidget* Content() const { return content_; }
  int Tag() const { return tag_; }
  void SetCaption(const QString& caption);
  QString Caption() const;
  void SetExpanded(bool expanded);
  bool IsExpanded() const { return expanded_; }
  // The height the content gets while expanded.
  void SetContentHeight(int height);
  QToolButton* Header() const { return header_; }

 signals:
  // The user is expanding this panel.
  void Expanding(TCollapsiblePanel* panel);

 private:
  int tag_;
  bool expanded_ = true;
  QToolButton* header_;
  QWidget* content_ = nullptr;
  QString caption_;
  QVBoxLayout* layout_;
};
