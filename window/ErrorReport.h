#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tombreli::window {

// What the application's error report and its last-chance box say. Texts are
// UTF-8.

// The application's title: the caption of the error box.
inline constexpr std::string_view ErrorCaption = "TOMBRELI";
// The last-chance box: its caption, and the program's exit code once it is closed.
inline constexpr std::string_view LastChanceCaption = "アプリケーション エラー";
inline constexpr int LastChanceExitCode = 1;

// An error of the silent kind: it ends a handler and the report drops it
// without a word.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override;
};

// The text of the error box for an error's message: a "." is added when the
// message is not empty and its last character sorts after "." byte by byte,
// so "行を挿入できません" gains one and "Disk full." or "Why?!" do not.
std::string errorReportText(std::string_view message);

// The message an error carries: what() of a standard exception, else empty.
std::string errorMessage(const std::exception_ptr& error);

// The error box's text for an error that reached the report; none for an
// error of the silent kind, which shows no box.
std::optional<std::string> errorBoxText(const std::exception_ptr& error);

// The text of the last-chance box: the kind of the error, the program's
// module, the code address (in hexadecimal digits, as wide as a pointer) and
// the message, which gains a "." unless it already ends with one.
std::string lastChanceText(std::string_view kind, std::string_view module, const void* address,
                           std::string_view message);

} // namespace tombreli::window
