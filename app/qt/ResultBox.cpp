#include "app/qt/ResultBox.h"

#include "app/qt/KeyEvents.h"
#include "core/Utf8.h"
#include "window/FormDesign.h"
#include "window/Handlers.h"
#include "window/Keys.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QWheelEvent>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace tombreli {

namespace {

constexpr unsigned long DefaultStyle = QsciScintillaBase::STYLE_DEFAULT;

// What each of a plain text field's keys (window::resultBoxKeys) does in
// QScintilla's commands: a movement, and the same selecting on the way.
struct BoxCommand
{
    window::BoxAction action;
    QsciCommand::Command command;
    QsciCommand::Command selecting;
};

constexpr BoxCommand BoxCommands[] = {
    {window::BoxAction::CharLeft, QsciCommand::CharLeft, QsciCommand::CharLeftExtend},
    {window::BoxAction::CharRight, QsciCommand::CharRight, QsciCommand::CharRightExtend},
    {window::BoxAction::WordLeft, QsciCommand::WordLeft, QsciCommand::WordLeftExtend},
    {window::BoxAction::WordRight, QsciCommand::WordRight, QsciCommand::WordRightExtend},
    {window::BoxAction::LineUp, QsciCommand::LineUp, QsciCommand::LineUpExtend},
    {window::BoxAction::LineDown, QsciCommand::LineDown, QsciCommand::LineDownExtend},
    {window::BoxAction::LineStart, QsciCommand::Home, QsciCommand::HomeExtend},
    {window::BoxAction::LineEnd, QsciCommand::LineEnd, QsciCommand::LineEndExtend},
    {window::BoxAction::DocumentStart, QsciCommand::DocumentStart, QsciCommand::DocumentStartExtend},
    {window::BoxAction::DocumentEnd, QsciCommand::DocumentEnd, QsciCommand::DocumentEndExtend},
    {window::BoxAction::PageUp, QsciCommand::PageUp, QsciCommand::PageUpExtend},
    {window::BoxAction::PageDown, QsciCommand::PageDown, QsciCommand::PageDownExtend},
    {window::BoxAction::DeleteBack, QsciCommand::DeleteBack, QsciCommand::DeleteBack},
    {window::BoxAction::DeleteWordLeft, QsciCommand::DeleteWordLeft, QsciCommand::DeleteWordLeft},
    {window::BoxAction::DeleteWordRight, QsciCommand::DeleteWordRight, QsciCommand::DeleteWordRight},
    {window::BoxAction::NewLine, QsciCommand::Newline, QsciCommand::Newline},
    {window::BoxAction::Cancel, QsciCommand::Cancel, QsciCommand::Cancel},
};

QsciCommand::Command commandOf(const window::BoxKey& key)
{
    for (const BoxCommand& command : BoxCommands) {
        if (command.action == key.action) {
            return key.selects ? command.selecting : command.command;
        }
    }
    return QsciCommand::Cancel;
}

QsciCommand::Command scintillaCommand(window::EditCommand command)
{
    switch (command) {
    case window::EditCommand::Cut:
        return QsciCommand::SelectionCut;
    case window::EditCommand::Copy:
        return QsciCommand::SelectionCopy;
    case window::EditCommand::Paste:
        return QsciCommand::Paste;
    case window::EditCommand::SelectAll:
        return QsciCommand::SelectAll;
    case window::EditCommand::Undo:
        return QsciCommand::Undo;
    case window::EditCommand::Delete:
        return QsciCommand::Delete;
    case window::EditCommand::Redo:
        return QsciCommand::Redo;
    }
    return QsciCommand::Cancel;
}

// The advance of each character, measured once: a box's lines are measured
// for the scroll bar without laying them out. Advances are kept in whole
// units of 1/65536 pixel, which hold Qt's 1/64 exactly, so that a line's sum
// is an integer addition a byte, not a slower floating one.
class CharacterWidths
{
public:
    static constexpr qreal Unit = 65536;

    explicit CharacterWidths(const QFont& font)
        : m_metrics(font)
    {
        for (char32_t c = 0; c < m_ascii.size(); ++c) {
            m_ascii[c] = units(m_metrics.horizontalAdvance(QChar(c)));
        }
    }

    std::int64_t ascii(unsigned char c) const { return m_ascii[c]; }

    std::int64_t of(char32_t c)
    {
        const auto [found, added] = m_other.try_emplace(c, 0);
        if (added) {
            found->second = units(m_metrics.horizontalAdvance(QString::fromUcs4(&c, 1)));
        }
        return found->second;
    }

private:
    static std::int64_t units(qreal advance) { return std::llround(advance * Unit); }

    QFontMetricsF m_metrics;
    std::array<std::int64_t, 128> m_ascii{};
    std::unordered_map<char32_t, std::int64_t> m_other;
};

} // namespace

ResultBox::ResultBox(QWidget* parent)
    : QsciScintilla(parent)
{
    // A document without a style byte for each character: a memo's text has one style.
    const long document =
        SendScintilla(SCI_CREATEDOCUMENT, 0UL, static_cast<long>(SC_DOCUMENTOPTION_STYLES_NONE));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    for (int margin = 0; margin < margins(); ++margin) {
        setMarginWidth(margin, 0);
    }
    setFolding(NoFoldStyle);
    setBraceMatching(NoBraceMatch);
    setAutoIndent(false);
    setIndentationGuides(false);
    setWhitespaceVisibility(WsInvisible);
    setCaretLineVisible(false);
    setAutoCompletionSource(AcsNone);
    // The text begins where a plain text field's does; the strip above it is the box's own, in its
    // background.
    SendScintilla(SCI_SETMARGINLEFT, 0UL, static_cast<long>(window::BoxTextLeft));
    setViewportMargins(0, window::BoxTextTop, 0, 0);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setScrollWidth(1);
    setScrollWidthTracking(true);
    // QsciScintilla sets a font of its own; the box takes the window's, as every control does.
    QWidget::setFont(QFont());
    QWidget::setPalette(QPalette());
    applyFontAndColours();
    keepPlainTextFieldKeys();
}

void ResultBox::fill(const std::string& utf8)
{
    // Scintilla records a failure, memory that ran out above all, instead of
    // raising it: read after the fill, from a status cleared before it.
    SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
    setWholeText(utf8.c_str());
    const long status = SendScintilla(SCI_GETSTATUS);
    if (status > SC_STATUS_OK && status < SC_STATUS_WARN_START) {
        // Never left short: a box that holds only part of its names would pass for a right result.
        setWholeText("");
        SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
        fitScrollWidth({});
        throw window::BoxFillError();
    }
    fitScrollWidth(utf8);
}

void ResultBox::setWholeText(const char* utf8)
{
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // Told of the insertion, QScintilla turns the whole inserted text into a
    // QString at once: on a million lines, a second copy of the text and
    // most of the fill's time. Whoever watches the box hears of the new text
    // by textChanged all the same.
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_SETTEXT, 0UL, utf8);
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MODEVENTMASKALL));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    emit textChanged();
}

int ResultBox::lineUnder(const QPoint& position) const
{
    // The line at the pointer's height, wherever it is across; the empty line
    // after the last line break holds nothing.
    const long nearest =
        SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(std::max(0, position.x())),
                      static_cast<long>(position.y()));
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(nearest));
    const long top = SendScintilla(SCI_POINTYFROMPOSITION, 0UL,
                                   SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    const long height = SendScintilla(SCI_TEXTHEIGHT, static_cast<unsigned long>(line));
    if (position.y() < top || position.y() >= top + height) {
        return -1;
    }
    if (line == lines() - 1 && SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line)) == 0) {
        return -1;
    }
    return static_cast<int>(line);
}

QString ResultBox::lineTextAt(const QPoint& position) const
{
    const int line = lineUnder(position);
    if (line < 0) {
        return {};
    }
    QString text = this->text(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) {
        text.chop(1);
    }
    return text;
}

void ResultBox::changeEvent(QEvent* event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        applyFontAndColours();
    }
}

void ResultBox::contextMenuEvent(QContextMenuEvent* event)
{
    emit editMenuRequested(event->globalPos());
    event->accept();
}

bool ResultBox::focusNextPrevChild(bool next)
{
    // Scintilla keeps Tab to indent with; here Tab moves on, as in any memo.
    return QWidget::focusNextPrevChild(next);
}

void ResultBox::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<window::EditCommand> command = window::commandOfKey(keyPressOf(*event))) {
        standardCommands()->find(scintillaCommand(*command))->execute();
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void ResultBox::wheelEvent(QWheelEvent* event)
{
    // Ctrl with the wheel zooms in Scintilla; a text field only scrolls.
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    QsciScintilla::wheelEvent(event);
}

void ResultBox::applyFontAndColours()
{
    // Straight to Scintilla's styles: QsciScintilla's own setters would set
    // the widget's font and palette too, which then no longer follow the window's.
    // Scintilla takes one family, not a list of them, and sizes in points.
    const QFont text = font();
    const QByteArray family = QFontInfo(text).family().toUtf8();
    const qreal points = text.pixelSize() > 0 ? text.pixelSize() * 72.0 / logicalDpiY() : text.pointSizeF();
    const QPalette& colours = palette();
    SendScintilla(SCI_STYLESETFONT, DefaultStyle, family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, DefaultStyle,
                  static_cast<long>(std::lround(points * static_cast<int>(SC_FONT_SIZE_MULTIPLIER))));
    SendScintilla(SCI_STYLESETFORE, DefaultStyle, colours.color(QPalette::Active, QPalette::Text));
    SendScintilla(SCI_STYLESETBACK, DefaultStyle, colours.color(QPalette::Active, QPalette::Base));
    SendScintilla(SCI_STYLECLEARALL);
    SendScintilla(SCI_SETCARETFORE, colours.color(QPalette::Active, QPalette::Text));
    SendScintilla(SCI_SETSELBACK, 1UL, colours.color(QPalette::Active, QPalette::Highlight));
    SendScintilla(SCI_SETSELFORE, 1UL, colours.color(QPalette::Active, QPalette::HighlightedText));
}

void ResultBox::keepPlainTextFieldKeys()
{
    // Scintilla's own map would also duplicate, cut and transpose lines,
    // change case and zoom. The editing commands take the window's keys
    // (keyPressEvent); they reach the box only when the window's command list
    // leaves them, and then do nothing a field would not.
    QsciCommandSet* commands = standardCommands();
    commands->clearKeys();
    commands->clearAlternateKeys();
    for (const window::BoxKey& key : window::resultBoxKeys()) {
        // A command takes two keys: its key and an alternate one.
        QsciCommand* command = commands->find(commandOf(key));
        if (command->key() == 0) {
            command->setKey(qtKeyOf(key.key));
        } else {
            command->setAlternateKey(qtKeyOf(key.key));
        }
    }
}

void ResultBox::fitScrollWidth(const std::string& utf8)
{
    CharacterWidths widths(font());
    std::int64_t widest = 0;
    std::int64_t line = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++i;
        } else if (byte < 0x80) {
            line += widths.ascii(byte);
            ++i;
        } else {
            // A byte that starts no character is drawn as a replacement character.
            const std::optional<Utf8Sequence> c = decodeUtf8(std::string_view(utf8).substr(i));
            line += widths.of(c ? c->codePoint : U'\uFFFD');
            i += c ? c->length : 1;
        }
    }
    widest = std::max(widest, line);
    // Room for the caret after the last character.
    setScrollWidth(
        std::max(1, static_cast<int>(std::ceil(static_cast<qreal>(widest) / CharacterWidths::Unit)) + 2));
}

} // namespace tombreli
