#include "ui/platform/entry.h"

#include "ui/platform/focus.h"
#include "ui/platform/popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace tarnovex::platform {
namespace {

// Ctrl with a letter is a shortcut (copy, paste ...), whatever text the event carries;
// with Alt it may be a character typed through AltGr.
bool IsShortcut(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  return (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
}

// The character a key press types, or a null QChar for keys that type none or more
// than one.
QChar TypedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(kEnterKey);
    case Qt::Key_Backspace:
      return QChar(kBackspaceKey);
    case Qt::Key_Escape:
      return QChar(kEscapeKey);
    default:
      break;
  }
  if (IsShortcut(event)) return {};
  const QString text = event.text();
  if (text.size() != 1 || !text.at(0).isPrint()) return {};
  return text.at(0);
}

// A key press that types more than one character at once: a character outside the
// 16-bit range, or text that a keyboard layout or an input method sends in one key.
bool TypesText(const QKeyEvent& event) {
  if (IsShortcut(event) || event.text().size() < 2) return false;
  const QList<uint> characters = event.text().toUcs4();
  return !characters.isEmpty() && QChar::isPrint(characters.first());
}

bool IsKeyCharacter(QChar ch) {
  return ch.unicode() == kBackspaceKey || ch.unicode() == kEnterKey || ch.unicode() == kEscapeKey;
}

int KeyFor(QChar ch) {
  switch (ch.unicode()) {
    case kEnterKey:
      return Qt::Key_Return;
    case kBackspaceKey:
      return Qt::Key_Backspace;
    case kEscapeKey:
      return Qt::Key_Escape;
    default:
      break;
  }
  if (ch.unicode() < 0x80) return QChar(ch).toUpper().unicode();
  return Qt::Key_unknown;
}

}  // namespace

Entry::Entry(QWidget* parent) : QLineEdit(parent) {
  setFrameStyle(Frame::Flat);
  SetTabStop(this, true);
  // QLineEdit would cut any text at 32767 characters without a word.
  setMaxChars(0);
  connect(this, &QLineEdit::inputRejected, this, &Entry::inputDropped);
  connect(this, &Entry::inputDropped, this, [] { QApplication::beep(); });
}

void Entry::setMaxChars(int chars) { setMaxLength(chars <= 0 ? std::numeric_limits<int>::max() : chars); }

int Entry::maxChars() const { return maxLength() == std::numeric_limits<int>::max() ? 0 : maxLength(); }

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

void Entry::paste() { PasteFrom(QClipboard::Clipboard); }

QString Entry::FilterText(const QString& text, const QString& before, const QString& after, bool& dropped) {
  QString kept;
  // What is left after the limit: the rest would be cut on the way in.
  const qsizetype room = static_cast<qsizetype>(maxLength()) - before.size() - after.size();
  QPointer<Entry> self(this);
  before_ = before;
  kept_ = &kept;
  after_ = after;
  // Whether the character passes unchanged, or as the filter replaced it.
  const auto passes = [&](QChar& ch) {
    if (CanHold && !CanHold(ch)) return false;
    if (OnKeyPress) {
      const QChar offered = ch;
      OnKeyPress(ch);
      if (!self) return false;
      // A key character is no text: replaced by one, the character is left out.
      if (ch.isNull() || ch.unicode() < 0x20) return false;
      if (ch != offered && CanHold && !CanHold(ch)) return false;
    }
    return true;
  };
  for (qsizetype i = 0; i < text.size() && self; ++i) {
    if (kept.size() >= room) {
      dropped = true;
      break;
    }
    QChar ch = text.at(i);
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      // One character in two halves: both go in unchanged, or neither does.
      QChar high = ch, low = text.at(++i);
      if (kept.size() + 2 <= room && passes(high) && high == ch) {
        kept += high;
        if (passes(low) && low == text.at(i)) {
          kept += low;
          continue;
        }
        kept.chop(1);
      }
      dropped = true;
      continue;
    }
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) ch = QLatin1Char(' ');
    if (passes(ch)) {
      kept += ch;
    } else {
      dropped = true;
    }
  }
  if (self) {
    before_.clear();
    kept_ = nullptr;
    after_.clear();
  }
  return kept;
}

void Entry::InsertFiltered(const QString& text) {
  const QString current = QLineEdit::text();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int end = hasSelectedText() ? selectionEnd() : start;
  bool dropped = false;
  QPointer<Entry> self(this);
  const QString kept = FilterText(text, current.left(start), current.mid(end), dropped);
  if (!self) return;
  if (!kept.isEmpty()) insert(kept);
  if (dropped) emit inputDropped();
}

void Entry::PasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  if (!Filtered()) {
    if (mode == QClipboard::Clipboard)
      QLineEdit::paste();
    else
      insert(QGuiApplication::clipboard()->text(mode));
    return;
  }
  InsertFiltered(QGuiApplication::clipboard()->text(mode));
}

void Entry::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    // The desktop's other key for a field's menu, asked for as the menu key asks.
    const QPoint at = cursorRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at), event->modifiers());
    contextMenuEvent(&request);
    return;
  }
  if (!Filtered()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    // On X11, Ctrl+Shift+Insert pastes the mouse selection.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    PasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
    return;
  }
  const QChar typed = TypedCharacter(*event);
  if (typed.isNull()) {
    if (TypesText(*event) && !isReadOnly()) {
      InsertFiltered(event->text());
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  const bool keyCharacter = IsKeyCharacter(typed);
  QChar key = typed;
  if (!keyCharacter && CanHold && !CanHold(key)) key = QChar();
  if (!key.isNull() && OnKeyPress) {
    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : start;
    before_ = current.left(start);
    after_ = current.mid(end);
    QPointer<Entry> self(this);
    OnKeyPress(key);
    if (!self) return;
    before_.clear();
    after_.clear();
    if (!key.isNull() && key != typed && CanHold && !IsKeyCharacter(key) && !CanHold(key)) key = QChar();
  }
  if (key.isNull()) {
    if (!keyCharacter) emit inputDropped();
    event->accept();
    return;
  }
  if (key == typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent replaced(
      QEvent::KeyPress, KeyFor(key), event->modifiers() & Qt::ShiftModifier, key.isPrint() ? QString(key) : QString());
  QLineEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

void Entry::inputMethodEvent(QInputMethodEvent* event) {
  if (!Filtered() || isReadOnly() || event->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // The commit replaces the selection, then the stretch the input method names
  // around the cursor.
  QString current = text();
  int at = cursorPosition();
  if (hasSelectedText()) {
    at = selectionStart();
    current.remove(at, selectionEnd() - at);
  }
  at = std::clamp(at + event->replacementStart(), 0, static_cast<int>(current.size()));
  const QString after = current.mid(at + event->replacementLength());
  bool dropped = false;
  QPointer<Entry> self(this);
  const QString kept = FilterText(event->commitString(), current.left(at), after, dropped);
  if (!self) return;
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
  event->setAccepted(filtered.isAccepted());
  if (dropped) emit inputDropped();
}

void Entry::mousePressEvent(QMouseEvent* event) {
  QPointer<Entry> self(this);
  QLineEdit::mousePressEvent(event);
  if (self && OnMouseDown) OnMouseDown(event);
}

void Entry::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the mouse selection where it was pressed.
  if (event->button() == Qt::MiddleButton && Filtered() && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    PasteFrom(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::RightButton && popup_ && popup_->autoPopup() &&
      rect().contains(event->position().toPoint())) {
    popup_->popup(event->globalPosition().toPoint());
  }
}

void Entry::contextMenuEvent(QContextMenuEvent* event) {
  if (!popup_) {
    QMenu* menu = createStandardContextMenu();
    // The standard menu's paste goes through the filters too; its action is the one
    // connected to QLineEdit's own paste, by name or by address as Qt chose.
    for (QAction* action : menu->actions()) {
      if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
          disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
        connect(action, &QAction::triggered, this, &Entry::paste);
      }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
    return;
  }
  // A mouse request is answered at the right-button release; the keyboard's menu key
  // runs the same press handler first, so that the menu acts on this field.
  event->accept();
  if (event->reason() != QContextMenuEvent::Keyboard) return;
  QPointer<Entry> self(this);
  if (OnMouseDown) {
    const QPointF local = event->pos();
    QMouseEvent press(
        QEvent::MouseButtonPress, local, mapToGlobal(local), Qt::RightButton, Qt::RightButton, event->modifiers());
    OnMouseDown(&press);
  }
  if (self && popup_->autoPopup()) popup_->popup(event->globalPos());
}

void Entry::dropEvent(QDropEvent* event) {
  const QMimeData* offered = event->mimeData();
  if (!Filtered() || isReadOnly() || !offered->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  const int at = cursorPositionAt(event->position().toPoint());
  const QString current = text();
  bool dropped = false;
  QPointer<Entry> self(this);
  const QString kept = FilterText(offered->text(), current.left(at), current.mid(at), dropped);
  if (!self) return;
  if (kept == offered->text()) {
    QLineEdit::dropEvent(event);
    return;
  }
  if (dropped) emit inputDropped();
  // What the field leaves out stays where it came from: a text taken only in part is
  // copied, never moved.
  const Qt::DropActions action = dropped ? Qt::DropActions(Qt::CopyAction) : Qt::DropActions(event->proposedAction());
  if (kept.isEmpty() || !(event->possibleActions() & action)) {
    event->ignore();
    return;
  }
  QMimeData filtered;
  filtered.setText(kept);
  QDropEvent taken(event->position(), action, &filtered, event->buttons(), event->modifiers());
  QLineEdit::dropEvent(&taken);
  event->setDropAction(taken.dropAction());
  event->setAccepted(taken.isAccepted());
}

void Entry::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (frame_ != Frame::Flat) return;
  QPainter painter(this);
  painter.setPen(QColor(0, 0, 0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tarnovex::platform
