#pragma once

#include <QLabel>

namespace platform {

// Read-only text of a fixed size. Neither Tab nor a click gives it the focus, but code
// can (setFocus). Its caption is kept as given; on screen it breaks into lines at each
// carriage return, line feed or CR LF pair, and wraps long lines at word boundaries.
class StaticText : public QLabel {
  Q_OBJECT

 public:
  enum class Edge { None, Sunken, Single };

  explicit StaticText(QWidget* parent = nullptr);

  // Use these, not QLabel::setText: text() is the text as displayed.
  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }

  void setEdge(Edge edge);
  Edge edge() const { return edge_; }

  // Lets the user select the text with the mouse and copy it, without giving the
  // control a Tab stop or a focus on click.
  void setSelectable(bool on);

  // The caption as shown: every line break turned into '\n'.
  static QString DisplayText(const QString& caption);

 private:
  QString caption_;
  Edge edge_ = Edge::None;
};

}  // namespace platform
