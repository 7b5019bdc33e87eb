#include "ui/platform/accessibility.h"

#include "ui/platform/image_button.h"
#include "ui/platform/label.h"
#include "ui/platform/pick_list.h"
#include "ui/platform/picture_background.h"
#include "ui/platform/static_text.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QVariant>

namespace tarnovex::platform {
namespace {

constexpr const char* kRoleProperty = "tarnovexAccessibleRole";

// Whether another control of the window covers this one's centre, as an open panel
// does: a reader neither sees it nor presses it there, as the mouse cannot.
bool Covered(QWidget* control) { return control->isVisible() && !ClickWouldReach(control); }

// Whether a reader's press reaches the control, as a click could.
bool Pressable(QWidget* control) { return ClickWouldReach(control); }

// The state Qt gives a widget, made invisible where another control covers it.
QAccessible::State Uncovered(QAccessible::State state, QWidget* control) {
  if (Covered(control)) state.invisible = true;
  return state;
}

class ImageButtonDescription : public QAccessibleWidget {
 public:
  explicit ImageButtonDescription(ImageButton* button) : QAccessibleWidget(button, QAccessible::PushButton) {}

  ImageButton* button() const { return static_cast<ImageButton*>(widget()); }

  QAccessible::Role role() const override { return button()->OnClick ? QAccessible::PushButton : QAccessible::Graphic; }

  QAccessible::State state() const override { return Uncovered(QAccessibleWidget::state(), widget()); }

  QStringList actionNames() const override {
    if (!button()->OnClick) return {};
    return {pressAction()};
  }

  void doAction(const QString& actionName) override {
    if (actionName == pressAction() && Pressable(button())) button()->click();
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A label with a click handler is a link; any other is a plain label. Decided at each
// question: the description may be made before the handler is set.
class LabelDescription : public QAccessibleWidget {
 public:
  explicit LabelDescription(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  Label* label() const { return static_cast<Label*>(widget()); }

  QAccessible::Role role() const override { return label()->OnClick ? QAccessible::Link : QAccessible::StaticText; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->caption();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override { return Uncovered(QAccessibleWidget::state(), widget()); }

  QStringList actionNames() const override {
    if (!label()->OnClick) return {};
    return {pressAction()};
  }

  void doAction(const QString& actionName) override {
    if (actionName == pressAction() && label()->isEnabled() && label()->OnClick && Pressable(label())) {
      label()->OnClick();
    }
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt on Linux names a list by its chosen item and leaves its label to a visible
// caption, which this window's lists lack. Here the list is named by its accessible
// name, its chosen item is its value, its list its one child while open, and its menu
// action opens or closes the list.
class PickListDescription : public QAccessibleWidget {
 public:
  explicit PickListDescription(PickList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  PickList* list() const { return static_cast<PickList*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value || (t == QAccessible::Name && list()->accessibleName().isEmpty())) {
      return list()->currentText();
    }
    return QAccessibleWidget::text(t);
  }

  // The items of a closed list would say they are showing: the list is a child only
  // while it is open.
  int childCount() const override { return list()->view()->isVisible() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && childCount() == 1 && child->object() == list()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State state = Uncovered(QAccessibleWidget::state(), widget());
    state.expandable = true;
    state.expanded = list()->view()->isVisible();
    return state;
  }

  QStringList actionNames() const override { return QStringList{showMenuAction()} + QAccessibleWidget::actionNames(); }

  void doAction(const QString& actionName) override {
    if (actionName != showMenuAction()) {
      QAccessibleWidget::doAction(actionName);
    } else if (list()->view()->isVisible()) {
      list()->hidePopup();
    } else {
      list()->showPopup();
    }
  }
};

// The caption as text; its name is the accessible name when one is set, otherwise the
// caption itself, as for any label.
class StaticTextDescription : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit StaticTextDescription(StaticText* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

  StaticText* label() const { return static_cast<StaticText*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->text();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override { return Uncovered(QAccessibleWidget::state(), widget()); }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !label()->hasSelectedText()) return;
    *startOffset = label()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(label()->selectedText().size());
  }
  int selectionCount() const override { return label()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override { label()->setSelection(0, 0); }
  void setSelection(int, int startOffset, int endOffset) override {
    label()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    return label()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(label()->text().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    if (offset < 0 || offset > *endOffset) *startOffset = *endOffset = offset;
    return {};
  }
};

QAccessibleInterface* Describe(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (auto* button = qobject_cast<ImageButton*>(widget); button && className == button->metaObject()->className()) {
    return new ImageButtonDescription(button);
  }
  if (auto* label = qobject_cast<Label*>(widget); label && className == label->metaObject()->className()) {
    return new LabelDescription(label);
  }
  if (auto* list = qobject_cast<PickList*>(widget); list && className == list->metaObject()->className()) {
    return new PickListDescription(list);
  }
  if (auto* text = qobject_cast<StaticText*>(widget); text && className == text->metaObject()->className()) {
    return new StaticTextDescription(text);
  }
  if (qobject_cast<PictureBackground*>(widget) && className == widget->metaObject()->className()) {
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  }
  const QVariant role = widget->property(kRoleProperty);
  if (role.isValid() && className == widget->metaObject()->className()) {
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
  }
  return nullptr;
}

}  // namespace

bool ClickWouldReach(QWidget* control) {
  if (!control->isVisible()) return false;
  QWidget* window = control->window();
  if (window == control) return true;
  QWidget* hit = window->childAt(control->mapTo(window, control->rect().center()));
  return hit && (hit == control || control->isAncestorOf(hit));
}

void EnsureAccessibleDescriptions() {
  static const bool installed = [] {
    QAccessible::installFactory(&Describe);
    return true;
  }();
  (void)installed;
}

void SetAccessibleRole(QWidget* container, QAccessible::Role role) {
  EnsureAccessibleDescriptions();
  container->setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace tarnovex::platform
