#pragma once

#include <QLabel>

#include <functional>

namespace tarnovex::platform {

// A windowless caption. It takes no focus. With AutoSize on (the default) a new
// caption set through setCaption fits the label's width to the text, keeping its
// place and height. A left-button press and release over it run OnClick; so do Enter
// and Space when it has the focus, which only the Tab key gives it, and only when its
// focus policy lets Tab in: it then shows a dotted focus frame. QLabel's own text
// calls, which would skip the fitting, are not offered.
class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return text(); }

  void setAutoSize(bool on) { autoSize_ = on; }
  bool autoSize() const { return autoSize_; }

  std::function<void()> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  using QLabel::clear;
  using QLabel::setNum;
  using QLabel::setText;

  bool autoSize_ = true;
  bool held_ = false;
};

}  // namespace tarnovex::platform
