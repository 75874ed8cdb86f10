/*
 * Drives the window's two panes through HeldFileServices, which pauses a folder listing after a
 * given number of names until the test releases it, so the window can be inspected while a read
 * runs. init builds three temporary folders: a working folder with one file, a big one with 150
 * files and a small one with one file. It opens the window with the working folder current, so
 * both lists start by showing w1. Each test holds listings, fetches through a pane's edit and
 * button, and waits for the hold. It then checks the progress label, busy pointer and compare
 * button, releases the listings and waits for the reads to end. cleanup destroys the window before
 * releasing, so held workers go on only after their window is gone.
 */
#include "app/qt/ResultBox.h"
#include "app/qt/Unit1.h"
#include "core/FolderList.h"
#include "platform/Host.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/HeldFileServices.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

namespace tombreli::test {
namespace {

// "取得" over file services that hold a listing until the test lets it go:
// the window is seen while it reads.
class BackgroundReadsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The single file w1 is what both panes show from the start, and several tests check that
        // it is still there after their reads.
        m_work = std::make_unique<TempFolder>();
        m_work->createFile("w1");
        m_big = std::make_unique<TempFolder>();
        // 150 names from n1000 to n1149. That is more than any held count used below, and the
        // fixed four digits make the text order equal to the numeric order.
        for (int i = 0; i < 150; ++i) {
            m_big->createFile("n" + std::to_string(1000 + i));
        }
        m_small = std::make_unique<TempFolder>();
        m_small->createFile("s1");
        // The window reads its first lists from the current folder, so the current folder is
        // switched only while the window is built and then restored.
        const QString before = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(m_work->path()));
        m_window = std::make_unique<TForm1>(m_files, hostNameOrder(), hostPathSyntax());
        QDir::setCurrent(before);
        m_window->show();
        m_window->activateWindow();
        // Keys sent later reach the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first, so the release that follows lets held workers finish against a
        // destroyed window. waitUntilIdle keeps them from running into the next test.
        m_window.reset();
        m_files.release();
        m_files.waitUntilIdle();
    }

    void showsProgressAndAnswersKeysWhileItReads()
    {
        // Pauses the big listing after 120 names, and the label shows that count. 120 is past the
        // 100 names at which the next test still sees no busy pointer.
        m_files.hold(m_big->path(), 120);
        fetch(1, m_big->path());
        m_files.waitUntilHeld();
        QLabel* progress = label(1);
        QTRY_VERIFY(progress->isVisible());
        QTRY_COMPARE(progress->text(), QStringLiteral("読み込み中… 120"));
        // The label lies over the list's viewport, not beside it.
        QVERIFY(progress->geometry().intersects(list(1)->viewport()->rect()));
        // Pane 2 is not reading, so its label stays hidden.
        QVERIFY(!label(2)->isVisible());
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // The window answers: a key types, another pane fetches, the list stays whole.
        edit(2)->setFocus();
        QTest::keyClicks(edit(2), QStringLiteral("typed"));
        QVERIFY(edit(2)->text().endsWith(QStringLiteral("typed")));
        // The list keeps its old content while the read runs; names read so far are not shown yet.
        QCOMPARE(shownNames(list(1)), QStringList{QStringLiteral("w1")});
        // Button3 (compare) is disabled while any read is under way.
        QVERIFY(!button(3)->isEnabled());

        m_files.release();
        waitForReads(m_window.get());
        QCOMPARE(shownNames(list(1)).size(), 150);
        // The 150 names arrive in name order, so n1000 comes first.
        QCOMPARE(shownNames(list(1)).first(), QStringLiteral("n1000"));
        QVERIFY(!progress->isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(button(3)->isEnabled());
    }

    void showsNoBusyPointerBeforeTheHundredAndFirstName()
    {
        // Exactly 100 names read: the progress label shows, but the busy pointer waits for more.
        m_files.hold(m_big->path(), 100);
        fetch(1, m_big->path());
        m_files.waitUntilHeld();
        QTRY_VERIFY(label(1)->isVisible());
        QTRY_COMPARE(label(1)->text(), QStringLiteral("読み込み中… 100"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void escStopsEveryReadFromAnyControl_data()
    {
        QTest::addColumn<QString>("focus");
        // Covers an edit, a result box, the other list and a fetch button, so Esc works whatever
        // has the focus.
        for (const char* name : {"Edit1", "Memo1", "FileListBox2", "Button1"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void escStopsEveryReadFromAnyControl()
    {
        QFETCH(QString, focus);
        m_files.hold(m_big->path(), 120);
        // Pane 2 pauses before its first name, so both reads are still in progress when Esc is
        // pressed.
        m_files.hold(m_small->path(), 0);
        fetch(1, m_big->path());
        fetch(2, m_small->path());
        m_files.waitUntilHeld(2);
        // The pointer comes from pane 1, which is past 100 names.
        QTRY_VERIFY(QApplication::overrideCursor() != nullptr);
        // Edit1 is changed after the fetch, to show that Esc leaves the user's text as it is.
        edit(1)->setText(QStringLiteral("as the user left it/"));
        auto* focused = m_window->findChild<QWidget*>(focus);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        // Checked straight after the key, with no waiting: Esc ends both reads at once.
        QVERIFY(!m_window->reading());
        QVERIFY(!label(1)->isVisible());
        QVERIFY(!label(2)->isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(button(3)->isEnabled());
        // Whatever the held listings do now, nothing of them shows, nor is reported.
        const QStringList boxes = boxesShownBy([this] {
            m_files.release();
            m_files.waitUntilIdle();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        });
        QCOMPARE(boxes, QStringList());
        QCOMPARE(shownNames(list(1)), QStringList{QStringLiteral("w1")});
        QCOMPARE(shownNames(list(2)), QStringList{QStringLiteral("w1")});
        // Pane 1's folder list still points at the working folder, not at the big folder it was
        // fetching.
        QCOMPARE(folderListOf(list(1)).Directory(), m_work->path());
        QCOMPARE(edit(1)->text(), QStringLiteral("as the user left it/"));
    }

    void aSecondFetchReplacesTheFirst()
    {
        // Pauses after 10 names; the second fetch of the same pane must not wait for this read.
        m_files.hold(m_big->path(), 10);
        fetch(1, m_big->path());
        m_files.waitUntilHeld();
        // A drop would click the same button.
        fetch(1, m_small->path());
        // The small folder is not held, so its names arrive while the first read is still paused.
        QTRY_COMPARE(shownNames(list(1)), QStringList{QStringLiteral("s1")});
        m_files.release();
        m_files.waitUntilIdle();
        waitForReads(m_window.get());
        QCoreApplication::processEvents();
        // The first read ends after the second one, and its late result must not overwrite s1.
        QCOMPARE(shownNames(list(1)), QStringList{QStringLiteral("s1")});
        QCOMPARE(folderListOf(list(1)).Directory(), m_small->path());
    }

    void bothPanesReadAtOnce()
    {
        m_files.hold(m_big->path(), 5);
        // Pane 2 pauses after 1 name while pane 1 pauses after 5, so both labels show together.
        m_files.hold(m_small->path(), 1);
        fetch(1, m_big->path());
        fetch(2, m_small->path());
        m_files.waitUntilHeld(2);
        QTRY_VERIFY(label(1)->isVisible() && label(2)->isVisible());
        QTRY_COMPARE(label(2)->text(), QStringLiteral("読み込み中… 1"));
        m_files.release();
        waitForReads(m_window.get());
        QCOMPARE(shownNames(list(1)).size(), 150);
        QCOMPARE(shownNames(list(2)), QStringList{QStringLiteral("s1")});
    }

    void compareWaitsForTheReads()
    {
        // Pane 2 pauses before its first name, so a read is under way before compare is tried.
        m_files.hold(m_small->path(), 0);
        fetch(2, m_small->path());
        m_files.waitUntilHeld();
        QVERIFY(!button(3)->isEnabled());
        // Nor do its key or a click reach it.
        button(3)->setFocus();
        // Space and a click on the disabled button. Posted events are flushed so that any queued
        // compare would have run by the check.
        QTest::keyClick(button(3), Qt::Key_Space);
        QTest::mouseClick(button(3), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        auto* memo1 = control<ResultBox>(*m_window, "Memo1");
        // Memo1 still holds only the text it starts with, so no compare ran.
        QCOMPARE(memo1->text(), QStringLiteral("両方にあるファイル\n"));
        m_files.release();
        waitForReads(m_window.get());
        QVERIFY(button(3)->isEnabled());
        click(button(3));
        // Pane 1 shows w1 and pane 2 shows s1. Memo2 gets the name only in pane 1, and Memo3 the
        // name only in pane 2.
        QCOMPARE(control<ResultBox>(*m_window, "Memo2")->text(), QStringLiteral("w1\n"));
        QCOMPARE(control<ResultBox>(*m_window, "Memo3")->text(), QStringLiteral("s1\n"));
    }

    void reportsAnErrorWhenTheReadEnds()
    {
        // The missing folder leaves the list where it was, which is read again.
        m_files.hold(m_work->path(), 0);
        // The folder "missing" is under the working folder but never created.
        const std::string missing = m_work->path("missing");
        fetch(1, missing);
        m_files.waitUntilHeld();
        // No box while the read is paused: the error waits for the read's end.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const QStringList boxes = boxesShownBy([this] {
            m_files.release();
            waitForReads(m_window.get());
        });
        // A single box, whose title and text are joined by "|" as boxesShownBy records them,
        // naming the missing folder.
        QCOMPARE(boxes, QStringList{QStringLiteral("TOMBRELI|フォルダ「") + pathText(missing, "") +
                                    QStringLiteral("」を開けません.")});
        QCOMPARE(shownNames(list(1)), QStringList{QStringLiteral("w1")});
    }

    void closingDuringABlockedReadWaitsForNothing()
    {
        // Closed and destroyed while its worker is paused after 3 names. The release afterwards
        // must not crash, and waitUntilIdle lets the worker end within this test.
        m_files.hold(m_big->path(), 3);
        fetch(1, m_big->path());
        m_files.waitUntilHeld();
        m_window->close();
        // Gone while its worker is held: the worker must not touch it afterwards.
        m_window.reset();
        m_files.release();
        m_files.waitUntilIdle();
    }

private:
    QLineEdit* edit(int pane) const
    {
        // Panes are numbered 1 and 2 in the object names Edit1, FileListBox1 and so on.
        return m_window->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(pane));
    }
    QListView* list(int pane) const
    {
        return m_window->findChild<QListView*>(QStringLiteral("FileListBox%1").arg(pane));
    }
    QPushButton* button(int number) const
    {
        // Button1 and Button2 fetch for their panes; Button3 compares.
        return m_window->findChild<QPushButton*>(QStringLiteral("Button%1").arg(number));
    }
    QLabel* label(int pane) const
    {
        // The progress is drawn over the list, in its viewport.
        return list(pane)->viewport()->findChild<QLabel*>();
    }
    // "取得" of a pane for a folder, left to run.
    void fetch(int pane, const std::string& folder)
    {
        // Sets the path, clicks the pane's fetch button and flushes posted events, so the read has
        // started on return. It does not wait for the read to end.
        edit(pane)->setText(pathText(folder));
        QTest::mouseClick(button(pane), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }

    // Wraps the host's file services and is handed to the window in init, so every read the window
    // makes can be held.
    HeldFileServices m_files{hostFileServices()};
    std::unique_ptr<TempFolder> m_work;
    std::unique_ptr<TempFolder> m_big;
    std::unique_ptr<TempFolder> m_small;
    std::unique_ptr<TForm1> m_window;
};

} // namespace

TOMBRELI_GUI_TEST_CLASS(BackgroundReadsTest);

} // namespace tombreli::test

#include "BackgroundReadsTest.moc"
