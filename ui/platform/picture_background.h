#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace tarnovex::platform {

// The face of a frameless window: a picture drawn unscaled from the top-left corner,
// covering the whole client area. Setting the picture sizes the window to it; the
// background also makes its window frameless. Presses, moves and releases on the
// background are offered to the window through the three callbacks (the window uses
// them to drag itself by a strip of its picture).
class PictureBackground : public QWidget {
  Q_OBJECT

 public:
  // window: the top-level window whose face this is; it becomes the parent.
  explicit PictureBackground(QWidget* window);

  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

  std::function<void(QMouseEvent*)> OnMousePress;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace tarnovex::platform
