/*
 * Builds the texts of the error box and of the last-chance box. errorBoxText rethrows the stored
 * error to sort it: a SilentAbort gives no text, and anything else gives its message with a final
 * "." as errorReportText decides.
 */
#include "window/ErrorReport.h"

#include <cstdint>
#include <cstdio>

namespace tombreli::window {

const char* SilentAbort::what() const noexcept
{
    return "";
}

std::string errorReportText(std::string_view message)
{
    // In UTF-8 every byte of a character beyond ASCII is above ".", so the
    // last byte decides for the last character.
    std::string text(message);
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string errorMessage(const std::exception_ptr& error)
{
    try {
        // Rethrowing is the only way to reach the object inside an exception_ptr; an error not
        // derived from std::exception gives an empty message.
        std::rethrow_exception(error);
    } catch (const std::exception& raised) {
        return raised.what();
    } catch (...) {
        return {};
    }
}

std::optional<std::string> errorBoxText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return std::nullopt;
    } catch (...) {
        return errorReportText(errorMessage(std::current_exception()));
    }
}

std::string lastChanceText(std::string_view kind, std::string_view module, const void* address,
                           std::string_view message)
{
    // Two hexadecimal digits per pointer byte plus the terminator: on a 64-bit build, address 0x1A
    // prints as 000000000000001A.
    char where[2 * sizeof(void*) + 1];
    std::snprintf(where, sizeof where, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
    std::string text;
    text.append(kind).append("がモジュール ").append(module).append(" の ").append(where);
    text.append(" で発生しました。\n").append(message);
    // Unlike errorReportText, only a final "." keeps one from being added here.
    if (!message.ends_with('.')) {
        text += '.';
    }
    return text;
}

} // namespace tombreli::window
