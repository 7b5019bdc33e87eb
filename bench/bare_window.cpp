// The yardstick for the start-up benchmark: the smallest Qt Widgets window of
// Tarnovex's size and kind, frameless, with one line edit and one combo box.
// It does nothing else, so whatever Tarnovex takes beyond it is Tarnovex's own.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(511, 228);
  auto* entry = new QLineEdit(&window);
  entry->setGeometry(168, 27, 92, 19);
  auto* list = new QComboBox(&window);
  list->setGeometry(339, 112, 72, 21);
  list->addItems({QStringLiteral("Francs"), QStringLiteral("Euros")});
  window.show();
  return QApplication::exec();
}
