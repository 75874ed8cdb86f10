/*
 * Checks how the window reports failures with a critical message box and then goes on. The cases
 * are a list that outgrows its capacity, a result box Scintilla cannot fill, folders that are
 * missing, refused or unlistable, and an unreadable working folder at start. Most tests use a real
 * temporary working folder holding w1. The Windows cases instead build TForm1 over
 * MemoryFileSystem with ASCII name order and Windows path syntax. answerNextBox records the next
 * box into SeenBox, and boxesShownBy collects the boxes shown while its lambda runs. The last two
 * tests run the program as a child process and check the lines it prints and its exit code.
 */
#include "app/qt/ResultBox.h"
#include "app/qt/Unit1.h"
#include "core/FolderList.h"
#include "core/WindowsPathSyntax.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <string>

namespace tombreli::test {
namespace {

class ErrorReportTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_work = std::make_unique<TempFolder>();
        m_work->createFile("w1");
        // The window opens on this folder, so both lists start with w1.
        m_window = openWindow(m_work->path());
    }
    void cleanup()
    {
        m_window.reset();
        m_work.reset();
    }

    void aFullListIsReportedAndTheProgramGoesOn()
    {
        TempFolder big;
        for (int i = 0; i < 150; ++i) {
            big.createFile("f" + std::to_string(1000 + i));
        }
        auto* list1 = control<QListView>(*m_window, "FileListBox1");
        auto* edit1 = control<QLineEdit>(*m_window, "Edit1");
        auto* fetch1 = control<QPushButton>(*m_window, "Button1");
        // Capacity 120 for a folder of 150 names, so the list fills up partway through the read.
        folderListOf(list1).setCapacity(120);
        edit1->setText(pathText(big.path()));
        // Pressed from the keyboard, so that the focus is known to be on the button.
        fetch1->setFocus();
        SeenBox box;
        // Set up before the key, so the box is recorded and answered instead of blocking the test.
        answerNextBox(box, m_window.get());
        QTest::keyClick(fetch1, Qt::Key_Space);
        waitForReads(m_window.get());

        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("TOMBRELI"));
        QCOMPARE(box.text, QStringLiteral("行を挿入できません."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The box is application modal, with one OK button and the critical icon.
        QCOMPARE(box.modality, Qt::ApplicationModal);
        // The busy pointer of the long read was gone before the box came up.
        QVERIFY(!box.cursorWasBusy);
        QVERIFY(QApplication::overrideCursor() == nullptr);

        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
        // After the box, both the window and the focus come back to where they were.
        QCOMPARE(QApplication::focusWidget(), fetch1);
        // What was read stays, and the window works as before.
        QCOMPARE(shownNames(list1).size(), 120);
        QCOMPARE(shownNames(list1).front(), QStringLiteral("f1000"));
        // Pane 1 holds 120 names and pane 2 holds w1, so Memo3 gets w1 and Memo2 gets one line for
        // each of the 120 names.
        click(control<QPushButton>(*m_window, "Button3"));
        QCOMPARE(control<ResultBox>(*m_window, "Memo3")->text(), QStringLiteral("w1\n"));
        QCOMPARE(control<ResultBox>(*m_window, "Memo2")->text().count(u'\n'), 120);
    }

    // A box that Scintilla could not fill (out of memory, which it records as
    // a status rather than raising) is emptied and reported, never left
    // short; the boxes filled before it keep their names. The failure is
    // forced the moment the box holds its text.
    void aBoxThatCannotTakeItsNamesIsEmptiedAndReported()
    {
        TempFolder other;
        other.createFile("o1");
        auto* edit2 = control<QLineEdit>(*m_window, "Edit2");
        edit2->setText(pathText(other.path()));
        // Pane 2 now shows o1, which compare will put in Memo3 as the name found only in pane 2.
        click(control<QPushButton>(*m_window, "Button2"));
        auto* memo3 = control<ResultBox>(*m_window, "Memo3");
        bool forced = false;
        // On the first change that leaves Memo3 holding exactly "o1\n", sets Scintilla's status to
        // the bad-alloc value. The `forced` flag makes this happen once.
        const QMetaObject::Connection failing = connect(memo3, &ResultBox::textChanged, memo3, [&] {
            if (!forced && memo3->text() == QStringLiteral("o1\n")) {
                forced = true;
                memo3->SendScintilla(QsciScintillaBase::SCI_SETSTATUS,
                                     static_cast<unsigned long>(QsciScintillaBase::SC_STATUS_BADALLOC));
            }
        });
        const QStringList boxes = boxesShownBy([&] { click(control<QPushButton>(*m_window, "Button3")); });
        // Disconnected so the later compare runs without the forced failure.
        disconnect(failing);

        QVERIFY(forced);
        QCOMPARE(boxes, QStringList({QStringLiteral("TOMBRELI|行を挿入できません.")}));
        QCOMPARE(memo3->text(), QString());
        // The status is back to 0 after the report, so the box is usable again.
        QCOMPARE(memo3->SendScintilla(QsciScintillaBase::SCI_GETSTATUS), 0L);
        // Memo2 was filled before Memo3 and keeps its name; there are no common names, so Memo1 is
        // empty.
        QCOMPARE(control<ResultBox>(*m_window, "Memo2")->text(), QStringLiteral("w1\n"));
        QCOMPARE(control<ResultBox>(*m_window, "Memo1")->text(), QString());
        // The next "計算" fills it as ever.
        QCOMPARE(boxesShownBy([&] { click(control<QPushButton>(*m_window, "Button3")); }), QStringList());
        QCOMPARE(memo3->text(), QStringLiteral("o1\n"));
    }

    // "取得" of a folder that is not there: the list is read again from its
    // folder, then the box says which folder could not be opened.
    void aFolderThatCannotBeOpenedIsReported()
    {
        auto* list2 = control<QListView>(*m_window, "FileListBox2");
        auto* edit2 = control<QLineEdit>(*m_window, "Edit2");
        auto* fetch2 = control<QPushButton>(*m_window, "Button2");
        // The edit names a file under a folder that does not exist; the check below expects the
        // report to name only the folder part.
        edit2->setText(pathText(m_work->path(), "/missing\\x5C/readme.txt"));
        // Created after the window's first read, so w2 appearing shows the list was read again
        // from its folder.
        m_work->createFile("w2");
        fetch2->setFocus();
        SeenBox box;
        answerNextBox(box, m_window.get());
        QTest::keyClick(fetch2, Qt::Key_Space);
        waitForReads(m_window.get());

        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("TOMBRELI"));
        QCOMPARE(box.text, QStringLiteral("フォルダ「") + pathText(m_work->path(), "/missing\\\\") +
                               QStringLiteral("」を開けません."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
        QCOMPARE(QApplication::focusWidget(), fetch2);
        QCOMPARE(shownNames(list2), QStringList({QStringLiteral("w1"), QStringLiteral("w2")}));
        // The edit keeps the text as typed.
        QCOMPARE(edit2->text(), pathText(m_work->path(), "/missing\\x5C/readme.txt"));
    }

    // The same over a Windows file system, where folders can refuse to be
    // entered or listed whoever asks; a list that cannot be read ends empty.
    void foldersThatCannotBeShownAreReportedByName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("shown");
        const QStringList work{QStringLiteral("w1.txt")};
        // An empty report means no box is expected. The rows cover paths that are absolute,
        // relative to the drive, drive only, refused and not listable, plus a folder that shows
        // and a text without a folder part.
        QTest::newRow("missing") << QStringLiteral("C:\\missing\\")
                                 << QStringLiteral("フォルダ「C:\\missing」を開けません.") << work;
        QTest::newRow("missing, relative")
            << QStringLiteral("gone\\*.*") << QStringLiteral("フォルダ「C:gone」を開けません.") << work;
        QTest::newRow("missing drive")
            << QStringLiteral("Q:") << QStringLiteral("フォルダ「Q:\\」を開けません.") << work;
        QTest::newRow("refused") << QStringLiteral("C:\\secret\\")
                                 << QStringLiteral("フォルダ「C:\\secret」を開けません.") << work;
        // Typed in another case than the stored C:\locked; the report keeps the case as typed, and
        // this is the only row whose list ends empty.
        QTest::newRow("not listable")
            << QStringLiteral("c:\\LOCKED\\") << QStringLiteral("フォルダ「c:\\LOCKED」の内容を読めません.")
            << QStringList();
        QTest::newRow("shown") << QStringLiteral("C:\\work\\") << QString() << work;
        QTest::newRow("no folder part") << QStringLiteral("locked") << QString() << work;
    }
    void foldersThatCannotBeShownAreReportedByName()
    {
        QFETCH(QString, text);
        QFETCH(QString, report);
        QFETCH(QStringList, shown);
        MemoryFileSystem files;
        files.addFile("C:\\Tools\\prog.exe");
        files.addFile("C:\\work\\w1.txt");
        files.addFile("C:\\locked\\l.txt");
        // EnterOnly lets the folder be entered but not listed; Refused denies it either way.
        files.setAccess("C:\\locked", MemoryFileSystem::Access::EnterOnly);
        files.addFile("C:\\secret\\s.txt");
        files.setAccess("C:\\secret", MemoryFileSystem::Access::Refused);
        // The window's first lists come from C:\work, which is why a failed fetch still shows
        // w1.txt.
        files.setWorkingFolder("C:\\work");
        files.setProgramPath("C:\\Tools\\prog.exe");
        const AsciiNameOrder order;
        const WindowsPathSyntax syntax;
        TForm1 window(files, order, syntax);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        control<QLineEdit>(window, "Edit1")->setText(text);
        const QStringList boxes = boxesShownBy([&] { click(control<QPushButton>(window, "Button1")); });
        // Each entry is the title and text joined by "|", as boxesShownBy records them.
        QCOMPARE(boxes, report.isEmpty() ? QStringList() : QStringList{QStringLiteral("TOMBRELI|") + report});
        QCOMPARE(shownNames(control<QListView>(window, "FileListBox1")), shown);
    }

    // The lists' first reads are the system's choice of folder, not the user's: no box.
    void anUnreadableWorkingFolderIsNotReportedAtStart()
    {
        MemoryFileSystem files;
        files.addFile("C:\\locked\\l.txt");
        files.setAccess("C:\\locked", MemoryFileSystem::Access::EnterOnly);
        // The working folder can be entered but not listed, so the first read fails.
        files.setWorkingFolder("C:\\locked");
        files.setProgramPath("C:\\locked\\prog.exe");
        const AsciiNameOrder order;
        const WindowsPathSyntax syntax;
        TForm1 window(files, order, syntax);
        const QStringList boxes = boxesShownBy([&] {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        });
        QCOMPARE(boxes, QStringList());
        // The list ends empty, with no box at start.
        QCOMPARE(shownNames(control<QListView>(window, "FileListBox1")), QStringList());
        // Asked for by the user, it is.
        QCOMPARE(boxesShownBy([&] { click(control<QPushButton>(window, "Button1")); }).size(), 1);
    }

    void aLongReadEndsWithTheUsualPointer()
    {
        TempFolder big;
        for (int i = 0; i < 150; ++i) {
            big.createFile("f" + std::to_string(i));
        }
        // 150 names is past the 100 after which a read shows the busy pointer, so this read did
        // set it and must have taken it back.
        control<QLineEdit>(*m_window, "Edit2")->setText(pathText(big.path()));
        click(control<QPushButton>(*m_window, "Button2"));
        QCOMPARE(shownNames(control<QListView>(*m_window, "FileListBox2")).size(), 150);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void closingTheWindowEndsTheProgramWithZero()
    {
        // A normal run that ends when the window closes: exit code 0 and a line saying the window
        // was shown.
        const ChildRun run = runProgramChild(100);
        const QStringList& lines = run.lines;
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines.value(0), QStringLiteral("title: "));
        QVERIFY(lines.contains(QStringLiteral("window shown: yes")));
    }

    void anErrorAtTheFirstReadEndsTheProgram()
    {
        // This run fails at its first read: exit code 1, an error box in its own printed lines,
        // and no window.
        const ChildRun run = runProgramChild(2);
        const QStringList& lines = run.lines;
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(lines.value(0), QStringLiteral("title: アプリケーション エラー"));
        QCOMPARE(lines.value(1), QStringLiteral("icon: critical, buttons: OK, modal: application"));
        // The sixteen hex digits differ from run to run, so only their form is matched.
        const QRegularExpression firstLine(
            QStringLiteral("^text: tombreli::ListInsertErrorがモジュール tombreli_gui_tests の [0-9A-F]{16} "
                           "で発生しました。$"));
        QVERIFY2(firstLine.match(lines.value(2)).hasMatch(), qPrintable(lines.value(2)));
        QCOMPARE(lines.value(3), QStringLiteral("行を挿入できません."));
        QCOMPARE(lines.value(4), QStringLiteral("window shown: no"));
    }

private:
    std::unique_ptr<TempFolder> m_work;
    std::unique_ptr<TForm1> m_window;
};

TOMBRELI_GUI_TEST_CLASS(ErrorReportTest);

} // namespace

} // namespace tombreli::test

#include "ErrorReportTest.moc"
