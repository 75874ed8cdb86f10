/*
 * Carries the window's handler logic as functions over texts and lists, so that no control is
 * touched here. showFolderOfField turns a field's text into a path, moves the list there, maps the
 * outcome to a message and throws FolderError when the message is not empty. compareLists matches
 * the names first and then fills the three result texts from those matches, in two tasks run by
 * inParallel.
 */
#include "window/Handlers.h"

#include "core/CompareFileNames.h"
#include "core/DisplayName.h"
#include "core/FolderList.h"
#include "core/InParallel.h"
#include "core/LookAlikes.h"
#include "core/NameLines.h"
#include "core/PathSyntax.h"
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
    // NoFolderPart and Shown give an empty message, which showFolderOfField reads as no error.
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
    // The throw comes only after ShowFolderOfPath has returned, so the list stays as that call
    // left it.
    if (std::string message = folderErrorMessage(syntax, result); !message.empty()) {
        throw FolderError(message);
    }
}

ResultText& ResultTexts::of(Control memo)
{
    // Any control other than Memo1 or Memo2 maps to OnlyInFolder2, including controls that are not
    // result boxes.
    return memo == Control::Memo1 ? InBoth : memo == Control::Memo2 ? OnlyInFolder1 : OnlyInFolder2;
}

ResultTexts compareLists(const NameList& list1, const NameList& list2, std::string_view lineEnd)
{
    ResultTexts texts;
    // The matches are stored before either task starts, because every fill reads inList1 or
    // inList2 from them.
    texts.matches = matchFileNames(list1, list2);
    const NameMatches& matches = texts.matches;
    const LineFormat format{{}, lineEnd};
    const auto fill = [&](ResultText& result, const NameGroup& group) {
        writeNameLines(result.text, group, format);
        // Counts the marks equal to the group's wanted value: marks {Yes, No, Yes} with wanted Yes
        // give 2.
        result.count =
            static_cast<std::size_t>(std::count(group.marks.begin(), group.marks.end(), group.wanted));
    };
    // The two tasks write different members (InBoth and OnlyInFolder1, then OnlyInFolder2) and
    // only read the lists and matches, so they share no written state.
    inParallel(
        compareInParallel(list1, list2),
        [&] {
            fill(texts.InBoth, {list1, matches.inList2, Matched::Yes});
            fill(texts.OnlyInFolder1, {list1, matches.inList2, Matched::No});
        },
        [&] {
            fill(texts.OnlyInFolder2, {list2, matches.inList1, Matched::No});
        });
    return texts;
}

LookAlikeTips lookAlikeTips(const NameList& list1, const NameList& list2, const NameMatches& matches)
{
    return LookAlikeTips(list1, list2, findLookAlikes(list1, list2, matches));
}

} // namespace tombreli::window
