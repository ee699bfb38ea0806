#pragma once

#include <QPair>
#include <QString>

namespace VexaRuntimeQt {

// The sort order of a query's order-by field.
enum OrderByFields : int {
    OrderByFieldsAscending = 0,
    OrderByFieldsDescending = 1,
};

// A field name with its sort order.
using OrderByField = QPair<QString, OrderByFields>;

// "DESC" for Descending, "ASC" for every other value.
QString order_by_fields_to_text(int order);
// "DESC" exactly gives Descending; any other text Ascending.
OrderByFields order_by_fields_from_text(const QString& text);

} // namespace VexaRuntimeQt
