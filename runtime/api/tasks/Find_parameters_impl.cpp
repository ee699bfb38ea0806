#include "tasks/Find_parameters_impl.h"

#include "core/json_to_variant.h"
#include "core/not_a_number.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/DynamicLayerInfo.h"

#include <QVariantList>

#include <cmath>

namespace VexaRuntimeQt {

namespace {

QString find_flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A list, or the comma-joined text the request map writes.
QStringList find_parameter_list(const QVariant& value)
{
    if (value.userType() == QMetaType::QString)
        return value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    return value.toStringList();
}

} // namespace

Find_parameters_impl::Find_parameters_impl()
    : max_allowable_offset(not_a_number)
{ }

Find_parameters_impl::~Find_parameters_impl()
{
    for (const QPointer<LayerInfo>& info : qAsConst(owned_))
        if (info && !info->parent())
            delete info.data();
}

Find_parameters_impl* Find_parameters_impl::clone() const
{
    auto* copy = new Find_parameters_impl();
    copy->search_text = search_text;
    copy->contains_search_text = contains_search_text;
    copy->search_fields = search_fields;
    copy->output_spatial_ref = output_spatial_ref;
    copy->layer_definitions = layer_definitions;
    copy->layer_ids = layer_ids;
    copy->return_geometry = return_geometry;
    copy->max_allowable_offset = max_allowable_offset;
    copy->geometry_precision = geometry_precision;
    for (const LayerInfo* info : dynamic_layers) {
        if (!info)
            continue;
        LayerInfo* clone = info->clone(nullptr);
        copy->owned_.append(clone);
        copy->dynamic_layers.append(clone);
    }
    copy->return_z = return_z;
    copy->return_m = return_m;
    copy->geodatabase_version = geodatabase_version;
    return copy;
}

bool Find_parameters_impl::is_empty() const
{
    return search_text.isNull() && contains_search_text && search_fields.isEmpty() && output_spatial_ref.isEmpty()
        && layer_definitions.isEmpty() && layer_ids.isEmpty() && return_geometry && std::isnan(max_allowable_offset)
        && geometry_precision == -1 && dynamic_layers.isEmpty() && !return_z && !return_m
        && geodatabase_version.isEmpty();
}

QVariantMap Find_parameters_impl::to_variant_map() const
{
    QVariantMap map;
    if (search_text.isEmpty())
        return map;
    map.insert(QStringLiteral("searchText"), search_text);
    map.insert(QStringLiteral("contains"), find_flag(contains_search_text));
    if (!search_fields.isEmpty())
        map.insert(QStringLiteral("searchFields"), search_fields.join(QLatin1Char(',')));
    if (!output_spatial_ref.isEmpty())
        map.insert(QStringLiteral("sr"), QString::number(output_spatial_ref.wkid()));
    if (!layer_definitions.isEmpty()) {
        QStringList parts;
        for (auto entry = layer_definitions.constBegin(); entry != layer_definitions.constEnd(); ++entry)
            parts.append(QString::number(entry.key()) + QLatin1Char(':') + entry.value());
        map.insert(QStringLiteral("layerDefs"), parts.join(QLatin1Char(';')));
    }
    QStringList ids;
    for (const int id : layer_ids)
        ids.append(QString::number(id));
    map.insert(QStringLiteral("layers"), ids.join(QLatin1Char(',')));
    map.insert(QStringLiteral("returnGeometry"), find_flag(return_geometry));
    if (!std::isnan(max_allowable_offset))
        map.insert(QStringLiteral("maxAllowableOffset"), QString::number(max_allowable_offset, 'g', 6));
    if (geometry_precision >= 0)
        map.insert(QStringLiteral("geometryPrecision"), QString::number(geometry_precision));
    QStringList dynamic;
    for (const LayerInfo* info : dynamic_layers)
        if (info)
            dynamic.append(info->toJson());
    if (!dynamic.isEmpty())
        map.insert(QStringLiteral("dynamicLayers"), QLatin1Char('[') + dynamic.join(QLatin1Char(',')) + QLatin1Char(']'));
    map.insert(QStringLiteral("returnZ"), find_flag(return_z));
    map.insert(QStringLiteral("returnM"), find_flag(return_m));
    if (!geodatabase_version.isNull())
        map.insert(QStringLiteral("gdbVersion"), geodatabase_version);
    return map;
}

void Find_parameters_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    for (const QVariant& element : map.value(QStringLiteral("dynamicLayers")).toList()) {
        auto* info = new DynamicLayerInfo(this);
        info->fromJson(variant_to_json(element));
        dynamic_layers.append(info);
    }
    if (map.contains(QStringLiteral("searchText")))
        search_text = map.value(QStringLiteral("searchText")).toString();
    if (map.contains(QStringLiteral("contains")))
        contains_search_text = map.value(QStringLiteral("contains")).toBool();
    if (map.contains(QStringLiteral("searchFields")))
        search_fields = find_parameter_list(map.value(QStringLiteral("searchFields")));
    if (map.contains(QStringLiteral("sr"))) {
        const int wkid = variant_to_int32(map.value(QStringLiteral("sr")));
        output_spatial_ref = wkid > 0 ? SpatialReference(wkid) : SpatialReference();
    }
    if (map.contains(QStringLiteral("layerDefs"))) {
        // A part without ":" (and an empty text) names no definition.
        for (const QString& part : map.value(QStringLiteral("layerDefs")).toString().split(QLatin1Char(';'))) {
            // The expression is all after the first ":" (it may hold one).
            const int colon = part.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            layer_definitions.insert(part.left(colon).trimmed().toInt(), part.mid(colon + 1));
        }
    }
    if (map.contains(QStringLiteral("layers")))
        for (const QString& id : find_parameter_list(map.value(QStringLiteral("layers"))))
            layer_ids.append(id.trimmed().toInt());
    if (map.contains(QStringLiteral("returnGeometry")))
        return_geometry = map.value(QStringLiteral("returnGeometry")).toBool();
    if (map.contains(QStringLiteral("maxAllowableOffset")))
        max_allowable_offset = map.value(QStringLiteral("maxAllowableOffset")).toDouble();
    if (map.contains(QStringLiteral("geometryPrecision")))
        geometry_precision = variant_to_int32(map.value(QStringLiteral("geometryPrecision")));
    if (map.contains(QStringLiteral("returnZ")))
        return_z = map.value(QStringLiteral("returnZ")).toBool();
    if (map.contains(QStringLiteral("returnM")))
        return_m = map.value(QStringLiteral("returnM")).toBool();
    if (map.contains(QStringLiteral("geodatabaseVersion")))
        geodatabase_version = map.value(QStringLiteral("geodatabaseVersion")).toString();
}

} // namespace VexaRuntimeQt
