#pragma once

#include <QComboBox>

#include <functional>

namespace tarnovex::platform {

// A drop-down list from which the user picks; nothing can be typed. OnChange runs only
// when the user chooses an item, never when code selects, adds or deletes one. The
// choice is an index, -1 when no item is chosen; adding items to a list without a
// choice leaves it without one. Items and the choice go through the calls below
// only: QComboBox's own, which keep other rules, are not offered.
class PickList : public QComboBox {
  Q_OBJECT

 public:
  explicit PickList(QWidget* parent = nullptr);

  void addItemText(const QString& text);
  void deleteItem(int index);
  void setItemIndex(int index) { setCurrentIndex(index); }
  int itemIndex() const { return currentIndex(); }

  // Height of one item in the open list.
  void setItemHeight(int pixels);

  std::function<void()> OnChange;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  using QComboBox::addItem;
  using QComboBox::addItems;
  using QComboBox::currentIndex;
  using QComboBox::insertItem;
  using QComboBox::insertItems;
  using QComboBox::removeItem;
  using QComboBox::setCurrentIndex;
};

}  // namespace tarnovex::platform
