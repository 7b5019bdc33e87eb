#pragma once

#include <QMenu>

namespace tarnovex::platform {

// A pop-up menu. While AutoPopup is on, a control that carries it opens it by itself
// at a right-button release over the control (see Entry). Entries are added with
// addEntry only, so that each has its name.
class PopupMenu : public QMenu {
  Q_OBJECT

 public:
  explicit PopupMenu(QWidget* parent = nullptr) : QMenu(parent) {}

  void setAutoPopup(bool on) { autoPopup_ = on; }
  bool autoPopup() const { return autoPopup_; }

  // An entry named objectName, with its caption; "-" makes a separator line.
  QAction* addEntry(const QString& objectName, const QString& caption);

 private:
  using QMenu::addAction;
  using QMenu::addSeparator;

  bool autoPopup_ = true;
};

}  // namespace tarnovex::platform
