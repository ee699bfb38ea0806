#include "features/OrderByFields.h"

namespace VexaRuntimeQt {

QString order_by_fields_to_text(int order)
{
    return order == OrderByFieldsDescending ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

OrderByFields order_by_fields_from_text(const QString& text)
{
    return text == QLatin1String("DESC") ? OrderByFieldsDescending : OrderByFieldsAscending;
}

} // namespace VexaRuntimeQt
