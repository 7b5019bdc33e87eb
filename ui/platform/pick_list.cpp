/*
 * A non-editable combo box drawn flat, whose own item calls keep "no choice" (-1) stable and run
 * OnChange only for the user's picks. The constructor ties OnChange to activated, and addItemText
 * and deleteItem put -1 back after QComboBox's own index changes. setItemHeight swaps the list
 * view's delegate, and paintEvent draws the whole closed field itself.
 */
#include "ui/platform/pick_list.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace tarnovex::platform {
namespace {

// Reports a fixed row height to the list view while keeping the width the style computes.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(height_);
    return size;
  }

 private:
  int height_;
};

constexpr int kArrowWidth = 16;

}  // namespace

PickList::PickList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // activated is sent for the user's choices only; code changes send currentIndexChanged.
  connect(this, &QComboBox::activated, this, [this](int) {
    if (OnChange) OnChange();
  });
}

void PickList::addItemText(const QString& text) {
  const int before = currentIndex();
  addItem(text);
  // QComboBox selects the first item added to an empty list; this undoes that, so a list without a
  // choice keeps none.
  if (before < 0) setCurrentIndex(-1);
}

void PickList::deleteItem(int index) {
  const int before = currentIndex();
  removeItem(index);
  // When the chosen item is deleted, the list is left without a choice rather than taking the
  // choice QComboBox moves to. Deleting another item keeps the choice, though its index may drop
  // by one.
  if (index == before) setCurrentIndex(-1);
}

// The new delegate is parented to the list view.
void PickList::setItemHeight(int pixels) { view()->setItemDelegate(new FixedHeightDelegate(pixels, view())); }

void PickList::paintEvent(QPaintEvent*) {
  // Flat: a one-pixel frame around the field and its arrow box.
  QPainter painter(this);
  const QRect r = rect();
  const QPalette& pal = palette();
  painter.fillRect(r, isEnabled() ? pal.color(QPalette::Base) : pal.color(QPalette::Window));

  // The arrow box spans the last kArrowWidth plus one pixel columns; for a width of 100 it runs
  // from x 83 to 99, and its left edge is the divider line.
  const QRect arrowBox(r.right() - kArrowWidth, r.top(), kArrowWidth + 1, r.height());
  painter.fillRect(arrowBox.adjusted(1, 1, -1, -1), QColor(221, 221, 221));
  painter.setPen(QColor(0, 0, 0));
  painter.drawRect(r.adjusted(0, 0, -1, -1));
  painter.drawLine(arrowBox.left(), r.top(), arrowBox.left(), r.bottom());

  const QPointF centre = QRectF(arrowBox).center();
  QPainterPath arrow;
  arrow.moveTo(centre.x() - 3.5, centre.y() - 1.5);
  arrow.lineTo(centre.x() + 3.5, centre.y() - 1.5);
  arrow.lineTo(centre.x(), centre.y() + 2.0);
  arrow.closeSubpath();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(arrow, isEnabled() ? QColor(0, 0, 0) : QColor(160, 160, 160));
  painter.setRenderHint(QPainter::Antialiasing, false);

  const QRect textRect(r.left() + 3, r.top() + 1, arrowBox.left() - r.left() - 4, r.height() - 2);
  // The field is highlighted only while focused and closed; with the list open, the current text
  // is drawn in the normal text colour.
  if (hasFocus() && !view()->isVisible()) {
    painter.fillRect(textRect.adjusted(-1, 1, 0, -1), pal.color(QPalette::Highlight));
    painter.setPen(pal.color(QPalette::HighlightedText));
  } else {
    painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  }
  painter.setFont(font());
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, currentText());
}

}  // namespace tarnovex::platform
