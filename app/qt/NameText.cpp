/*
 * Converts between the file system's UTF-8 bytes and Qt strings for names, name tips and tool
 * tips, and back to bytes for paths. The display rules belong to DisplayName, NameFromDisplay and
 * the window's tip functions. For tool tips, each shown line is HTML-escaped, and the lines are
 * joined by breaks in a paragraph styled pre or pre-wrap.
 */
#include "app/qt/NameText.h"

#include "core/DisplayName.h"

namespace tombreli {

namespace {

QString fromUtf8(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString nameText(std::string_view name)
{
    return fromUtf8(DisplayName(name));
}

QString nameToolTip(std::string_view name)
{
    return fromUtf8(window::nameTip(name));
}

QString plainToolTip(const QStringList& lines)
{
    window::TipLines utf8;
    for (const QString& line : lines) {
        utf8.push_back(line.toStdString());
    }
    return plainToolTip(utf8);
}

QString plainToolTip(const window::TipLines& lines)
{
    const bool wrap = window::tipWraps(lines);
    QStringList escaped;
    for (const std::string& line : window::shownTipLines(lines)) {
        escaped << fromUtf8(line).toHtmlEscaped();
    }
    // With no lines to show, the tip is empty and Qt shows none.
    if (escaped.isEmpty()) {
        return {};
    }
    return (wrap ? QStringLiteral("<p style=\"white-space:pre-wrap\">")
                 : QStringLiteral("<p style=\"white-space:pre\">")) +
           escaped.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

std::string pathBytes(const QString& text)
{
    return NameFromDisplay(text.toStdString());
}

} // namespace tombreli
