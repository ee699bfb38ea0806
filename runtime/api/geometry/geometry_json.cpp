/*
 * Reads and writes geometry JSON by two routes. Full geometries go through the engine's import and
 * export operators, and the imported geometry and reference are wrapped as a public value. The
 * small envelope and point objects are parsed here into a variant map, from which numbers and an
 * optional reference are picked leniently. Only the engine import writes to the error slot; the
 * other paths answer an empty value or text silently.
 */
#include "geometry/geometry_json.h"

#include "geometry/geometry_error_slot.h"
#include "geometry/geometry_from_engine.h"
#include "geometry/geometry_operation_support.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "vocabulary/latin1_literal.h"

#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/json/Operator_export_to_JSON.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"
#include "geometry/model/Geometry.h"

#include <QVariantMap>

#include <cmath>
#include <string>

namespace VexaRuntimeQt {

namespace {

namespace vg = Vexa_runtimecore::Geometry;
using vg::Operator_type;

constexpr QLatin1String spatial_reference_key { "spatialReference"_latin1 };

// A failed parse may leave entries behind, so the map is cleared: unreadable text then acts like
// an empty object.
QVariantMap object_of(const QString& json)
{
    QVariantMap map;
    if (!json_to_variant_map(map, json))
        map.clear();
    return map;
}

// A number as it stands, or a text or other value that reads as one; 0 for
// anything else.
double number_of(const QVariantMap& map, QLatin1String key)
{
    const QVariant value = map.value(key);
    // A double is returned untouched, NaN included, so that the callers' NaN checks can see it.
    // Other values must convert: the text "12.5" gives 12.5, while "abc" or a missing key gives 0.
    if (value.type() == QVariant::Double)
        return value.toDouble();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0.0;
}

SpatialReference spatial_reference_in(const QVariantMap& map)
{
    SpatialReference reference;
    const QVariant value = map.value(spatial_reference_key);
    // A missing, empty or non-object entry leaves the reference empty rather than failing the
    // whole read.
    if (value.type() == QVariant::Map && !value.toMap().isEmpty())
        reference.fromJson(variant_map_to_json(value.toMap()));
    return reference;
}

} // namespace

std::shared_ptr<vg::Map_geometry> engine_geometry_from_json(const std::string& text)
{
    return guarded(
        [&] {
            return engine_operator<vg::Operator_import_from_JSON>(Operator_type::Import_from_JSON)
                ->execute_map_geometry(0, 0, text, nullptr);
        },
        [](const char*) { set_geometry_error(QStringLiteral("The Geometry JSON is invalid.")); });
}

Geometry geometry_from_json(const QString& json)
{
    const std::shared_ptr<vg::Map_geometry> read = engine_geometry_from_json(json.toStdString());
    // The engine can answer an object that holds no geometry, so both levels are checked before
    // the wrap.
    if (!read || !read->geometry)
        return Geometry();
    // The engine's reference itself: one given by its text alone survives.
    return geometry_from_engine(read->geometry, spatial_reference_from_engine(read->spatial_reference));
}

QString geometry_to_json(const Geometry& geometry)
{
    const std::shared_ptr<vg::Geometry> engine = engine_geometry(geometry);
    if (!engine)
        return QString();
    // An export failure gives the empty text and leaves the thread's geometry error as it was.
    return guarded_or(
        QString(),
        [&] {
            return QString::fromStdString(engine_operator<vg::Operator_export_to_JSON>(Operator_type::Export_to_JSON)
                                              ->execute(0, engine, engine_spatial_reference(geometry), nullptr));
        },
        report_nothing);
}

Envelope envelope_from_json(const QString& json)
{
    const QVariantMap map = object_of(json);
    const double xmin = number_of(map, "xmin"_latin1);
    const double ymin = number_of(map, "ymin"_latin1);
    const double xmax = number_of(map, "xmax"_latin1);
    const double ymax = number_of(map, "ymax"_latin1);
    // Only NaN empties the result. Missing bounds are already 0 here, so {"xmin":1,"xmax":5} gives
    // an envelope from (1, 0) to (5, 0).
    if (std::isnan(xmin) || std::isnan(ymin) || std::isnan(xmax) || std::isnan(ymax))
        return Envelope();
    return Envelope(xmin, ymin, xmax, ymax, spatial_reference_in(map));
}

Point point_from_json(const QString& json)
{
    const QVariantMap map = object_of(json);
    const double x = number_of(map, "x"_latin1);
    const double y = number_of(map, "y"_latin1);
    if (std::isnan(x) || std::isnan(y))
        return Point();
    return Point(x, y, spatial_reference_in(map));
}

} // namespace VexaRuntimeQt
