/*
 * Picks the box a WMS layer opens with, together with the CRS its numbers are in.
 * choose_default_bounding_box walks the layer tree for the first layer that has boxes and yields a
 * usable one; own_box prefers the layer's explicit bounding boxes and otherwise derives one from
 * its geographic box, projected to Web Mercator or kept in degrees as the CRS list allows.
 */
#include "layers/wms_default_bounding_box.h"

#include "layers/Wms_layer_info_internal_impl.h"
#include "layers/wms_crs.h"

#include "geometry/GeometryEngine.h"
#include "vocabulary/latin1_literal.h"

#include <vector>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String crs84 { "CRS:84"_latin1 };
constexpr QLatin1String epsg4326 { "EPSG:4326"_latin1 };
constexpr QLatin1String epsg3857 { "EPSG:3857"_latin1 };
constexpr QLatin1String epsg102100 { "EPSG:102100"_latin1 };

bool is_web_mercator(const QString& crs)
{
    return crs == epsg102100 || crs == epsg3857;
}

Wms_bounding_box projected_to_web_mercator(const Envelope& geographic, const QStringList& crs_list)
{
    // Projecting needs a source reference, so the plain longitude and latitude numbers are wrapped
    // in one of 4326.
    const Envelope longitude_latitude(
        geographic.xMin(), geographic.yMin(), geographic.xMax(), geographic.yMax(), SpatialReference(4326));
    const Envelope projected(GeometryEngine::project(longitude_latitude, SpatialReference(102100)));
    // Both names stand for the same projection, so the projected numbers fit either; EPSG:102100
    // goes first if listed.
    return Wms_bounding_box { projected, QString(crs_list.contains(epsg102100) ? epsg102100 : epsg3857) };
}

Wms_bounding_box geographic_box(const Envelope& geographic, const QStringList& crs_list, const QString& version)
{
    const bool has_crs84 = crs_list.contains(crs84);
    if (!has_crs84 && !crs_list.contains(epsg4326))
        return Wms_bounding_box();
    // CRS:84 is longitude first in every version, while EPSG:4326 is latitude first in 1.3.0.
    // There, with only EPSG:4326 listed, (-10, 30, 20, 40) becomes (30, -10, 40, 20).
    const bool unchanged = has_crs84 || version != QLatin1String("1.3.0");
    return Wms_bounding_box { unchanged ? geographic : wms_swap_axes(geographic),
        QString(has_crs84 ? crs84 : epsg4326) };
}

// The layer's own box; empty when it has none for the list.
Wms_bounding_box own_box(const QStringList& crs_list, const Wms_layer_info_internal_impl& layer, const QString& version)
{
    const QList<Wms_bounding_box>& boxes = layer.bounding_boxes();
    const bool web_mercator = crs_list.contains(epsg102100) || crs_list.contains(epsg3857);
    if (!boxes.isEmpty()) {
        if (web_mercator)
            for (const Wms_bounding_box& box : boxes)
                if (is_web_mercator(box.crs))
                    return box;
        // Without a Web Mercator match the first box is taken, in whatever CRS it names.
        return boxes.first();
    }
    for (const Wms_bounding_box* box : { &layer.geographic_box(), &layer.lat_lon_box() }) {
        if (box->is_empty())
            continue;
        // Web Mercator wins over degrees when the list offers both. Only the first box that is not
        // empty is tried, the geographic one before the LatLon one.
        return web_mercator ? projected_to_web_mercator(box->envelope, crs_list)
                            : geographic_box(box->envelope, crs_list, version);
    }
    return Wms_bounding_box();
}

} // namespace

Wms_bounding_box choose_default_bounding_box(const QStringList& crs_list,
    const std::shared_ptr<Wms_layer_info_internal_impl>& layer, bool recurse, const QString& version)
{
    if (crs_list.isEmpty() || !layer)
        return Wms_bounding_box();
    // Depth first without recursion: a document may nest Layers very deep.
    std::vector<const Wms_layer_info_internal_impl*> pending { layer.get() };
    while (!pending.empty()) {
        // Plain pointers are enough here: the shared pointer passed in keeps the whole tree alive
        // during the walk.
        const Wms_layer_info_internal_impl* current = pending.back();
        pending.pop_back();
        const bool has_own = !current->bounding_boxes().isEmpty() || !current->geographic_box().is_empty()
            || !current->lat_lon_box().is_empty();
        if (has_own) {
            // A layer whose box does not suit the list ends its own branch;
            // the search goes on with its next sibling.
            const Wms_bounding_box box = own_box(crs_list, *current, version);
            if (!box.is_empty())
                return box;
            continue;
        }
        // Without recursion the starting layer is the only one ever queued, so the search ends
        // here.
        if (!recurse)
            break;
        const auto& children = current->sub_layers();
        // Pushed in reverse so that the first child is popped first. If the root and its child A
        // have no box, but A's child A1 and A's sibling B do, the order is root, A, A1, B, and A1
        // is tried before B.
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            if (*it)
                pending.push_back(it->get());
    }
    return Wms_bounding_box();
}

} // namespace VexaRuntimeQt
