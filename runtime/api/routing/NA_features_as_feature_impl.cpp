/*
 * Writes a list of graphics as request text, in one of two forms. to_json() normally builds a JSON
 * object from the fields and the non-null graphics; with compressed_request set it hands over to
 * compressed_text(), which writes bare coordinates.
 */
#include "routing/NA_features_as_feature_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Graphic.h"
#include "geometry/Point.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// Fixed notation with 14 decimals, never an exponent: 1.5 becomes "1.50000000000000". The decimal
// sign is a point in every locale, so it cannot be mistaken for the separating comma.
QString compressed_coordinate(double value)
{
    return QString::number(value, 'f', 14);
}

// The graphic's JSON object; its geometry goes without "spatialReference",
// which the request states once for all its inputs.
QVariantMap graphic_without_spatial_reference(const Graphic& graphic)
{
    QVariantMap object;
    json_to_variant_map(object, graphic.toJson());
    const auto geometry = object.find(QStringLiteral("geometry"));
    if (geometry != object.end()) {
        // toMap() returns a copy, so the reduced map has to be assigned back to the entry.
        QVariantMap members = geometry->toMap();
        members.remove(QStringLiteral("spatialReference"));
        *geometry = members;
    }
    return object;
}

} // namespace

NA_features_as_feature_impl::NA_features_as_feature_impl(QObject* parent)
    : NA_features_impl(features_kind, parent)
{ }

NA_features_as_feature_impl::~NA_features_as_feature_impl() = default;

QString NA_features_as_feature_impl::to_json() const
{
    // Only coordinates go out this way; url and do_not_locate_on_restricted_elements are not part
    // of the text.
    if (compressed_request)
        return compressed_text();
    QVariantMap object { { QStringLiteral("type"), QStringLiteral("features") },
        { QStringLiteral("hasZ"), has_z } };
    if (!url.isEmpty())
        object.insert(QStringLiteral("url"), url);
    QVariantList graphics;
    for (const Graphic* graphic : features) {
        if (graphic)
            graphics.append(graphic_without_spatial_reference(*graphic));
    }
    // Without a non-null graphic the "features" key is left out, not sent as an empty array.
    if (!graphics.isEmpty())
        object.insert(QStringLiteral("features"), graphics);
    if (do_not_locate_on_restricted_elements)
        object.insert(QStringLiteral("doNotLocateOnRestrictedElements"), true);
    return variant_map_to_json(object);
}

QString NA_features_as_feature_impl::compressed_text() const
{
    QString text;
    for (const Graphic* graphic : features) {
        if (!graphic)
            continue;
        const Point point(graphic->geometry());
        // Testing the text, not an index, keeps a skipped null from leaving a stray separator:
        // null, A, B gives "A;B".
        if (!text.isEmpty())
            text += QLatin1Char(';');
        text += compressed_coordinate(point.x()) + QLatin1Char(',') + compressed_coordinate(point.y());
        if (has_z)
            text += QLatin1Char(',') + compressed_coordinate(point.z());
    }
    return text;
}

} // namespace VexaRuntimeQt
