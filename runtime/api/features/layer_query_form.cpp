#include "features/layer_query_form.h"

namespace VexaRuntimeQt {

QVariantMap layer_query_form(const LayerQuery& query)
{
    const QString option = LayerQuery::queryOptionToString(query.queryOption());
    QVariantMap form { { layer_query_key::query_option, option } };
    if (query.queryOption() == QueryOptionNone) {
        form.insert(layer_query_key::include_related, query.includeRelated());
    } else if (query.queryOption() == QueryOptionUseFilter) {
        form.insert(layer_query_key::use_geometry, query.useGeometry());
        // A null text would be written as JSON null.
        form.insert(layer_query_key::where, query.where().isNull() ? QStringLiteral("") : query.where());
    }
    return form;
}

} // namespace VexaRuntimeQt
