/*
 * Checks the texts of the error boxes. errorReportText adds a period to a message, errorBoxText
 * turns a caught exception into a box's text or into no box at all, and lastChanceText builds the
 * text for an error that reached no handler; that box's caption and exit code are checked too.
 */
#include "window/ErrorReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace tombreli::window {
namespace {

struct Shown
{
    const char* what;
    std::string message;
    std::string text;
};

class ErrorBox : public testing::TestWithParam<Shown>
{};

TEST_P(ErrorBox, GainsAPeriodAfterCharactersAboveIt)
{
    EXPECT_EQ(errorReportText(GetParam().message), GetParam().text) << GetParam().what;
}

// A period is added only when the message's last byte sorts above '.': '/' and '?' gain one, while
// '-', '!', ')', a space and '.' itself do not. The Japanese cases gain one too, and an empty
// message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBox,
    testing::Values(Shown{"japanese", "行を挿入できません", "行を挿入できません."},
                    Shown{"letter", "Out of memory", "Out of memory."}, Shown{"digit", "error 5", "error 5."},
                    Shown{"slash, just above the period", "a/", "a/."},
                    Shown{"question mark", "why?", "why?."}, Shown{"period", "Disk full.", "Disk full."},
                    Shown{"hyphen, just below the period", "a-", "a-"},
                    Shown{"exclamation mark", "Stop!", "Stop!"}, Shown{"closing parenthesis", "(x)", "(x)"},
                    Shown{"space", "a ", "a "}, Shown{"empty", "", ""},
                    Shown{"full-width period", "終わり。", "終わり。."}));

TEST(ErrorBox, ShowsTheMessageOfAnyErrorButTheSilentKind)
{
    EXPECT_EQ(errorBoxText(std::make_exception_ptr(std::runtime_error("フォルダ「x」を開けません"))),
              "フォルダ「x」を開けません.");
    EXPECT_EQ(errorBoxText(std::make_exception_ptr(std::bad_alloc())),
              std::string(std::bad_alloc().what()) + ".");
    // An error that carries no message still shows a box, empty.
    EXPECT_EQ(errorBoxText(std::make_exception_ptr(42)), "");
    // SilentAbort gives nullopt, which means no box is shown at all.
    EXPECT_EQ(errorBoxText(std::make_exception_ptr(SilentAbort())), std::nullopt);
}

TEST(LastChanceBox, NamesTheErrorAndEndsWithAPeriod)
{
    const struct
    {
        std::string message;
        std::string last;
    } cases[] = {
        {"行を挿入できません", "\n行を挿入できません."},
        {"Stop!", "\nStop!."},
        {"Disk full.", "\nDisk full."},
        {"", "\n."},
    };
    // The address prints as 2 * sizeof(void*) upper-case hex digits, zero-padded, so on a 64-bit
    // build 0x4a2b reads as twelve zeros followed by 4A2B.
    std::string address(2 * sizeof(void*), '0');
    address.replace(address.size() - 4, 4, "4A2B");
    // Unlike errorReportText, this text gets a period after anything but a final '.': Stop!
    // becomes Stop!., and an empty message still gains one.
    for (const auto& c : cases) {
        EXPECT_EQ(lastChanceText("tombreli::ListInsertError", "tombreli",
                                 reinterpret_cast<const void*>(0x4a2bu), c.message),
                  "tombreli::ListInsertErrorがモジュール tombreli の " + address + " で発生しました。" +
                      c.last);
    }
    EXPECT_EQ(LastChanceCaption, "アプリケーション エラー");
    EXPECT_EQ(LastChanceExitCode, 1);
    EXPECT_EQ(ErrorCaption, "TOMBRELI");
}

} // namespace
} // namespace tombreli::window
