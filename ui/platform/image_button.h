#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace tarnovex::platform {

// A button drawn from pictures. It never takes the focus and is always the size of
// the picture it shows (a button without any picture keeps the size it was given).
//
// Setting the normal picture shows it at once; the other pictures are only stored.
// Each change of face below happens only when the picture to switch to exists:
//  - left button pressed on it: the pressed picture, for as long as the pointer stays
//    on it; the normal picture while the held pointer is off it;
//  - left button released on it: OnClick runs first, then the hover picture shows,
//    else the release picture, else the normal picture;
//  - left button released off it: the release picture, else the normal one; no click;
//  - pointer leaving it with no button held: the normal picture;
//  - disabled: the disabled picture; enabled again: the picture shown before.
// Right and middle buttons do nothing; a disabled button gets no mouse input.
//
// click() is the same click without the mouse (keys, screen readers): OnClick runs,
// then the pictures change as after a release on the button; a disabled button, or
// one held down by the mouse, does not click.
class ImageButton : public QWidget {
  Q_OBJECT

 public:
  enum class Face { None, Normal, Up, Down, Disabled, Over };

  explicit ImageButton(QWidget* parent = nullptr);

  void setBitmap(const QPixmap& picture);
  void setBitmapUp(const QPixmap& picture) { up_ = picture; }
  void setBitmapDown(const QPixmap& picture) { down_ = picture; }
  void setBitmapDisabled(const QPixmap& picture) { disabled_ = picture; }
  void setBitmapOver(const QPixmap& picture) { over_ = picture; }

  const QPixmap& bitmap() const { return normal_; }
  const QPixmap& bitmapUp() const { return up_; }
  const QPixmap& bitmapDown() const { return down_; }
  const QPixmap& bitmapDisabled() const { return disabled_; }
  const QPixmap& bitmapOver() const { return over_; }

  // Which picture is on show, and the picture itself.
  Face face() const { return face_; }
  const QPixmap& shownPicture() const { return picture(face_); }

  void click();

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const QPixmap& picture(Face face) const;
  // Switches to the face when it has a picture; returns whether it did.
  bool show(Face face);
  void Clicked();

  QPixmap normal_, up_, down_, disabled_, over_;
  Face face_ = Face::None;
  Face faceBeforeDisable_ = Face::None;
  bool held_ = false;
  bool heldInside_ = false;
};

}  // namespace tarnovex::platform
