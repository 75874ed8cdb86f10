#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tombreli {

// The tips where no line or row is under the pointer: they say what a box or
// a list holds, which its text no longer does once "計算" has replaced a
// box's heading. Lines of UTF-8, as a tip shows them.

// A result box: its heading, and after the first "計算" the number of names
// the last one gave it: "フォルダ1だけにあるファイル: 3". Before any, the
// heading alone (the box still shows it, and has been given no names).
std::vector<std::string> resultBoxTip(std::string_view heading, std::optional<std::size_t> names);

// A folder list: the folder it holds, as names are shown, then its number of
// names: "ファイル: 3".
std::vector<std::string> folderListTip(std::string_view folderShown, std::size_t names);

} // namespace tombreli
