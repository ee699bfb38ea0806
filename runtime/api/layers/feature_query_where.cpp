/*
 * Joins two filter conditions; trimming serves only the blank test, and the texts are used as
 * given.
 */
#include "layers/feature_query_where.h"

namespace VexaRuntimeQt {

QString feature_query_where(const QString& definition_expression, const QString& where)
{
    const bool has_definition = !definition_expression.trimmed().isEmpty();
    const bool has_where = !where.trimmed().isEmpty();
    // Both texts are substituted in one call, so a %2 inside the first is not replaced.
    if (has_definition && has_where)
        return QStringLiteral("(%1) AND (%2)").arg(definition_expression, where);
    if (has_definition)
        return definition_expression;
    return where;
}

} // namespace VexaRuntimeQt
