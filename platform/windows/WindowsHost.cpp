#include "core/WindowsPathSyntax.h"
#include "platform/Host.h"
#include "platform/windows/ConsoleOutput.h"
#include "platform/windows/WindowsFileServices.h"
#include "platform/windows/WindowsLowerCase.h"
#include "platform/windows/WindowsNameKey.h"
#include "platform/windows/WindowsNameOrder.h"
#include "platform/windows/Wtf8.h"

#include <memory>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

namespace tombreli {

const PathSyntax& hostPathSyntax()
{
    // Names are UTF-8 inside, whose continuation bytes are never a "\" or a
    // letter; letter case folds as the system's narrow character set has it.
    static const WindowsPathSyntax syntax({}, doubleByteSystem() ? WindowsPathSyntax::LowerCase()
                                                                 : systemLowerCase);
    return syntax;
}

FileServices& hostFileServices()
{
    static WindowsFileServices files;
    return files;
}

const NameOrder& hostNameOrder()
{
    static const WindowsNameOrder order;
    return order;
}

std::unique_ptr<NameKey> hostNameKey(NameMatching matching)
{
    return std::make_unique<WindowsNameKey>(matching);
}

bool hostCanMatch(NameMatching matching)
{
    // Windows has no full case folding.
    return !matching.ignoreCase;
}

std::vector<std::string> programArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::unique_ptr<wchar_t*, decltype(&LocalFree)> release(wide, &LocalFree);
    // The C runtime splits the command line by the same rules; should the two
    // ever disagree on the count, the narrow arguments are at least in step.
    if (wide == nullptr || count != argc) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        arguments.push_back(wtf8FromWide(wide[i]));
    }
    return arguments;
}

std::error_code readWholeFile(const std::string& path, std::string& bytes)
{
    // Read through the handle itself: the C runtime's text mode would drop
    // the CR of every CR LF and stop at the first Ctrl+Z.
    const bool input = path == "-";
    const HANDLE file = input ? GetStdHandle(STD_INPUT_HANDLE)
                              : CreateFileW(wideFromWtf8Lenient(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) {
        return WindowsFileServices::errorFrom(GetLastError());
    }
    std::error_code error;
    constexpr DWORD Block = 1 << 20;
    for (;;) {
        const std::size_t from = bytes.size();
        bytes.resize(from + Block);
        DWORD got = 0;
        const BOOL done = ReadFile(file, bytes.data() + from, Block, &got, nullptr);
        bytes.resize(from + got);
        if (!done) {
            // A pipe whose writer has gone ends so.
            if (GetLastError() != ERROR_BROKEN_PIPE) {
                error = WindowsFileServices::errorFrom(GetLastError());
            }
            break;
        }
        if (got == 0) {
            break;
        }
    }
    if (!input) {
        CloseHandle(file);
    }
    return error;
}

bool writeText(std::FILE* stream, std::string_view text)
{
    if (isConsole(stream)) {
        return writeToConsole(stream, text);
    }
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

void releaseLargeBlocksWhenFreed()
{
    // The system's heap already gives large blocks back when they are freed.
}

} // namespace tombreli
