#pragma once

#include <QLineEdit>

#include <functional>

namespace tarnovex::platform {

class PopupMenu;

// The characters OnKeyPress sees for the keys that type no printable character.
inline constexpr char16_t kBackspaceKey = 8;
inline constexpr char16_t kEnterKey = 13;
inline constexpr char16_t kEscapeKey = 27;

// A one-line entry field.
//
// OnKeyPress sees every typed character before the field does: printable characters,
// backspace, Enter and Escape (the key characters above). It may replace the character, or cancel
// it by setting it to a null QChar; a cancelled character never reaches the field.
// Control characters of shortcuts (Ctrl+C, Ctrl+V ...) and text pasted into the field
// are not filtered.
//
// With a pop-up menu set, a right-button release over the field opens it at the
// pointer while the menu's AutoPopup is on, and shows nothing while it is off;
// without one the field offers its standard edit menu. Shift+F10 asks for the menu as
// the keyboard's menu key does.
//
// The length limit and the frame are set through setMaxChars and setFrameStyle only:
// QLineEdit's own calls for them are not offered.
class Entry : public QLineEdit {
  Q_OBJECT

 public:
  enum class Frame { Flat, None };

  explicit Entry(QWidget* parent = nullptr);

  // The longest text the field takes; 0 means no limit.
  void setMaxChars(int chars);
  int maxChars() const;

  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }

  void setTabStop(bool on);
  bool tabStop() const;

  void setFrameStyle(Frame frame);
  Frame frameStyle() const { return frame_; }

  void setPopupMenu(PopupMenu* menu) { popup_ = menu; }
  PopupMenu* popupMenu() const { return popup_; }

  std::function<void(QChar& key)> OnKeyPress;
  std::function<void(QMouseEvent* event)> OnMouseDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  using QLineEdit::hasFrame;
  using QLineEdit::maxLength;
  using QLineEdit::setFrame;
  using QLineEdit::setMaxLength;

  int tag_ = 0;
  Frame frame_ = Frame::Flat;
  PopupMenu* popup_ = nullptr;
};

}  // namespace tarnovex::platform
