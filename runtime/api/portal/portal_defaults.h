#pragma once

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

// The portal a Portal talks to until it is given another.
inline constexpr QLatin1String default_portal_url { "https://www.terrix.com"_latin1 };

} // namespace VexaRuntimeQt
