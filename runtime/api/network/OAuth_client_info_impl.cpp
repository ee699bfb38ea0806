#include "network/OAuth_client_info_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "network/OAuthMode.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String oauth_client_id_key { "clientId"_latin1 };
constexpr QLatin1String oauth_client_secret_key { "clientSecret"_latin1 };
constexpr QLatin1String oauth_mode_key { "oAuthMode"_latin1 };
constexpr QLatin1String oauth_redirect_uri_key { "redirectUri"_latin1 };

constexpr QLatin1String oauth_mode_none { "none"_latin1 };
constexpr QLatin1String oauth_mode_user { "user"_latin1 };
constexpr QLatin1String oauth_mode_app { "app"_latin1 };

} // namespace

std::shared_ptr<OAuth_client_info_impl> OAuth_client_info_impl::create()
{
    return std::make_shared<OAuth_client_info_impl>();
}

bool OAuth_client_info_impl::operator==(const OAuth_client_info_impl& other) const
{
    return client_id == other.client_id && client_secret == other.client_secret && redirect_uri == other.redirect_uri
        && oauth_mode == other.oauth_mode;
}

void OAuth_client_info_impl::set_redirect_uri(const QString& uri)
{
    redirect_uri = uri.isEmpty() ? QString(default_oauth_redirect_uri) : uri;
}

void OAuth_client_info_impl::from_json(const QString& json)
{
    QVariantMap info;
    json_to_variant_map(info, json);
    oauth_mode = oauth_mode_from_string(info.value(oauth_mode_key).toString());
    client_id = info.value(oauth_client_id_key).toString();
    client_secret = info.value(oauth_client_secret_key).toString();
    redirect_uri = info.value(oauth_redirect_uri_key).toString();
}

QString OAuth_client_info_impl::to_json() const
{
    return variant_map_to_json({
        { oauth_client_id_key, client_id },
        { oauth_client_secret_key, client_secret },
        { oauth_mode_key, oauth_mode_to_string(oauth_mode) },
        { oauth_redirect_uri_key, redirect_uri },
    });
}

QString oauth_mode_to_string(int mode)
{
    switch (mode) {
    case OAuthModeUser:
        return oauth_mode_user;
    case OAuthModeApp:
        return oauth_mode_app;
    default:
        return oauth_mode_none;
    }
}

int oauth_mode_from_string(const QString& text)
{
    if (text.compare(oauth_mode_app, Qt::CaseInsensitive) == 0)
        return OAuthModeApp;
    if (text.compare(oauth_mode_user, Qt::CaseInsensitive) == 0)
        return OAuthModeUser;
    return OAuthModeNoType;
}

} // namespace VexaRuntimeQt
