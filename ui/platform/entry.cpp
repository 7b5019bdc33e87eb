#include "ui/platform/entry.h"

#include "ui/platform/focus.h"
#include "ui/platform/popup_menu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <limits>

namespace tarnovex::platform {
namespace {

// The character a key press types, or a null QChar for keys that type none.
QChar TypedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(kEnterKey);
    case Qt::Key_Backspace: return QChar(kBackspaceKey);
    case Qt::Key_Escape: return QChar(kEscapeKey);
    default: break;
  }
  // Ctrl with a letter is a shortcut (copy, paste ...), whatever text the event carries;
  // with Alt it may be a character typed through AltGr.
  const Qt::KeyboardModifiers mods = event.modifiers();
  if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier)) return {};
  const QString text = event.text();
  if (text.size() != 1 || !text.at(0).isPrint()) return {};
  return text.at(0);
}

int KeyFor(QChar ch) {
  switch (ch.unicode()) {
    case kEnterKey: return Qt::Key_Return;
    case kBackspaceKey: return Qt::Key_Backspace;
    case kEscapeKey: return Qt::Key_Escape;
    default: break;
  }
  if (ch.unicode() < 0x80) return QChar(ch).toUpper().unicode();
  return Qt::Key_unknown;
}

}  // namespace

Entry::Entry(QWidget* parent) : QLineEdit(parent) {
  setFrameStyle(Frame::Flat);
  SetTabStop(this, true);
}

void Entry::setMaxChars(int chars) {
  setMaxLength(chars <= 0 ? std::numeric_limits<int>::max() : chars);
}

int Entry::maxChars() const {
  return maxLength() == std::numeric_limits<int>::max() ? 0 : maxLength();
}

void Entry::setTabStop(bool on) { SetTabStop(this, on); }

bool Entry::tabStop() const { return TabStop(this); }

void Entry::setFrameStyle(Frame frame) {
  frame_ = frame;
  // The flat frame is drawn by paintEvent, one pixel wide; the style's frame is never used.
  setFrame(false);
  const int margin = frame == Frame::Flat ? 1 : 0;
  setTextMargins(margin, margin, margin, margin);
  update();
}

void Entry::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    // The desktop's other key for a field's menu, asked for as the menu key asks.
    const QPoint at = cursorRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at), event->modifiers());
    contextMenuEvent(&request);
    return;
  }
  const QChar typed = TypedCharacter(*event);
  if (typed.isNull() || !OnKeyPress) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QChar key = typed;
  QPointer<Entry> self(this);
  OnKeyPress(key);
  if (!self) return;
  if (key.isNull()) {
    event->accept();
    return;
  }
  if (key == typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent replaced(QEvent::KeyPress, KeyFor(key), event->modifiers() & Qt::ShiftModifier,
                     key.isPrint() ? QString(key) : QString());
  QLineEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

void Entry::mousePressEvent(QMouseEvent* event) {
  QPointer<Entry> self(this);
  QLineEdit::mousePressEvent(event);
  if (self && OnMouseDown) OnMouseDown(event);
}

void Entry::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::RightButton && popup_ && popup_->autoPopup() &&
      rect().contains(event->position().toPoint())) {
    popup_->popup(event->globalPosition().toPoint());
  }
}

void Entry::contextMenuEvent(QContextMenuEvent* event) {
  if (!popup_) {
    QLineEdit::contextMenuEvent(event);
    return;
  }
  // A mouse request is answered at the right-button release; the keyboard's menu key
  // runs the same press handler first, so that the menu acts on this field.
  event->accept();
  if (event->reason() != QContextMenuEvent::Keyboard) return;
  QPointer<Entry> self(this);
  if (OnMouseDown) {
    const QPointF local = event->pos();
    QMouseEvent press(QEvent::MouseButtonPress, local, mapToGlobal(local), Qt::RightButton,
                      Qt::RightButton, event->modifiers());
    OnMouseDown(&press);
  }
  if (self && popup_->autoPopup()) popup_->popup(event->globalPos());
}

void Entry::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (frame_ != Frame::Flat) return;
  QPainter painter(this);
  painter.setPen(QColor(0, 0, 0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tarnovex::platform
