#pragma once

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// The members of a JSON object text; an empty map for any other text, a
// truncated or malformed object included, so a reader of such text sees
// every member absent rather than the ones before the fault.
QVariantMap json_object(const QString& text);

} // namespace VexaRuntimeQt
