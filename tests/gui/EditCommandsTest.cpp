/*
 * Checks the window's edit commands: the action group ActionList1 with its seven actions and their
 * shortcuts, and how Ctrl+A, C, V, X, Z and Del act on whichever edit or result box has the focus.
 * init opens the window on a folder holding a.txt, b.txt and c.txt and puts a known text on the
 * clipboard. Every test can then tell whether a copy happened by whether that text is still there.
 * A QSignalSpy on an action's triggered signal shows whether a key went through the command or was
 * left to the control itself.
 */
#include "app/qt/ResultBox.h"
#include "app/qt/Unit1.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tombreli::test {
namespace {

class EditCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Both panes start on this folder, so both lists hold the same three names.
        m_work = threeFileFolder();
        m_window = openWindow(m_work->path());
        // A known text on the clipboard: if it is still there after a key, that key copied
        // nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    }
    void cleanup()
    {
        // The window goes before the folder it lists.
        m_window.reset();
        m_work.reset();
    }

    void commandListHoldsTheSevenCommandsInOrder()
    {
        const auto* list = m_window->findChild<QActionGroup*>(QStringLiteral("ActionList1"));
        QVERIFY(list != nullptr);
        QStringList names;
        QStringList shortcuts;
        for (const QAction* action : list->actions()) {
            names << action->objectName();
            shortcuts << action->shortcut().toString(QKeySequence::PortableText);
            // Each action is also added to the window itself, not only to the group.
            QVERIFY(m_window->actions().contains(action));
        }
        QCOMPARE(names, QStringList({QStringLiteral("Action1"), QStringLiteral("EditCut1"),
                                     QStringLiteral("EditCopy1"), QStringLiteral("EditPaste1"),
                                     QStringLiteral("EditSelectAll1"), QStringLiteral("EditUndo1"),
                                     QStringLiteral("EditDelete1")}));
        // PortableText gives the shortcut names the same way on every platform. Action1 has no
        // shortcut, so its entry is an empty string.
        QCOMPARE(shortcuts, QStringList({QString(), QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl+C"),
                                         QStringLiteral("Ctrl+V"), QStringLiteral("Ctrl+A"),
                                         QStringLiteral("Ctrl+Z"), QStringLiteral("Del")}));
        QCOMPARE(list->actions().front()->text(), QStringLiteral("Action1"));
    }

    void selectAllThenCopyTakesEveryResult()
    {
        // Both panes show the same folder, so the compare puts all three names in Memo1 and
        // nothing in the other two boxes.
        click(control<QPushButton>(*m_window, "Button3"));
        auto* memo = control<ResultBox>(*m_window, "Memo1");
        memo->setFocus();
        QSignalSpy selectAll(command("EditSelectAll1"), &QAction::triggered);
        QSignalSpy copy(command("EditCopy1"), &QAction::triggered);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        // The copied text is Memo1's whole content, one name per line, and each command fired
        // once.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a.txt\nb.txt\nc.txt\n"));
        QCOMPARE(selectAll.size(), 1);
        QCOMPARE(copy.size(), 1);
    }

    void selectAllInAnEmptyBoxDoesNothing()
    {
        // After comparing identical panes, Memo2 has no text at all.
        click(control<QPushButton>(*m_window, "Button3"));
        auto* memo = control<ResultBox>(*m_window, "Memo2");
        memo->setFocus();
        QSignalSpy selectAll(command("EditSelectAll1"), &QAction::triggered);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        // The select-all command does not fire on an empty box, and the copy after it leaves the
        // clipboard as init set it.
        QCOMPARE(selectAll.size(), 0);
        QVERIFY(!memo->hasSelectedText());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("on the clipboard"));
    }

    void pastedPathIsAppliedByFetch()
    {
        TempFolder other;
        other.createFile("o1");
        QGuiApplication::clipboard()->setText(pathText(other.path()));
        auto* edit = control<QLineEdit>(*m_window, "Edit1");
        edit->setFocus();
        QSignalSpy paste(command("EditPaste1"), &QAction::triggered);
        // Ctrl+A first, so the paste replaces the whole edit text rather than inserting into it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(paste.size(), 1);
        QCOMPARE(edit->text(), pathText(other.path()));
        // The fetch reads the folder whose path was pasted, and its one file o1 replaces the list.
        click(control<QPushButton>(*m_window, "Button1"));
        QCOMPARE(shownNames(control<QListView>(*m_window, "FileListBox1")),
                 QStringList{QStringLiteral("o1")});
    }

    void deleteTakesTheSelectionOrElseOneCharacter()
    {
        auto* edit = control<QLineEdit>(*m_window, "Edit2");
        edit->setText(QStringLiteral("abcdef"));
        edit->setFocus();
        QSignalSpy del(command("EditDelete1"), &QAction::triggered);
        edit->setCursorPosition(0);
        // With nothing selected, Del removes one character by itself and the command does not
        // fire.
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("bcdef"));
        QCOMPARE(del.size(), 0);
        // Selects three characters from index 1, "bcd" of "bcdef", so the command's delete leaves
        // "bf".
        edit->setSelection(1, 3);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("bf"));
        QCOMPARE(del.size(), 1);
        // The keypad's Del is the same command.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete, Qt::KeypadModifier);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(del.size(), 2);
    }

    void cutMovesTheSelectionToTheClipboard()
    {
        auto* edit = control<QLineEdit>(*m_window, "Edit1");
        edit->setText(QStringLiteral("/tmp/data/"));
        edit->setFocus();
        // "/tmp/" is five characters, so four characters from index 5 select "data".
        edit->setSelection(5, 4);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("data"));
        QCOMPARE(edit->text(), QStringLiteral("/tmp//"));
        // Nothing selected: nothing to cut, and the clipboard keeps what it has.
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("data"));
        QCOMPARE(edit->text(), QStringLiteral("/tmp//"));
    }

    void undoTakesBackTypingButNotACompare()
    {
        auto* edit = control<QLineEdit>(*m_window, "Edit1");
        const QString before = edit->text();
        edit->setFocus();
        // Moves the cursor to the end without selecting, so the typed x is appended.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("x"));
        QSignalSpy undo(command("EditUndo1"), &QAction::triggered);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), before);
        QCOMPARE(undo.size(), 1);

        // Text typed into Memo3 and then replaced by a compare.
        auto* memo = control<ResultBox>(*m_window, "Memo3");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("typed"));
        click(control<QPushButton>(*m_window, "Button3"));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Z after a compare brings back nothing: the count stays 1, so the undo command did
        // not fire.
        QCOMPARE(memo->text(), QString());
        QCOMPARE(undo.size(), 1);
    }

    void copyWithTheFocusOffTheTextControlsCopiesNothing_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("first list") << QStringLiteral("FileListBox1");
        QTest::newRow("second list") << QStringLiteral("FileListBox2");
        QTest::newRow("fetch button") << QStringLiteral("Button1");
        QTest::newRow("compare button") << QStringLiteral("Button3");
    }
    void copyWithTheFocusOffTheTextControlsCopiesNothing()
    {
        QFETCH(QString, focus);
        auto* widget = m_window->findChild<QWidget*>(focus);
        // A list gets a current row, so it has an item that a copy could wrongly take.
        if (auto* list = qobject_cast<QListView*>(widget)) {
            list->setCurrentIndex(list->model()->index(1, 0));
        }
        // A text control that still holds a selection must not be copied from either.
        control<QLineEdit>(*m_window, "Edit1")->selectAll();
        widget->setFocus();
        QCOMPARE(QApplication::focusWidget(), widget);
        // Ctrl+C and Ctrl+Insert are both copy keys, and neither may copy here.
        for (const auto key : {Qt::Key_C, Qt::Key_Insert}) {
            QTest::keyClick(widget, key, Qt::ControlModifier);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("on the clipboard"));
    }

    void commandsActOnWhicheverTextControlHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        // Both edits and all three result boxes must answer the same commands.
        for (const char* name : {"Edit1", "Edit2", "Memo1", "Memo2", "Memo3"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void commandsActOnWhicheverTextControlHasTheFocus()
    {
        QFETCH(QString, focus);
        auto* widget = m_window->findChild<QWidget*>(focus);
        widget->setFocus();
        QSignalSpy copy(command("EditCopy1"), &QAction::triggered);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.size(), 1);
        // After Ctrl+A the clipboard must equal the control's whole text, read from a QLineEdit or
        // a ResultBox as the type allows.
        const QString text = qobject_cast<QLineEdit*>(widget) != nullptr
                                 ? qobject_cast<QLineEdit*>(widget)->text()
                                 : qobject_cast<ResultBox*>(widget)->text();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

private:
    QAction* command(const char* name) const
    {
        // Actions are found by object name, as listed in the group.
        return m_window->findChild<QAction*>(QString::fromLatin1(name));
    }

    std::unique_ptr<TempFolder> m_work;
    std::unique_ptr<TForm1> m_window;
};

TOMBRELI_GUI_TEST_CLASS(EditCommandsTest);

} // namespace

} // namespace tombreli::test

#include "EditCommandsTest.moc"
