/*
 * Picks WMS request codes, parameter names and drawing spatial references by exact comparison with
 * the constants of the wms namespace. The functions keep no state, and where a text is chosen from
 * codes or wkids an empty one means that nothing fits. The request code comes from what the server
 * offers, the drawing reference from the layer's wkids.
 */
#include "vocabulary/wms_vocabulary.h"
#include "vocabulary/latin1_literal.h"

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String crs_parameter { "CRS"_latin1 };
constexpr QLatin1String srs_parameter { "SRS"_latin1 };

constexpr int wkid_wgs84 = 4326;
constexpr int wkid_web_mercator = 3857;
constexpr int wkid_web_mercator_former = 3785;

// The first of `preferred`, `second` that is offered, or the empty text.
QString first_offered(const QStringList& offered, QLatin1String preferred, QLatin1String second)
{
    // The comparison is case-sensitive and covers the whole entry: "epsg:3857" is not taken for
    // "EPSG:3857".
    if (offered.contains(preferred))
        return preferred;
    if (offered.contains(second))
        return second;
    return QString();
}

} // namespace

QString wms_request_crs(const QStringList& offered_codes)
{
    const QString web_mercator
        = first_offered(offered_codes, wms::web_mercator_legacy_code, wms::web_mercator_epsg_code);
    if (!web_mercator.isEmpty())
        return web_mercator;
    return first_offered(offered_codes, wms::geographic_crs_ogc, wms::geographic_crs_epsg);
}

QString wms_crs_parameter_name(const QString& version)
{
    return version == wms::version_1_3_0 ? crs_parameter : srs_parameter;
}

QString wms_drawing_spatial_reference_json(int wkid, int latest_wkid, double central_meridian)
{
    QString json;
    // With wkid 4326 the latest wkid is not consulted. A layer with wkid 102100 and latest wkid
    // 3857 takes the Web Mercator branch.
    if (wkid == wkid_wgs84)
        json = wms::plate_carree_template;
    else if (latest_wkid == wkid_web_mercator || latest_wkid == wkid_web_mercator_former)
        json = wms::web_mercator_template;
    else
        return QString();
    // QString::number ignores every locale, so the WKT always has a "." point.
    return json.replace(wms::central_meridian_token, QString::number(central_meridian, 'g', 6));
}

bool wms_namespace_accepted(const QString& namespace_uri)
{
    return namespace_uri.isEmpty() || namespace_uri == wms::wms_namespace || namespace_uri == wms::xlink_namespace;
}

} // namespace VexaRuntimeQt
