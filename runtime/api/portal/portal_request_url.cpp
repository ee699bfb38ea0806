/*
 * Builds request addresses below a portal and checks names from replies before they become part of
 * a path.
 */
#include "portal/portal_request_url.h"

#include "portal/Portal.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

QUrl portal_request_url(const Portal* portal, const QString& path)
{
    if (!portal || path.isEmpty() || portal->url().isEmpty())
        return QUrl();
    // The scheme is replaced only after the address is built, and on this local URL, so the
    // portal's own URL keeps its scheme. An explicit port stays as it was.
    QUrl url = portal_endpoint_url(portal->url(), path);
    if (portal->sslRequired())
        url.setScheme(QStringLiteral("https"));
    return url;
}

bool portal_thumbnail_name_ok(const QString& name, bool allowSlash)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            return false;
        if (c == QLatin1Char('/') && !allowSlash)
            return false;
    }
    if (allowSlash) {
        // The split keeps empty pieces, so a leading, trailing or doubled "/" is refused along
        // with dot segments: "thumbnail/a.png" passes, "thumbnail//a.png" and "thumbnail/../a.png"
        // do not.
        for (const QString& piece : name.split(QLatin1Char('/')))
            if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String(".."))
                return false;
    }
    return true;
}

} // namespace VexaRuntimeQt
