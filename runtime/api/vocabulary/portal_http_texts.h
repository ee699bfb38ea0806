#pragma once

// What the runtime's portal and service requests say about themselves over
// HTTP: content types, the User-Agent and the referer.

#include "vocabulary/latin1_literal.h"
#include <QLatin1String>
#include <QString>

namespace VexaRuntimeQt {

// Body of a request without file parts, unless the request sets its own type.
inline constexpr QLatin1String form_urlencoded_content_type { "application/x-www-form-urlencoded"_latin1 };
// Body of a request with file parts, followed by "; boundary=" and its boundary.
inline constexpr QLatin1String multipart_form_data_content_type { "multipart/form-data"_latin1 };

// "multipart/form-data; boundary=" followed by `boundary`.
QString multipart_content_type(const QString& boundary);

// The content type of a file part, chosen by the file name's suffix without
// regard to case: png, gif, jpg and zip have their own, everything else
// (".jpeg" included) is "application/octet-stream".
QString portal_content_type_for_file(const QString& file_name);

// The User-Agent of every request the runtime builds: "Terrix.Runtime.Qt.100.0".
const QString& runtime_user_agent();

// The runtime's referer, sent with token requests.
QLatin1String runtime_referer();
// The client id that carries the referer: "ref." followed by it.
QString runtime_referer_client_id();

} // namespace VexaRuntimeQt
