#pragma once

#include "network/oauth_endpoints.h"

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

// The record of an OAuthClientInfo: client id, client secret, redirect URI
// and mode (OAuthMode). The secret is the application's own: it is kept in
// memory and written only by to_json, for an application that stores its
// settings itself.
class OAuth_client_info_impl
{
public:
    static std::shared_ptr<OAuth_client_info_impl> create();

    // All four fields.
    bool operator==(const OAuth_client_info_impl& other) const;
    bool operator!=(const OAuth_client_info_impl& other) const { return !(*this == other); }

    // An empty text stores the default redirect URI.
    void set_redirect_uri(const QString& uri);

    // Sets all four fields from {"oAuthMode": "none" | "user" | "app" (any
    // case; anything else is none), "clientId", "clientSecret",
    // "redirectUri"}: a missing key gives the empty text, the redirect URI
    // included.
    void from_json(const QString& json);
    // The four keys in the order clientId, clientSecret, oAuthMode,
    // redirectUri, the mode as "none", "user" or "app".
    QString to_json() const;

    QString client_id;
    QString client_secret;
    QString redirect_uri { default_oauth_redirect_uri };
    int oauth_mode = 0;
};

// 1 "user", 2 "app", any other value "none".
QString oauth_mode_to_string(int mode);
// "app" 2 and "user" 1, ignoring case; any other text 0.
int oauth_mode_from_string(const QString& text);

} // namespace VexaRuntimeQt
