#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace tarnovex {

// The window's controls that the user cannot see for a while (under the open
// watchlist, below the title strip of the rolled-up window): hidden as well, so
// that screen readers and the Tab key skip them, which changes nothing on screen.
// Shown again, the same controls come back and the focus returns where it was.
class OutOfSight {
 public:
  // Hides the window's shown direct children for which `unseen` holds.
  void Hide(QWidget& window, const std::function<bool(const QWidget&)>& unseen);
  void ShowAgain();

 private:
  std::vector<QPointer<QWidget>> hidden_;
  QPointer<QWidget> focus_;
};

}  // namespace tarnovex
