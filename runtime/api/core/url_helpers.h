#pragma once

// Picture and tile source URLs: a web resource is handed on as its address; a
// local one is opened as a file path, with the application's path variables
// expanded (core/path_variables.h).

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

// The scheme is "http" or "https".
bool is_web_url(const QUrl& url);

// "qrc": ":" and the URL's path (a resource path; nothing is expanded). A
// local file: its path, expanded. Any other URL: its path, expanded, or the
// empty text for an empty path.
QString url_to_local_path(const QUrl& url, bool use_fallbacks);

} // namespace VexaRuntimeQt
