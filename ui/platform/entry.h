#pragma once

#include <QClipboard>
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
// Every character that is about to enter the field passes its filters first, one at
// a time, however it comes: typed, pasted (the paste keys, the edit menu, the middle
// button's selection), dropped, or committed by an input method (dead keys, compose).
// CanHold, when set, names the characters the field can hold at all; OnKeyPress then
// sees the character and may replace it, or cancel it by setting it to a null QChar.
// OnKeyPress also sees the typed keys that insert nothing: backspace, Enter and Escape
// (the key characters above); a cancelled key does nothing. In text that arrives
// whole, a control character (a line break, a tab) comes through as the space the
// field shows for it, so that the filter never takes it for a key. While OnKeyPress
// runs, textBeforeInsertion() and textAfterInsertion() hold what will stand on either
// side of the character once it is in.
//
// A character left out, by the filters or by the length limit, is signalled by
// inputDropped() and the platform's beep; a pasted text of which nothing is left
// changes nothing. Control characters of shortcuts (Ctrl+C, Ctrl+V ...) are not
// characters of the text and reach no filter.
//
// With a pop-up menu set, a right-button release over the field opens it at the
// pointer while the menu's AutoPopup is on, and shows nothing while it is off;
// without one the field offers its standard edit menu. Shift+F10 asks for the menu as
// the keyboard's menu key does.
//
// The field takes text of any length unless setMaxChars limits it. The length limit
// and the frame are set through setMaxChars and setFrameStyle only: QLineEdit's own
// calls for them are not offered.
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

  // The clipboard's text into the field, through the filters, as the paste keys do.
  void paste();

  QString textBeforeInsertion() const { return kept_ ? before_ + *kept_ : before_; }
  const QString& textAfterInsertion() const { return after_; }

  std::function<bool(QChar ch)> CanHold;
  std::function<void(QChar& key)> OnKeyPress;
  std::function<void(QMouseEvent* event)> OnMouseDown;

 signals:
  void inputDropped();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  using QLineEdit::hasFrame;
  using QLineEdit::maxLength;
  using QLineEdit::setFrame;
  using QLineEdit::setMaxLength;

  bool Filtered() const { return CanHold || OnKeyPress; }
  // The text as it passes the filters, landing between `before` and `after`;
  // `dropped` tells whether any character was left out.
  QString FilterText(const QString& text, const QString& before, const QString& after, bool& dropped);
  // Inserts the text over the selection, or at the cursor, as a paste does.
  void InsertFiltered(const QString& text);
  void PasteFrom(QClipboard::Mode mode);

  int tag_ = 0;
  Frame frame_ = Frame::Flat;
  PopupMenu* popup_ = nullptr;
  // Where the character being filtered lands: after before_ and what was kept of
  // the same text so far, before after_.
  QString before_;
  const QString* kept_ = nullptr;
  QString after_;
};

}  // namespace tarnovex::platform
