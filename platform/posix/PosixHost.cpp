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

std::vector<std::string> programArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace tombreli
