#include "geometry/spatial_reference/search_geographic_transformation.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geographic_transformation_impl.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_projcs.h"
#include "projection/database/pe_extent.h"
#include "projection/database/pe_geogtran_list.h"
#include "projection/projecting/pe_projcs_points.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

struct Coordsys_deleter
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};

struct Path_list_deleter
{
    void operator()(pe_geogtran_path* list) const { pe_geogtran_list_free(list); }
};

// The area of interest as an engine box in the input's geographic system:
// west, south, east, north in its angular unit, then its prime meridian and
// the radians per unit. A projected area is taken through the inverse
// projection along its densified boundary; false when no box results.
bool area_box(const pe_object* coordsys, const Envelope_2D& area, double* box)
{
    if (area.is_empty())
        return false;
    const pe_geogcs* geogcs = pe_is_projcs(coordsys) ? static_cast<const pe_projcs*>(coordsys)->geogcs
                                                     : static_cast<const pe_geogcs*>(coordsys);
    if (geogcs == nullptr || geogcs->angunit == nullptr || geogcs->primem == nullptr)
        return false;
    Envelope_2D geographic = area;
    if (pe_is_projcs(coordsys)) {
        constexpr int per_side = 16;
        std::vector<double> points;
        points.reserve(8 * per_side);
        for (int i = 0; i < per_side; ++i) {
            const double t = static_cast<double>(i) / per_side;
            const double x = area.xmin + t * (area.xmax - area.xmin);
            const double y = area.ymin + t * (area.ymax - area.ymin);
            points.insert(points.end(), { x, area.ymin, area.xmax, y });
            points.insert(
                points.end(), { area.xmax - (x - area.xmin), area.ymax, area.xmin, area.ymax - (y - area.ymin) });
        }
        auto* projcs = const_cast<pe_projcs*>(static_cast<const pe_projcs*>(coordsys));
        const int count = static_cast<int>(points.size() / 2);
        if (pe_projcs_inverse_points(projcs, count, 0.0, points.data()) <= 0)
            return false;
        geographic = Envelope_2D();
        for (int i = 0; i < count; ++i) {
            const double lon = points[2 * i];
            const double lat = points[2 * i + 1];
            if (!std::isfinite(lon) || !std::isfinite(lat))
                continue;
            if (geographic.is_empty())
                geographic.set_coords(lon, lat, lon, lat);
            else
                geographic.set_coords(std::min(geographic.xmin, lon), std::min(geographic.ymin, lat),
                    std::max(geographic.xmax, lon), std::max(geographic.ymax, lat));
        }
        if (geographic.is_empty())
            return false;
    }
    box[0] = geographic.xmin;
    box[1] = geographic.ymin;
    box[2] = geographic.xmax;
    box[3] = geographic.ymax;
    box[4] = geogcs->primem->longitude;
    box[5] = geogcs->angunit->factor;
    return true;
}

} // namespace

std::shared_ptr<Composite_geographic_transformation> search_geographic_transformation(
    const Spatial_reference& input, const Spatial_reference& output, const Envelope_2D& area)
{
    std::unique_ptr<pe_object, Coordsys_deleter> from(input.clone_pe_coordsys());
    std::unique_ptr<pe_object, Coordsys_deleter> to(output.clone_pe_coordsys());
    if (from == nullptr || to == nullptr)
        return nullptr;
    double box[PE_EXTENT_SIZE];
    const bool has_area = area_box(from.get(), area, box);
    int count = 1;
    std::unique_ptr<pe_geogtran_path, Path_list_deleter> list(
        pe_geogtran_list_for_area(from.get(), to.get(), has_area ? box : nullptr, &count));
    if (list == nullptr || count < 1)
        return nullptr;
    std::shared_ptr<Composite_geographic_transformation> chain = Composite_geographic_transformation::create();
    const pe_geogtran_path& best = list.get()[0];
    for (int i = 0; i < best.steps; ++i) {
        pe_geogtran* copy = pe_geogtran_clone(best.step[i].transformation);
        if (copy == nullptr)
            return nullptr;
        auto step = std::make_shared<Geographic_transformation_impl>(copy);
        step->set_inverse(best.step[i].direction != 0);
        chain->add(step);
    }
    return chain;
}

} // namespace Vexa_runtimecore::Geometry
