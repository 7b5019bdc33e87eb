#include "ui/platform/label.h"

#include <QMouseEvent>

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString& caption) {
  setText(caption);
  if (autoSize_ && !wordWrap()) {
    resize(fontMetrics().horizontalAdvance(caption) + 1, height());
  }
}

void Label::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) held_ = true;
  QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = held_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) held_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click && OnClick) OnClick();
}

}  // namespace platform
