#include "ui/platform/picture_background.h"

#include "ui/platform/accessibility.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tarnovex::platform {

PictureBackground::PictureBackground(QWidget* window) : QWidget(window) {
  window->setWindowFlag(Qt::FramelessWindowHint, true);
  window->installEventFilter(this);
  setGeometry(window->rect());
  setFocusPolicy(Qt::NoFocus);
  EnsureAccessibleDescriptions();
}

void PictureBackground::setPicture(const QPixmap& picture) {
  picture_ = picture;
  if (!picture_.isNull()) {
    parentWidget()->setFixedSize(picture_.deviceIndependentSize().toSize());
    // A window not yet shown gets its resize event only when shown.
    setGeometry(parentWidget()->rect());
  }
  update();
}

bool PictureBackground::eventFilter(QObject* watched, QEvent* event) {
  // The background always fills the client area, also when the window is rolled up.
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  return false;
}

void PictureBackground::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void PictureBackground::mousePressEvent(QMouseEvent* event) {
  if (OnMousePress) OnMousePress(event);
}

void PictureBackground::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void PictureBackground::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseRelease) OnMouseRelease(event);
}

}  // namespace tarnovex::platform
