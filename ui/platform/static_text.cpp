#include "ui/platform/static_text.h"

#include "ui/platform/accessibility.h"

#include <QAccessible>
#include <QMouseEvent>

namespace tarnovex::platform {

StaticText::StaticText(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(true);
  // Text starts right inside the edge; QLabel would indent it from a framed edge.
  setIndent(0);
  setFocusPolicy(Qt::NoFocus);
  EnsureAccessibleDescriptions();
}

QString StaticText::DisplayText(const QString& caption) {
  QString shown = caption;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void StaticText::setCaption(const QString& caption) {
  caption_ = caption;
  const QString before = text();
  setText(DisplayText(caption));
  if (text() != before) {
    // A screen reader speaks the new text of a result as it comes.
    QAccessibleTextUpdateEvent event(this, 0, before, text());
    QAccessible::updateAccessibility(&event);
  }
}

void StaticText::setEdge(Edge edge) {
  edge_ = edge;
  switch (edge) {
    case Edge::None:
      setFrameStyle(QFrame::NoFrame | QFrame::Plain);
      break;
    case Edge::Sunken:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      setLineWidth(1);
      break;
    case Edge::Single:
      setFrameStyle(QFrame::Box | QFrame::Plain);
      setLineWidth(1);
      break;
  }
}

void StaticText::setSelectable(bool on) {
  selectable_ = on;
  const Qt::FocusPolicy policy = focusPolicy();
  // Selectable by mouse only: with the focus, Ctrl+C and Ctrl+A still work, and no text
  // cursor shows in a text that cannot be edited.
  setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
  setFocusPolicy(policy);
}

void StaticText::TakeFocusForSelection() {
  if (selectable_ && hasSelectedText() && !hasFocus()) setFocus(Qt::MouseFocusReason);
}

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  TakeFocusForSelection();
}

void StaticText::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  TakeFocusForSelection();
}

}  // namespace tarnovex::platform
