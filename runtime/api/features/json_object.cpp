#include "features/json_object.h"

#include "core/json_to_variant.h"

namespace VexaRuntimeQt {

QVariantMap json_object(const QString& text)
{
    QVariantMap members;
    if (!json_to_variant_map(members, text))
        return QVariantMap();
    return members;
}

} // namespace VexaRuntimeQt
