#pragma once

#include "app/qt/EditCommands.h"
#include "core/CurrentFolders.h"
#include "core/FolderList.h"

#include <QScopedPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace Ui {
class TForm1;
}

class QAction;
class QDropEvent;
class QHelpEvent;

namespace tombreli {
class FileServices;
class NameOrder;
class PathSyntax;
class ResultBox;
} // namespace tombreli

// The program's window: two folder panes and the results area. It only wires
// its controls (Unit1.ui) to the core; the handlers are the program's own
// behaviour. It reaches the host through the ports it is given (the program
// gives the host's own), which must outlive it; the lists start in the
// working folder of `files`.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    TForm1(tombreli::FileServices& files, const tombreli::NameOrder& order,
           const tombreli::PathSyntax& syntax, QWidget* parent = nullptr);
    ~TForm1() override;

    // The folder lists read their folders for the first time as the window is first shown.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    void scaleAtLoad();
    // The designed place, or as near to it as keeps the window on its screen.
    void placeOnScreen();
    // The tip of the result box's line under the pointer: the name spelled
    // out. Where there is no line, the box's heading and its number of names.
    void showLineToolTip(tombreli::ResultBox& memo, QHelpEvent& help) const;
    // A text control's context menu, one for path fields and boxes
    // (editMenuEntries), in a path field's words, run as the command list runs them.
    void showEditMenu(QWidget& control, const QPoint& globalPosition);
    // A key pressed in `target`, which has the focus: whether it is used up here.
    bool keyPressed(QWidget& target, const QKeyEvent& key);
    // A drag over, or a drop on, a pane's path field or list: whether it was answered here.
    bool folderDropEvent(const QObject* watched, QDropEvent& drop);
    QAction* commandFor(const QKeyEvent& key) const;
    tombreli::EditCommand editCommandOf(const QAction* action) const;
    // The command list's action for `command`; nullptr for one it does not hold (Redo).
    QAction* actionOf(tombreli::EditCommand command) const;
    void runEditCommand(tombreli::EditCommand command);

    const QScopedPointer<Ui::TForm1> m_ui;
    tombreli::FileServices& m_files;
    const tombreli::PathSyntax& m_syntax;
    tombreli::CurrentFolders m_folders;
    tombreli::FolderList m_list1;
    tombreli::FolderList m_list2;
    bool m_listsOpen = false;
    // Memo1, Memo2 and Memo3's headings, and how many names the last "計算" gave each.
    std::array<std::string, 3> m_headings;
    std::array<std::optional<std::size_t>, 3> m_received;
};

// The main window, made by the program's entry point.
extern TForm1* Form1;
