/*
 * Cuts one geometry by another and returns the parts in a fixed order: the left side, the right
 * side, then whatever belongs to neither. Both inputs are cleaned together in one edit shape,
 * where the cut yields pieces marked with their side. Each piece is intersected with what is left
 * of the input and then taken away from it, so no area is returned twice. Those overlays do no
 * cracking of their own and rely on everything coming from that one cleaned shape.
 */
#include "polygon_cut_steps.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topological_operations.h"
#include "geometry/topology/calculate_tolerance.h"

namespace Vexa_runtimecore::Geometry::Testing {

namespace {

using Kernel = int (Topological_operations::*)(int, int);

// a and b come from one cleaned shape: the graph is built without cracking.
std::shared_ptr<Geometry> overlay(const Geometry& a, const Geometry& b, Kernel kernel)
{
    auto shape = std::make_shared<Edit_shape>();
    const int ga = shape->add_geometry(a);
    const int gb = shape->add_geometry(b);
    Topological_operations operations;
    operations.set_edit_shape(nullptr, shape);
    return std::shared_ptr<Geometry>(shape->get_geometry((operations.*kernel)(ga, gb)));
}

} // namespace

std::vector<std::shared_ptr<Geometry>> cut_polygon(const Geometry& cuttee, const Geometry& cutter)
{
    // The tolerance is taken from the extent of both inputs together, since both are cleaned with
    // it.
    Envelope_2D extent;
    cuttee.query_loose_envelope_2D(extent);
    Envelope_2D other;
    cutter.query_loose_envelope_2D(other);
    extent.merge(other);
    auto shape = std::make_shared<Edit_shape>();
    const int side_index = shape->create_geometry_user_index();
    const int a = shape->add_geometry(cuttee);
    const int b = shape->add_geometry(cutter);
    Topological_operations operations;
    Topological_operations::prepare(nullptr, shape, operations, calculate_tolerance(0.0, extent, true));
    std::vector<int> pieces;
    operations.cut(side_index, a, b, pieces);
    std::shared_ptr<Geometry> remainder(shape->get_geometry(a));

    // The two sides keep their places even when one stays empty, so index 0 is the left and 1 the
    // right for the caller.
    std::vector<std::shared_ptr<Geometry>> results { std::shared_ptr<Geometry>(remainder->create_instance()),
        std::shared_ptr<Geometry>(remainder->create_instance()) };
    for (const int piece : pieces) {
        const std::unique_ptr<Geometry> raw = shape->get_geometry(piece);
        std::shared_ptr<Geometry> part = overlay(*remainder, *raw, &Topological_operations::intersection);
        if (part->is_empty())
            continue;
        // Side 2 goes to the first place and side 1 to the second. Pieces of one side are gathered
        // into one geometry, any others stay separate.
        const int side = shape->get_geometry_user_index(piece, side_index);
        if (side == 2 || side == 1)
            static_cast<Multi_path&>(*results[side == 2 ? 0 : 1]).add(static_cast<const Multi_path&>(*part), false);
        else
            results.push_back(std::move(part));
        // This has to follow the intersection above: taken away first, the piece would find
        // nothing of itself left.
        remainder = overlay(*remainder, *raw, &Topological_operations::difference);
    }
    // With no pieces the remainder is the whole input, which is not a part.
    if (!pieces.empty() && !remainder->is_empty())
        results.push_back(std::move(remainder));
    // Only a cutter that produced nothing yields nothing: a rule emptying the
    // list whenever left and right were both empty would drop pieces that lie
    // on both sides of the cutter.
    if (pieces.empty())
        results.clear();
    return results;
}

} // namespace Vexa_runtimecore::Geometry::Testing
