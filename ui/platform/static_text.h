#pragma once

#include <QLabel>

namespace tarnovex::platform {

// Read-only text of a fixed size. Neither Tab nor a click gives it the focus, but code
// can (setFocus). Its caption is kept as given; on screen it breaks into lines at each
// carriage return, line feed or CR LF pair, and wraps long lines at word boundaries.
class StaticText : public QLabel {
  Q_OBJECT

 public:
  enum class Edge { None, Sunken, Single };

  explicit StaticText(QWidget* parent = nullptr);

  // The caption, kept as given; text() is the text as displayed. QLabel's own text
  // calls, which would leave the caption behind, are not offered.
  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }

  void setEdge(Edge edge);
  Edge edge() const { return edge_; }

  // Lets the user select the text with the mouse and copy it (context menu, or Ctrl+C).
  // The control gets no Tab stop and a plain click leaves the focus where it was;
  // only a press that leaves text selected takes the focus, so that Ctrl+C reaches it.
  void setSelectable(bool on);
  bool selectable() const { return selectable_; }

  // The caption as shown: every line break turned into '\n'.
  static QString DisplayText(const QString& caption);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  using QLabel::clear;
  using QLabel::setNum;
  using QLabel::setText;

  void TakeFocusForSelection();

  QString caption_;
  Edge edge_ = Edge::None;
  bool selectable_ = false;
};

}  // namespace tarnovex::platform
