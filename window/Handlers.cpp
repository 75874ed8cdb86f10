#include "window/Handlers.h"

#include "core/CompareFileNames.h"
#include "core/DisplayName.h"
#include "core/FolderList.h"
#include "core/InParallel.h"
#include "core/PathSyntax.h"
#include "window/NameLines.h"

#include <algorithm>

namespace tombreli::window {

std::string programFolderText(const PathSyntax& syntax, std::string_view programPath)
{
    return DisplayName(syntax.folderPart(programPath));
}

std::string fieldPath(std::string_view fieldText)
{
    return NameFromDisplay(fieldText);
}

std::string folderNotOpenedMessage(std::string_view folder)
{
    return "フォルダ「" + DisplayName(folder) + "」を開けません";
}

std::string folderNotReadMessage(std::string_view folder)
{
    return "フォルダ「" + DisplayName(folder) + "」の内容を読めません";
}

void showFolderOfField(FolderList& list, std::string_view fieldText)
{
    list.ShowFolderOfPath(fieldPath(fieldText));
}

ResultText& ResultTexts::of(Control memo)
{
    return memo == Control::Memo1 ? InBoth : memo == Control::Memo2 ? OnlyInFolder1 : OnlyInFolder2;
}

ResultTexts compareLists(const NameList& list1, const NameList& list2)
{
    const NameMatches matches = MatchFileNames(list1, list2);
    ResultTexts texts;
    const auto count = [](const std::vector<std::uint8_t>& marks, std::uint8_t wanted) {
        return static_cast<std::size_t>(std::count(marks.begin(), marks.end(), wanted));
    };
    InParallel(
        CompareInParallel(list1, list2),
        [&] {
            texts.InBoth = {nameLines(list1, matches.inList2, 1), count(matches.inList2, 1)};
            texts.OnlyInFolder1 = {nameLines(list1, matches.inList2, 0), count(matches.inList2, 0)};
        },
        [&] {
            texts.OnlyInFolder2 = {nameLines(list2, matches.inList1, 0), count(matches.inList1, 0)};
        });
    return texts;
}

} // namespace tombreli::window
