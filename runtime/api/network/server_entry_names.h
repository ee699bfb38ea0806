#pragma once

// Names from a server's folder listing become local paths: only a plain
// name of one path component is taken.

#include <QString>

namespace VexaRuntimeQt {

// Not empty, not "." or "..", no "/", "\" or NUL, not absolute.
bool is_safe_entry_name(const QString& name);

// Whether path, cleaned, lies strictly inside the folder, cleaned.
bool lies_inside(const QString& path, const QString& folder);

} // namespace VexaRuntimeQt
