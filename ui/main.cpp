#include "state/app_state.h"
#include "ui/form1.h"
#include "text/program_name.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The name only: a display name would be appended to every window title.
  QApplication::setApplicationName(QString::fromLatin1(tarnovex::kProgramName));
  tarnovex::ApplyApplicationLook(app);

  tarnovex::AppState state;
  tarnovex::TForm1 form1(state, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  form1.show();
  return QApplication::exec();
}
