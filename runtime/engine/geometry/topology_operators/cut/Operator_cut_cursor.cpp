/*
 * Cuts a polyline or polygon by a polyline, entirely within the constructor, and then hands out
 * the stored parts. The constructor fixes one tolerance and picks a routine by the cuttee's type.
 * Polylines are split by cut_polyline and sorted by side; polygons are cut in an edit shape, and
 * each resulting face is overlaid on what remains of the cuttee. Both routines fill parts_ in the
 * same order, left and right first, and leave it empty when nothing was cut.
 */
#include "geometry/topology_operators/cut/Operator_cut_cursor.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/containers/Inline_array.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/overlay/Cut_part.h"
#include "geometry/overlay/cut_polyline.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topological_operations.h"
#include "geometry/topology/calculate_tolerance.h"

#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

using Kernel = int (Topological_operations::*)(int, int);

// The tolerance comes from the merged extent of both geometries, so it suits the larger of the
// two, and each step of the cut uses the same value.
double cut_tolerance(
    const Geometry& cuttee, const Geometry& cutter, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    Envelope_2D extent;
    cuttee.query_loose_envelope_2D(extent);
    Envelope_2D cutter_extent;
    cutter.query_loose_envelope_2D(cutter_extent);
    extent.merge(cutter_extent);
    return calculate_tolerance(spatial_reference, extent, true);
}

// Only a polyline cuts. The others fail as the edit shape and the graph
// would meet them: a kind the shape cannot hold first, then anything that
// is not a line.
void check_cutter(const Geometry& cutter)
{
    const int type = cutter.get_type();
    if (type == Geometry_type::Polyline)
        return;
    if (type == Geometry_type::Point || (type & Geometry_kind::segment) != 0)
        throw_invalid_argument();
    throw_internal_error();
}

// a op b in a shape and graph of their own, cracked and clustered with the
// cut's tolerance.
std::shared_ptr<Geometry> overlay(const Geometry& a, const Geometry& b, Kernel kernel, double tolerance)
{
    auto shape = std::make_shared<Edit_shape>();
    const int ga = shape->add_geometry(a);
    const int gb = shape->add_geometry(b);
    Topological_operations operations;
    Topological_operations::prepare(nullptr, shape, operations, tolerance);
    return shape->get_geometry((operations.*kernel)(ga, gb));
}

// An unchecked downcast: pass only polylines or polygons, as the cut routines do with instances
// made from their cuttee.
Multi_path& paths_of(const std::shared_ptr<Geometry>& geometry)
{
    return static_cast<Multi_path&>(*geometry);
}

} // namespace

// For a cuttee of another type neither routine runs, so parts_ stays empty and the cutter's type
// is not checked.
Operator_cut_cursor::Operator_cut_cursor(bool consider_touch, const Geometry& cuttee, const Geometry& cutter,
    const std::shared_ptr<Spatial_reference>& spatial_reference)
    : consider_touch_(consider_touch)
    , cuttee_(cuttee)
    , cutter_(cutter)
    , tolerance_(cut_tolerance(cuttee, cutter, spatial_reference))
{
    const int type = cuttee_.get_type();
    if (type == Geometry_type::Polyline)
        cut_polyline_cuttee();
    else if (type == Geometry_type::Polygon)
        cut_polygon_cuttee();
}

std::shared_ptr<Geometry> Operator_cut_cursor::next()
{
    // The index starts at -1 and is moved before reading. With three parts the calls read 0, 1 and
    // 2; the fourth moves to 3 and returns null, and later calls stay there.
    if (current_index_ < parts_.size())
        ++current_index_;
    if (current_index_ >= parts_.size())
        return nullptr;
    return parts_[current_index_];
}

void Operator_cut_cursor::cut_polyline_cuttee()
{
    check_cutter(cutter_);
    const std::shared_ptr<Geometry> left(cuttee_.create_instance());
    const std::shared_ptr<Geometry> right(cuttee_.create_instance());
    const std::shared_ptr<Geometry> uncut(cuttee_.create_instance());
    // Left and right take slots 0 and 1 before they are filled. The array shares the objects, so
    // pieces added to them below show up in the parts.
    parts_.push_back(left);
    parts_.push_back(right);

    Inline_array<Cut_part, 1> pieces;
    cut_polyline(consider_touch_, static_cast<const Polyline&>(cuttee_), static_cast<const Polyline&>(cutter_), pieces,
        tolerance_);
    for (int i = 0; i < pieces.size(); ++i) {
        const Cut_part& piece = pieces[i];
        switch (piece.side) {
        case Cut_part::left:
            paths_of(left).add(*piece.geometry, false);
            break;
        // Pieces running along the cutter are counted with the right side.
        case Cut_part::right:
        case Cut_part::along:
            paths_of(right).add(*piece.geometry, false);
            break;
        case Cut_part::undetermined:
            parts_.push_back(piece.geometry);
            break;
        default:
            paths_of(uncut).add(*piece.geometry, false);
            break;
        }
    }
    const bool sided = !left->is_empty() || !right->is_empty();
    // The uncut rest is listed only if something was cut. The two fixed slots make a size of 3 or
    // more mean that an undetermined piece exists: with one such piece and an uncut rest, the list
    // ends as empty left, empty right, piece, rest.
    if (!uncut->is_empty() && (sided || parts_.size() >= 3))
        parts_.push_back(uncut);
    if (!sided && parts_.size() < 3)
        parts_.clear();
}

void Operator_cut_cursor::cut_polygon_cuttee()
{
    check_cutter(cutter_);
    auto shape = std::make_shared<Edit_shape>();
    // This index must exist before the cut, which is given it; the side of each piece is read back
    // through it below.
    const int side_index = shape->create_geometry_user_index();
    const int cuttee = shape->add_geometry(cuttee_);
    const int cutter = shape->add_geometry(cutter_);
    Topological_operations operations;
    Topological_operations::prepare(nullptr, shape, operations, tolerance_);
    std::vector<int> pieces;
    operations.cut(side_index, cuttee, cutter, pieces);

    // Read after the cut, so the overlays start from the cuttee as the shared edit shape now holds
    // it. It shrinks with each face taken.
    std::shared_ptr<Geometry> remaining = shape->get_geometry(cuttee);
    const std::shared_ptr<Geometry> left(remaining->create_instance());
    const std::shared_ptr<Geometry> right(remaining->create_instance());
    parts_.push_back(left);
    parts_.push_back(right);
    for (const int piece : pieces) {
        const std::unique_ptr<Geometry> face = shape->get_geometry(piece);
        // Intersecting with what remains, not with the whole cuttee, keeps ground covered by an
        // earlier face from being given out twice.
        std::shared_ptr<Geometry> part = overlay(*remaining, *face, &Topological_operations::intersection, tolerance_);
        // A face that meets nothing has nothing to subtract either, so the difference is skipped
        // as well.
        if (part->is_empty())
            continue;
        const int side = shape->get_geometry_user_index(piece, side_index);
        // Side 2 is left and 1 is right; any other value makes the part an entry of its own, after
        // those two.
        if (side == 2)
            paths_of(left).add(static_cast<const Multi_path&>(*part), false);
        else if (side == 1)
            paths_of(right).add(static_cast<const Multi_path&>(*part), false);
        else
            parts_.push_back(part);
        remaining = overlay(*remaining, *face, &Topological_operations::difference, tolerance_);
    }
    // A face on both sides of the cutter (one it enters and ends in) is a
    // result in its own right: the parts are dropped only when the cutter
    // produced none at all.
    const bool produced = !left->is_empty() || !right->is_empty() || parts_.size() >= 3;
    if (!produced) {
        parts_.clear();
        return;
    }
    // Added last, so the rest follows every undetermined part.
    if (!remaining->is_empty())
        parts_.push_back(remaining);
}

} // namespace Vexa_runtimecore::Geometry
