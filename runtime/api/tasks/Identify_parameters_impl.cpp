#include "tasks/Identify_parameters_impl.h"

#include "core/TimeExtent.h"
#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/LayerInfo.h"
#include "features/LayerTimeOptions.h"
#include "geometry/geometry_json.h"
#include "geometry/geometry_type_names.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace VexaRuntimeQt {

namespace {

QString identify_six_decimals(double value)
{
    return QString::number(value, 'f', 6);
}

QVariantMap identify_object(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    return map;
}

// The parts of a comma-separated text as numbers; false (nothing read) when
// the text has fewer than `count` parts, so a missing or short member keeps
// the fields it would fill.
bool identify_numbers(const QVariant& member, int count, QList<double>& numbers)
{
    const QStringList parts = member.toString().split(QLatin1Char(','));
    if (!member.isValid() || parts.size() < count)
        return false;
    for (int i = 0; i < count; ++i)
        numbers.append(parts.at(i).trimmed().toDouble());
    return true;
}

} // namespace

Identify_parameters_impl::Identify_parameters_impl() = default;

Identify_parameters_impl::~Identify_parameters_impl()
{
    for (const QPointer<QObject>& object : qAsConst(owned_))
        if (object && !object->parent())
            delete object.data();
}

void Identify_parameters_impl::own(QObject* object)
{
    owned_.append(object);
}

Identify_parameters_impl* Identify_parameters_impl::clone() const
{
    auto* copy = new Identify_parameters_impl();
    copy->geometry = geometry;
    copy->map_extent = map_extent;
    copy->layer_mode = layer_mode;
    copy->layers = layers;
    copy->map_width = map_width;
    copy->map_height = map_height;
    copy->dpi = dpi;
    copy->tolerance = tolerance;
    copy->return_geometry = return_geometry;
    copy->max_allowable_offset = max_allowable_offset;
    copy->layer_definitions = layer_definitions;
    copy->return_z = return_z;
    copy->return_m = return_m;
    if (time_extent)
        copy->time_extent = time_extent->clone(copy);
    for (const LayerTimeOptions* options : layer_time_options) {
        if (!options)
            continue;
        LayerTimeOptions* clone = options->clone(nullptr);
        copy->own(clone);
        copy->layer_time_options.append(clone);
    }
    for (const LayerInfo* info : dynamic_layers) {
        if (!info)
            continue;
        LayerInfo* clone = info->clone(nullptr);
        copy->own(clone);
        copy->dynamic_layers.append(clone);
    }
    copy->geometry_precision = geometry_precision;
    copy->geodatabase_version = geodatabase_version;
    return copy;
}

QString Identify_parameters_impl::layer_mode_word(int mode)
{
    return mode == LayerModeVisibleLayers ? QStringLiteral("visible")
        : mode == LayerModeTopMostLayer   ? QStringLiteral("top")
                                          : QStringLiteral("all");
}

QString Identify_parameters_impl::to_json_text() const
{
    QVariantMap map;
    if (!geometry.isEmpty()) {
        map.insert(QStringLiteral("geometry"), identify_object(geometry_to_json(geometry)));
        map.insert(QStringLiteral("geometryType"), geometry_type_to_string(geometry.geometryType()));
    }
    map.insert(QStringLiteral("returnGeometry"), return_geometry);
    if (return_geometry) {
        map.insert(QStringLiteral("returnM"), return_m);
        map.insert(QStringLiteral("returnZ"), return_z);
    }
    map.insert(QStringLiteral("geometryPrecision"), geometry_precision);
    map.insert(QStringLiteral("maxAllowableOffset"), max_allowable_offset);
    map.insert(QStringLiteral("tolerance"), tolerance);
    map.insert(QStringLiteral("gdbVersion"), geodatabase_version.isNull() ? QStringLiteral("") : geodatabase_version);
    const SpatialReference sr = map_extent.spatialReference();
    if (!sr.isEmpty())
        map.insert(QStringLiteral("sr"), sr.wkid());
    map.insert(QStringLiteral("imageDisplay"),
        QStringLiteral("%1,%2,%3").arg(QString::number(map_width), QString::number(map_height), QString::number(dpi)));
    map.insert(QStringLiteral("mapExtent"),
        QStringLiteral("%1,%2,%3,%4")
            .arg(identify_six_decimals(map_extent.xMin()), identify_six_decimals(map_extent.yMin()),
                identify_six_decimals(map_extent.xMax()), identify_six_decimals(map_extent.yMax())));
    QVariantList dynamic;
    for (const LayerInfo* info : dynamic_layers)
        if (info)
            dynamic.append(identify_object(info->toJson()));
    if (!dynamic.isEmpty())
        map.insert(QStringLiteral("dynamicLayers"), dynamic);
    QString layers_text = layer_mode_word(layer_mode);
    if (!layers.isEmpty() && dynamic_layers.isEmpty()) {
        QStringList ids;
        for (const int id : layers)
            ids.append(QString::number(id));
        layers_text += QLatin1Char(':') + ids.join(QLatin1Char(','));
    }
    map.insert(QStringLiteral("layers"), layers_text);
    if (!layer_definitions.isEmpty()) {
        QVariantMap definitions;
        for (auto entry = layer_definitions.constBegin(); entry != layer_definitions.constEnd(); ++entry)
            definitions.insert(QString::number(entry.key()), entry.value());
        map.insert(QStringLiteral("layerDefs"), variant_map_to_json(definitions));
    }
    if (time_extent)
        map.insert(QStringLiteral("time"), time_extent->toString());
    QStringList options;
    for (const LayerTimeOptions* entry : layer_time_options)
        if (entry)
            options.append(entry->toJson());
    if (!options.isEmpty())
        map.insert(QStringLiteral("layerTimeOptions"), options.join(QLatin1Char(',')));
    return variant_map_to_json(map);
}

void Identify_parameters_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);

    const QVariantMap geometry_map = map.value(QStringLiteral("geometry")).toMap();
    if (!geometry_map.isEmpty())
        geometry = geometry_from_json(variant_map_to_json(geometry_map));

    const int wkid = variant_to_int32(map.value(QStringLiteral("sr")));
    const SpatialReference sr = wkid > 0 ? SpatialReference(wkid) : SpatialReference();
    QList<double> extent;
    if (identify_numbers(map.value(QStringLiteral("mapExtent")), 4, extent))
        map_extent = Envelope(extent.at(0), extent.at(1), extent.at(2), extent.at(3), sr);

    return_geometry = map.value(QStringLiteral("returnGeometry")).toBool();
    if (return_geometry) {
        return_m = map.value(QStringLiteral("returnM")).toBool();
        return_z = map.value(QStringLiteral("returnZ")).toBool();
    }
    geometry_precision = variant_to_int32(map.value(QStringLiteral("geometryPrecision")));
    max_allowable_offset = double(variant_to_int32(map.value(QStringLiteral("maxAllowableOffset"))));
    geodatabase_version = map.value(QStringLiteral("gdbVersion")).toString();
    tolerance = variant_to_int32(map.value(QStringLiteral("tolerance")));

    QList<double> display;
    if (identify_numbers(map.value(QStringLiteral("imageDisplay")), 3, display)) {
        // A part beyond an int keeps the value it would replace.
        map_width = bounded_int32(display.at(0), Fraction::truncate).value_or(map_width);
        map_height = bounded_int32(display.at(1), Fraction::truncate).value_or(map_height);
        dpi = bounded_int32(display.at(2), Fraction::truncate).value_or(dpi);
    }

    const QString layers_text = map.value(QStringLiteral("layers")).toString();
    layer_mode = LayerModeAllLayers;
    const int colon = layers_text.indexOf(QLatin1Char(':'));
    const QString word = colon < 0 ? layers_text : layers_text.left(colon);
    if (word.compare(QLatin1String("visible"), Qt::CaseInsensitive) == 0)
        layer_mode = LayerModeVisibleLayers;
    else if (word.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0)
        layer_mode = LayerModeTopMostLayer;
    layers.clear();
    if (colon >= 0)
        for (const QString& part : layers_text.mid(colon + 1).split(QLatin1Char(',')))
            layers.append(part.trimmed().toInt());

    dynamic_layers.clear();
    for (const QVariant& element : map.value(QStringLiteral("dynamicLayers")).toList()) {
        const QVariantMap object = element.toMap();
        if (object.isEmpty())
            continue;
        auto* info = new LayerInfo(nullptr);
        info->fromJson(variant_map_to_json(object));
        own(info);
        dynamic_layers.append(info);
    }

    // A time that is no 64-bit number of milliseconds keeps the extent.
    const QVariantList time = map.value(QStringLiteral("time")).toList();
    const std::optional<qint64> start = time.isEmpty() ? std::nullopt : bounded_int64(time.at(0));
    const std::optional<qint64> end = time.size() == 2 ? bounded_int64(time.at(1)) : start;
    if (start && end) {
        const QDateTime start_date = QDateTime::fromMSecsSinceEpoch(*start, Qt::UTC);
        time_extent = time.size() == 2 ? new TimeExtent(start_date, QDateTime::fromMSecsSinceEpoch(*end, Qt::UTC), this)
                                       : new TimeExtent(start_date, this);
    }

    for (const QVariant& element : map.value(QStringLiteral("layerTimeOptions")).toList()) {
        const QVariantMap object = element.toMap();
        if (object.isEmpty())
            continue;
        auto* options = new LayerTimeOptions(nullptr);
        options->fromJson(variant_map_to_json(object));
        own(options);
        layer_time_options.append(options);
    }
}

} // namespace VexaRuntimeQt
