/*
 * Modal message boxes captioned with the program's name and shown in plain text, and a reporter
 * that shows an exception's what() as an error.
 */
#include "ui/platform/error_box.h"

#include "text/program_name.h"
#include "text/win1252.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace tarnovex::platform {

QString ErrorBoxText(const QString& message) {
  // A message that already ends in a full stop is shown as it is; "Fichier absent" becomes
  // "Fichier absent.".
  if (message.endsWith(QLatin1Char('.'))) return message;
  return message + QLatin1Char('.');
}

void ShowErrorBox(QWidget* owner, const QString& message) {
  QMessageBox box(
      QMessageBox::Critical, QString::fromLatin1(kProgramName), ErrorBoxText(message), QMessageBox::Ok, owner);
  // Plain text keeps characters such as '<' from being read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool AskYesNo(QWidget* owner, const QString& question) {
  QMessageBox box(
      QMessageBox::Question, QString::fromLatin1(kProgramName), question, QMessageBox::Yes | QMessageBox::No, owner);
  box.setTextFormat(Qt::PlainText);
  // Qt's own button texts are English unless a translation is loaded; the program
  // speaks French.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  box.exec();
  // Escape counts as a click on Non, so only Oui yields true.
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

void ReportError(QWidget* owner, const std::exception& error) { ShowErrorBox(owner, FromWin1252(error.what())); }

}  // namespace tarnovex::platform
