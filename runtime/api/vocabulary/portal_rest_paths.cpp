#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

namespace {

// Joins segment constants and encoded variable parts; any part refused makes
// the whole path the empty text.
class Path
{
public:
    Path& segment(QLatin1String segment)
    {
        text_ += segment;
        return *this;
    }

    Path& part(const QString& part)
    {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            refused_ = true;
            return *this;
        }
        text_ += QLatin1Char('/');
        text_ += QString::fromLatin1(QUrl::toPercentEncoding(part));
        return *this;
    }

    Path& optional_part(const QString& part) { return part.isEmpty() ? *this : this->part(part); }

    operator QString() const { return refused_ ? QString() : text_; }

private:
    QString text_;
    bool refused_ = false;
};

Path rest_root()
{
    return Path().segment(portal_segment::sharing).segment(portal_segment::rest);
}

Path portals_self()
{
    return rest_root().segment(portal_segment::portals).segment(portal_segment::self);
}

Path community()
{
    return rest_root().segment(portal_segment::community);
}

Path content_item(const QString& item_id)
{
    return rest_root().segment(portal_segment::content).segment(portal_segment::items).part(item_id);
}

Path user_content(const QString& owner, const QString& folder)
{
    return rest_root()
        .segment(portal_segment::content)
        .segment(portal_segment::users)
        .part(owner)
        .optional_part(folder);
}

Path user_content_item(const QString& owner, const QString& folder, const QString& item_id)
{
    return user_content(owner, folder).segment(portal_segment::items).part(item_id);
}

Path oauth2()
{
    return Path().segment(portal_segment::sharing).segment(portal_segment::oauth2);
}

} // namespace

QString portal_info_path(const QString& portal_id)
{
    if (portal_id.isEmpty())
        return portals_self();
    return rest_root().segment(portal_segment::portals).part(portal_id);
}

QString portal_resources_path()
{
    return portals_self().segment(portal_segment::resources);
}

QString portal_resource_path(const QString& key)
{
    return portals_self().segment(portal_segment::resources).part(key);
}

QString portal_add_resource_path()
{
    return portals_self().segment(portal_segment::addResource);
}

QString portal_remove_resource_path()
{
    return portals_self().segment(portal_segment::removeResource);
}

QString portal_signed_in_user_path()
{
    return community().segment(portal_segment::self);
}

QString portal_user_path(const QString& username)
{
    return community().segment(portal_segment::users).part(username);
}

QString portal_user_thumbnail_path(const QString& username, const QString& thumbnail)
{
    return community().segment(portal_segment::users).part(username).segment(portal_segment::info).part(thumbnail);
}

QString portal_group_path(const QString& group_id)
{
    return community().segment(portal_segment::groups).part(group_id);
}

QString portal_group_thumbnail_path(const QString& group_id, const QString& thumbnail)
{
    return community().segment(portal_segment::groups).part(group_id).segment(portal_segment::info).part(thumbnail);
}

QString portal_group_search_path()
{
    return community().segment(portal_segment::groups);
}

QString portal_user_search_path()
{
    return community().segment(portal_segment::users);
}

QString portal_item_search_path()
{
    return rest_root().segment(portal_segment::search);
}

QString portal_item_path(const QString& item_id)
{
    return content_item(item_id);
}

QString portal_item_data_path(const QString& item_id)
{
    return content_item(item_id).segment(portal_segment::data);
}

QString portal_item_thumbnail_path(const QString& item_id, const QString& thumbnail)
{
    return content_item(item_id).segment(portal_segment::info).part(thumbnail);
}

QString portal_user_content_path(const QString& owner, const QString& folder)
{
    return user_content(owner, folder);
}

QString portal_add_item_path(const QString& owner, const QString& folder)
{
    return user_content(owner, folder).segment(portal_segment::addItem);
}

QString portal_update_item_path(const QString& owner, const QString& folder, const QString& item_id)
{
    return user_content_item(owner, folder, item_id).segment(portal_segment::update);
}

QString portal_delete_item_path(const QString& owner, const QString& folder, const QString& item_id)
{
    return user_content_item(owner, folder, item_id).segment(portal_segment::delete_);
}

QString portal_share_item_path(const QString& owner, const QString& folder, const QString& item_id)
{
    return user_content_item(owner, folder, item_id).segment(portal_segment::share);
}

QString portal_item_status_path(const QString& owner, const QString& folder, const QString& item_id)
{
    return user_content_item(owner, folder, item_id).segment(portal_segment::status);
}

QString portal_publish_path(const QString& owner)
{
    return user_content(owner, QString()).segment(portal_segment::publish);
}

QString portal_analyze_path()
{
    return rest_root()
        .segment(portal_segment::content)
        .segment(portal_segment::features)
        .segment(portal_segment::analyze);
}

QString portal_auth_info_path()
{
    return rest_root().segment(portal_segment::info);
}

QString portal_oauth_authorize_path()
{
    return oauth2().segment(portal_segment::authorize);
}

QString portal_oauth_token_path()
{
    return oauth2().segment(portal_segment::token);
}

QUrl portal_endpoint_url(const QUrl& portal_url, const QString& path)
{
    if (path.isEmpty())
        return QUrl();
    QUrl url(portal_url);
    QString base = url.path(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path, QUrl::TolerantMode);
    return url;
}

} // namespace VexaRuntimeQt
