#include "state/app_state.h"
#include "state/settings_file.h"
#include "ui/form1.h"
#include "ui/platform/error_box.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The name only: a display name would be appended to every window title.
  QApplication::setApplicationName(QString::fromLatin1(tarnovex::platform::kAppTitle));
  tarnovex::ApplyApplicationLook(app);

  tarnovex::AppState state;
  tarnovex::TForm1 form1(state, tarnovex::ExecutableFolder());
  form1.show();
  return QApplication::exec();
}
