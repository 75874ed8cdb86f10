// The keys of the window as a person presses them: what a key with Ctrl or
// Alt may do in a text control, what Enter does where, and the editing keys
// and menus that path fields and result boxes share.

#include "app/qt/ResultBox.h"
#include "app/qt/Unit1.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tombreli::test {
namespace {

// A path field or a result box, driven alike.
class TextControl
{
public:
    // qobject_cast leaves m_edit null unless the widget is a QLineEdit, and m_box null unless it
    // is a ResultBox; every method below takes the line-edit branch when m_edit is set and
    // otherwise goes to m_box.
    explicit TextControl(QWidget* widget)
        : m_widget(widget)
        , m_edit(qobject_cast<QLineEdit*>(widget))
        , m_box(qobject_cast<ResultBox*>(widget))
    {
    }

    QWidget* widget() const { return m_widget; }

    // One line of text, with nothing to undo.
    void setText(const QString& text) const
    {
        if (m_edit != nullptr) {
            m_edit->setText(text);
        } else {
            // The box takes its text through fill, as a std::string made by toStdString, which
            // encodes it as UTF-8.
            m_box->fill(text.toStdString());
        }
    }
    QString text() const { return m_edit != nullptr ? m_edit->text() : m_box->text(); }
    void select(int from, int length) const
    {
        if (m_edit != nullptr) {
            m_edit->setSelection(from, length);
        } else {
            m_box->setSelection(0, from, 0, from + length);
        }
    }
    QString selectedText() const
    {
        return m_edit != nullptr ? m_edit->selectedText() : m_box->selectedText();
    }
    void putCaret(int at) const
    {
        if (m_edit != nullptr) {
            m_edit->setCursorPosition(at);
        } else {
            m_box->setCursorPosition(0, at);
        }
    }
    void undo() const
    {
        if (m_edit != nullptr) {
            m_edit->undo();
        } else {
            m_box->undo();
        }
    }

private:
    QWidget* m_widget;
    QLineEdit* m_edit;
    ResultBox* m_box;
};

// Every key, with its modifiers, that the platform gives a command a text field takes.
QList<QKeyCombination> textCommandKeys()
{
    // Clipboard, undo and selection commands that a text field answers, so their keys can be left
    // out of the walk below.
    QList<QKeySequence::StandardKey> commands = {
        QKeySequence::Delete,    QKeySequence::Cut,      QKeySequence::Copy,
        QKeySequence::Paste,     QKeySequence::Undo,     QKeySequence::Redo,
        QKeySequence::SelectAll, QKeySequence::Deselect, QKeySequence::DeleteCompleteLine,
        QKeySequence::Backspace,
    };
    // Moving, selecting, deleting and line breaks.
    for (int command = QKeySequence::MoveToNextChar; command <= QKeySequence::InsertLineSeparator;
         ++command) {
        // This relies on Qt declaring the commands for moving, selecting, deleting and line breaks
        // in one unbroken run of the StandardKey enum, from MoveToNextChar through
        // InsertLineSeparator.
        commands << QKeySequence::StandardKey(command);
    }
    QList<QKeyCombination> keys;
    for (const QKeySequence::StandardKey command : commands) {
        for (const QKeySequence& sequence : QKeySequence::keyBindings(command)) {
            // Only the first key of each binding is kept, so a chord of several keys counts only
            // by its first combination.
            keys << sequence[0];
        }
    }
    return keys;
}

void press(QWidget* widget, QKeyCombination key)
{
    // Splits the combination into key and modifiers, because QTest::keyClick takes them apart.
    QTest::keyClick(widget, key.key(), key.keyboardModifiers());
}

class KeysTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // threeFileFolder gives the window a.txt, b.txt and c.txt, as the lists in
        // enterOrSpacePressesTheFocusedButton expect; the other folder holds only o1, so a fetch
        // from it is easy to tell apart.
        m_work = threeFileFolder();
        m_other = std::make_unique<TempFolder>();
        m_other->createFile("o1");
        m_window = openWindow(m_work->path());
        // The clipboard holds known text, so a key that pasted would change the field and fail the
        // check that the text is unchanged.
        QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    }
    void cleanup()
    {
        // The window is destroyed first, before the folders it was opened on.
        m_window.reset();
        m_other.reset();
        m_work.reset();
    }

    // Two controls times three modifier sets make six rows.
    void keysWithCtrlOrAltTypeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        for (const char* widget : {"Edit1", "Memo1"}) {
            const QString name = QString::fromLatin1(widget);
            QTest::addRow("%s, Ctrl", widget) << name << Qt::KeyboardModifiers(Qt::ControlModifier);
            QTest::addRow("%s, Ctrl+Shift", widget) << name << (Qt::ControlModifier | Qt::ShiftModifier);
            QTest::addRow("%s, Alt", widget) << name << Qt::KeyboardModifiers(Qt::AltModifier);
        }
    }
    void keysWithCtrlOrAltTypeNothing()
    {
        QFETCH(QString, name);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Clicking "計算" first puts the box into its state after a run before the text is set.
        click(control<QPushButton>(*m_window, "Button3"));
        const TextControl field(m_window->findChild<QWidget*>(name));
        // "results" is 7 characters long, which is why every select below is (0, 7).
        field.setText(QStringLiteral("results"));
        field.widget()->setFocus();
        const QList<QKeyCombination> commands = textCommandKeys();
        QString walked;
        // Walks the printable ASCII range from space to '~'. A key that the platform binds to a
        // text command with exactly these modifiers is skipped, such as Ctrl+A for select all.
        for (char c = ' '; c <= '~'; ++c) {
            if (commands.contains(QKeyCombination(modifiers, QTest::asciiToKey(c)))) {
                continue;
            }
            // As Ctrl+A leaves it: a key that typed would replace everything.
            field.select(0, 7);
            QTest::keyClick(field.widget(), c, modifiers);
            QVERIFY2(field.text() == QStringLiteral("results"),
                     qPrintable(QStringLiteral("'%1' gave \"%2\"").arg(QChar::fromLatin1(c), field.text())));
            // The keys that were actually tried are kept, so the check below can prove that those
            // keys were not skipped as commands.
            walked += QChar::fromLatin1(c);
        }
        // The reflexes seen to replace the results, zooming among them.
        for (const QChar seen : {u'0', u'1', u'+', u'=', u'!'}) {
            QVERIFY2(walked.contains(seen), qPrintable(walked));
        }
        // The same keys without them still type.
        field.select(0, 7);
        // With no modifier, '0' replaces the selection and gives "0". This shows that the
        // selection was in place, so the unchanged text above means the key did nothing.
        QTest::keyClick(field.widget(), '0');
        QCOMPARE(field.text(), QStringLiteral("0"));
    }

    // Three buttons times three keys make nine rows.
    void enterOrSpacePressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        for (const char* button : {"Button1", "Button2", "Button3"}) {
            const QString name = QString::fromLatin1(button);
            QTest::addRow("%s, Enter", button) << name << int(Qt::Key_Return) << Qt::KeyboardModifiers();
            QTest::addRow("%s, keypad Enter", button)
                << name << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
            QTest::addRow("%s, Space", button) << name << int(Qt::Key_Space) << Qt::KeyboardModifiers();
        }
    }
    void enterOrSpacePressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Each fetch button has a folder to fetch, and "計算" something to fill.
        control<QLineEdit>(*m_window, "Edit1")->setText(pathText(m_other->path()));
        control<QLineEdit>(*m_window, "Edit2")->setText(pathText(m_other->path()));
        // One spy for each button, so the checks can show that only the focused button was
        // clicked. qDeleteAll at the end frees them.
        QList<QSignalSpy*> spies;
        for (const char* name : {"Button1", "Button2", "Button3"}) {
            spies << new QSignalSpy(control<QPushButton>(*m_window, name), &QPushButton::clicked);
        }
        auto* focused = m_window->findChild<QPushButton*>(button);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key), modifiers);
        // Flushes the events posted by the key press before waiting for reads, so that anything
        // the click queued has started.
        QCoreApplication::sendPostedEvents();
        waitForReads(m_window.get());
        for (int i = 0; i < spies.size(); ++i) {
            // Index i belongs to "Button{i+1}"; only the focused button may record a click, and
            // only once.
            const bool pressed = QStringLiteral("Button%1").arg(i + 1) == button;
            QCOMPARE(spies[i]->size(), pressed ? 1 : 0);
        }
        const QStringList inOther = {QStringLiteral("o1")};
        const QStringList inWork = {QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                    QStringLiteral("c.txt")};
        // Button1 fetches Edit1, which now points at the other folder, so only then does list 1
        // show o1. Otherwise it still shows the work folder from openWindow.
        QCOMPARE(shownNames(control<QListView>(*m_window, "FileListBox1")),
                 button == u"Button1" ? inOther : inWork);
        QCOMPARE(shownNames(control<QListView>(*m_window, "FileListBox2")),
                 button == u"Button2" ? inOther : inWork);
        // "計算" with both lists still on the work folder puts all three names in Memo1; without it
        // the box keeps only its heading.
        QCOMPARE(control<ResultBox>(*m_window, "Memo1")->text(),
                 button == u"Button3" ? QStringLiteral("a.txt\nb.txt\nc.txt\n")
                                      : QStringLiteral("両方にあるファイル\n"));
        // Held down, Enter presses once, as Space does.
        QKeyEvent held(QEvent::KeyPress, key, modifiers, QString(), true);
        // A KeyPress with autorepeat set to true, as a held key sends. The count must stay at 1.
        QApplication::sendEvent(focused, &held);
        QCoreApplication::sendPostedEvents();
        // The button name's last digit minus one gives its spy, so "Button2" maps to spies[1].
        QCOMPARE(spies[button.back().digitValue() - 1]->size(), 1);
        qDeleteAll(spies);
    }

    void enterInAPathFieldFetchesItsPane_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Two panes times two Enter keys make four rows.
        for (const int pane : {1, 2}) {
            QTest::addRow("pane %d, Enter", pane) << pane << int(Qt::Key_Return) << Qt::KeyboardModifiers();
            QTest::addRow("pane %d, keypad Enter", pane)
                << pane << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        }
    }
    void enterInAPathFieldFetchesItsPane()
    {
        QFETCH(int, pane);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        auto* edit = m_window->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(pane));
        auto* list = m_window->findChild<QListView*>(QStringLiteral("FileListBox%1").arg(pane));
        // 3 - pane picks the other pane: 1 gives 2, and 2 gives 1.
        auto* otherList = m_window->findChild<QListView*>(QStringLiteral("FileListBox%1").arg(3 - pane));
        edit->setFocus();
        // The old path is selected, so the typed path replaces it instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, pathText(m_other->path()));
        QTest::keyClick(edit, Qt::Key(key), modifiers);
        QCoreApplication::sendPostedEvents();
        waitForReads(m_window.get());
        QCOMPARE(shownNames(list), QStringList{QStringLiteral("o1")});
        // The other pane must keep the three work files: Enter fetches only its own pane.
        QCOMPARE(shownNames(otherList).size(), 3);
        QCOMPARE(edit->text(), pathText(m_other->path()));
        // Focus stays in the path field after the fetch.
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void enterInAResultBoxEndsALine()
    {
        // Before "計算", Memo2 holds only its heading and a line break. Two Enters at 0,0 put two
        // line breaks in front of it.
        auto* memo = control<ResultBox>(*m_window, "Memo2");
        memo->setFocus();
        memo->setCursorPosition(0, 0);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(memo->text(), QStringLiteral("\n\nフォルダ1だけにあるファイル\n"));
        // Enter in a box does not fetch, so list 1 keeps its three files.
        QCOMPARE(shownNames(control<QListView>(*m_window, "FileListBox1")).size(), 3);
    }

    void editingKeysAreThePlatformsInBothKindsOfControl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("command");
        // Seven commands times two controls make fourteen rows.
        const QList<std::pair<const char*, QKeySequence::StandardKey>> commands = {
            {"undo", QKeySequence::Undo},     {"redo", QKeySequence::Redo},
            {"cut", QKeySequence::Cut},       {"copy", QKeySequence::Copy},
            {"paste", QKeySequence::Paste},   {"select all", QKeySequence::SelectAll},
            {"delete", QKeySequence::Delete},
        };
        for (const char* widget : {"Edit2", "Memo3"}) {
            for (const auto& [name, command] : commands) {
                QTest::addRow("%s, %s", widget, name) << QString::fromLatin1(widget) << int(command);
            }
        }
    }
    void editingKeysAreThePlatformsInBothKindsOfControl()
    {
        QFETCH(QString, name);
        QFETCH(int, command);
        const TextControl field(m_window->findChild<QWidget*>(name));
        field.widget()->setFocus();
        // A platform may bind several keys to one command. Each key is tried, with the text and
        // clipboard reset before it.
        const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::StandardKey(command));
        QVERIFY(!keys.isEmpty());
        for (const QKeySequence& key : keys) {
            const QString which = key.toString();
            QGuiApplication::clipboard()->setText(QStringLiteral("P"));
            field.setText(QStringLiteral("abcdef"));
            QString text = QStringLiteral("abcdef");
            QString clipboard = QStringLiteral("P");
            QString selected;
            // Sets up the control and the expected text, clipboard and selection for the key. For
            // Undo, an "x" is typed and the key must remove it. For Redo, it is typed and undone,
            // and the key must bring it back. Cut and Delete remove "bc", and only Cut puts it on
            // the clipboard. Copy keeps "bc" selected. Paste adds "P" at the end. Select all
            // covers all of "abcdef".
            switch (QKeySequence::StandardKey(command)) {
            case QKeySequence::Undo:
            case QKeySequence::Redo:
                field.putCaret(6);
                QTest::keyClicks(field.widget(), QStringLiteral("x"));
                if (command == QKeySequence::Redo) {
                    field.undo();
                    text += u'x';
                }
                break;
            case QKeySequence::Cut:
                field.select(1, 2);
                text = QStringLiteral("adef");
                clipboard = QStringLiteral("bc");
                break;
            case QKeySequence::Copy:
                field.select(1, 2);
                clipboard = QStringLiteral("bc");
                selected = clipboard;
                break;
            case QKeySequence::Paste:
                field.putCaret(6);
                text += u'P';
                break;
            case QKeySequence::SelectAll:
                field.putCaret(2);
                selected = text;
                break;
            default:
                field.select(1, 2);
                text = QStringLiteral("adef");
                break;
            }
            // Only the first key of the sequence is pressed.
            press(field.widget(), key[0]);
            QVERIFY2(field.text() == text, qPrintable(which + QStringLiteral(" gave ") + field.text()));
            QVERIFY2(QGuiApplication::clipboard()->text() == clipboard, qPrintable(which));
            QVERIFY2(field.selectedText() == selected, qPrintable(which));
        }
    }

    void menusShowTheSameKeysOnTheSameEntriesAtAllTimes()
    {
        click(control<QPushButton>(*m_window, "Button3"));
        auto* edit = control<QLineEdit>(*m_window, "Edit1");
        auto* memo = control<ResultBox>(*m_window, "Memo1");
        auto* empty = control<ResultBox>(*m_window, "Memo3");
        // A key that found a command unavailable leaves it disabled for a while.
        empty->setFocus();
        QTest::keyClick(empty, Qt::Key_A, Qt::ControlModifier);
        // Removes the Disabled mark from each entry, so menus compare by entries and keys whether
        // or not a command is available at that moment.
        const auto withoutMarks = [](QStringList entries) {
            for (QString& entry : entries) {
                entry.remove(Disabled);
            }
            return entries;
        };
        const QStringList first = withoutMarks(openContextMenu(edit, {5, 5}));
        const QString tab = QStringLiteral("\t");
        QStringList expected;
        // Expected order: Undo, Redo, a line, Cut, Copy, Paste, Delete, a line, Select All.
        // UnknownKey in this list becomes the "-" of a separator line; every other entry ends in a
        // tab and the platform's native key text.
        for (const QKeySequence::StandardKey command :
             {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::UnknownKey, QKeySequence::Cut,
              QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Delete, QKeySequence::UnknownKey,
              QKeySequence::SelectAll}) {
            expected << (command == QKeySequence::UnknownKey
                             ? QStringLiteral("-")
                             : tab + QKeySequence(command).toString(QKeySequence::NativeText));
        }
        QCOMPARE(first.size(), expected.size());
        // An entry must end in its tab and key and have words before them, so a bare key text does
        // not pass.
        for (qsizetype i = 0; i < first.size(); ++i) {
            // The words, then the key; or a line.
            QVERIFY2(expected[i] == u'-'
                         ? first[i] == u'-'
                         : first[i].endsWith(expected[i]) && first[i].size() > expected[i].size(),
                     qPrintable(first[i] + QStringLiteral(" for ") + expected[i]));
        }
        // The same entries must appear with and without a selection, in the path field, in a
        // filled box and in the empty box.
        edit->selectAll();
        QCOMPARE(withoutMarks(openContextMenu(edit, {5, 5})), first);
        QCOMPARE(withoutMarks(openContextMenu(memo->viewport(), {5, 5})), first);
        memo->selectAll();
        QCOMPARE(withoutMarks(openContextMenu(memo->viewport(), {5, 5})), first);
        QCOMPARE(withoutMarks(openContextMenu(empty->viewport(), {5, 5})), first);
    }

    // Shift+F10 opens a text control's menu, as the menu key and a right
    // click do; on a list it opens nothing.
    void shiftF10OpensTheMenuOfAPathFieldOrABox()
    {
        // Focuses the widget, presses Shift+F10 and returns the entries of the menu this opens, if
        // any.
        const auto byShiftF10 = [](QWidget* widget) {
            widget->setFocus();
            return menuOpenedBy(widget,
                                [widget] { QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier); });
        };
        auto* edit = control<QLineEdit>(*m_window, "Edit2");
        auto* memo = control<ResultBox>(*m_window, "Memo1");
        const QStringList byMouse = openContextMenu(edit, {5, 5});
        // More than five entries proves that a real menu opened, so the equalities below cannot
        // pass on two empty results.
        QVERIFY(byMouse.size() > 5);
        QCOMPARE(byShiftF10(edit), byMouse);
        QCOMPARE(byShiftF10(memo), openContextMenu(memo->viewport(), {5, 5}));
        // The entry chosen runs on the control: select all, by the keyboard's menu.
        edit->setText(QStringLiteral("typed"));
        edit->deselect();
        edit->setFocus();
        // SelectAllEntry makes menuOpenedBy choose that entry, so the menu's command runs on the
        // field.
        menuOpenedBy(
            edit, [edit] { QTest::keyClick(edit, Qt::Key_F10, Qt::ShiftModifier); }, SelectAllEntry);
        QCOMPARE(edit->selectedText(), QStringLiteral("typed"));
        // On a list, Shift+F10 must open no menu, so no entries come back.
        QCOMPARE(byShiftF10(control<QListView>(*m_window, "FileListBox1")), QStringList());
    }

private:
    std::unique_ptr<TempFolder> m_work;
    std::unique_ptr<TempFolder> m_other;
    std::unique_ptr<TForm1> m_window;
};

TOMBRELI_GUI_TEST_CLASS(KeysTest);

} // namespace

} // namespace tombreli::test

#include "KeysTest.moc"
