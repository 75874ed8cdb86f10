#pragma once

#include "core/CompareFileNames.h"
#include "core/NameList.h"
#include "window/FormDesign.h"
#include "window/LookAlikeTips.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tombreli {
class FolderList;
class PathSyntax;
struct ShowFolderResult;
} // namespace tombreli

namespace tombreli::window {

// What the window's handlers do, apart from the controls they read and
// write: the window passes the texts in and puts the texts out.

// FormCreate: the text of both path fields, the folder part of the
// program's own path as paths are shown (pathText).
std::string programFolderText(const PathSyntax& syntax, std::string_view programPath);

// An error that "取得" raises for a folder it could not show, for the
// application's error report.
class FolderError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A result box that could not take its text: its editor ran out of memory.
// The box is left empty, never short, and the error report says
// "行を挿入できません", as a control says that it cannot take another line.
class BoxFillError : public std::runtime_error
{
public:
    BoxFillError();
};

// "フォルダ「FOLDER」を開けません" and "フォルダ「FOLDER」の内容を読めません", the
// folder written as paths are shown (pathText).
std::string folderNotOpenedMessage(const PathSyntax& syntax, std::string_view folder);
std::string folderNotReadMessage(const PathSyntax& syntax, std::string_view folder);
// The message for how a move of a folder list ended; empty when the folder
// was shown or the text named none.
std::string folderErrorMessage(const PathSyntax& syntax, const ShowFolderResult& result);

// Button1Click, Button2Click ("取得"): moves `list` to the folder of the
// field's text (the path it stands for, fieldPath) and reads it again
// (FolderList::ShowFolderOfPath), also when it names the folder shown. A
// folder that could not be entered or listed raises FolderError
// (folderErrorMessage) once the list has ended as the list's rules leave it;
// text without a folder part does nothing. Errors of the read itself pass
// through as the list raises them.
void showFolderOfField(FolderList& list, const PathSyntax& syntax, std::string_view fieldText);

// One result box's text after "計算": its names, one a line as names are
// shown, each line ended as compareLists was asked (UTF-8); and how many
// there are.
struct ResultText
{
    std::string text;
    std::size_t count = 0;
};

// Button3Click ("計算"): the three boxes' texts for the lists as they stand,
// each line ended with `lineEnd` (a Windows control takes "\r\n").
// Memo1 takes InBoth, Memo2 OnlyInFolder1, Memo3 OnlyInFolder2. The groups
// are read by position from the lists, on two threads when they are long.
struct ResultTexts
{
    ResultText InBoth;
    ResultText OnlyInFolder1;
    ResultText OnlyInFolder2;
    // Which names are in both lists: where the look-alikes of the "only"
    // boxes are looked for (lookAlikeTips), once the boxes are filled.
    NameMatches matches;

    // The text for a result box (Memo1, Memo2 or Memo3).
    ResultText& of(Control memo);
};
ResultTexts compareLists(const NameList& list1, const NameList& list2, std::string_view lineEnd = "\n");
// What the tips of Memo2 and Memo3 say of the names only in one list that
// look like names only in the other (FindLookAlikes), after compareLists.
LookAlikeTips lookAlikeTips(const NameList& list1, const NameList& list2, const NameMatches& matches);

} // namespace tombreli::window
