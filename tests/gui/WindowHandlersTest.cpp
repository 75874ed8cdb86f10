/*
 * Drives the main window the way a user does and checks what its lists, result boxes, tips and
 * message boxes show. init gives each test fresh Folders and a window opened on the work folder,
 * and looks up its controls by object name. Button1 and Button2 read the folder named in Edit1 or
 * Edit2 into FileListBox1 or FileListBox2. Button3 then compares the two lists as shown, putting
 * names in both into Memo1, names only in the first into Memo2 and names only in the second into
 * Memo3. Failed fetches surface as message boxes caught by boxesShownBy, and the last test builds
 * its own window over an in-memory Windows-style file system.
 */
#include "app/qt/NameText.h"
#include "app/qt/ResultBox.h"
#include "app/qt/Unit1.h"
#include "core/FolderList.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <filesystem>

namespace tombreli::test {
namespace {

// A working folder with a file and a sub-folder, and another folder elsewhere.
struct Folders
{
    TempFolder work;
    TempFolder other;
    std::string sub;

    // Work lists only w1 at first, since sub-folders such as S are not shown; S holds s1 and other
    // holds o1.
    Folders()
    {
        work.createFile("w1");
        sub = work.createDir("S");
        work.createFile("S/s1");
        other.createFile("o1");
    }
};

class WindowHandlersTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folders = std::make_unique<Folders>();
        m_window = openWindow(m_folders->work.path());
        // Controls are found by object name; the pointers stay valid until cleanup drops the
        // window.
        m_edit1 = control<QLineEdit>(*m_window, "Edit1");
        m_edit2 = control<QLineEdit>(*m_window, "Edit2");
        m_list1 = control<QListView>(*m_window, "FileListBox1");
        m_list2 = control<QListView>(*m_window, "FileListBox2");
        m_fetch1 = control<QPushButton>(*m_window, "Button1");
        m_fetch2 = control<QPushButton>(*m_window, "Button2");
        m_compare = control<QPushButton>(*m_window, "Button3");
        m_memo1 = control<ResultBox>(*m_window, "Memo1");
        m_memo2 = control<ResultBox>(*m_window, "Memo2");
        m_memo3 = control<ResultBox>(*m_window, "Memo3");
    }
    void cleanup()
    {
        m_window.reset();
        m_folders.reset();
    }

    void startsWithTheProgramsFolderAndTheWorkingFolder()
    {
        const QString programFolder = QCoreApplication::applicationDirPath() + u'/';
        // Both path fields start on the program's own folder with a trailing slash, while both
        // lists start on the working folder, so field and list need not agree.
        QCOMPARE(m_edit1->text(), programFolder);
        QCOMPARE(m_edit2->text(), programFolder);
        QCOMPARE(shownNames(m_list1), QStringList{QStringLiteral("w1")});
        QCOMPARE(shownNames(m_list2), QStringList{QStringLiteral("w1")});
    }

    void fetchShowsTheOrdinaryFilesSorted()
    {
        TempFolder folder;
        for (const char* name : {"b.txt", "A.txt", "c.TXT", "10", "9", ".hidden"}) {
            folder.createFile(name);
        }
        folder.createDir("sub");
        folder.createLink("to-a", folder.path("A.txt"));
        m_edit1->setText(pathText(folder.path()));
        click(m_fetch1);
        // The hidden file and the sub-folder are left out and the link to a file is kept; "10"
        // before "9" shows that names are ordered by character, not by number.
        QCOMPARE(shownNames(m_list1),
                 QStringList({QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A.txt"),
                              QStringLiteral("b.txt"), QStringLiteral("c.TXT"), QStringLiteral("to-a")}));
        QCOMPARE(shownNames(m_list2), QStringList{QStringLiteral("w1")});
    }

    void fetchTakesTheFolderPartOfThePath_data()
    {
        // The folders are made for each row; `from` names the one the text begins with.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        const QString work = QStringLiteral("work");
        const QString other = QStringLiteral("other");
        const QStringList inWork = {QStringLiteral("w1")};
        const QStringList inSub = {QStringLiteral("s1")};
        const QStringList inOther = {QStringLiteral("o1")};
        // Only the part up to the last separator names the folder: "/S" keeps work and shows w1,
        // "/S/" opens S and shows s1, and text without a separator leaves the list on the folder
        // it shows.
        QTest::newRow("folder with separator") << other << QStringLiteral("/") << inOther;
        QTest::newRow("file name dropped") << other << QStringLiteral("/readme.txt") << inOther;
        QTest::newRow("pattern dropped") << other << QStringLiteral("/*.txt") << inOther;
        QTest::newRow("last name is not the folder") << work << QStringLiteral("/S") << inWork;
        QTest::newRow("sub-folder") << work << QStringLiteral("/S/") << inSub;
        QTest::newRow("relative to the list's folder") << QString() << QStringLiteral("S/") << inSub;
        QTest::newRow("bare name") << QString() << QStringLiteral("S") << inWork;
        QTest::newRow("empty") << QString() << QString() << inWork;
        // A folder that cannot be opened leaves the list on work, which it showed before.
        QTest::newRow("missing folder") << other << QStringLiteral("/missing/") << inWork;
    }
    void fetchTakesTheFolderPartOfThePath()
    {
        QFETCH(QString, from);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        const std::string& base =
            from == QStringLiteral("work") ? m_folders->work.path() : m_folders->other.path();
        // With no folder named, the text goes in as typed, so it is read against the list's
        // current folder.
        m_edit1->setText(from.isEmpty() ? text : pathText(base, text.toUtf8().constData()));
        const QStringList boxes = boxesShownBy([this] { click(m_fetch1); });
        QCOMPARE(shownNames(m_list1), shown);
        if (text.endsWith(QStringLiteral("missing/"))) {
            // The expected text names the field's folder without its final slash, so
            // ".../other/missing/" is named as ".../other/missing".
            QCOMPARE(boxes, QStringList{QStringLiteral("TOMBRELI|フォルダ「") + m_edit1->text().chopped(1) +
                                        QStringLiteral("」を開けません.")});
        } else {
            QCOMPARE(boxes, QStringList());
        }
    }

    // Files come and go between presses; "計算" compares what the folders hold now.
    void fetchOfTheFoldersShownReadsThemAgain()
    {
        TempFolder c;
        TempFolder d;
        c.createFile("old.txt");
        c.createFile("kept.txt");
        d.createFile("kept.txt");
        m_edit1->setText(pathText(c.path()));
        m_edit2->setText(pathText(d.path()));
        click(m_fetch1);
        click(m_fetch2);
        click(m_compare);
        // Before the change, c holds old.txt and kept.txt and d holds only kept.txt, so old.txt is
        // the one name only in the first list.
        QCOMPARE(m_memo2->text(), QStringLiteral("old.txt\n"));
        // A row is selected so the check below can see that a refetch clears the selection.
        m_list1->setCurrentIndex(m_list1->model()->index(0, 0));

        std::filesystem::remove(c.path("old.txt"));
        c.createFile("new.txt");
        d.createFile("new.txt");
        click(m_fetch1);
        click(m_fetch2);
        QVERIFY(m_list1->selectionModel()->selectedRows().isEmpty());
        click(m_compare);
        // After the change both folders hold kept.txt and new.txt, so everything lands in Memo1.
        QCOMPARE(m_memo1->text(), QStringLiteral("kept.txt\nnew.txt\n"));
        QCOMPARE(m_memo2->text(), QString());
        QCOMPARE(m_memo3->text(), QString());
    }

    void fetchOfAMissingFolderRereadsTheOneShown()
    {
        m_edit2->setText(pathText(m_folders->other.path()));
        click(m_fetch2);
        m_folders->other.createFile("o2");
        m_edit2->setText(pathText(m_folders->other.path(), "/missing/"));
        QCOMPARE(boxesShownBy([this] { click(m_fetch2); }).size(), 1);
        // The failed fetch still rereads the folder the list shows, so o2, made after the first
        // fetch, appears.
        QCOMPARE(shownNames(m_list2), QStringList({QStringLiteral("o1"), QStringLiteral("o2")}));
    }

    void namesThatAreNotPlainTextAreShownEscaped()
    {
        TempFolder folder;
        folder.createFile("bad\x89");
        folder.createFile("line\nbreak");
        folder.createFile("back\\slash");
        m_edit1->setText(pathText(folder.path()));
        click(m_fetch1);
        // The invalid byte is shown as backslash x89, the line break as backslash n, and a real
        // backslash is doubled, so each shown name reads back to one set of bytes.
        QCOMPARE(shownNames(m_list1),
                 QStringList({QStringLiteral("back\\\\slash"), QStringLiteral("bad\\x89"),
                              QStringLiteral("line\\nbreak")}));
    }

    void aPathShownEscapedCanBeFetched()
    {
        TempFolder folder;
        // The folder name holds the raw byte and a literal backslash before n, not a line break.
        const std::string odd = folder.createDir("dir\x89\\n");
        folder.createFile("dir\x89\\n/inside");
        m_edit1->setText(pathText(odd));
        QVERIFY(m_edit1->text().endsWith(QStringLiteral("dir\\x89\\\\n/")));
        click(m_fetch1);
        QCOMPARE(shownNames(m_list1), QStringList{QStringLiteral("inside")});
        // The fetch must turn the escaped field text back into the folder's raw bytes.
        QCOMPARE(folderListOf(m_list1).Directory(), odd);
    }

    void compareRightAfterStartFindsEveryNameInBoth()
    {
        click(m_compare);
        // Right after start both lists show the work folder, so w1 is in both.
        QCOMPARE(m_memo1->text(), QStringLiteral("w1\n"));
        QCOMPARE(m_memo2->text(), QString());
        QCOMPARE(m_memo3->text(), QString());
    }

    void compareSortsTheNamesIntoTheThreeBoxes()
    {
        TempFolder first;
        TempFolder second;
        for (const char* name : {"a.txt", "B.txt", "c.txt", "same\x89", "caf\xC3\xA9"}) {
            first.createFile(name);
        }
        for (const char* name : {"b.txt", "c.txt", "d.txt", "same\x89", "caf\xE9"}) {
            second.createFile(name);
        }
        m_edit1->setText(pathText(first.path()));
        m_edit2->setText(pathText(second.path()));
        click(m_fetch1);
        click(m_fetch2);
        click(m_compare);
        // Case counts, so B.txt and b.txt differ, and café in UTF-8 does not match caf with the
        // lone byte E9, which is shown escaped.
        QCOMPARE(m_memo1->text(), QStringLiteral("c.txt\nsame\\x89\n"));
        QCOMPARE(m_memo2->text(), QStringLiteral("a.txt\nB.txt\ncafé\n"));
        QCOMPARE(m_memo3->text(), QStringLiteral("b.txt\ncaf\\xE9\nd.txt\n"));
    }

    void compareOfEmptyListsEmptiesTheBoxes()
    {
        TempFolder empty;
        // A folder holding only a sub-folder and a hidden file lists no names, so all three boxes
        // end up empty.
        empty.createDir("only-a-folder");
        empty.createFile(".only-hidden");
        m_edit1->setText(pathText(empty.path()));
        m_edit2->setText(pathText(empty.path()));
        click(m_fetch1);
        click(m_fetch2);
        click(m_compare);
        for (const ResultBox* memo : {m_memo1, m_memo2, m_memo3}) {
            QCOMPARE(memo->text(), QString());
        }
    }

    void compareTwiceGivesTheSameText()
    {
        m_edit2->setText(pathText(m_folders->other.path()));
        click(m_fetch2);
        click(m_compare);
        const QStringList first = {m_memo1->text(), m_memo2->text(), m_memo3->text()};
        // Work holds w1 and other holds o1, so each name is in one list only.
        QCOMPARE(first, QStringList({QString(), QStringLiteral("w1\n"), QStringLiteral("o1\n")}));
        click(m_compare);
        QCOMPARE(QStringList({m_memo1->text(), m_memo2->text(), m_memo3->text()}), first);
    }

    void compareTakesTheListsAsShownNotThePathFields()
    {
        m_edit1->setText(pathText(m_folders->other.path()));
        m_folders->work.createFile("w2");
        // Neither the new field text nor w2, made after the fetch, reaches the compare.
        click(m_compare);
        QCOMPARE(m_memo1->text(), QStringLiteral("w1\n"));
        QCOMPARE(m_memo2->text(), QString());
    }

    void compareReplacesWhatWasTypedAndLeavesNothingToUndo()
    {
        m_memo2->setFocus();
        QTest::keyClicks(m_memo2, QStringLiteral("typed"));
        // Typing leaves something to undo, which the compare must clear.
        QVERIFY(m_memo2->isUndoAvailable());
        click(m_compare);
        QCOMPARE(m_memo2->text(), QString());
        for (const ResultBox* memo : {m_memo1, m_memo2, m_memo3}) {
            QVERIFY(!memo->isUndoAvailable());
        }
    }

    void hoveringWhereNoRowIsShowsTheListsFolderAndItsCount()
    {
        const auto tipAt = [](QListView* list, QPoint pos) {
            // The tip is read back only if the viewport accepted the help event; an ignored event
            // gives an empty string.
            QHelpEvent help(QEvent::ToolTip, pos, list->viewport()->mapToGlobal(pos));
            QApplication::sendEvent(list->viewport(), &help);
            return help.isAccepted() ? QToolTip::text() : QString();
        };
        // Five pixels above the viewport's bottom, below the single row w1.
        const QPoint belowTheRows(10, m_list1->viewport()->height() - 5);
        // The tip is the list's folder path, a line break tag and the number of files.
        const QString inWork =
            tipKeptWhole(pathText(m_folders->work.path(), "") + QStringLiteral("<br>ファイル: 1"));
        QCOMPARE(tipAt(m_list1, belowTheRows), inWork);
        // A fetch that cannot move the list is reported; the tip still tells where the list is.
        m_edit1->setText(pathText(m_folders->work.path(), "/missing/"));
        QCOMPARE(boxesShownBy([this] { click(m_fetch1); }).size(), 1);
        QCOMPARE(tipAt(m_list1, belowTheRows), inWork);
        m_edit1->setText(pathText(m_folders->other.path()));
        m_folders->other.createFile("o2");
        click(m_fetch1);
        QCOMPARE(tipAt(m_list1, belowTheRows),
                 tipKeptWhole(pathText(m_folders->other.path(), "") + QStringLiteral("<br>ファイル: 2")));
        // Over a row, the row's own tip: none for a plain name.
        QCOMPARE(tipAt(m_list1, m_list1->visualRect(m_list1->model()->index(0, 0)).center()), QString());
    }

    void theWindowWorksOverTheFileSystemItIsGiven()
    {
        // The window runs entirely on this in-memory file system with Windows-style paths: the
        // program sits in C:\Tools, the working folder is C:\work, and D:\data holds d1.txt and
        // w1.txt.
        MemoryFileSystem files;
        files.addFile("C:\\Tools\\prog.exe");
        files.addFile("C:\\work\\w1.txt");
        files.addFile("D:\\data\\d1.txt");
        files.addFile("D:\\data\\w1.txt");
        files.setWorkingFolder("C:\\work");
        files.setProgramPath("C:\\Tools\\prog.exe");
        const AsciiNameOrder order;
        const WindowsPathSyntax syntax;
        TForm1 window(files, order, syntax);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* edit2 = control<QLineEdit>(window, "Edit2");
        // Edit2 starts on the program's folder with its trailing separator.
        QCOMPARE(pathBytes(edit2->text()), std::string("C:\\Tools\\"));
        QCOMPARE(shownNames(control<QListView>(window, "FileListBox1")),
                 QStringList{QStringLiteral("w1.txt")});
        edit2->setText(QStringLiteral("D:\\\\data\\\\"));
        click(control<QPushButton>(window, "Button2"));
        auto* list2 = control<QListView>(window, "FileListBox2");
        QCOMPARE(shownNames(list2), QStringList({QStringLiteral("d1.txt"), QStringLiteral("w1.txt")}));
        // The list keeps the folder without its trailing separator.
        QCOMPARE(folderListOf(list2).Directory(), std::string("D:\\data"));
        click(control<QPushButton>(window, "Button3"));
        QCOMPARE(control<ResultBox>(window, "Memo1")->text(), QStringLiteral("w1.txt\n"));
        // w1.txt is in both folders and d1.txt only in the second.
        QCOMPARE(control<ResultBox>(window, "Memo3")->text(), QStringLiteral("d1.txt\n"));
    }

private:
    // Per-test folders and window; the control pointers below point into m_window and are valid
    // from init until cleanup.
    std::unique_ptr<Folders> m_folders;
    std::unique_ptr<TForm1> m_window;
    QLineEdit* m_edit1 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    QListView* m_list1 = nullptr;
    QListView* m_list2 = nullptr;
    QPushButton* m_fetch1 = nullptr;
    QPushButton* m_fetch2 = nullptr;
    QPushButton* m_compare = nullptr;
    ResultBox* m_memo1 = nullptr;
    ResultBox* m_memo2 = nullptr;
    ResultBox* m_memo3 = nullptr;
};

TOMBRELI_GUI_TEST_CLASS(WindowHandlersTest);

} // namespace

} // namespace tombreli::test

#include "WindowHandlersTest.moc"
