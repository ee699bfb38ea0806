/*
 * Translates between WMS CRS strings and well-known ids and settles the axis order of a request.
 * wms_crs_for_spatial_reference picks the string to ask for, wms_crs_needs_axis_swap tells from
 * that string and the version whether the box must be turned, and wms_swap_axes turns it. The
 * order depends on the string and not on the id: CRS:84 and EPSG:4326 share an id but differ in
 * their axes.
 */
#include "layers/wms_crs.h"

#include "vocabulary/latin1_literal.h"

#include <array>
#include <utility>

namespace VexaRuntimeQt {

namespace {

// EPSG codes whose coordinate system lists latitude or northing first, as
// WMS 1.3.0 clients commonly know them; inclusive ranges. The last row sits
// out of order where it was added later.
constexpr std::array<std::pair<int, int>, 52> axis_swap_ranges { {
    { 4001, 4999 },
    { 2044, 2045 },
    { 2081, 2083 },
    { 2085, 2086 },
    { 2093, 2093 },
    { 2096, 2098 },
    { 2105, 2132 },
    { 2169, 2170 },
    { 2176, 2180 },
    { 2193, 2193 },
    { 2200, 2200 },
    { 2206, 2212 },
    { 2319, 2319 },
    { 2320, 2462 },
    { 2523, 2549 },
    { 2551, 2735 },
    { 2738, 2758 },
    { 2935, 2941 },
    { 2953, 2953 },
    { 3006, 3030 },
    { 3034, 3035 },
    { 3058, 3059 },
    { 3068, 3068 },
    { 3114, 3118 },
    { 3126, 3138 },
    { 3300, 3301 },
    { 3328, 3335 },
    { 3346, 3346 },
    { 3350, 3352 },
    { 3366, 3366 },
    { 3416, 3416 },
    { 20004, 20032 },
    { 20064, 20092 },
    { 21413, 21423 },
    { 21473, 21483 },
    { 21896, 21899 },
    { 22171, 22177 },
    { 22181, 22187 },
    { 22191, 22197 },
    { 25884, 25884 },
    { 27205, 27232 },
    { 27391, 27398 },
    { 27492, 27492 },
    { 28402, 28432 },
    { 28462, 28492 },
    { 30161, 30179 },
    { 30800, 30800 },
    { 31251, 31259 },
    { 31275, 31279 },
    { 31281, 31290 },
    { 31466, 31700 },
    { 3038, 3051 },
} };

constexpr QLatin1String epsg_prefix { "EPSG:"_latin1 };
constexpr QLatin1String crs_prefix { "CRS:"_latin1 };

} // namespace

int wms_wkid_from_crs(const QString& crs)
{
    if (crs.isEmpty())
        return -1;
    const QString text = crs.trimmed();
    // Upper case serves the prefix tests only; the number is read from the trimmed text.
    const QString upper = text.toUpper();
    if (upper.startsWith(epsg_prefix)) {
        const int code = text.midRef(5).toInt();
        return code == 900913 ? 3857 : code;
    }
    if (upper.startsWith(crs_prefix)) {
        // These codes are the longitude-first forms of WGS 84, NAD83 and NAD27. The id returned no
        // longer tells the axis order, so keep the string where the order matters.
        switch (text.midRef(4).toInt()) {
        case 84:
            return 4326;
        case 83:
            return 4269;
        case 27:
            return 4267;
        default:
            return -1;
        }
    }
    return -1;
}

bool wms_crs_needs_axis_swap(const QString& version, const QString& crs)
{
    // Only version 1.3.0 turns the axes, and a string shorter than the EPSG prefix cannot match.
    if (version != QLatin1String("1.3.0") || crs.size() < 5)
        return false;
    const QString text = crs.trimmed().toUpper();
    if (text.startsWith(crs_prefix) || !text.startsWith(epsg_prefix))
        return false;
    const int code = text.midRef(5).toInt();
    // Every row may have to be visited, since the table is not sorted and a binary search would
    // miss entries. EPSG:4326 falls in the first row and is swapped; EPSG:3857 is in no row and is
    // not.
    for (const auto& range : axis_swap_ranges)
        if (code >= range.first && code <= range.second)
            return true;
    return false;
}

Envelope wms_swap_axes(const Envelope& envelope)
{
    // An empty box comes back as a default one, without its spatial reference.
    if (envelope.isEmpty())
        return Envelope();
    // The box (1, 2, 3, 4) becomes (2, 1, 4, 3); a second swap restores it.
    return Envelope(envelope.yMin(), envelope.xMin(), envelope.yMax(), envelope.xMax(), envelope.spatialReference());
}

QString wms_crs_for_spatial_reference(const SpatialReference& spatial_reference, const QStringList& service_crs_list)
{
    if (spatial_reference.isEmpty())
        return QString();
    const int wkid = spatial_reference.wkid();
    // With no list to choose from, the id is used as it is, without the aliases below.
    if (service_crs_list.isEmpty())
        return QString(epsg_prefix) + QString::number(wkid);
    // Tested on the latest id, unlike the aliases below, which go by the plain one. The names are
    // tried in order of preference and compared with case; when none is listed the answer is
    // EPSG:102113.
    if (spatial_reference.latestWkid() == 3857) {
        for (const char* name : { "EPSG:3857", "EPSG:3785", "EPSG:102100" })
            if (service_crs_list.contains(QLatin1String(name)))
                return QLatin1String(name);
        return QStringLiteral("EPSG:102113");
    }
    // A listed CRS alias is preferred, and it spares the axis swap: 4326 becomes CRS:84 if the
    // service lists it, otherwise EPSG:4326.
    const std::pair<int, const char*> aliases[] { { 4326, "CRS:84" }, { 4269, "CRS:83" }, { 4267, "CRS:27" } };
    for (const auto& alias : aliases)
        if (wkid == alias.first)
            return service_crs_list.contains(QLatin1String(alias.second))
                ? QString(QLatin1String(alias.second))
                : QString(epsg_prefix) + QString::number(wkid);
    return QString(epsg_prefix) + QString::number(wkid);
}

} // namespace VexaRuntimeQt
