#pragma once

#include "window/Tips.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace tombreli {

// Names and paths are the file system's bytes; the controls hold text. These
// turn the one into the other without losing a byte on the way; what is
// shown, and how, is the core's and the window's rule.

// A name or path as the controls show it (displayName).
QString nameText(std::string_view name);

// The name spelled out, for a tip that tells look-alikes apart (window::nameTip).
QString nameToolTip(std::string_view name);

// Lines of plain text as a tool tip shows them: Qt takes a tip that looks like
// markup for markup, and a name can look like anything. Lines wrap when and
// where the window's rules let them (window::tipWraps, breakableTipLine).
QString plainToolTip(const QStringList& lines);

// The same for a tip of the window's rules.
QString plainToolTip(const window::TipLines& lines);

// The bytes that a name or a path as shown stands for (nameFromDisplay); a
// path field's own text is read by the window's rule (window::fieldPath).
std::string pathBytes(const QString& text);

} // namespace tombreli
