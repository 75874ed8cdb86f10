#pragma once

#include <unicode/utypes.h>

#include <new>
#include <stdexcept>
#include <string>

namespace tombreli {

// A failed ICU call raises: memory that ran out as std::bad_alloc, so that a
// caller that reports failed allocations reports it; anything else as what
// it is, with `what` ICU was asked to do.
inline void checkIcu(UErrorCode status, const char* what)
{
    if (status == U_MEMORY_ALLOCATION_ERROR) {
        throw std::bad_alloc();
    }
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
    }
}

} // namespace tombreli
