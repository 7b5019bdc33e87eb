/*
 * Checks the Windows-1252 conversions: all 256 bytes map to distinct characters and back, chosen
 * bytes meet their expected code points both ways, characters outside the set are refused and
 * written as '?', and French text with accents, euro sign, dash and œ round-trips.
 */
#include "text/win1252.h"

#include <QTest>

#include <string>

using namespace tarnovex;

class Win1252Test : public QObject {
  Q_OBJECT

 private slots:
  // Every byte value 0 to 255 in order, so index a of the decoded text is the character of byte a.
  void everyByteSurvivesARoundTrip() {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = FromWin1252(all);
    QCOMPARE(text.size(), 256);
    QVERIFY(IsWin1252(text));
    QCOMPARE(ToWin1252(text), all);
    // No two bytes share a character.
    for (int a = 0; a < 256; ++a) {
      for (int b = a + 1; b < 256; ++b) {
        if (text.at(a) == text.at(b)) QFAIL(qPrintable(QString("bytes %1 and %2 collide").arg(a).arg(b)));
      }
    }
  }

  void characters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("A") << 0x41 << 0x0041;
    QTest::newRow("DEL") << 0x7F << 0x007F;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // Bytes the code page leaves undefined are expected to pass through as the same-valued C1
    // control, here 0x81 to U+0081.
    QTest::newRow("undefined 81") << 0x81 << 0x0081;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("OE") << 0x8C << 0x0152;
    QTest::newRow("undefined 8D") << 0x8D << 0x008D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("undefined 8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 90") << 0x90 << 0x0090;
    QTest::newRow("right quote") << 0x92 << 0x2019;
    QTest::newRow("em dash") << 0x97 << 0x2014;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("oe") << 0x9C << 0x0153;
    QTest::newRow("undefined 9D") << 0x9D << 0x009D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("a grave") << 0xE0 << 0x00E0;
    QTest::newRow("e acute") << 0xE9 << 0x00E9;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
  }

  void characters() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    // Both directions: the byte decodes to the code point, and the code point encodes back to
    // exactly that byte.
    QCOMPARE(int(Win1252ByteToUnicode(static_cast<unsigned char>(byte))), unicode);
    const auto back = UnicodeToWin1252Byte(static_cast<char16_t>(unicode));
    QVERIFY(back.has_value());
    QCOMPARE(int(*back), byte);
  }

  void unrepresentable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // U+0080 cannot be written because byte 0x80 already stands for the euro sign.
    QTest::newRow("C1 control 80 (the euro's byte)") << QString(QChar(0x0080)) << QByteArray("?");
    QTest::newRow("C1 control 9F") << QString(QChar(0x009F)) << QByteArray("?");
    QTest::newRow("cyrillic") << QString::fromUtf8("a\u0416b") << QByteArray("a?b");
    QTest::newRow("ruble sign") << QString::fromUtf8("\u20BD") << QByteArray("?");
    // The emoji is a surrogate pair of two UTF-16 units, yet a single '?' is expected.
    QTest::newRow("emoji is one character") << QString::fromUtf8("x\U0001F600y") << QByteArray("x?y");
  }

  void unrepresentable() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QVERIFY(!IsWin1252(text));
    QCOMPARE(QByteArray::fromStdString(ToWin1252(text)), bytes);
  }

  void frenchTextConverts() {
    const QString text = QString::fromUtf8("Quantité à 12 € — œuvre");
    QVERIFY(IsWin1252(text));
    const std::string bytes = ToWin1252(text);
    // é is E9, à is E0, € is 80, the em dash 97 and œ 9C; the rest is ASCII.
    QCOMPARE(QByteArray::fromStdString(bytes), QByteArray("Quantit\xE9 \xE0 12 \x80 \x97 \x9Cuvre"));
    QCOMPARE(FromWin1252(bytes), text);
  }
};

QTEST_MAIN(Win1252Test)
#include "win1252_test.moc"
