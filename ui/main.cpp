#include "state/app_state.h"
#include "text/program_name.h"
#include "ui/design_controls.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The name only: a display name would be appended to every window title.
  QApplication::setApplicationName(QString::fromLatin1(tarnovex::kProgramName));
  tarnovex::ApplyApplicationLook(app);

  tarnovex::AppState state;
  tarnovex::MainWindow window(state, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  window.show();
  return QApplication::exec();
}
