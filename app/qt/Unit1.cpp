#include "app/qt/Unit1.h"

#include "app/qt/CountTips.h"
#include "app/qt/EditMenu.h"
#include "app/qt/FolderDrops.h"
#include "app/qt/FolderListModel.h"
#include "app/qt/GroupFrameStyle.h"
#include "app/qt/KeyStrokes.h"
#include "app/qt/NameText.h"
#include "app/qt/ScreenFit.h"
#include "core/CompareFileNames.h"
#include "core/FileServices.h"
#include "core/InParallel.h"
#include "core/PathSyntax.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

TForm1* Form1 = nullptr;

namespace {

using tombreli::EditCommand;

// As designed: 96 pixels per inch and a font 12 pixels high.
constexpr int DesignedPixelsPerInch = 96;
constexpr int FontPixels = 12;
constexpr QPoint WindowPosition(435, 127);

QFont windowFont()
{
    QFont font;
    // IPA P Gothic has MS P Gothic's character widths, so the layout holds where that is missing.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FontPixels);
    return font;
}

// Each editing command's words in a path field's menu, and its keys: the platform's own.
struct CommandKeys
{
    EditCommand command;
    const char* words;
    QKeySequence::StandardKey keys;
};

constexpr CommandKeys EditCommandKeys[] = {
    {EditCommand::Undo, "&Undo", QKeySequence::Undo},
    {EditCommand::Redo, "&Redo", QKeySequence::Redo},
    {EditCommand::Cut, "Cu&t", QKeySequence::Cut},
    {EditCommand::Copy, "&Copy", QKeySequence::Copy},
    {EditCommand::Paste, "&Paste", QKeySequence::Paste},
    {EditCommand::Delete, "Delete", QKeySequence::Delete},
    {EditCommand::SelectAll, "Select All", QKeySequence::SelectAll},
};

const CommandKeys& keysOf(EditCommand command)
{
    return *std::find_if(std::begin(EditCommandKeys), std::end(EditCommandKeys),
                         [command](const CommandKeys& keys) { return keys.command == command; });
}

tombreli::KeyTarget keyTargetOf(const QWidget& control)
{
    if (qobject_cast<const QLineEdit*>(&control) != nullptr) {
        return tombreli::KeyTarget::PathField;
    }
    if (qobject_cast<const tombreli::ResultBox*>(&control) != nullptr) {
        return tombreli::KeyTarget::ResultBox;
    }
    if (qobject_cast<const QAbstractButton*>(&control) != nullptr) {
        return tombreli::KeyTarget::Button;
    }
    return tombreli::KeyTarget::Other;
}

int scaled(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

void showBusyPointer(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace

TForm1::TForm1(tombreli::FileServices& files, const tombreli::NameOrder& order,
               const tombreli::PathSyntax& syntax, QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::TForm1)
    , m_files(files)
    , m_syntax(syntax)
    , m_folders(syntax, files, files.workingFolder())
    , m_list1(m_folders, files, order)
    , m_list2(m_folders, files, order)
{
    m_ui->setupUi(this);
    auto* frames = new tombreli::GroupFrameStyle(this);
    for (QWidget* box : {m_ui->GroupBox1, m_ui->GroupBox2, m_ui->GroupBox3}) {
        box->setStyle(frames);
    }
    setFont(windowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);

    // Each view shows its list through a model owned by the window.
    for (auto [view, list] :
         {std::pair(m_ui->FileListBox1, &m_list1), std::pair(m_ui->FileListBox2, &m_list2)}) {
        view->setItemDelegate(new tombreli::FolderListDelegate(view));
        view->setModel(new tombreli::FolderListModel(*list, this));
    }
    m_list1.SetBusyHandler(showBusyPointer);
    m_list2.SetBusyHandler(showBusyPointer);

    // Queued, so that a handler runs as an event of its own: an error it raises
    // then reaches the application's error report without unwinding through
    // the button's code. Qt's widget library is built without exception
    // support, and unwinding through it skips its clean-up (and leaks).
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click, Qt::QueuedConnection);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click, Qt::QueuedConnection);
    connect(m_ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click, Qt::QueuedConnection);

    // A list of commands, not a set of choices.
    m_ui->ActionList1->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction* action : m_ui->ActionList1->actions()) {
        if (action != m_ui->Action1) {
            // All the platform's keys for the command, the designed one first.
            action->setShortcuts(keysOf(editCommandOf(action)).keys);
            connect(action, &QAction::triggered, this,
                    [this, action] { runEditCommand(editCommandOf(action)); });
        }
    }
    for (tombreli::ResultBox* memo : {m_ui->Memo1, m_ui->Memo2, m_ui->Memo3}) {
        connect(memo, &tombreli::ResultBox::editMenuRequested, this,
                [this, memo](const QPoint& at) { showEditMenu(*memo, at); });
    }
    // The boxes' texts are their headings until the first "計算".
    for (auto [heading, memo] :
         {std::pair(&m_headings[0], m_ui->Memo1), std::pair(&m_headings[1], m_ui->Memo2),
          std::pair(&m_headings[2], m_ui->Memo3)}) {
        *heading = memo->text().section(u'\n', 0, 0).toStdString();
    }
    // A folder dropped on a pane's path field or list is fetched there.
    for (QListView* list : {m_ui->FileListBox1, m_ui->FileListBox2}) {
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
    }
    // Sees every key before the focused control does, as the command list must.
    qApp->installEventFilter(this);

    scaleAtLoad();
    // The tips draw names as the controls do (a backslash as the yen sign, in Japanese fonts).
    QToolTip::setFont(font());
    placeOnScreen();
    m_ui->FileListBox1->setFocus();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setVisible(bool visible)
{
    if (visible && !m_listsOpen) {
        m_listsOpen = true;
        m_list1.Open();
        m_list2.Open();
    }
    QWidget::setVisible(visible);
}

void TForm1::FormCreate()
{
    const std::string programPath = m_files.programPath();
    const QString folder = tombreli::nameText(m_syntax.folderPart(programPath));
    m_ui->Edit1->setText(folder);
    m_ui->Edit2->setText(folder);
}

void TForm1::Button1Click()
{
    m_list1.ShowFolderOfPath(tombreli::pathBytes(m_ui->Edit1->text()));
}

void TForm1::Button2Click()
{
    m_list2.ShowFolderOfPath(tombreli::pathBytes(m_ui->Edit2->text()));
}

void TForm1::Button3Click()
{
    for (tombreli::ResultBox* memo : {m_ui->Memo1, m_ui->Memo2, m_ui->Memo3}) {
        memo->fill({});
    }
    // The groups are read by position from the lists, without a copy of any
    // name; the boxes' texts are written on two threads, and each box takes
    // its text in one go, which also leaves it nothing to undo.
    const tombreli::NameList& list1 = m_list1.Items();
    const tombreli::NameList& list2 = m_list2.Items();
    const tombreli::NameMatches matches = tombreli::MatchFileNames(list1, list2);
    const auto inBothCount =
        static_cast<std::size_t>(std::count(matches.inList2.begin(), matches.inList2.end(), 1));
    m_received = {inBothCount, list1.size() - inBothCount,
                  static_cast<std::size_t>(std::count(matches.inList1.begin(), matches.inList1.end(), 0))};
    std::string inBoth;
    std::string onlyInFolder1;
    std::string onlyInFolder2;
    tombreli::InParallel(
        tombreli::CompareInParallel(list1, list2),
        [&] {
            inBoth = tombreli::nameLines(list1, matches.inList2, 1);
            onlyInFolder1 = tombreli::nameLines(list1, matches.inList2, 0);
        },
        [&] { onlyInFolder2 = tombreli::nameLines(list2, matches.inList1, 0); });
    for (auto [memo, text] : {std::pair(m_ui->Memo1, &inBoth), std::pair(m_ui->Memo2, &onlyInFolder1),
                              std::pair(m_ui->Memo3, &onlyInFolder2)}) {
        memo->fill(*text);
        // The box holds its own copy now.
        *text = {};
    }
}

void TForm1::scaleAtLoad()
{
    const int pixelsPerInch = logicalDpiY();
    if (pixelsPerInch != DesignedPixelsPerInch) {
        QFont font = this->font();
        font.setPixelSize(scaled(FontPixels, pixelsPerInch, DesignedPixelsPerInch));
        setFont(font);
    }
    // The design's "0" was 12 pixels high in MS P Gothic. A substitute is
    // measured against itself at the designed size, so that its taller line
    // is not taken for a screen that needs larger controls.
    QFont designed = font();
    designed.setPixelSize(FontPixels);
    const int designedTextHeight = QFontMetrics(designed).height();
    const int textHeight = QFontMetrics(font()).height();
    QSize client = size();
    if (textHeight != designedTextHeight) {
        const QList<QWidget*> controls = {
            m_ui->GroupBox1,    m_ui->FileListBox1, m_ui->Button1, m_ui->Edit1,     m_ui->GroupBox2,
            m_ui->FileListBox2, m_ui->Button2,      m_ui->Edit2,   m_ui->GroupBox3, m_ui->Memo1,
            m_ui->Button3,      m_ui->Memo3,        m_ui->Memo2,
        };
        for (QWidget* control : controls) {
            const QRect r = control->geometry();
            control->setGeometry(scaled(r.x(), textHeight, designedTextHeight),
                                 scaled(r.y(), textHeight, designedTextHeight),
                                 scaled(r.width(), textHeight, designedTextHeight),
                                 scaled(r.height(), textHeight, designedTextHeight));
        }
        for (const QListView* list : {m_ui->FileListBox1, m_ui->FileListBox2}) {
            auto* rows = static_cast<tombreli::FolderListDelegate*>(list->itemDelegate());
            rows->setItemHeight(scaled(rows->itemHeight(), textHeight, designedTextHeight));
        }
        // The window keeps its size unless a control now reaches past it.
        QRect enclosing;
        for (QWidget* control : {m_ui->GroupBox1, m_ui->GroupBox2, m_ui->GroupBox3}) {
            enclosing |= control->geometry();
        }
        client = client.expandedTo(QSize(enclosing.right() + 1, enclosing.bottom() + 1));
    }
    // The results are docked to the bottom edge at full width.
    const int resultsHeight = m_ui->GroupBox3->height();
    m_ui->GroupBox3->setGeometry(0, client.height() - resultsHeight, client.width(), resultsHeight);
    setFixedSize(client);
}

void TForm1::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::screenAt(WindowPosition);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        move(WindowPosition);
        return;
    }
    // The place is the frame's, which is the window manager's and unknown
    // until shown: room for a title bar is kept.
    const QSize outer = size() + QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    move(tombreli::fitOnScreen(QRect(WindowPosition, outer), screen->availableGeometry()));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return folderDropEvent(watched, static_cast<QDropEvent&>(*event));
    case QEvent::ContextMenu:
        // The path fields' menus are the window's, as the boxes' are.
        for (QLineEdit* edit : {m_ui->Edit1, m_ui->Edit2}) {
            if (watched == edit) {
                showEditMenu(*edit, static_cast<QContextMenuEvent&>(*event).globalPos());
                return true;
            }
        }
        return false;
    default:
        break;
    }
    if (event->type() == QEvent::ToolTip) {
        for (tombreli::ResultBox* memo : {m_ui->Memo1, m_ui->Memo2, m_ui->Memo3}) {
            if (watched == memo->viewport()) {
                showLineToolTip(*memo, static_cast<QHelpEvent&>(*event));
                return true;
            }
        }
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return false;
    }
    // Only the focused control's own event: Qt hands a key it ignores on to the parents.
    const QWidget* target = QApplication::focusWidget();
    if (watched != target || target->window() != this) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (event->type() == QEvent::KeyPress) {
        // A list view copies its current name on Ctrl+C; here only the text controls copy.
        if ((target == m_ui->FileListBox1 || target == m_ui->FileListBox2) &&
            key.matches(QKeySequence::Copy)) {
            return true;
        }
        return keyPressed(*QApplication::focusWidget(), key);
    }
    QAction* command = commandFor(key);
    if (command == nullptr) {
        return false;
    }
    // Worked out anew for each key. When the command is available, the text
    // control must not take the key for itself: the command runs instead.
    const bool available = tombreli::editCommandAvailable(editCommandOf(command), target);
    command->setEnabled(available);
    return available;
}

bool TForm1::keyPressed(QWidget& target, const QKeyEvent& key)
{
    switch (tombreli::keyAction(keyTargetOf(target), tombreli::keyStrokeOf(key))) {
    case tombreli::KeyAction::PassOn:
        return false;
    case tombreli::KeyAction::Ignore:
        return true;
    case tombreli::KeyAction::PressButton:
        static_cast<QAbstractButton&>(target).click();
        return true;
    case tombreli::KeyAction::Fetch:
        (&target == m_ui->Edit1 ? m_ui->Button1 : m_ui->Button2)->click();
        return true;
    case tombreli::KeyAction::NoTyping:
        if (key.text().isEmpty()) {
            return false;
        }
        QKeyEvent bare = tombreli::withoutText(key);
        QApplication::sendEvent(&target, &bare);
        return true;
    }
    return false;
}

bool TForm1::folderDropEvent(const QObject* watched, QDropEvent& drop)
{
    QLineEdit* edit = nullptr;
    QPushButton* fetch = nullptr;
    if (watched == m_ui->Edit1 || watched == m_ui->FileListBox1->viewport()) {
        edit = m_ui->Edit1;
        fetch = m_ui->Button1;
    } else if (watched == m_ui->Edit2 || watched == m_ui->FileListBox2->viewport()) {
        edit = m_ui->Edit2;
        fetch = m_ui->Button2;
    } else {
        return false;
    }
    const std::optional<std::string> text = tombreli::droppedPathText(
        tombreli::firstDroppedItem(*drop.mimeData()), m_syntax, QString(QDir::separator()).toStdString());
    // Copied or linked, never moved: the file manager must not remove what was dropped.
    const Qt::DropActions possible = drop.possibleActions();
    if (!text || (possible & (Qt::CopyAction | Qt::LinkAction)) == 0) {
        drop.ignore();
        return true;
    }
    drop.setDropAction((possible & Qt::CopyAction) != 0 ? Qt::CopyAction : Qt::LinkAction);
    drop.accept();
    if (drop.type() == QEvent::Drop) {
        edit->setText(tombreli::nameText(*text));
        fetch->click();
    }
    return true;
}

void TForm1::showLineToolTip(tombreli::ResultBox& memo, QHelpEvent& help) const
{
    QString tip;
    if (memo.lineUnder(help.pos()) < 0) {
        const std::size_t box = &memo == m_ui->Memo1 ? 0 : &memo == m_ui->Memo2 ? 1 : 2;
        tip = tombreli::plainToolTip(
            tombreli::textLines(tombreli::resultBoxTip(m_headings[box], m_received[box])));
    } else {
        // A line of a box is one name as nameText shows it, or whatever the user typed there.
        const QString line = memo.lineTextAt(help.pos());
        tip = tombreli::plainToolTip({tombreli::nameToolTip(tombreli::pathBytes(line))});
    }
    QToolTip::showText(help.globalPos(), tip, memo.viewport());
    help.setAccepted(!tip.isEmpty());
}

void TForm1::showEditMenu(QWidget& control, const QPoint& globalPosition)
{
    control.setFocus(Qt::PopupFocusReason);
    // The same entries and keys, whatever the control and its selection; the words are a path field's.
    QMenu menu;
    for (const tombreli::EditMenuEntry& entry : tombreli::editMenuEntries()) {
        if (entry.lineBefore) {
            menu.addSeparator();
        }
        const CommandKeys& keys = keysOf(entry.command);
        const QString shortcut = QKeySequence(keys.keys).toString(QKeySequence::NativeText);
        QAction* item =
            menu.addAction(QCoreApplication::translate("QLineEdit", keys.words) + u'\t' + shortcut);
        item->setEnabled(tombreli::editCommandAvailable(entry.command, &control));
        QAction* command = actionOf(entry.command);
        connect(item, &QAction::triggered, this, [command, edit = entry.command, &control] {
            if (command != nullptr) {
                // A key may have left the command disabled for another control.
                command->setEnabled(tombreli::editCommandAvailable(edit, &control));
                command->trigger();
            } else {
                tombreli::runEditCommand(edit, &control);
            }
        });
    }
    menu.exec(globalPosition);
}

QAction* TForm1::commandFor(const QKeyEvent& key) const
{
    // The keypad's Del is the same key to the user.
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const QList<QAction*> actions = m_ui->ActionList1->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
        return action->shortcuts().contains(pressed);
    });
    return found != actions.end() ? *found : nullptr;
}

QAction* TForm1::actionOf(EditCommand command) const
{
    for (QAction* action : m_ui->ActionList1->actions()) {
        if (action != m_ui->Action1 && editCommandOf(action) == command) {
            return action;
        }
    }
    return nullptr;
}

EditCommand TForm1::editCommandOf(const QAction* action) const
{
    if (action == m_ui->EditCut1) {
        return EditCommand::Cut;
    }
    if (action == m_ui->EditCopy1) {
        return EditCommand::Copy;
    }
    if (action == m_ui->EditPaste1) {
        return EditCommand::Paste;
    }
    if (action == m_ui->EditSelectAll1) {
        return EditCommand::SelectAll;
    }
    if (action == m_ui->EditUndo1) {
        return EditCommand::Undo;
    }
    return EditCommand::Delete;
}

void TForm1::runEditCommand(EditCommand command)
{
    tombreli::runEditCommand(command, focusWidget());
}
