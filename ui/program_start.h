// What the program does before its window exists: it reads its command line,
// answers --help, --version and a wrong argument without any window system,
// picks the window system and gives Qt the program's names and French texts.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QApplication;

namespace tarnovex {

// The desktop entry's id (its file name without ".desktop"): the desktop
// groups the window under that entry and its icon.
QString DesktopId();

// The program's version, as --version and the package give it.
QString ProgramVersion();

// What the command line asks for.
struct CommandLineAnswer {
  bool openWindow = true;  // otherwise print the two texts and end with exitCode
  int exitCode = 0;
  QString standardOutput;
  QString standardError;
  bool platformChosen = false;  // the user named Qt's window system with -platform
};

// Reads the arguments, the program's name first. The program has --help and
// --version; Qt's own options (-platform, -style, -display, ...) are left for
// Qt. Anything else is a mistake: the usage goes to standard error, exit 2.
CommandLineAnswer ReadCommandLine(const QStringList& arguments);

class ProgramStart {
 public:
  // Reads the command line and prints what it asks for; when the window is to
  // open, chooses the window system (see platform::ChoosePlatform).
  ProgramStart(int argc, char** argv);
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  bool OpensWindow() const { return openWindow_; }
  int ExitCode() const { return exitCode_; }

  // The arguments for QApplication, alive as long as this object.
  int& Argc() { return argc_; }
  char** Argv() { return argv_.data(); }

  // The application's name, version and desktop id, Qt's French texts and the
  // window's look.
  void Prepare(QApplication& app) const;

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
  int argc_ = 0;
  bool openWindow_ = true;
  int exitCode_ = 0;
};

}  // namespace tarnovex
