#include "UrlOpenRecorder.h"

#include <QDesktopServices>

namespace {

// The schemes a document may try to open: the web's, local files, script
// and a custom one of the kind an outside text could name.
const char* const schemes[] = { "http", "https", "file", "javascript", "mailto", "tallyform-custom" };

} // namespace

UrlOpenRecorder::UrlOpenRecorder(QObject* parent)
    : QObject(parent)
{
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
}

UrlOpenRecorder::~UrlOpenRecorder()
{
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void UrlOpenRecorder::open(const QUrl& url)
{
    m_opened.append(url.toString());
}
