/*
 * Command-line handling and setup before QApplication exists. ReadCommandLine maps the arguments
 * to a CommandLineAnswer without side effects. ProgramStart runs it on argv, prints its texts, and
 * when a window is to open chooses a platform and builds argc and argv for QApplication, owned by
 * arguments_ so the pointers stay valid. Prepare is meant for the QApplication built from those
 * arguments.
 */
#include "ui/program_start.h"

#include "text/program_name.h"
#include "ui/design_controls.h"
#include "ui/platform/error_box.h"
#include "ui/platform/qt_platform.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

namespace tarnovex {

namespace {

// Qt reads these from the command line itself when the application object is
// built; they are accepted here so that the user can still pass them.
struct QtOption {
  const char* name;
  bool takesValue;
};
// Each Qt option is registered so the parser accepts it; one with takesValue consumes the next
// argument, as in -style fusion.
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowtitle", true},    {"title", true},
    {"qwindowicon", true},     {"icon", true},
    {"display", true},         {"name", true},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"qmljsdebugger", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"testability", false},
};

QString Usage() {
  return QString::fromUtf8(
      "Utilisation : tarnovex [options]\n"
      "Calculs de transactions boursières, convertisseur francs/euros et liste de\n"
      "valeurs à surveiller, dans une seule fenêtre.\n"
      "\n"
      "Options :\n"
      "  -h, --help      Affiche cette aide et quitte.\n"
      "  -v, --version   Affiche la version et quitte.\n"
      "\n"
      "Les options de Qt, comme -platform xcb ou -platform wayland, sont acceptées.\n"
      "Voir aussi : man tarnovex\n");
}

CommandLineAnswer Mistake(const QString& what) {
  CommandLineAnswer answer;
  answer.openWindow = false;
  answer.exitCode = 2;
  // A mistake prints the message, a blank line and the usage on standard error, exits with 2 and
  // opens no window.
  answer.standardError = QStringLiteral("tarnovex : ") + what + QStringLiteral("\n\n") + Usage();
  return answer;
}

// The option that the parser's own message quotes, for a French message.
QString QuotedOption(const QString& parserMessage) {
  const auto match = QRegularExpression(QStringLiteral("'([^']*)'")).match(parserMessage);
  // Without a quoted part, the whole parser message is used.
  return match.hasMatch() ? match.captured(1) : parserMessage;
}

}  // namespace

QString DesktopId() { return QStringLiteral(TARNOVEX_DESKTOP_ID); }

QString ProgramVersion() { return QStringLiteral(TARNOVEX_VERSION); }

CommandLineAnswer ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // Qt's options are single-dash words (-platform); short options are never bundled.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  for (const QtOption& qt : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(qt.name));
    if (qt.takesValue) option.setValueName(QStringLiteral("valeur"));
    parser.addOption(option);
  }

  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      const QString& name = unknown.first();
      // The parser reports names without dashes. A one-letter name is shown with one dash; a
      // longer one is shown with one dash only if typed that way, so -foo gives « -foo » and --foo
      // gives « --foo ».
      const QString dashes = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
      const QString shown = arguments.contains(QLatin1Char('-') + name) ? QStringLiteral("-") + name : dashes + name;
      return Mistake(QString::fromUtf8("option inconnue « %1 ».").arg(shown));
    }
    // A failure without an unknown option is a value problem, such as -platform given last with
    // nothing after it.
    return Mistake(
        QString::fromUtf8("valeur manquante ou en trop pour l'option « %1 ».").arg(QuotedOption(parser.errorText())));
  }
  if (!parser.positionalArguments().isEmpty()) {
    return Mistake(QString::fromUtf8("argument inattendu « %1 ».").arg(parser.positionalArguments().first()));
  }

  CommandLineAnswer answer;
  // Help wins over version when both are given; either leaves exit code 0.
  if (parser.isSet(help)) {
    answer.openWindow = false;
    answer.standardOutput = Usage();
  } else if (parser.isSet(version)) {
    answer.openWindow = false;
    answer.standardOutput = QStringLiteral("Tarnovex ") + ProgramVersion() + QLatin1Char('\n');
  }
  // Only the command line's -platform is read here; QT_QPA_PLATFORM is checked by the constructor.
  answer.platformChosen = parser.isSet(QStringLiteral("platform"));
  return answer;
}

ProgramStart::ProgramStart(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    // arguments_ keeps the raw bytes for QApplication, while arguments holds them decoded for the
    // parser.
    arguments_.emplace_back(argv[i]);
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  const CommandLineAnswer answer = ReadCommandLine(arguments);
  std::fputs(answer.standardOutput.toUtf8().constData(), stdout);
  std::fputs(answer.standardError.toUtf8().constData(), stderr);
  openWindow_ = answer.openWindow;
  exitCode_ = answer.exitCode;

  if (openWindow_) {
    const bool chosen = answer.platformChosen || platform::PlatformChosenByEnvironment();
    const QString platform =
        platform::ChoosePlatform(chosen, !chosen && platform::XDisplayReachable(), platform::WaylandDisplayNamed());
    if (!platform.isEmpty()) {
      // The choice is appended as -platform so QApplication reads it like a user option.
      arguments_.emplace_back("-platform");
      arguments_.push_back(platform.toStdString());
    }
  }
  // argv_ points into arguments_, which no longer changes; the trailing null follows C's argv
  // convention and is not counted in argc_.
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argc_ = static_cast<int>(arguments_.size());
  argv_.push_back(nullptr);
}

void ProgramStart::Prepare(QApplication& app) const {
  // The name only: a display name would be appended to every window title.
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QApplication::setApplicationVersion(ProgramVersion());
  QGuiApplication::setDesktopFileName(DesktopId());
  // A missing translation is ignored, and Qt's English texts stay.
  platform::LoadQtFrench(app);
  ApplyApplicationLook(app);
}

}  // namespace tarnovex
