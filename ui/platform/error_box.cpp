#include "ui/platform/error_box.h"

#include "text/program_name.h"
#include "text/win1252.h"

#include <QMessageBox>

namespace tarnovex::platform {

QString ErrorBoxText(const QString& message) {
  if (message.endsWith(QLatin1Char('.'))) return message;
  return message + QLatin1Char('.');
}

void ShowErrorBox(QWidget* owner, const QString& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kProgramName), ErrorBoxText(message),
                  QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ReportError(QWidget* owner, const std::exception& error) {
  ShowErrorBox(owner, FromWin1252(error.what()));
}

}  // namespace tarnovex::platform
