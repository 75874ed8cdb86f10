// The result boxes as a person uses them: a plain memo, whatever widget
// holds the text.

#include "app/qt/ResultBox.h"

#include "app/qt/Unit1.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tombreli::test {
namespace {

// Each test opens a window on a fresh folder of three files and works on Memo1; the clipboard is
// first set to known text, so a stray paste changes the box visibly and a copy can be seen to
// replace it.
class ResultBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_work = threeFileFolder();
        m_window = openWindow(m_work->path());
        m_memo = control<ResultBox>(*m_window, "Memo1");
        QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    }
    void cleanup()
    {
        // The window goes before the folder it shows is removed.
        m_window.reset();
        m_work.reset();
    }

    void editorKeysChangeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Modifiers travel as int because the data column is typed int; each row is a key
        // Scintilla binds by default to an editing or view command.
        const auto row = [](const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::newRow(name) << int(key) << int(modifiers.toInt());
        };
        row("duplicate line", Qt::Key_D, Qt::ControlModifier);
        row("cut line", Qt::Key_L, Qt::ControlModifier);
        row("delete line", Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        row("copy line", Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        row("transpose lines", Qt::Key_T, Qt::ControlModifier);
        row("lower case", Qt::Key_U, Qt::ControlModifier);
        row("upper case", Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        row("zoom in", Qt::Key_Plus, Qt::ControlModifier);
        row("zoom out", Qt::Key_Minus, Qt::ControlModifier);
        row("delete to line start", Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
        row("delete to line end", Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        row("overtype", Qt::Key_Insert, Qt::NoModifier);
        row("move lines up", Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    }
    void editorKeysChangeNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        click(control<QPushButton>(*m_window, "Button3"));
        m_memo->setFocus();
        m_memo->setCursorPosition(1, 1);
        const QString before = m_memo->text();
        const long zoom = m_memo->SendScintilla(QsciScintillaBase::SCI_GETZOOM);
        QTest::keyClick(m_memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Had Insert turned on overtype, the x would replace the dot and give "bxtxt".
        QTest::keyClicks(m_memo, QStringLiteral("x"));
        // Only the typed letter came in, where the caret stood.
        QCOMPARE(m_memo->text(), QStringLiteral("a.txt\nbx.txt\nc.txt\n"));
        // The zoom keys would leave the text alone but change the zoom level, so that is checked
        // on its own.
        QCOMPARE(m_memo->SendScintilla(QsciScintillaBase::SCI_GETZOOM), zoom);
        QVERIFY(before != m_memo->text());
    }

    void plainTextFieldKeysWork()
    {
        click(control<QPushButton>(*m_window, "Button3"));
        m_memo->setFocus();
        m_memo->setCursorPosition(0, 0);
        // End, Down, then Shift+Home select the whole second name, "b.txt".
        QTest::keyClick(m_memo, Qt::Key_End);
        QTest::keyClick(m_memo, Qt::Key_Down);
        QTest::keyClick(m_memo, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(m_memo->selectedText(), QStringLiteral("b.txt"));
        QTest::keyClick(m_memo, Qt::Key_Backspace);
        QTest::keyClicks(m_memo, QStringLiteral("z"));
        // Backspace and z replace it, and Return adds an empty line: "a.txt\nz\n\nc.txt\n".
        QTest::keyClick(m_memo, Qt::Key_Return);
        QTest::keyClick(m_memo, Qt::Key_End, Qt::ControlModifier);
        // From the document's end, Shift+Left takes the last line break and Ctrl+Shift+Left
        // stretches back over the word "txt", giving "txt\n".
        QTest::keyClick(m_memo, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(m_memo, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(m_memo->text(), QStringLiteral("a.txt\nz\n\nc.txt\n"));
        QCOMPARE(m_memo->selectedText(), QStringLiteral("txt\n"));
        // Undo and redo by the field's own keys.
        QTest::keyClick(m_memo, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(m_memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Redo brings back what undo took away, so the text ends as it was before the two keys.
        QCOMPARE(m_memo->text(), QStringLiteral("a.txt\nz\n\nc.txt\n"));
    }

    void tabMovesOnAndBackWithoutATab()
    {
        m_memo->setFocus();
        const QString before = m_memo->text();
        // Tab moves focus to the next control, Button3, instead of inserting a tab character.
        QTest::keyClick(m_memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_memo);
        QCOMPARE(m_memo->text(), before);
    }

    void undoTakesBackTypingButNeverTheCompare()
    {
        m_memo->setFocus();
        QTest::keyClicks(m_memo, QStringLiteral("typed"));
        click(control<QPushButton>(*m_window, "Button3"));
        m_memo->setFocus();
        // Undo right after the compare does not bring back "typed": the compare's text stays.
        QTest::keyClick(m_memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_memo->text(), QStringLiteral("a.txt\nb.txt\nc.txt\n"));
        m_memo->setCursorPosition(3, 0);
        QTest::keyClicks(m_memo, QStringLiteral("mine"));
        QCOMPARE(m_memo->text(), QStringLiteral("a.txt\nb.txt\nc.txt\nmine"));
        QTest::keyClick(m_memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_memo->text(), QStringLiteral("a.txt\nb.txt\nc.txt\n"));
        // Once the typed word is undone the stack is empty, so the fill was never recorded as an
        // edit.
        QVERIFY(!m_memo->isUndoAvailable());
    }

    void theFillAndLaterEditsAreAnnounced()
    {
        QSignalSpy changed(m_memo, &ResultBox::textChanged);
        click(control<QPushButton>(*m_window, "Button3"));
        // The test allows any number of signals from the fill but needs at least one.
        QVERIFY(changed.count() >= 1);
        // After a fill, the box tells of the user's own edits again.
        changed.clear();
        m_memo->setFocus();
        QTest::keyClicks(m_memo, QStringLiteral("x"));
        QCOMPARE(changed.count(), 1);
    }

    void inputMethodTextLandsInTheBox()
    {
        m_memo->setFocus();
        m_memo->setCursorPosition(1, 0);
        // The composing text is sent first and must not be left in the box once the commit string
        // arrives.
        QInputMethodEvent composing(QStringLiteral("にほんご"), {});
        // Sent to the focus widget, where a real input method delivers, whatever widget inside the
        // box holds focus.
        QApplication::sendEvent(QApplication::focusWidget(), &composing);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("日本語"));
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        QCOMPARE(m_memo->text(), QStringLiteral("両方にあるファイル\n日本語"));
    }

    void selectionTakesThePalettesColours()
    {
        click(control<QPushButton>(*m_window, "Button3"));
        m_memo->setFocus();
        m_memo->selectAll();
        QImage image(m_memo->viewport()->size(), QImage::Format_RGB32);
        m_memo->viewport()->render(&image);
        const QPalette palette = m_memo->palette();
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        // If the palette gave both the same colour, the pixel counts below could not tell
        // selection from background.
        QVERIFY(highlight != base);
        // Behind the first name, in the selection's colours; past the end of the text, none.
        const auto count = [&](const QColor& colour, QRect area) {
            int pixels = 0;
            for (int x = area.left(); x <= area.right(); ++x) {
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    pixels += QColor(image.pixel(x, y)) == colour ? 1 : 0;
                }
            }
            return pixels;
        };
        const QRect firstName(4, 0, 30, 12);
        // The 30 by 12 area from (4, 0) covers the first name; over half of its 360 pixels, more
        // than 180, must be the highlight.
        QVERIFY(count(highlight, firstName) > firstName.width() * firstName.height() / 2);
        int lighter = 0;
        for (int x = firstName.left(); x <= firstName.right(); ++x) {
            for (int y = firstName.top(); y <= firstName.bottom(); ++y) {
                // Pixels more than 60 grey levels lighter than the highlight are taken as letters
                // drawn in the highlighted text colour.
                lighter += qGray(image.pixel(x, y)) > qGray(highlight.rgb()) + 60 ? 1 : 0;
            }
        }
        // The names drawn in the highlighted text's colour, lighter than the highlight here.
        QVERIFY(qGray(palette.color(QPalette::Active, QPalette::HighlightedText).rgb()) >
                qGray(highlight.rgb()));
        QVERIFY(lighter > 0);
        // A pixel two in from the bottom right corner lies past the text, so select all must not
        // colour it.
        QCOMPARE(QColor(image.pixel(image.width() - 2, image.height() - 2)), base);
    }

    // The widest line in pixels, which need not be the longest in bytes, nor
    // the first: a line of fewer but wider letters, or of Japanese, after
    // longer ones of narrow letters; far below them, out of sight, where
    // drawing has not widened the scroll bar.
    void theScrollBarReachesTheWidestLine_data()
    {
        QTest::addColumn<QByteArray>("widest");
        QTest::addColumn<QByteArray>("other");
        QTest::newRow("the longest") << QByteArray(200, 'W') << QByteArray("short");
        QTest::newRow("wide letters after more narrow ones") << QByteArray(40, 'W') << QByteArray(80, 'i');
        QTest::newRow("Japanese after longer lines of ASCII")
            << QStringLiteral("漢字").repeated(30).toUtf8() << QByteArray(150, 'l');
    }
    void theScrollBarReachesTheWidestLine()
    {
        QFETCH(QByteArray, widest);
        QFETCH(QByteArray, other);
        // Ninety files, "10" plus other through "99" plus other, fill the list above the wide
        // line.
        for (int i = 10; i < 100; ++i) {
            m_work->createFile(QByteArray::number(i).append(other).toStdString());
        }
        // The "z" prefix sorts this name after all the digit-led ones, so it lands at the bottom,
        // out of sight.
        const QByteArray last = QByteArray("z").append(widest);
        m_work->createFile(last.toStdString());
        // The window is reopened so that its lists read the folder with the new files.
        m_window = openWindow(m_work->path());
        m_memo = control<ResultBox>(*m_window, "Memo1");
        click(control<QPushButton>(*m_window, "Button3"));
        // Style 32 is Scintilla's default style; in the second row the last line has 41 bytes
        // against 82, yet it must still measure wider.
        const long width = m_memo->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 32UL, last.constData());
        QVERIFY(width > m_memo->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 32UL,
                                              QByteArray("10").append(other).constData()));
        const long scrollWidth = m_memo->SendScintilla(QsciScintillaBase::SCI_GETSCROLLWIDTH);
        // The scroll width must cover the widest line and exceed it by less than 20 pixels, so the
        // bar neither cuts the line off nor leaves a wide margin.
        QVERIFY2(scrollWidth >= width && scrollWidth < width + 20,
                 qPrintable(QStringLiteral("%1 for %2").arg(scrollWidth).arg(width)));
        QVERIFY(m_memo->horizontalScrollBar()->maximum() > 0);
        QVERIFY(m_memo->horizontalScrollBar()->isVisible());
        QVERIFY(m_memo->verticalScrollBar()->isVisible());
    }

    void theMenuIsThePathFieldsRunByTheCommandList()
    {
        click(control<QPushButton>(*m_window, "Button3"));
        auto* edit = control<QLineEdit>(*m_window, "Edit1");
        edit->setText(QStringLiteral("abc"));
        edit->setFocus();
        // openContextMenu gives the menu's entry texts; the box must offer the very same entries
        // as a line edit's menu.
        const QStringList fieldMenu = openContextMenu(edit, {5, 5});
        m_memo->setFocus();
        const QStringList boxMenu = openContextMenu(m_memo->viewport(), {5, 5});
        QCOMPARE(boxMenu, fieldMenu);
        // In Japanese, as the window is: "元に戻す" first.
        QVERIFY(!boxMenu.isEmpty());
        QVERIFY2(boxMenu.front().startsWith(QStringLiteral("元に戻す")), qPrintable(boxMenu.front()));

        // Select all runs the window's command, and then copy copies; also
        // after a key found the command unavailable in another control.
        auto* command = m_window->findChild<QAction*>(QStringLiteral("EditSelectAll1"));
        // Memo3 lists names found only in the second list; with both lists on the same folder it
        // stays empty, so select all has nothing to do there.
        auto* empty = control<ResultBox>(*m_window, "Memo3");
        // Keyboard focus and the window's shortcuts need the window active, and focus may arrive
        // later, hence the waits.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        empty->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), empty);
        QTest::keyClick(empty, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!command->isEnabled());
        QSignalSpy selectAll(command, &QAction::triggered);
        openContextMenu(m_memo->viewport(), {5, 5}, SelectAllEntry);
        // The menu entry fires the window's action once, even though the key left that action
        // disabled.
        QCOMPARE(selectAll.size(), 1);
        const QStringList withSelection = openContextMenu(m_memo->viewport(), {5, 5}, CopyEntry);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a.txt\nb.txt\nc.txt\n"));
        QList<bool> enabled;
        for (const QString& entry : withSelection) {
            // Separators come back as "-" and are skipped; an entry ending in Disabled counts as
            // disabled.
            if (entry != u'-') {
                enabled << !entry.endsWith(Disabled);
            }
        }
        // Nothing to undo or redo; cut, copy, paste, delete and select all.
        QCOMPARE(enabled, QList<bool>({false, false, true, true, true, true, true}));
    }

private:
    // The folder and window are owned per test; m_memo points into the window and is valid only
    // until cleanup.
    std::unique_ptr<TempFolder> m_work;
    std::unique_ptr<TForm1> m_window;
    ResultBox* m_memo = nullptr;
};

TOMBRELI_GUI_TEST_CLASS(ResultBoxTest);

} // namespace

} // namespace tombreli::test

#include "ResultBoxTest.moc"
