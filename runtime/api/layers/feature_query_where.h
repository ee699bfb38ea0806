#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The where clause of a layer query: the layer's definition expression and
// the caller's clause, each bracketed, joined by AND, so that an OR in
// either stays inside its own part; blank parts are left out. Both blank:
// the caller's clause unchanged.
QString feature_query_where(const QString& definition_expression, const QString& where);

} // namespace VexaRuntimeQt
