#pragma once

// The portal's REST endpoints as paths after the portal URL, joined from the
// segment constants below.
//
// A variable part (user name, item, group or folder id, resource key,
// thumbnail name) comes from replies or user input, so it is percent-encoded
// as one segment: a "/", "?" or "#" inside it cannot add a segment, a query or
// a fragment. A part that is empty where one is required, or that is "." or
// "..", would name another endpoint; the builder then answers the empty text,
// which callers treat as "no request".

#include "vocabulary/latin1_literal.h"
#include <QLatin1String>
#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

namespace portal_segment {

inline constexpr QLatin1String sharing { "/sharing"_latin1 };
inline constexpr QLatin1String rest { "/rest"_latin1 };
inline constexpr QLatin1String oauth2 { "/oauth2"_latin1 };
inline constexpr QLatin1String authorize { "/authorize"_latin1 };
inline constexpr QLatin1String token { "/token"_latin1 };
inline constexpr QLatin1String content { "/content"_latin1 };
inline constexpr QLatin1String community { "/community"_latin1 };
inline constexpr QLatin1String portals { "/portals"_latin1 };
inline constexpr QLatin1String self { "/self"_latin1 };
inline constexpr QLatin1String users { "/users"_latin1 };
inline constexpr QLatin1String groups { "/groups"_latin1 };
inline constexpr QLatin1String items { "/items"_latin1 };
inline constexpr QLatin1String info { "/info"_latin1 };
inline constexpr QLatin1String data { "/data"_latin1 };
inline constexpr QLatin1String resources { "/resources"_latin1 };
inline constexpr QLatin1String addItem { "/addItem"_latin1 };
inline constexpr QLatin1String addResource { "/addResource"_latin1 };
inline constexpr QLatin1String removeResource { "/removeResource"_latin1 };
inline constexpr QLatin1String analyze { "/analyze"_latin1 };
inline constexpr QLatin1String features { "/features"_latin1 };
inline constexpr QLatin1String delete_ { "/delete"_latin1 };
inline constexpr QLatin1String update { "/update"_latin1 };
inline constexpr QLatin1String share { "/share"_latin1 };
inline constexpr QLatin1String search { "/search"_latin1 };
inline constexpr QLatin1String publish { "/publish"_latin1 };
inline constexpr QLatin1String status { "/status"_latin1 };

} // namespace portal_segment

// /sharing/rest/portals/self, or /sharing/rest/portals/{id} when an id is given.
QString portal_info_path(const QString& portal_id);
// /sharing/rest/portals/self/resources
QString portal_resources_path();
// /sharing/rest/portals/self/resources/{key}: a resource's data, and the portal's thumbnails.
QString portal_resource_path(const QString& key);
// /sharing/rest/portals/self/addResource
QString portal_add_resource_path();
// /sharing/rest/portals/self/removeResource
QString portal_remove_resource_path();

// /sharing/rest/community/self
QString portal_signed_in_user_path();
// /sharing/rest/community/users/{username}
QString portal_user_path(const QString& username);
// /sharing/rest/community/users/{username}/info/{thumbnail}
QString portal_user_thumbnail_path(const QString& username, const QString& thumbnail);
// /sharing/rest/community/groups/{id}
QString portal_group_path(const QString& group_id);
// /sharing/rest/community/groups/{id}/info/{thumbnail}
QString portal_group_thumbnail_path(const QString& group_id, const QString& thumbnail);

// /sharing/rest/community/groups
QString portal_group_search_path();
// /sharing/rest/community/users
QString portal_user_search_path();
// /sharing/rest/search
QString portal_item_search_path();

// /sharing/rest/content/items/{id}
QString portal_item_path(const QString& item_id);
// /sharing/rest/content/items/{id}/data
QString portal_item_data_path(const QString& item_id);
// /sharing/rest/content/items/{id}/info/{thumbnail}
QString portal_item_thumbnail_path(const QString& item_id, const QString& thumbnail);

// /sharing/rest/content/users/{owner}[/{folder}]: an empty folder adds no segment.
QString portal_user_content_path(const QString& owner, const QString& folder);
// /sharing/rest/content/users/{owner}[/{folder}]/addItem
QString portal_add_item_path(const QString& owner, const QString& folder);
// /sharing/rest/content/users/{owner}[/{folder}]/items/{id}/update
QString portal_update_item_path(const QString& owner, const QString& folder, const QString& item_id);
// /sharing/rest/content/users/{owner}[/{folder}]/items/{id}/delete
QString portal_delete_item_path(const QString& owner, const QString& folder, const QString& item_id);
// /sharing/rest/content/users/{owner}[/{folder}]/items/{id}/share
QString portal_share_item_path(const QString& owner, const QString& folder, const QString& item_id);
// /sharing/rest/content/users/{owner}[/{folder}]/items/{id}/status
QString portal_item_status_path(const QString& owner, const QString& folder, const QString& item_id);
// /sharing/rest/content/users/{owner}/publish
QString portal_publish_path(const QString& owner);
// /sharing/rest/content/features/analyze
QString portal_analyze_path();

// /sharing/rest/info
QString portal_auth_info_path();
// /sharing/oauth2/authorize
QString portal_oauth_authorize_path();
// /sharing/oauth2/token
QString portal_oauth_token_path();

// The portal URL with an endpoint path appended to its own path (a portal may
// live below a folder of its host). The path's percent-encoding is kept; an
// empty path gives an invalid URL.
QUrl portal_endpoint_url(const QUrl& portal_url, const QString& path);

} // namespace VexaRuntimeQt
