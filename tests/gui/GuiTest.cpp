/*
 * Helpers shared by the GUI tests. Test classes register themselves from static objects into a
 * list that the runner reads by name. Windows are built in a chosen working folder, and clicks are
 * followed by waiting until the window's reads end. Menus and message boxes run their own event
 * loops, so they are watched and answered by 10 ms timers running inside those loops while the
 * triggering action blocks.
 */
#include "tests/gui/GuiTest.h"

#include "app/qt/FolderListModel.h"
#include "app/qt/NameText.h"
#include "app/qt/Unit1.h"
#include "platform/Host.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string_view>

namespace tombreli::test {

namespace {

std::vector<TestClass>& registry()
{
    // A function-local static is built on first use, so registrations made by other files' static
    // objects find it ready whatever order those files are initialized in.
    static std::vector<TestClass> classes;
    return classes;
}

} // namespace

const std::vector<TestClass>& testClasses()
{
    return registry();
}

TestRegistration::TestRegistration(std::string_view className, TestFactory make)
{
    // "ErrorTextTest" is registered as "ErrorText". A name without the suffix is kept whole.
    constexpr std::string_view Suffix = "Test";
    if (className.ends_with(Suffix)) {
        className.remove_suffix(Suffix.size());
    }
    registry().push_back({std::string(className), std::move(make)});
}

std::unique_ptr<TForm1> makeWindow(const std::string& workingFolder)
{
    const QString before = QDir::currentPath();
    // The window's lists start in the process's working folder, so it is switched only for the
    // construction and then restored.
    QDir::setCurrent(QString::fromStdString(workingFolder));
    auto window = std::make_unique<TForm1>(hostFileServices(), hostNameOrder(), hostPathSyntax());
    QDir::setCurrent(before);
    return window;
}

std::unique_ptr<TempFolder> threeFileFolder()
{
    auto folder = std::make_unique<TempFolder>();
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        folder->createFile(name);
    }
    return folder;
}

std::unique_ptr<TForm1> openWindow(const std::string& workingFolder)
{
    std::unique_ptr<TForm1> window = makeWindow(workingFolder);
    window->show();
    window->activateWindow();
    // A window that never becomes active only logs a warning; the test goes on.
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the window did not become active");
    }
    return window;
}

QStringList shownNames(const QListView* list)
{
    QStringList names;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The display text of column 0 of each row.
        names << model->index(row, 0).data().toString();
    }
    return names;
}

FolderList& folderListOf(const QListView* list)
{
    auto* form = qobject_cast<TForm1*>(list->window());
    // The list's object name is mapped to its control, and the window's state returns the folder
    // list for it.
    return form->state().list(*window::controlNamed(list->objectName().toStdString()));
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    // The click's handler runs as a posted event, so it is delivered before waiting for the read
    // it may start.
    QCoreApplication::sendPostedEvents();
    waitForReads(button->window());
}

void waitForReads(QWidget* window)
{
    // A click's handler runs as an event of its own.
    QCoreApplication::sendPostedEvents();
    if (const auto* form = qobject_cast<const TForm1*>(window)) {
        // Polls for up to 60000 ms, 60 seconds, and on timeout only warns. Windows that are not a
        // TForm1 only have their events handled.
        if (!QTest::qWaitFor([form] { return !form->working(); }, 60000)) {
            qWarning("a read did not end");
        }
    }
    // Delivers events posted as the read ended.
    QCoreApplication::sendPostedEvents();
}

QString pathText(const std::string& folder, const char* rest)
{
    constexpr std::string_view Plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+~";
    QString text;
    for (const char c : folder) {
        const auto byte = static_cast<unsigned char>(c);
        // Plain holds only ASCII. A backslash is doubled, and a byte of 0x80 or more is always
        // written as two upper-case hex digits, so byte 0x89 becomes "\x89". Any other ASCII
        // character, such as a space, stops the whole run.
        if (byte < 0x80 && Plain.find(c) != std::string_view::npos) {
            text += QLatin1Char(c);
        } else if (c == '\\') {
            text += QStringLiteral("\\\\");
        } else if (byte >= 0x80) {
            text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper();
        } else {
            qFatal("pathText: the test folder %s holds a character the tests do not expect", folder.c_str());
        }
    }
    // The rest is appended as UTF-8 and defaults to "/".
    return text + QString::fromUtf8(rest);
}

QString tipKeptWhole(const QString& markup)
{
    // "pre" keeps each line whole, while "pre-wrap" below lets Qt wrap long lines.
    return QStringLiteral("<p style=\"white-space:pre\">") + markup + QStringLiteral("</p>");
}

QString tipThatWraps(const QString& markup)
{
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + markup + QStringLiteral("</p>");
}

QStringList openContextMenu(QWidget* widget, QPoint pos, int pick)
{
    return menuOpenedBy(
        widget,
        [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
            QApplication::sendEvent(widget, &event);
        },
        pick);
}

QStringList menuOpenedBy(QWidget* widget, const std::function<void()>& open, int pick)
{
    // A menu shows a shortcut only where the active window has none for it;
    // a menu closed before may have left no window active.
    widget->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(widget->window())) {
        qWarning("the window is not active");
    }
    QStringList entries;
    // The timer goes on firing after the menu is handled, and this flag keeps it from reading or
    // answering a second menu.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || seen) {
            return;
        }
        seen = true;
        const QList<QAction*> actions = menu->actions();
        for (const QAction* action : actions) {
            // A separator is noted as "-", and a disabled entry gains the Disabled suffix.
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text()) +
                           (action->isEnabled() ? QString() : Disabled);
        }
        // A pick of -1 or past the last entry closes the menu without choosing anything.
        QAction* chosen = pick >= 0 && pick < actions.size() ? actions[pick] : nullptr;
        if (chosen != nullptr) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    poll.start();
    open();
    // A menu may also open without waiting for its choice.
    for (int wait = 0; wait < 200 && (!seen || QApplication::activePopupWidget() != nullptr); ++wait) {
        QTest::qWait(10);
    }
    QCoreApplication::sendPostedEvents();
    return entries;
}

void answerNextBox(SeenBox& seen, QObject* owner)
{
    // Parented to owner, so the timer is deleted with it and stops waiting.
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        // Handles one box only: the timer stops now and is deleted once control returns to the
        // event loop.
        timer->deleteLater();
        timer->stop();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.modality = box->windowModality();
        // True when any override cursor is set while the box is up.
        seen.cursorWasBusy = QApplication::overrideCursor() != nullptr;
        box->button(QMessageBox::Ok)->click();
    });
    timer->start();
}

QStringList boxesShownBy(const std::function<void()>& action)
{
    QStringList seen;
    // Lives only for this call, and fires inside each box's own modal loop while the action is
    // blocked in it.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            // Every visible box is noted as caption, "|", then text, and answered with OK.
            seen << box->windowTitle() + u'|' + box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    action();
    QCoreApplication::sendPostedEvents();
    return seen;
}

} // namespace tombreli::test
