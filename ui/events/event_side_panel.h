#pragma once

#include <QString>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

// One collapsible panel of the event editor's right-hand group: a header
// button that expands or collapses it, and the frame it holds. Expanding
// by the header tells the group first (Expanding), so that it can collapse
// the others and keep at most one panel open.
class TEventSidePanel : public QWidget {
  Q_OBJECT

 public:
  TEventSidePanel(const QString& name, int tag, const QIcon& icon, QWidget* parent);

  void SetContent(QWidget* content);
  int Tag() const { return tag_; }
  void SetCaption(const QString& caption);
  QString Caption() const;
  void SetExpanded(bool expanded);
  bool IsExpanded() const { return expanded_; }
  // The height the content gets while expanded.
  void SetContentHeight(int height);
  QToolButton* Header() const { return header_; }

 signals:
  void Expanding(TEventSidePanel* panel);

 private:
  int tag_;
  bool expanded_ = true;
  QToolButton* header_;
  QWidget* content_ = nullptr;
  QVBoxLayout* layout_;
};
