#include "core/PosixPathSyntax.h"
#include "platform/Host.h"
#include "platform/icu/IcuNameKey.h"
#include "platform/icu/IcuNameOrder.h"
#include "platform/posix/PosixFileServices.h"

namespace tombreli {

const PathSyntax& hostPathSyntax()
{
    static const PosixPathSyntax syntax;
    return syntax;
}

FileServices& hostFileServices()
{
    static PosixFileServices files;
    return files;
}

const NameOrder& hostNameOrder()
{
    static const IcuNameOrder order(IcuNameOrder::localeFromEnvironment());
    return order;
}

std::unique_ptr<NameKey> hostNameKey(NameMatching matching)
{
    return std::make_unique<IcuNameKey>(matching);
}

bool hostCanMatch(NameMatching)
{
    return true;
}

std::vector<std::string> programArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

bool writeText(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

} // namespace tombreli
