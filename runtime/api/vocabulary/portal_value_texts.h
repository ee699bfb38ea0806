#pragma once

// Enumerated values the portal sends and expects as texts, and the
// conversions between them and the API's enumeration values. Comparisons are
// case-sensitive: "Public" is not "public".

#include "vocabulary/latin1_literal.h"
#include <QLatin1String>
#include <QString>

namespace VexaRuntimeQt {

namespace portal_value {

// The response format every JSON request asks for, and its indented twin
// whose replies are parsed the same way.
inline constexpr QLatin1String json { "json"_latin1 };
inline constexpr QLatin1String pjson { "pjson"_latin1 };

// The response type of the OAuth authorisation request.
inline constexpr QLatin1String code { "code"_latin1 };

// OAuth grant types.
inline constexpr QLatin1String authorization_code { "authorization_code"_latin1 };
inline constexpr QLatin1String client_credentials { "client_credentials"_latin1 };
inline constexpr QLatin1String refresh_token { "refresh_token"_latin1 };

} // namespace portal_value

// Access of items and groups: 0 organisation, 1 private, 2 public, 3 shared.
// Any value other than 0, 1 and 3 is written "public".
QString portal_access_to_text(int access);
// A text that names no access gives `fallback`.
int portal_access_from_text(const QString& text, int fallback);

// Publish job status: 0 partial, 1 processing, 2 failed, 3 completed; any
// other text -1 (unknown).
int portal_job_status_from_text(const QString& text);

// Publish file type: 0 "csv", 1 "shapefile"; the empty text and -1 otherwise.
QString portal_file_type_to_text(int file_type);
int portal_file_type_from_text(const QString& text);

// Portal mode: 0 "multitenant", 1 "singletenant"; the empty text and -1 otherwise.
QString portal_mode_to_text(int mode);
int portal_mode_from_text(const QString& text);

// A boolean request parameter: "true" or "false".
QString portal_boolean_text(bool value);

} // namespace VexaRuntimeQt
