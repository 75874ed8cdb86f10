#pragma once

#include <QAbstractButton>
#include <QListView>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QObject;
class TForm1;

namespace tombreli {
class FolderList;
}

namespace tombreli::test {

class TempFolder;

// The test classes, each run by name (see main.cpp). Each class XTest
// registers itself as "X" from its file, XTest.cpp; CMakeLists.txt names the
// classes once, for both the program's sources and its CTest entries.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
struct TestClass
{
    std::string name;
    TestFactory make;
};
const std::vector<TestClass>& testClasses();

struct TestRegistration
{
    TestRegistration(std::string_view className, TestFactory make);
};

#define TOMBRELI_GUI_TEST_CLASS(Class)                                                                       \
    const ::tombreli::test::TestRegistration registered##Class(                                              \
        #Class, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); })

// The program's start-up with lists that take `capacity` names, run in a
// child process. Reports on stdout the message box it showed, if any, and
// whether the window came up, with its size and a few of its controls' (it
// is then closed).
int programChild(int argc, char** argv, int capacity);

struct ChildRun
{
    int exitCode = -1;
    QStringList lines;
};
// Runs programChild in a working folder of three files, with `environment`
// ("NAME=value") added to this process's.
ChildRun runProgramChild(int capacity, const QStringList& environment = {});

// A window made as the program makes it, its lists starting in `workingFolder`
// (the process's working folder is set to it and put back afterwards).
std::unique_ptr<TForm1> makeWindow(const std::string& workingFolder);

// A working folder holding a.txt, b.txt and c.txt.
std::unique_ptr<TempFolder> threeFileFolder();

// makeWindow, shown and active, so that it takes keys and shortcuts.
std::unique_ptr<TForm1> openWindow(const std::string& workingFolder);

// The control of the window with that object name; nullptr if there is none.
template <typename T> T* control(const QWidget& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

// The list view's names as shown, top to bottom.
QStringList shownNames(const QListView* list);

// The folder list behind a list view.
FolderList& folderListOf(const QListView* list);

// A click on a button, and its handler run (handlers run as events of their
// own), down to the end of a read it started.
void click(QAbstractButton* button);

// Handles the window's events until its reads, and the look-alike search of
// its "計算", have ended and been taken.
void waitForReads(QWidget* window);

// A path as the path fields want it: the folder, followed by `rest`. Written
// by the test's own table, not the window's: a test folder's path holds
// ASCII letters, digits and "/._-+~", shown as they are, and at most
// backslashes, shown doubled, and bytes that are not UTF-8, shown as "\xHH";
// any other path ends the test run.
QString pathText(const std::string& folder, const char* rest = "/");

// A tool tip as the window hands it to Qt, around `markup`: its lines, with
// "<", ">" and "&" written as markup and joined by "<br>". Kept whole, or
// free to wrap (a line longer than 64 characters).
QString tipKeptWhole(const QString& markup);
QString tipThatWraps(const QString& markup);

// A menu entry as a test compares it: its text, marked when it is disabled.
inline const QString Disabled = QStringLiteral(" (disabled)");

// The entries of a text control's menu, by their place: undo, redo, a line,
// cut, copy, paste, delete, a line, select all.
constexpr int CopyEntry = 4;
constexpr int SelectAllEntry = 8;

// Opens `widget`'s context menu as a right click at `pos` does, notes its
// entries, then picks the one at `pick` (none when -1) or closes it.
QStringList openContextMenu(QWidget* widget, QPoint pos, int pick = -1);
// The same, the menu opened by `open` (a key pressed, say) in `widget`'s
// window; an empty list when no menu opened.
QStringList menuOpenedBy(QWidget* widget, const std::function<void()>& open, int pick = -1);

// What a message box showed before it was answered.
struct SeenBox
{
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    bool cursorWasBusy = false;
};

// Answers the next message box with OK once it is up, and notes what it
// showed; gives up when `owner` goes.
void answerNextBox(SeenBox& seen, QObject* owner);

// Runs `action`, answering with OK every message box it shows; what each
// showed, as "caption|text".
QStringList boxesShownBy(const std::function<void()>& action);

} // namespace tombreli::test
