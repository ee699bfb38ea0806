#pragma once

#include <locale.h>

namespace Vexa_runtimecore::Common {

// The C locale as a locale object, for the C library's *_l conversions: engine
// number text never depends on the process locale. Created at first use and
// never freed (worker threads may convert while the process exits).
locale_t c_locale();

} // namespace Vexa_runtimecore::Common
