// Folders dropped from a file manager on a pane's path field or list, as
// real drag events carry them.

#include "app/qt/NameText.h"
#include "app/qt/Unit1.h"
#include "tests/gui/GuiTest.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace tombreli::test {
namespace {

// A local path's address, spelled from its bytes, so that a name that is not UTF-8 keeps them.
QUrl fileAddress(const std::string& path)
{
    // toPercentEncoding keeps "/" and unreserved ASCII and writes every other byte as "%HH". A
    // byte 0x89 therefore travels as "%89" instead of going through a text encoding.
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

// Each row sends a drag enter, a drag move and a drop, in that order, carrying one MIME payload,
// to the first pane's path field or the second pane's list. It then checks whether all three were
// accepted and what that pane shows.
class FolderDropsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Both lists start in this three-file folder, which is why the pane not dropped on must
        // still show three names afterwards.
        m_work = threeFileFolder();
        m_dropped = std::make_unique<TempFolder>();
        m_dropped->createFile("d1");
        // A folder whose name holds a byte that is not UTF-8, so a drop has to keep the name's
        // bytes to open it.
        m_odd = m_dropped->createDir("odd\x89");
        m_dropped->createFile("odd\x89/inside");
        m_second = std::make_unique<TempFolder>();
        m_second->createFile("s1");
        m_window = openWindow(m_work->path());
    }
    void cleanup()
    {
        // The window goes first, before the folders it may be showing are deleted.
        m_window.reset();
        m_second.reset();
        m_dropped.reset();
        m_work.reset();
    }

    void aDroppedFolderIsFetchedInItsPane_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("actions");
        // The folder the pane then shows: "dropped", "odd", or none when the drop is refused.
        QTest::addColumn<QString>("shown");
        const int any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        // The trailing digit of the target's name picks the pane.
        const QStringList targets = {QStringLiteral("Edit1"), QStringLiteral("FileListBox2")};
        for (const QString& target : targets) {
            const auto row = [&](const char* what, const char* items, int actions, const char* shown) {
                QTest::addRow("%s, %s", qPrintable(target), what)
                    << target << QString::fromLatin1(items) << actions << QString::fromLatin1(shown);
            };
            row("folder", "folder", any, "dropped");
            row("folder with a separator", "folder/", any, "dropped");
            row("file", "file", any, "dropped");
            // Only the first address is used, so the second folder is never shown.
            row("several, the first counts", "folder second", any, "dropped");
            row("folder named in bytes", "odd", any, "odd");
            // A drop that may only link is still accepted, but one that may only move is refused.
            row("link only", "folder", Qt::LinkAction, "dropped");
            row("text", "text", any, "");
            row("web address", "web", any, "");
            row("another machine's file", "elsewhere", any, "");
            // A web address first refuses the drop, even though a folder follows it.
            row("web address first", "web folder", any, "");
            row("move only", "folder", Qt::MoveAction, "");
        }
    }
    void aDroppedFolderIsFetchedInItsPane()
    {
        QFETCH(QString, target);
        QFETCH(QString, items);
        QFETCH(int, actions);
        QFETCH(QString, shown);
        // "Edit1" gives pane 1 and "FileListBox2" pane 2, and 3 - pane gives the other one.
        const int pane = target.back().digitValue();
        auto* edit = m_window->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(pane));
        auto* list = m_window->findChild<QListView*>(QStringLiteral("FileListBox%1").arg(pane));
        auto* otherList = m_window->findChild<QListView*>(QStringLiteral("FileListBox%1").arg(3 - pane));
        // Drags over a list view arrive at its viewport, not at the view itself.
        QWidget* widget = target.startsWith(u"Edit") ? static_cast<QWidget*>(edit) : list->viewport();

        QMimeData data;
        QList<QUrl> urls;
        // Any token not matched below, here "text", puts the folder's path as plain text and adds
        // no address.
        for (const QString& item : items.split(u' ')) {
            if (item == u"folder") {
                urls << fileAddress(m_dropped->path());
            } else if (item == u"folder/") {
                urls << fileAddress(m_dropped->path() + '/');
            } else if (item == u"file") {
                urls << fileAddress(m_dropped->path("d1"));
            } else if (item == u"second") {
                urls << fileAddress(m_second->path());
            } else if (item == u"odd") {
                urls << fileAddress(m_odd);
            } else if (item == u"web") {
                urls << QUrl(QStringLiteral("https://example.org/folder/"));
            } else if (item == u"elsewhere") {
                // A file address with a host other than this machine.
                urls << QUrl::fromEncoded("file://elsewhere" + QByteArray::fromStdString(m_dropped->path()));
            } else {
                data.setText(pathText(m_dropped->path()));
            }
        }
        // URLs are set only when there are any, so the "text" row carries text alone.
        if (!urls.isEmpty()) {
            data.setUrls(urls);
        }
        const QString textBefore = edit->text();
        const QStringList namesBefore = shownNames(list);
        const QPoint at = widget->rect().center();
        const auto possible = Qt::DropActions(actions);
        QDragEnterEvent enter(at, possible, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDragMoveEvent move(at, possible, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QDropEvent drop(QPointF(at), possible, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        // Handles the drop's posted handler, then waits for any folder read it started.
        QCoreApplication::sendPostedEvents();
        waitForReads(m_window.get());

        const bool taken = !shown.isEmpty();
        // All three events must agree: accepted when the pane should show a folder, refused
        // otherwise.
        QCOMPARE(enter.isAccepted(), taken);
        QCOMPARE(move.isAccepted(), taken);
        QCOMPARE(drop.isAccepted(), taken);
        if (taken) {
            // Whatever the file manager offers, what was dropped is never moved.
            QVERIFY(drop.dropAction() != Qt::MoveAction);
            const std::string& folder = shown == u"odd" ? m_odd : m_dropped->path();
            QCOMPARE(edit->text(), pathText(folder));
            QCOMPARE(shownNames(list), shown == u"odd" ? QStringList{QStringLiteral("inside")}
                                                       : QStringList{QStringLiteral("d1")});
        } else {
            // A refused drop leaves both the path field and the list as they were.
            QCOMPARE(edit->text(), textBefore);
            QCOMPARE(shownNames(list), namesBefore);
        }
        QCOMPARE(shownNames(otherList).size(), 3);
    }

private:
    std::unique_ptr<TempFolder> m_work;
    std::unique_ptr<TempFolder> m_dropped;
    std::unique_ptr<TempFolder> m_second;
    std::string m_odd;
    std::unique_ptr<TForm1> m_window;
};

TOMBRELI_GUI_TEST_CLASS(FolderDropsTest);

} // namespace

} // namespace tombreli::test

#include "FolderDropsTest.moc"
