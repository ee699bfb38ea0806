#include "map/service_json_members.h"

#include "core/variant_integers.h"
#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

QString member_text(const QVariantMap& map, const QString& key)
{
    return map.value(key).toString();
}

bool member_bool(const QVariantMap& map, const QString& key)
{
    return map.value(key).toBool();
}

int member_int32(const QVariantMap& map, const QString& key)
{
    return variant_to_int32(map.value(key));
}

qint64 member_int64(const QVariantMap& map, const QString& key)
{
    return variant_to_int64(map.value(key));
}

double member_double(const QVariantMap& map, const QString& key)
{
    bool ok = false;
    const double value = map.value(key).toDouble(&ok);
    return ok ? value : 0.0;
}

QString member_object_json(const QVariantMap& map, const QString& key)
{
    const QVariantMap object = map.value(key).toMap();
    return object.isEmpty() ? QString() : variant_map_to_json(object);
}

QString number_text(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace VexaRuntimeQt
