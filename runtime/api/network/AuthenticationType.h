#pragma once

namespace VexaRuntimeQt {

// How credentials authenticate: not yet, with a token, or with HTTP
// authentication.
enum AuthenticationType : int { AuthenticationTypeNoType = 0, AuthenticationTypeToken = 1, AuthenticationTypeHTTP = 2 };

} // namespace VexaRuntimeQt
