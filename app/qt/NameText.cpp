#include "app/qt/NameText.h"

#include "core/DisplayName.h"
#include "window/Handlers.h"

namespace tombreli {

namespace {

QString fromUtf8(std::string_view text)
{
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
    QStringList escaped;
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            escaped << fromUtf8(window::breakableTipLine(line.toStdString())).toHtmlEscaped();
        }
    }
    if (escaped.isEmpty()) {
        return {};
    }
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + escaped.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

QString plainToolTip(const window::TipLines& lines)
{
    QStringList text;
    for (const std::string& line : lines) {
        text << fromUtf8(line);
    }
    return plainToolTip(text);
}

std::string pathBytes(const QString& text)
{
    return window::fieldPath(text.toStdString());
}

} // namespace tombreli
