#include "geometry/spatial_reference/search_geographic_transformation.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geographic_transformation_impl.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "projection/core/pe_geogtran.h"
#include "projection/core/pe_object_ops.h"
#include "projection/database/pe_extent.h"
#include "projection/database/pe_geogtran_list.h"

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

} // namespace

std::shared_ptr<Composite_geographic_transformation> search_geographic_transformation(
    const Spatial_reference& input, const Spatial_reference& output, const Envelope_2D& area)
{
    std::unique_ptr<pe_object, Coordsys_deleter> from(input.clone_pe_coordsys());
    std::unique_ptr<pe_object, Coordsys_deleter> to(output.clone_pe_coordsys());
    if (from == nullptr || to == nullptr)
        return nullptr;
    // The engine's boxes run west, south, east, north, then the prime
    // meridian and the radians per unit of the box.
    const double box[PE_EXTENT_SIZE] = { area.xmin, area.ymin, area.xmax, area.ymax, 0.0, 0.017453292519943295 };
    int count = 1;
    std::unique_ptr<pe_geogtran_path, Path_list_deleter> list(
        pe_geogtran_list_for_area(from.get(), to.get(), area.is_empty() ? nullptr : box, &count));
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
