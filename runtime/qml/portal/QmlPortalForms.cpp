#include "portal/QmlPortalForms.h"

#include "files/FileUtility.h"

namespace QmlPortalForms {

QString AttachmentPath::toPublic(const QUrl& url)
{
    if (url.isEmpty())
        return QString();
    const QString path = FileUtility::resolvedUrlPath(url, true);
    // A URL that names no path still replaces the attachment, with nothing.
    return path.isNull() ? QStringLiteral("") : path;
}

} // namespace QmlPortalForms
