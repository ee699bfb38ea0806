#include "features/present_flags.h"

#include "core/json_to_variant.h"
#include "features/feature_json_values.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

void read_present_flags(const QString& json, std::initializer_list<std::pair<const char*, bool*>> flags)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    for (const auto& [key, flag] : flags) {
        const auto found = map.constFind(QLatin1String(key));
        if (found != map.constEnd())
            *flag = json_flag(found.value());
    }
}

} // namespace VexaRuntimeQt
