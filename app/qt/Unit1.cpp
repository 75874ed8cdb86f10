#include "app/qt/Unit1.h"

#include "app/qt/EditCommands.h"
#include "app/qt/FolderDrops.h"
#include "app/qt/FolderListModel.h"
#include "app/qt/GroupFrameStyle.h"
#include "app/qt/KeyEvents.h"
#include "app/qt/NameText.h"
#include "app/qt/ResultBox.h"
#include "core/FileServices.h"
#include "window/Drop.h"
#include "window/Handlers.h"
#include "window/Keys.h"
#include "window/Layout.h"
#include "window/Tips.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <utility>

TForm1* Form1 = nullptr;

namespace {

namespace window = tombreli::window;
using window::Control;
using window::EditCommand;

// Rows a folder list lays out between two events: about a millisecond's work.
constexpr int FolderListLayoutBatch = 20000;

QFont windowFont()
{
    QFont font;
    QStringList families;
    for (const std::string_view family : window::FontFamilies) {
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    }
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(window::FontPixels);
    return font;
}

QRect qRect(const window::Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

window::Rect rectOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string utf8Of(const QString& text)
{
    return text.toStdString();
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
    , m_state(files, order, syntax)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(textOf(window::WindowCaption));
    createControls();
    createCommandList();
    setFont(windowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    m_state.setBusyHandler(showBusyPointer);
    // "取得" reads on a worker, which wakes the window when it ends; the
    // window looks at the progress on a timer of its own.
    m_state.setReadEndedHandler(
        [this] { QMetaObject::invokeMethod(this, &TForm1::readEnded, Qt::QueuedConnection); });
    m_progressTimer.setInterval(window::ProgressInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] { showReads(true); });
    for (std::size_t pane = 0; pane < m_readingLabels.size(); ++pane) {
        auto* view =
            static_cast<QListView*>(widgetOf(pane == 0 ? Control::FileListBox1 : Control::FileListBox2));
        auto* label = new QLabel(view->viewport());
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        m_readingLabels[pane] = label;
    }
    // Sees every key before the focused control does, as the command list must.
    qApp->installEventFilter(this);

    scaleAtLoad();
    // The tips draw names as the controls do (a backslash as the yen sign, in Japanese fonts).
    QToolTip::setFont(font());
    placeOnScreen();
    widgetOf(window::FirstFocus)->setFocus();
    FormCreate();
}

void TForm1::createControls()
{
    // The form's table, a parent before its children; each control is
    // placed by the layout at load (scaleAtLoad).
    auto* frames = new tombreli::GroupFrameStyle(this);
    for (const window::ControlDesign& design : window::formDesign()) {
        QWidget* parent = design.parent ? widgetOf(*design.parent) : this;
        QWidget* made = nullptr;
        switch (design.kind) {
        case window::ControlKind::GroupFrame: {
            auto* frame = new QGroupBox(textOf(design.text), parent);
            frame->setStyle(frames);
            made = frame;
            break;
        }
        case window::ControlKind::FolderList:
            made = createFolderList(design.control, parent);
            break;
        case window::ControlKind::PushButton:
            made = createButton(design, parent);
            break;
        case window::ControlKind::PathField: {
            auto* field = new QLineEdit(parent);
            // The path fields show the same menu as the boxes, in the window's words.
            field->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(field, &QWidget::customContextMenuRequested, this,
                    [this, field](const QPoint& at) { showEditMenu(*field, field->mapToGlobal(at)); });
            made = field;
            break;
        }
        case window::ControlKind::ResultBox: {
            auto* memo = new tombreli::ResultBox(parent);
            memo->fill(window::initialText(design.control));
            connect(memo, &tombreli::ResultBox::editMenuRequested, this,
                    [this, memo](const QPoint& at) { showEditMenu(*memo, at); });
            made = memo;
            break;
        }
        }
        made->setObjectName(textOf(design.name));
        m_controls[static_cast<std::size_t>(design.control)] = made;
    }
    const std::array<Control, 10>& cycle = window::tabCycle();
    for (std::size_t i = 1; i < cycle.size(); ++i) {
        setTabOrder(widgetOf(cycle[i - 1]), widgetOf(cycle[i]));
    }
}

QWidget* TForm1::createFolderList(Control list, QWidget* parent)
{
    auto* view = new QListView(parent);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setUniformItemSizes(true);
    // A list of a million names is laid out a part at a time between events,
    // so that the window goes on answering while it takes a new list.
    view->setLayoutMode(QListView::Batched);
    view->setBatchSize(FolderListLayoutBatch);
    // The view shows its list through a model owned by the window.
    view->setItemDelegate(new tombreli::FolderListDelegate(view));
    view->setModel(new tombreli::FolderListModel(m_state, list, this));
    // A folder dropped on a pane's path field or list is fetched there.
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    return view;
}

QWidget* TForm1::createButton(const window::ControlDesign& design, QWidget* parent)
{
    auto* button = new QPushButton(textOf(design.text), parent);
    void (TForm1::*handler)() = design.control == Control::Button1   ? &TForm1::Button1Click
                                : design.control == Control::Button2 ? &TForm1::Button2Click
                                                                     : &TForm1::Button3Click;
    // Queued, so that a handler runs as an event of its own: an error it raises
    // then reaches the application's error report without unwinding through
    // the button's code. Qt's widget library is built without exception
    // support, and unwinding through it skips its clean-up (and leaks).
    connect(button, &QPushButton::clicked, this, handler, Qt::QueuedConnection);
    return button;
}

void TForm1::createCommandList()
{
    // A list of commands, not a set of choices. The window's key rules decide
    // when a command runs, so Qt's shortcut map never fires one by itself:
    // the form, their widget, never takes the focus.
    auto* commands = new QActionGroup(this);
    commands->setObjectName(QStringLiteral("ActionList1"));
    commands->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (const window::ListedCommand& listed : window::commandList()) {
        auto* action = new QAction(textOf(listed.caption), this);
        action->setObjectName(textOf(listed.name));
        action->setShortcutContext(Qt::WidgetShortcut);
        if (listed.command) {
            action->setShortcut(
                QKeySequence(tombreli::qtKeyOf(window::commandKeys(*listed.command).front())));
            connect(action, &QAction::triggered, this,
                    [this, command = *listed.command] { tombreli::runEditCommand(command, focusWidget()); });
        }
        commands->addAction(action);
        addAction(action);
    }
}

// A read that never ends (a share that stopped answering) is left to itself.
TForm1::~TForm1()
{
    if (m_busyPointer) {
        QApplication::restoreOverrideCursor();
    }
}

void TForm1::setVisible(bool visible)
{
    if (visible && !m_state.isOpen()) {
        m_state.open();
        for (const window::Pane& pane : {window::Pane1, window::Pane2}) {
            showRead(pane, {true, nullptr});
        }
    }
    QWidget::setVisible(visible);
}

void TForm1::FormCreate()
{
    const QString folder = textOf(m_state.programFolderText());
    field(Control::Edit1)->setText(folder);
    field(Control::Edit2)->setText(folder);
}

void TForm1::Button1Click()
{
    m_state.startRead(window::Pane1, utf8Of(field(Control::Edit1)->text()));
    showReads();
}

void TForm1::Button2Click()
{
    m_state.startRead(window::Pane2, utf8Of(field(Control::Edit2)->text()));
    showReads();
}

void TForm1::Button3Click()
{
    if (!m_state.canCompare()) {
        return;
    }
    m_state.compare("\n", [this](Control memo, std::string& text) { box(memo)->fill(text); });
}

void TForm1::showRead(const window::Pane& pane, const window::PaneRead& read)
{
    if (read.namesChanged) {
        auto* view = static_cast<QListView*>(widgetOf(pane.list));
        static_cast<tombreli::FolderListModel*>(view->model())->showNames();
    }
    if (read.error) {
        std::rethrow_exception(read.error);
    }
}

void TForm1::readEnded()
{
    const std::optional<window::EndedRead> ended = m_state.finishRead();
    showReads();
    if (ended) {
        showRead(*ended->pane, ended->read);
    }
}

void TForm1::showReads(bool progress)
{
    for (std::size_t pane = 0; pane < m_readingLabels.size(); ++pane) {
        QLabel* label = m_readingLabels[pane];
        using Show = window::WindowState::ReadProgress::Show;
        const window::WindowState::ReadProgress shown = m_state.readProgress(
            pane == 0 ? Control::FileListBox1 : Control::FileListBox2, progress, label->isVisible());
        if (shown.show == Show::Hidden) {
            label->hide();
            continue;
        }
        if (shown.show == Show::AsItIs) {
            continue;
        }
        label->setText(textOf(shown.text));
        const QRect area = label->parentWidget()->rect();
        const QSize size = label->sizeHint().grownBy(QMargins(8, 2, 8, 2)).boundedTo(area.size());
        label->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
        label->show();
        label->raise();
    }
    if (const bool busy = m_state.busyPointer(); busy != m_busyPointer) {
        m_busyPointer = busy;
        if (busy) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    }
    const bool running = m_state.reading();
    widgetOf(Control::Button3)->setEnabled(m_state.canCompare());
    if (running && !m_progressTimer.isActive()) {
        m_progressTimer.start();
    } else if (!running) {
        m_progressTimer.stop();
    }
}

QWidget* TForm1::widgetOf(Control control) const
{
    return m_controls[static_cast<std::size_t>(control)];
}

QLineEdit* TForm1::field(Control edit) const
{
    return static_cast<QLineEdit*>(widgetOf(edit));
}

tombreli::ResultBox* TForm1::box(Control memo) const
{
    return static_cast<tombreli::ResultBox*>(widgetOf(memo));
}

std::optional<Control> TForm1::controlOf(const QObject* object) const
{
    const auto found = std::find(m_controls.begin(), m_controls.end(), object);
    if (object == nullptr || found == m_controls.end()) {
        return std::nullopt;
    }
    return static_cast<Control>(found - m_controls.begin());
}

void TForm1::scaleAtLoad()
{
    const int pixelsPerInch = logicalDpiY();
    if (pixelsPerInch != window::DesignedPixelsPerInch) {
        QFont font = this->font();
        font.setPixelSize(window::fontPixelsAt(pixelsPerInch));
        setFont(font);
    }
    // The design's "0" was 12 pixels high in MS P Gothic. A substitute is
    // measured against itself at the designed size, so that its taller line
    // is not taken for a screen that needs larger controls.
    QFont designed = font();
    designed.setPixelSize(window::FontPixels);
    const window::FormLayout layout =
        window::layoutAtLoad(QFontMetrics(font()).height(), QFontMetrics(designed).height());
    for (const window::ControlDesign& design : window::formDesign()) {
        widgetOf(design.control)->setGeometry(qRect(layout[design.control]));
    }
    for (const window::Pane& pane : {window::Pane1, window::Pane2}) {
        static_cast<tombreli::FolderListDelegate*>(
            static_cast<QListView*>(widgetOf(pane.list))->itemDelegate())
            ->setItemHeight(layout.listItemHeight);
    }
    setFixedSize(layout.client.width, layout.client.height);
}

void TForm1::placeOnScreen()
{
    const QPoint designed(window::WindowPosition.x, window::WindowPosition.y);
    const QScreen* screen = QGuiApplication::screenAt(designed);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        move(designed);
        return;
    }
    // The place is the frame's, which is the window manager's and unknown
    // until shown: room for a title bar is kept.
    const QSize outer = size() + QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const window::Point place =
        window::fitOnScreen(rectOf(QRect(designed, outer)), rectOf(screen->availableGeometry()));
    move(place.x, place.y);
}

window::FocusedControl TForm1::focusedControl() const
{
    const QWidget* focus = QApplication::focusWidget();
    return tombreli::describeControl(focus, controlOf(focus));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return folderDropEvent(watched, static_cast<QDropEvent&>(*event));
    default:
        break;
    }
    if (event->type() == QEvent::ToolTip) {
        for (const Control memo : {Control::Memo1, Control::Memo2, Control::Memo3}) {
            if (watched == box(memo)->viewport()) {
                showLineToolTip(*box(memo), static_cast<QHelpEvent&>(*event));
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
    auto& key = static_cast<QKeyEvent&>(*event);
    if (event->type() == QEvent::ShortcutOverride) {
        // A key the rules take is the window's: no shortcut of Qt's runs for it,
        // and it comes back here as a key press.
        const bool taken = handleKey(key, false);
        if (taken) {
            key.accept();
        }
        return taken;
    }
    return handleKey(key, true);
}

bool TForm1::handleKey(const QKeyEvent& key, bool pressed)
{
    if (window::stopsReads(tombreli::keyPressOf(key)) && m_state.reading()) {
        if (pressed) {
            m_state.stopReads();
            showReads();
        }
        return true;
    }
    const window::FocusedControl focused = focusedControl();
    const window::KeyOutcome outcome =
        window::keyOutcome(tombreli::keyPressOf(key), focused, tombreli::clipboardHoldsText());
    // The command list shows what a key found, as an action list would.
    if (const std::optional<EditCommand> command = window::commandOfKey(tombreli::keyPressOf(key))) {
        if (QAction* action = actionOf(*command)) {
            action->setEnabled(outcome.action == window::KeyAction::RunCommand);
        }
    }
    if (!pressed) {
        return outcome.action != window::KeyAction::PassOn;
    }
    switch (outcome.action) {
    case window::KeyAction::PassOn:
        return false;
    case window::KeyAction::Swallow:
        return true;
    case window::KeyAction::WindowMenu:
        // The desktop takes the window's menu key before it comes here, if it has one.
        return true;
    case window::KeyAction::ContextMenu: {
        // As the menu key does: the menu opens at the caret.
        QWidget* focus = QApplication::focusWidget();
        const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
        QApplication::sendEvent(focus, &menu);
        return true;
    }
    case window::KeyAction::RunCommand:
        runEditCommand(*outcome.command);
        return true;
    case window::KeyAction::ClickButton:
        static_cast<QAbstractButton*>(widgetOf(*outcome.button))->click();
        return true;
    }
    return false;
}

bool TForm1::folderDropEvent(const QObject* watched, QDropEvent& drop)
{
    // A list takes drops on its viewport.
    std::optional<Control> over = controlOf(watched);
    if (!over && watched != nullptr) {
        over = controlOf(watched->parent());
    }
    const std::optional<window::Pane> pane = over ? window::dropPane(*over) : std::nullopt;
    if (!pane) {
        return false;
    }
    const std::optional<window::DroppedItem> first = tombreli::firstDroppedItem(*drop.mimeData());
    const std::optional<std::string> text =
        first ? window::droppedFolderText(*first, m_state.syntax(), QDir::separator().toLatin1())
              : std::nullopt;
    // Copied or linked, never moved: the file manager must not remove what was dropped.
    const Qt::DropActions possible = drop.possibleActions();
    if (!text || (possible & (Qt::CopyAction | Qt::LinkAction)) == 0) {
        drop.ignore();
        return true;
    }
    drop.setDropAction((possible & Qt::CopyAction) != 0 ? Qt::CopyAction : Qt::LinkAction);
    drop.accept();
    if (drop.type() == QEvent::Drop) {
        static_cast<QLineEdit*>(widgetOf(pane->field))->setText(textOf(*text));
        static_cast<QAbstractButton*>(widgetOf(pane->button))->click();
    }
    return true;
}

void TForm1::showLineToolTip(tombreli::ResultBox& memo, QHelpEvent& help) const
{
    // A line of a box is one name as nameText shows it, or whatever the user typed there.
    std::optional<std::string> line;
    if (memo.lineUnder(help.pos()) >= 0) {
        line = utf8Of(memo.lineTextAt(help.pos()));
    }
    const QString tip = tombreli::plainToolTip(m_state.boxTip(*controlOf(&memo), line));
    QToolTip::showText(help.globalPos(), tip, memo.viewport());
    help.setAccepted(!tip.isEmpty());
}

void TForm1::showEditMenu(QWidget& control, const QPoint& globalPosition)
{
    control.setFocus(Qt::PopupFocusReason);
    const window::FocusedControl focused = focusedControl();
    const bool clipboardText = tombreli::clipboardHoldsText();
    QMenu menu;
    for (const window::MenuEntry& entry : window::editMenu()) {
        if (!entry.command) {
            menu.addSeparator();
            continue;
        }
        QString text = textOf(entry.words);
        if (!entry.hint.empty()) {
            text += u'\t' + textOf(entry.hint);
        }
        QAction* item = menu.addAction(text);
        item->setEnabled(window::commandAvailable(*entry.command, focused, clipboardText));
        connect(item, &QAction::triggered, this,
                [this, command = *entry.command] { runEditCommand(command); });
    }
    menu.exec(globalPosition);
}

QAction* TForm1::actionOf(EditCommand command) const
{
    for (const window::ListedCommand& listed : window::commandList()) {
        if (listed.command == command) {
            return findChild<QAction*>(textOf(listed.name));
        }
    }
    return nullptr;
}

void TForm1::runEditCommand(EditCommand command)
{
    if (!window::commandAvailable(command, focusedControl(), tombreli::clipboardHoldsText())) {
        return;
    }
    // Run through the command list's action where it holds one, as its shortcut would.
    if (QAction* action = actionOf(command)) {
        action->setEnabled(true);
        action->trigger();
    } else {
        tombreli::runEditCommand(command, focusWidget());
    }
}
