// What the tips tell where the pointer rests: a box's heading and how many
// names the last "計算" gave it, a name spelled out, drawn as the window draws it.

#include "app/qt/NameText.h"
#include "app/qt/ResultBox.h"
#include "app/qt/Unit1.h"
#include "core/FolderList.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <algorithm>

namespace tombreli::test {
namespace {

// Asks `viewport` for its tip at `pos`, as hovering there does; the tip shown, or empty if none.
QString tipAt(QWidget* viewport, QPoint pos)
{
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &help);
    return help.isAccepted() ? QToolTip::text() : QString();
}

// A point on the first line of `memo` that holds `text`.
QPoint pointOnLine(const ResultBox* memo, const QString& text)
{
    int line = 0;
    for (; line < memo->lines(); ++line) {
        QString shown = memo->text(line);
        shown.remove(u'\n');
        if (shown == text) {
            break;
        }
    }
    const long start = memo->positionFromLineIndex(line, 0);
    return {static_cast<int>(memo->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, start)) + 2,
            static_cast<int>(memo->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start)) + 2};
}

// The tip on screen; nullptr if none is.
const QWidget* shownTip()
{
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

class HoverTipsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_work = threeFileFolder();
        m_other = std::make_unique<TempFolder>();
        for (const char* name : {"b.txt", "x", "y", "z"}) {
            m_other->createFile(name);
        }
        m_window = openWindow(m_work->path());
    }
    void cleanup()
    {
        m_window.reset();
        m_other.reset();
        m_work.reset();
    }

    void besideItsLinesABoxTellsItsHeadingAndCount_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("names");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lookAlikes");
        QTest::newRow("in both") << QStringLiteral("Memo1") << QStringLiteral("両方にあるファイル") << 1
                                 << QStringLiteral("b.txt") << QString();
        QTest::newRow("only in 1") << QStringLiteral("Memo2") << QStringLiteral("フォルダ1だけにあるファイル")
                                   << 2 << QStringLiteral("a.txt")
                                   << QStringLiteral("フォルダ2に似た名前があるファイル: 0");
        QTest::newRow("only in 2") << QStringLiteral("Memo3") << QStringLiteral("フォルダ2だけにあるファイル")
                                   << 3 << QStringLiteral("x")
                                   << QStringLiteral("フォルダ1に似た名前があるファイル: 0");
    }
    void besideItsLinesABoxTellsItsHeadingAndCount()
    {
        QFETCH(QString, memo);
        QFETCH(QString, heading);
        QFETCH(int, names);
        QFETCH(QString, firstName);
        QFETCH(QString, lookAlikes);
        auto* box = m_window->findChild<ResultBox*>(memo);
        QWidget* viewport = box->viewport();
        const QPoint belowTheLines(10, viewport->height() - 5);
        // Before any "計算" the box shows its heading, and has been given no names.
        QCOMPARE(box->text(), heading + u'\n');
        QCOMPARE(tipAt(viewport, belowTheLines), tipKeptWhole(heading));
        // Over the heading's line, a line's own tip: none for plain text.
        QCOMPARE(tipAt(viewport, QPoint(belowTheLines.x(), 8)), QString());

        control<QLineEdit>(*m_window, "Edit2")->setText(pathText(m_other->path()));
        click(control<QPushButton>(*m_window, "Button2"));
        click(control<QPushButton>(*m_window, "Button3"));
        QString countLines = heading + QStringLiteral(": %1").arg(names);
        if (!lookAlikes.isEmpty()) {
            countLines += QStringLiteral("<br>") + lookAlikes;
        }
        const QString counted = tipKeptWhole(countLines);
        QCOMPARE(tipAt(viewport, belowTheLines), counted);
        // On one line, not broken inside a word, as a tip may break Japanese.
        QVERIFY(shownTip() != nullptr);
        QVERIFY(
            shownTip()->width() >
            QFontMetrics(shownTip()->font()).horizontalAdvance(heading + QStringLiteral(": %1").arg(names)));
        // Beside the last name's line break, on the empty line there is no name either.
        const QPoint afterTheLast = pointOnLine(box, QString());
        QCOMPARE(tipAt(viewport, afterTheLast), counted);
        QCOMPARE(tipAt(viewport, pointOnLine(box, firstName)), QString());
        // The text holds the names alone; what the user types there changes no count.
        QVERIFY(!box->text().contains(heading));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("typed"));
        QCOMPARE(tipAt(viewport, belowTheLines), counted);
    }

    // After "計算", a name only in one folder that looks like a name only in
    // the other (a wave dash typed on one machine, a full-width tilde on
    // another) names it in its line's tip, and its box counts such names.
    void aLineWhoseNameLooksLikeOneInTheOtherBoxNamesIt()
    {
        m_work->createFile("a\u301Cb.txt");
        m_other->createFile("a\uFF5Eb.txt");
        m_window = openWindow(m_work->path());
        control<QLineEdit>(*m_window, "Edit2")->setText(pathText(m_other->path()));
        click(control<QPushButton>(*m_window, "Button2"));
        click(control<QPushButton>(*m_window, "Button3"));
        auto* memo2 = control<ResultBox>(*m_window, "Memo2");
        auto* memo3 = control<ResultBox>(*m_window, "Memo3");
        QCOMPARE(tipAt(memo2->viewport(), pointOnLine(memo2, QStringLiteral("a\u301Cb.txt"))),
                 plainToolTip({QStringLiteral("フォルダ2の似た名前: a\uFF5Eb.txt")}));
        QCOMPARE(tipAt(memo3->viewport(), pointOnLine(memo3, QStringLiteral("a\uFF5Eb.txt"))),
                 plainToolTip({QStringLiteral("フォルダ1の似た名前: a\u301Cb.txt")}));
        QCOMPARE(tipAt(memo2->viewport(), pointOnLine(memo2, QStringLiteral("a.txt"))), QString());
        const QPoint belowTheLines(10, memo3->viewport()->height() - 5);
        QCOMPARE(tipAt(memo3->viewport(), belowTheLines),
                 plainToolTip({QStringLiteral("フォルダ2だけにあるファイル: 4"),
                               QStringLiteral("フォルダ1に似た名前があるファイル: 1")}));
    }

    void aTipSpellsAFinalSpaceAndDrawsAsTheRowDoes()
    {
        m_work->createFile("trail ");
        m_work->createFile("back\\slash ");
        m_window = openWindow(m_work->path());
        auto* list = control<QListView>(*m_window, "FileListBox1");
        const NameList& items = folderListOf(list).Items();
        const auto row = [&](const std::string& name) {
            const auto found = std::find(items.begin(), items.end(), name);
            return list->model()->index(static_cast<int>(found - items.begin()), 0);
        };
        const QString trail = tipKeptWhole(QStringLiteral("trail\\x20"));
        QCOMPARE(tipAt(list->viewport(), list->visualRect(row("trail ")).center()), trail);
        click(control<QPushButton>(*m_window, "Button3"));
        auto* memo = control<ResultBox>(*m_window, "Memo1");
        QCOMPARE(tipAt(memo->viewport(), pointOnLine(memo, QStringLiteral("trail\\x20"))), trail);

        // The escape as the row draws it: in the window's font, where a backslash is a yen sign.
        QCOMPARE(tipAt(list->viewport(), list->visualRect(row("back\\slash ")).center()),
                 tipKeptWhole(QStringLiteral("back\\\\slash\\x20")));
        const QWidget* tip = shownTip();
        QVERIFY(tip != nullptr);
        QCOMPARE(QFontInfo(tip->font()).family(), QFontInfo(list->font()).family());
        QCOMPARE(QFontInfo(tip->font()).pixelSize(), QFontInfo(list->font()).pixelSize());
        QCOMPARE(tip->font().pixelSize(), m_window->font().pixelSize());
    }

private:
    std::unique_ptr<TempFolder> m_work;
    std::unique_ptr<TempFolder> m_other;
    std::unique_ptr<TForm1> m_window;
};

TOMBRELI_GUI_TEST_CLASS(HoverTipsTest);

} // namespace

} // namespace tombreli::test

#include "HoverTipsTest.moc"
