#pragma once

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class Portal;

// The address of a GET of `path` below the portal, as a task sends it: the
// portal's URL and the path, over https when the portal requires it. Tokens
// never go into it; the empty URL for a null portal or an empty path.
QUrl portal_request_url(const Portal* portal, const QString& path);

// Whether a user name, group id, item id or thumbnail name from a reply may
// name a thumbnail: one that holds "/", "\\", "?" or "#" or is "." or ".."
// would point elsewhere once a server decodes it, so it gives no thumbnail
// URL. Item thumbnails live below "thumbnail/" by convention: with
// `allowSlash` a "/" is kept (the path encodes it within the one segment).
bool portal_thumbnail_name_ok(const QString& name, bool allowSlash = false);

} // namespace VexaRuntimeQt
