#pragma once

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>
#include <QUrl>

namespace VexaRuntimeQt {

// The portal a Portal talks to until it is given another, unless the setting
// below names one.
inline constexpr QLatin1String default_portal_url { "https://www.terrix.com"_latin1 };

// The setting "Terrix/Runtime/portal/defaultUrl" of the application's
// settings when it holds a URL, else default_portal_url: an installation (or
// a test, with its stand-in) points new portals elsewhere without code.
QUrl configured_default_portal_url();

} // namespace VexaRuntimeQt
