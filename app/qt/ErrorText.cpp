/*
 * Turns errors into text for the user. A folder failure becomes a Japanese message naming the
 * folder by its display name, and the texts of the error box and the last-chance box gain a
 * closing period, each by its own rule.
 */
#include "app/qt/ErrorText.h"

#include "core/DisplayName.h"
#include "core/FolderList.h"

#include <cstdint>

namespace tombreli {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::string folderErrorMessage(const ShowFolderResult& result)
{
    using enum ShowFolderResult::Outcome;
    switch (result.outcome) {
    case NotEntered:
        return "フォルダ「" + DisplayName(result.target) + "」を開けません";
    case NotListed:
        return "フォルダ「" + DisplayName(result.target) + "」の内容を読めません";
    case NoFolderPart:
    case Shown:
        break;
    }
    return {};
}

QString errorReportText(std::string_view message)
{
    // In UTF-8 every byte of a character beyond ASCII is above ".", so the last
    // byte decides for the last character.
    QString text = fromUtf8(message);
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        text += u'.';
    }
    return text;
}

QString lastChanceText(const QString& kind, const QString& module, const void* address,
                       std::string_view message)
{
    // The address is written in upper-case hex, zero-padded to two digits per pointer byte: 16
    // digits on a 64-bit build, as in 00007FF6A1B2C3D4.
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    QString text =
        QStringLiteral("%1がモジュール %2 の %3 で発生しました。\n%4")
            .arg(kind, module,
                 QStringLiteral("%1").arg(where, int(sizeof(void*) * 2), 16, QLatin1Char('0')).toUpper(),
                 fromUtf8(message));
    // Unlike the error box's rule, only a trailing "." counts here, so a message ending in "?"
    // still gains one.
    if (!message.ends_with('.')) {
        text += u'.';
    }
    return text;
}

} // namespace tombreli
