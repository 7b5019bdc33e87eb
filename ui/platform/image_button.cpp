#include "ui/platform/image_button.h"

#include "ui/platform/accessibility.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace tarnovex::platform {

ImageButton::ImageButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoMousePropagation);
  EnsureAccessibleDescriptions();
}

void ImageButton::setBitmap(const QPixmap& picture) {
  normal_ = picture;
  // A disabled button keeps its disabled picture; the new one shows on enabling.
  if (!isEnabled() && face_ == Face::Disabled) {
    faceBeforeDisable_ = Face::Normal;
    return;
  }
  if (!show(Face::Normal)) face_ = Face::None;
  update();
}

const QPixmap& ImageButton::picture(Face face) const {
  static const QPixmap kNone;
  switch (face) {
    case Face::Normal:
      return normal_;
    case Face::Up:
      return up_;
    case Face::Down:
      return down_;
    case Face::Disabled:
      return disabled_;
    case Face::Over:
      return over_;
    case Face::None:
      break;
  }
  return kNone;
}

bool ImageButton::show(Face face) {
  const QPixmap& shown = picture(face);
  if (shown.isNull()) return false;
  face_ = face;
  resize(shown.deviceIndependentSize().toSize());
  update();
  return true;
}

void ImageButton::paintEvent(QPaintEvent*) {
  const QPixmap& shown = shownPicture();
  if (shown.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, shown);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  held_ = true;
  heldInside_ = true;
  show(Face::Down);
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is an ordinary press.
  mousePressEvent(event);
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
  if (!held_) return;
  const bool inside = rect().contains(event->position().toPoint());
  if (inside == heldInside_) return;
  heldInside_ = inside;
  show(inside ? Face::Down : Face::Normal);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !held_) return;
  held_ = false;
  if (!rect().contains(event->position().toPoint())) {
    if (!show(Face::Up)) show(Face::Normal);
    return;
  }
  Clicked();
}

void ImageButton::click() {
  if (!isEnabled() || held_) return;
  Clicked();
}

void ImageButton::Clicked() {
  // The handler may change this button's pictures (the release picture shown next is
  // the one it leaves), disable the button, or delete it.
  QPointer<ImageButton> self(this);
  if (OnClick) OnClick();
  if (!self || !isEnabled()) return;
  if (!show(Face::Over) && !show(Face::Up)) show(Face::Normal);
}

void ImageButton::leaveEvent(QEvent*) {
  if (!held_ && isEnabled()) show(Face::Normal);
}

void ImageButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    if (!isEnabled()) {
      // A press in progress is cancelled: the button comes back at rest.
      faceBeforeDisable_ = held_ ? Face::Normal : face_;
      held_ = false;
      show(Face::Disabled);
    } else if (face_ == Face::Disabled) {
      if (!show(faceBeforeDisable_)) show(Face::Normal);
    }
  }
  QWidget::changeEvent(event);
}

}  // namespace tarnovex::platform
