#include "window/Handlers.h"

#include "core/CompareFileNames.h"
#include "core/DisplayName.h"
#include "core/FolderList.h"
#include "core/InParallel.h"
#include "core/PathSyntax.h"
#include "window/NameLines.h"
#include "window/PathText.h"

#include <algorithm>

namespace tombreli::window {

std::string programFolderText(const PathSyntax& syntax, std::string_view programPath)
{
    return pathText(syntax, syntax.folderPart(programPath));
}

BoxFillError::BoxFillError()
    : std::runtime_error("行を挿入できません")
{
}

std::string folderNotOpenedMessage(const PathSyntax& syntax, std::string_view folder)
{
    return "フォルダ「" + pathText(syntax, folder) + "」を開けません";
}

std::string folderNotReadMessage(const PathSyntax& syntax, std::string_view folder)
{
    return "フォルダ「" + pathText(syntax, folder) + "」の内容を読めません";
}

std::string folderErrorMessage(const PathSyntax& syntax, const ShowFolderResult& result)
{
    using enum ShowFolderResult::Outcome;
    switch (result.outcome) {
    case NotEntered:
        return folderNotOpenedMessage(syntax, result.target);
    case NotListed:
        return folderNotReadMessage(syntax, result.target);
    case NoFolderPart:
    case Shown:
        break;
    }
    return {};
}

void showFolderOfField(FolderList& list, const PathSyntax& syntax, std::string_view fieldText)
{
    const ShowFolderResult result = list.ShowFolderOfPath(fieldPath(syntax, fieldText));
    if (std::string message = folderErrorMessage(syntax, result); !message.empty()) {
        throw FolderError(message);
    }
}

ResultText& ResultTexts::of(Control memo)
{
    return memo == Control::Memo1 ? InBoth : memo == Control::Memo2 ? OnlyInFolder1 : OnlyInFolder2;
}

ResultTexts compareLists(const NameList& list1, const NameList& list2, std::string_view lineEnd)
{
    const NameMatches matches = MatchFileNames(list1, list2);
    ResultTexts texts;
    const LineFormat format{{}, lineEnd};
    const auto group = [&](ResultText& result, const NameList& names, const std::vector<std::uint8_t>& marks,
                           std::uint8_t wanted) {
        writeNameLines(result.text, names, marks, wanted, format);
        result.count = static_cast<std::size_t>(std::count(marks.begin(), marks.end(), wanted));
    };
    InParallel(
        CompareInParallel(list1, list2),
        [&] {
            group(texts.InBoth, list1, matches.inList2, 1);
            group(texts.OnlyInFolder1, list1, matches.inList2, 0);
        },
        [&] { group(texts.OnlyInFolder2, list2, matches.inList1, 0); });
    return texts;
}

} // namespace tombreli::window
