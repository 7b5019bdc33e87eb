#pragma once

#include <QColor>
#include <QPushButton>

#include <functional>

namespace tarnovex::platform {

// A push button drawn in its own face colour with its caption in its own font.
// Up: a raised 3-D edge around the face. Pressed: a one-pixel frame in the shadow
// colour, the caption one pixel right and down. Focused: an extra one-pixel frame in
// the window-frame colour and a dotted focus rectangle 4 pixels inside the edge.
// Disabled: the caption greyed. A double click counts as a second click.
class ColorButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ColorButton(QWidget* parent = nullptr);

  void setColor(const QColor& face);
  QColor color() const { return face_; }

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
};

}  // namespace tarnovex::platform
