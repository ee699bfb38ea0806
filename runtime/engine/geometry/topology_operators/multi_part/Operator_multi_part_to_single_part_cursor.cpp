/*
 * Turns a stream of geometries into a stream of their parts. When the parts of the current
 * geometry are used up, next() pulls another from the input and counts its parts; each call then
 * builds one part. Polygons are simplified on the way in, because the split by rings relies on
 * their exterior flags and on holes standing right behind their outer ring.
 */
#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part_cursor.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// Gives an empty geometry one part, because next() extracts a part right after every successful
// pull and pulls again only when index and count are equal.
int part_count_of(const Geometry& geometry)
{
    if (geometry.is_empty())
        return 1;
    switch (geometry.get_type()) {
    case Geometry_type::Multi_point:
        return geometry.get_impl()->get_point_count();
    case Geometry_type::Polyline:
        return static_cast<const Multi_path_impl&>(*geometry.get_impl()).get_path_count();
    case Geometry_type::Polygon: {
        // A polygon that simplify left without an outer ring would have no
        // part at all and vanish from the stream: it comes back whole.
        const int outer = static_cast<const Multi_path_impl&>(*geometry.get_impl()).get_exterior_ring_count();
        return outer > 0 ? outer : 1;
    }
    default:
        return 1;
    }
}

} // namespace

Operator_multi_part_to_single_part_cursor::Operator_multi_part_to_single_part_cursor(
    std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> spatial_reference,
    Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , spatial_reference_(std::move(spatial_reference))
{
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Operator_multi_part_to_single_part_cursor::next()
{
    // Both start at -1, so the first call pulls too. At the end of the input they stay equal, so a
    // later call asks the input again.
    if (part_index_ == part_count_ && !pull())
        return nullptr;
    std::shared_ptr<Geometry> part = extract_part();
    // Moves past the rings just handed out. With rings outer, hole, hole, outer, the first part
    // holds three, so the index goes from 0 to 3, where the second part starts.
    if (part->get_type() == Geometry_type::Polygon)
        ring_index_ += static_cast<const Multi_path_impl&>(*part->get_impl()).get_path_count();
    ++part_index_;
    return part;
}

bool Operator_multi_part_to_single_part_cursor::pull()
{
    std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry) {
        current_.reset();
        return false;
    }
    // If simplify throws, the geometry has already left the input and the old counters are still
    // equal, so another next() goes on with the one after it.
    if (geometry->get_type() == Geometry_type::Polygon)
        geometry = Operator_simplify::local()->execute(geometry, spatial_reference_, false, &progress_tracker_);
    current_ = std::move(geometry);
    part_count_ = part_count_of(*current_);
    part_index_ = 0;
    ring_index_ = 0;
    geometry_id_ = input_->get_geometry_id();
    return true;
}

std::shared_ptr<Geometry> Operator_multi_part_to_single_part_cursor::extract_part()
{
    report_progress(&progress_tracker_);
    switch (current_->get_type()) {
    case Geometry_type::Multi_point: {
        // An empty multipoint still yields a point, left empty but with the same description.
        auto point = std::make_shared<Point>(current_->get_description());
        if (!current_->is_empty())
            current_->get_impl()->get_point(part_index_, *point);
        return point;
    }
    case Geometry_type::Polyline: {
        if (part_count_ == 1)
            return current_;
        std::shared_ptr<Geometry> polyline(current_->create_instance());
        static_cast<Multi_path&>(*polyline).add_path(static_cast<const Multi_path&>(*current_), part_index_, true);
        return polyline;
    }
    case Geometry_type::Polygon:
        return part_count_ == 1 ? current_ : extract_polygon_part();
    default:
        return current_;
    }
}

// The outer ring at the ring index and the holes after it, up to the next
// outer ring: simplify leaves every ring's holes right behind it.
std::shared_ptr<Geometry> Operator_multi_part_to_single_part_cursor::extract_polygon_part()
{
    const auto& rings = static_cast<const Multi_path_impl&>(*current_->get_impl());
    const std::shared_ptr<Attribute_stream_of_int_8> flags = rings.get_path_flags_stream_ref();
    std::shared_ptr<Geometry> polygon(current_->create_instance());
    auto& target = static_cast<Multi_path&>(*polygon);
    const int ring_count = rings.get_path_count();
    int ring = ring_index_;
    // The first ring is copied without a look at its flag. The range check comes before the read,
    // since the last part runs up to the ring count.
    do {
        report_progress(&progress_tracker_);
        target.add_path(static_cast<const Multi_path&>(*current_), ring, true);
        ++ring;
    } while (ring < ring_count && (flags->read(ring) & Multi_path_impl::exterior_flag) == 0);
    return polygon;
}

} // namespace Vexa_runtimecore::Geometry
