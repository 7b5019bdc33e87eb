// Qt's own widgets speak French once the program has loaded Qt's French
// translation: the standard menu of an entry field is the one every user sees.
#include "ui/platform/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace tarnovex;

namespace {

QStringList EntryMenuTexts() {
  QLineEdit entry;
  entry.setText(QStringLiteral("12.5"));
  entry.selectAll();
  std::unique_ptr<QMenu> menu(entry.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    // The text up to the shortcut, without the mnemonic's ampersand.
    texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  }
  return texts;
}

}  // namespace

class QtPlatformTest : public QObject {
  Q_OBJECT
 private slots:
  void entryMenuTurnsFrench();
};

void QtPlatformTest::entryMenuTurnsFrench() {
  // Qt's own English first, so that the test would see a menu left untranslated.
  const QStringList english = EntryMenuTexts();
  QVERIFY2(english.contains(QStringLiteral("Paste")), qPrintable(english.join(QLatin1Char('|'))));

  QVERIFY2(platform::LoadQtFrench(*qApp), "qtbase_fr.qm is not installed (Debian's qt6-translations-l10n)");
  const QStringList french = EntryMenuTexts();
  QCOMPARE(french.size(), english.size());
  for (const char* word : {"Annuler", "Couper", "Copier", "Coller", "Supprimer", "Tout s\xC3\xA9lectionner"})
    QVERIFY2(french.contains(QString::fromUtf8(word)), qPrintable(french.join(QLatin1Char('|'))));
  for (const QString& text : english) QVERIFY2(!french.contains(text), qPrintable(text));
}

QTEST_MAIN(QtPlatformTest)
#include "qt_platform_test.moc"
