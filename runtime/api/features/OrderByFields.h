#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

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

// An order as applications write it in a query's JSON: a text of entries
// joined with "," ("N DESC, KIND"), or a list whose elements are such entries
// or objects {"fieldName": name, "order": 0, 1, "ASC" or "DESC"}. Entries are
// trimmed, a bare name is ascending, a direction is read without letter case.
// A name holding a "," or a blank cannot be written in the text form the
// query sends, so an entry with one cannot be read.
struct Order_by_fields_reading
{
    QList<OrderByField> fields;
    // The message naming the first entry that cannot be read; `fields` is
    // then empty, so no part of such an order is ever run.
    QString error;
};
Order_by_fields_reading order_by_fields_from_json(const QVariant& member);

} // namespace VexaRuntimeQt
