/*
 * Starts the program: ProgramStart may end the run with its exit code before any window; otherwise
 * the window is built and the event loop runs.
 */
#include "state/app_state.h"
#include "state/settings_file.h"
#include "ui/main_window.h"
#include "ui/program_start.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  tarnovex::ProgramStart start(argc, argv);
  if (!start.OpensWindow()) return start.ExitCode();
  QApplication app(start.Argc(), start.Argv());
  start.Prepare(app);

  tarnovex::AppState state;
  tarnovex::MainWindow window(state, tarnovex::ExecutableFolder());
  window.show();
  // Runs until the event loop quits.
  return QApplication::exec();
}
