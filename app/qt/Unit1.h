#pragma once

#include "window/EditCommands.h"
#include "window/FormDesign.h"
#include "window/WindowState.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>

class QAction;
class QDropEvent;
class QLabel;
class QHelpEvent;
class QKeyEvent;
class QLineEdit;

namespace tombreli {
class FileServices;
class NameOrder;
class PathSyntax;
class ResultBox;
} // namespace tombreli

// The program's window: two folder panes and the results area, its controls
// made from the form's table. The window only wires them to the window's rules (window/) and the
// core: what its handlers, keys, menus and tips do is decided there. It
// reaches the host through the ports it is given (the program gives the
// host's own), which must outlive it; the lists start in the working folder
// of `files`.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    TForm1(tombreli::FileServices& files, const tombreli::NameOrder& order,
           const tombreli::PathSyntax& syntax, QWidget* parent = nullptr);
    ~TForm1() override;

    // The folder lists read their folders for the first time as the window is first shown.
    void setVisible(bool visible) override;

    // What the window shows: its folder lists and the counts of its boxes.
    tombreli::window::WindowState& state() { return m_state; }
    // Whether a pane's "取得" is still reading its folder.
    bool reading() const { return m_state.reading(); }
    // Whether it reads, or looks for the look-alikes of the last "計算".
    bool working() const { return m_state.working(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // Shows what a "取得" left in the pane's list, then raises its error, if any.
    void showRead(const tombreli::window::Pane& pane, const tombreli::window::PaneRead& read);
    // The controls, made from the form's table (window/FormDesign.h) in parts.
    void createControls();
    QWidget* createFolderList(tombreli::window::Control list, QWidget* parent);
    QWidget* createButton(const tombreli::window::ControlDesign& design, QWidget* parent);
    void createCommandList();

    QWidget* widgetOf(tombreli::window::Control control) const;
    QLineEdit* field(tombreli::window::Control edit) const;
    tombreli::ResultBox* box(tombreli::window::Control memo) const;
    std::optional<tombreli::window::Control> controlOf(const QObject* object) const;
    void scaleAtLoad();
    // The designed place, or as near to it as keeps the window on its screen.
    void placeOnScreen();
    // What the rules need to know of the control that has the focus.
    tombreli::window::FocusedControl focusedControl() const;
    // The tip of the result box's line under the pointer, or of the box where there is none.
    void showLineToolTip(tombreli::ResultBox& memo, QHelpEvent& help) const;
    // The text controls' context menu, as the command list runs it.
    void showEditMenu(QWidget& control, const QPoint& globalPosition);
    // A drag over, or a drop on, a pane's path field or list: whether it was answered here.
    bool folderDropEvent(const QObject* watched, QDropEvent& drop);
    // True when the key is used up before the control sees it.
    bool handleKey(const QKeyEvent& key, bool pressed);
    // The command list's action for `command`; nullptr for one it does not hold (Redo).
    QAction* actionOf(tombreli::window::EditCommand command) const;
    void runEditCommand(tombreli::window::EditCommand command);
    // A read has ended: its names go into its list, its errors to the error report.
    void readEnded();
    // Shows the reads as they stand: the pointer, "計算", and with `progress`
    // (the timer's tick) each pane's progress.
    void showReads(bool progress = false);

    tombreli::window::WindowState m_state;
    std::array<QWidget*, tombreli::window::ControlCount> m_controls{};
    std::array<QLabel*, 2> m_readingLabels{};
    QTimer m_progressTimer;
    bool m_busyPointer = false;
};

// The main window, made by the program's entry point.
extern TForm1* Form1;
