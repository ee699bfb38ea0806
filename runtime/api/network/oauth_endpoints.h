#pragma once

// The fixed addresses of OAuth sign-in: the redirect URI of applications
// that receive the code out of band, and the token endpoint credentials use
// once they carry OAuth client information (the default portal's).

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

inline constexpr QLatin1String default_oauth_redirect_uri { "urn:ietf:wg:oauth:2.0:oob"_latin1 };
inline constexpr QLatin1String default_oauth_token_url { "https://www.terrix.com/sharing/oauth2/token"_latin1 };

} // namespace VexaRuntimeQt
