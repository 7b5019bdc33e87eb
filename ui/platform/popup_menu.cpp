/*
 * Adds a named entry, turning the caption "-" into a separator.
 */
#include "ui/platform/popup_menu.h"

namespace tarnovex::platform {

QAction* PopupMenu::addEntry(const QString& objectName, const QString& caption) {
  QAction* entry = caption == QLatin1String("-") ? addSeparator() : addAction(caption);
  entry->setObjectName(objectName);
  return entry;
}

}  // namespace tarnovex::platform
