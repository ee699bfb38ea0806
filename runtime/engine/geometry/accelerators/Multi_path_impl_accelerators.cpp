// The accelerator builders of Multi_path_impl, kept beside the structures
// they build.

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/accelerators/quad_tree_builders.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// Turns an accuracy level into a raster size request. The raster's grid side is about twice its
// square root: 1024 gives 64 cells, 16384 gives 256 and 262144 gives 1024. A level outside 0 to 2
// throws before the caller has changed anything.
int raster_size_request_of(int level)
{
    switch (level) {
    case 0:
        return 1024;
    case 1:
        return 16384;
    case 2:
        return 262144;
    default:
        throw_internal_error();
    }
}

} // namespace

bool Multi_path_impl::build_raster_accelerator(double tolerance, int level)
{
    const int request = raster_size_request_of(level);
    if (!accelerators)
        accelerators = std::make_shared<Geometry_accelerators>();
    const auto& existing = accelerators->get_raster();
    // A raster with a larger tolerance and a finer grid also serves a smaller demand: one of
    // tolerance 0.5 and request 16384 is kept for a call with 0.3 and 1024.
    if (existing && existing->get_tolerance() >= tolerance && existing->get_raster_size_request() >= request)
        return true;
    // The fill is even-odd and strokes follow chords: a winding polygon's
    // overlaps, or a curve's bulge, would be imaged as outside.
    if ((is_polygon && fill_rule != 0) || curve_count > 0) {
        // An earlier raster that fell short of this call is dropped as well, so none remains after
        // false.
        accelerators->set_raster(nullptr, 0);
        return false;
    }
    Envelope_2D envelope;
    query_envelope_2D(envelope);
    auto raster = Rasterized_geometry_2D::create(envelope, tolerance, request);
    raster->add_geometry(*this);
    raster->finish();
    // Measured after finish, which frees the rasterizer, and before the move, which may leave
    // raster null.
    const int memory_size = raster->estimate_memory_size();
    accelerators->set_raster(std::move(raster), memory_size);
    return true;
}

bool Multi_path_impl::build_segment_quad_tree()
{
    // The qualified name is needed because this member hides the free function of the same name.
    // Building comes first, so a throw leaves accelerators as it was.
    std::shared_ptr<Quad_tree_impl> tree = ::Vexa_runtimecore::Geometry::build_segment_quad_tree(*this);
    if (!accelerators)
        accelerators = std::make_shared<Geometry_accelerators>();
    accelerators->set_quad_tree(std::move(tree));
    return true;
}

bool Multi_path_impl::build_path_quad_tree()
{
    std::shared_ptr<Quad_tree_impl> tree = ::Vexa_runtimecore::Geometry::build_path_quad_tree(*this);
    if (!accelerators)
        accelerators = std::make_shared<Geometry_accelerators>();
    accelerators->set_path_quad_tree(std::move(tree));
    return true;
}

} // namespace Vexa_runtimecore::Geometry
