#pragma once

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class Portal;

// The address of a GET of `path` below the portal, as a task sends it: the
// portal's URL and the path, over https when the portal requires it. Tokens
// never go into it; the empty URL for a null portal or an empty path.
QUrl portal_request_url(const Portal* portal, const QString& path);

} // namespace VexaRuntimeQt
