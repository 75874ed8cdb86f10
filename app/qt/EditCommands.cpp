/*
 * Bridges the window's editing commands to Qt's two text controls. describeControl reports a
 * control's selection, text, undo and redo state for the availability rule, and clipboardHoldsText
 * supplies the paste condition. runEditCommand dispatches a chosen command through one template to
 * whichever control kind the widget turns out to be.
 */
#include "app/qt/EditCommands.h"

#include "app/qt/ResultBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

namespace tombreli {

namespace {

using window::EditCommand;

void deleteSelection(QLineEdit& edit)
{
    edit.del();
}

void deleteSelection(ResultBox& box)
{
    box.removeSelectedText();
}

// Both kinds of text control name their editing slots alike but for Delete.
template <typename Edit> void runOn(EditCommand command, Edit& edit)
{
    switch (command) {
    case EditCommand::Cut:
        edit.cut();
        break;
    case EditCommand::Copy:
        edit.copy();
        break;
    case EditCommand::Paste:
        edit.paste();
        break;
    case EditCommand::SelectAll:
        edit.selectAll();
        break;
    case EditCommand::Undo:
        edit.undo();
        break;
    case EditCommand::Redo:
        edit.redo();
        break;
    case EditCommand::Delete:
        deleteSelection(edit);
        break;
    }
}

} // namespace

window::FocusedControl describeControl(const QWidget* widget, std::optional<window::Control> control)
{
    // Fields in order: the control, a non-empty selection, any text, undo available, redo
    // available.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return {control, line->hasSelectedText(), !line->text().isEmpty(), line->isUndoAvailable(),
                line->isRedoAvailable()};
    }
    if (const auto* box = qobject_cast<const ResultBox*>(widget)) {
        return {control, box->hasSelectedText(), box->length() > 0, box->isUndoAvailable(),
                box->isRedoAvailable()};
    }
    // Any other widget, or none: only the control is known, and the remaining fields keep their
    // defaults.
    return {control};
}

bool clipboardHoldsText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard may hold no data at all.
    return data != nullptr && data->hasText();
}

void runEditCommand(EditCommand command, QWidget* target)
{
    // A null target fails both casts, and nothing runs.
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        runOn(command, *line);
    } else if (auto* box = qobject_cast<ResultBox*>(target)) {
        runOn(command, *box);
    }
}

} // namespace tombreli
