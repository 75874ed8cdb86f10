/*
 * Builds the tip lines for result boxes and folder lists; a count becomes its label, a colon, a
 * space and the decimal number.
 */
#include "app/qt/CountTips.h"

namespace tombreli {

namespace {

std::string counted(std::string_view what, std::size_t count)
{
    std::string line(what);
    line += ": ";
    line += std::to_string(count);
    return line;
}

} // namespace

std::vector<std::string> resultBoxTip(std::string_view heading, std::optional<std::size_t> names)
{
    // No count: the heading alone.
    if (!names) {
        return {std::string(heading)};
    }
    return {counted(heading, *names)};
}

std::vector<std::string> folderListTip(std::string_view folderShown, std::size_t names)
{
    return {std::string(folderShown), counted("ファイル", names)};
}

} // namespace tombreli
