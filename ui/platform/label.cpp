/*
 * Plain-text caption that can fit its width to its text and act as a button. setCaption is the
 * only way text comes in, so the fitting runs on each change. held_ links press to release so that
 * OnClick runs only for a left press and release both on the label. Enter, Return or Space also
 * run it while the label has the focus, which paintEvent then frames.
 */
#include "ui/platform/label.h"

#include "ui/platform/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tarnovex::platform {

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  EnsureAccessibleDescriptions();
}

void Label::setCaption(const QString& caption) {
  setText(caption);
  if (autoSize_ && !wordWrap()) {
    // Italic and bold faces may reach past their advance; the label shows them whole.
    const QFontMetrics metrics = fontMetrics();
    // Takes the wider of the advance and the ink's right edge plus one; an advance of 40 with ink
    // reaching x 42 gives width 43, and the height stays.
    resize(std::max(metrics.horizontalAdvance(caption), metrics.boundingRect(caption).right() + 1), height());
  }
}

void Label::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) held_ = true;
  QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  // The click is decided before held_ is cleared, so a press outside followed by a release inside,
  // or a release dragged off the label, runs nothing.
  const bool click = held_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) held_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click && OnClick) OnClick();
}

void Label::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (OnClick && event->modifiers() == Qt::NoModifier &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    event->accept();
    OnClick();
    return;
  }
  QLabel::keyPressEvent(event);
}

void Label::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tarnovex::platform
