#pragma once

namespace VexaRuntimeQt {

// How an application signs in with OAuth: not at all, as a user (the user
// authorises in a browser and the application receives a code) or as the
// application itself (client credentials).
enum OAuthMode : int { OAuthModeNoType = 0, OAuthModeUser = 1, OAuthModeApp = 2 };

} // namespace VexaRuntimeQt
