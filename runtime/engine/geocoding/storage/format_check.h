#pragma once

#include "geocoding/common/Geocode_exceptions.h"

namespace Vexa_runtimecore::Geocoding {

// Throws Unsupported_file_format_exception unless the locator data holds
// what its readers check.
inline void check_format(bool holds)
{
    if (!holds)
        throw Unsupported_file_format_exception();
}

} // namespace Vexa_runtimecore::Geocoding
