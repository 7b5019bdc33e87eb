/*
 * Paints a push button itself: a face in a chosen colour, a two-tone bevel and a caption, greyed
 * when disabled. Pressed or focused, a black frame comes first and everything else moves one pixel
 * inward; clicks reach OnClick through the clicked signal.
 */
#include "ui/platform/color_button.h"

#include <QPainter>

namespace tarnovex::platform {
namespace {

const QColor kHighlight(255, 255, 255);
const QColor kLight(227, 227, 227);
const QColor kShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);
const QColor kWindowFrame(0, 0, 0);
const QColor kGreyText(160, 160, 160);

void Line(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour) {
  painter.setPen(colour);
  painter.drawLine(x1, y1, x2, y2);
}

}  // namespace

// The face starts as the palette's button colour; OnClick is tested because calling an empty
// std::function throws.
ColorButton::ColorButton(QWidget* parent) : QPushButton(parent), face_(palette().color(QPalette::Button)) {
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

void ColorButton::setColor(const QColor& face) {
  face_ = face;
  update();
}

void ColorButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect r = rect();
  if (hasFocus() || isDown()) {
    painter.setPen(kWindowFrame);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    // On an 80x24 button the frame covers 0..79 by 0..23, and the face and its edge then fit in
    // 1..78 by 1..22.
    r.adjust(1, 1, -1, -1);
  }
  painter.fillRect(r, face_);
  if (isDown()) {
    painter.setPen(kShadow);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    const int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    // The highlight lines stop one pixel short so the dark shadow lines drawn later own the
    // corners.
    Line(painter, left, top, right - 1, top, kHighlight);
    Line(painter, left, top, left, bottom - 1, kHighlight);
    Line(painter, left + 1, top + 1, right - 2, top + 1, kLight);
    Line(painter, left + 1, top + 1, left + 1, bottom - 2, kLight);
    Line(painter, left, bottom, right, bottom, kDarkShadow);
    Line(painter, right, top, right, bottom, kDarkShadow);
    Line(painter, left + 1, bottom - 1, right - 1, bottom - 1, kShadow);
    Line(painter, right - 1, top + 1, right - 1, bottom - 1, kShadow);
  }

  QRect textRect = rect();
  if (isDown()) textRect.translate(1, 1);
  painter.setFont(font());
  if (isEnabled()) {
    painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignCenter, text());
  } else {
    painter.setPen(kHighlight);
    // A white copy one pixel down and right, under the grey caption, gives the etched disabled
    // look.
    painter.drawText(textRect.translated(1, 1), Qt::AlignCenter, text());
    painter.setPen(kGreyText);
    painter.drawText(textRect, Qt::AlignCenter, text());
  }

  if (hasFocus()) {
    QPen dotted(Qt::black, 1, Qt::DotLine);
    painter.setPen(dotted);
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
  }
}

}  // namespace tarnovex::platform
