/*
 * Checks the name-text helpers: plainToolTip escapes markup and adds break points, text made by
 * nameText from raw path bytes turns back into the same bytes through pathBytes, and freshly typed
 * text is read as UTF-8.
 */
#include "app/qt/NameText.h"

#include "tests/gui/GuiTest.h"

#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

namespace tombreli::test {
namespace {

using namespace std::string_literals;

class NameTextTest : public QObject
{
    Q_OBJECT

private slots:
    void aLongTipWrapsAndTakesNoLineForMarkup()
    {
        // The second line is a markup tag followed by a backslash escape written out as text, so
        // both the escaping and the break before an escape can be seen.
        const QString tip = plainToolTip({QString(300, u'a'), QStringLiteral("<b>x\\u0430")});
        QVERIFY2(!tip.contains(QStringLiteral("<b>")), qPrintable(tip));
        QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;x")));
        // Somewhere to break in every 32 characters, and before every escape.
        QVERIFY(tip.contains(QString(32, u'a') + QChar(0x200B) + QString(32, u'a')));
        // With a break after every 32 letters, the 300 a's never run 33 long.
        QVERIFY(!tip.contains(QString(33, u'a')));
        QVERIFY(tip.contains(QStringLiteral("x") + QChar(0x200B) + QStringLiteral("\\u0430")));
        // Two empty lines give no tip text at all.
        QCOMPARE(plainToolTip({QString(), QString()}), QString());
    }

    void pathFieldTextGivesBackTheBytesShown_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("plain") << QByteArray("/tmp/a b/");
        QTest::newRow("japanese") << QByteArray("/tmp/表ソ/");
        QTest::newRow("not utf-8") << QByteArray("/tmp/\x89\xFF/");
        QTest::newRow("backslash") << QByteArray("/tmp/a\\x41/");
        QTest::newRow("line break") << QByteArray("/tmp/a\nb/");
        QTest::newRow("yen sign") << QByteArray("/tmp/\xC2\xA5x/");
    }
    void pathFieldTextGivesBackTheBytesShown()
    {
        QFETCH(QByteArray, path);
        const std::string bytes = path.toStdString();
        QCOMPARE(pathBytes(nameText(bytes)), bytes);
    }

    void typedPathIsUtf8()
    {
        QCOMPARE(pathBytes(QStringLiteral("/tmp/計算/")), "/tmp/\xE8\xA8\x88\xE7\xAE\x97/"s);
    }
};

TOMBRELI_GUI_TEST_CLASS(NameTextTest);

} // namespace

} // namespace tombreli::test

#include "NameTextTest.moc"
