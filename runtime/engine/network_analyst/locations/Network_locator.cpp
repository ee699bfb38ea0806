/*
 * Places stops and point barriers on the network, as a source, an object of it and a position
 * along that object. The constructor settles the impedance, the units, the domain and the list of
 * source tables that the later calls read. A record naming a source object is looked up directly
 * by place_by_source_object; another goes through locate_record to locate_point, which widens the
 * search distance round by round. In each round find_candidate_in_source feeds rows to
 * consider_point or consider_polyline, and is_untraversable_at tells whether an element can be
 * used there.
 */
#include "network_analyst/locations/Network_locator.h"

#include "network_analyst/locations/Widening_search.h"
#include "network_analyst/locations/direction_usability.h"
#include "network_analyst/locations/position_along_polyline.h"
#include "network_analyst/network/network_enumerations.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Unit.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

constexpr double no_distance = std::numeric_limits<double>::max();
// Segments whose ends lie this near the point add their directions.
constexpr double near_segment_metres = 15;
// How near a feature's end a stop stands on it: a millimetre, the usual
// tolerance of stored coordinates.
constexpr double junction_snap_metres = 0.001;

// Compares without regard to case. The sizes are compared first because std::equal reads b as far
// as a reaches.
bool same_name(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

// A bearing of 370 becomes 10, while a negative one stays negative and so turns the bearing test
// off in consider_polyline. The view is kept by reference and has to outlive the locator.
Network_locator::Network_locator(Gdb::Transportation_network_view& view, const std::string& impedance_attribute_name,
    std::shared_ptr<Geometry::Spatial_reference> input_spatial_reference,
    std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference, double bearing, double bearing_tolerance,
    std::pair<double, double> look_ahead)
    : view_(view)
    , bearing_(bearing > 360 ? std::fmod(bearing, 360.0) : bearing)
    , bearing_tolerance_(bearing_tolerance > 360 ? 360 : bearing_tolerance)
    , look_ahead_(look_ahead)
    , input_spatial_reference_(std::move(input_spatial_reference))
    , output_spatial_reference_(std::move(output_spatial_reference))
{
    const Gdb::Transportation_network_definition& definition = view_.network().definition();
    // Only cost attributes count, and the last one of that name wins. Without a match impedance_
    // stays as it was initialised, which locate_stops tests for.
    for (std::size_t a = 0; a < definition.attributes.size(); ++a)
        if (definition.attributes[a].usage_type == Gdb::cost_usage
            && same_name(definition.attributes[a].name, impedance_attribute_name))
            impedance_ = static_cast<std::int32_t>(a);
    // The last attribute measured in a length unit is the one look_ahead depends on.
    for (std::size_t a = 0; a < definition.attributes.size(); ++a) {
        const double metres = Gdb::meters_per_unit(definition.attributes[a].units);
        if (metres > 0) {
            length_attribute_ = static_cast<std::int32_t>(a);
            length_metres_per_unit_ = metres;
        }
    }
    if (definition.spatial_reference_id > 0) {
        network_spatial_reference_ = Geometry::Spatial_reference::create_from_wkid(definition.spatial_reference_id);
        geographic_
            = network_spatial_reference_->get_coordinate_system_type() == Geometry::Spatial_reference::geographic;
        // The unit reports metres per unit: a metre is its reciprocal.
        const auto unit = network_spatial_reference_->get_unit();
        // A reference in feet of 0.3048 metres gives about 3.28 map units per metre. Geographic
        // references skip this, as map_units_per_metre uses a fixed degree factor for them.
        if (!geographic_ && unit && unit->get_factor() > 0)
            unit_factor_ = 1 / unit->get_factor();
        if (network_spatial_reference_->get_coordinate_system_type() != Geometry::Spatial_reference::local)
            domain_ = network_spatial_reference_->get_valid_extent();
        // The transformation exists only when the two references differ; elsewhere its absence
        // means that input coordinates are used as they come.
        if (input_spatial_reference_ && !input_spatial_reference_->equals(*network_spatial_reference_))
            input_transformation_
                = Geometry::Projection_transformation::create(input_spatial_reference_, network_spatial_reference_);
    }
    const auto network = view_.shared_network();
    for (std::size_t s = 0; s < definition.sources.size(); ++s) {
        const Gdb::Network_source& source = definition.sources[s];
        // Skipped sources leave gaps, so a place in sources_ is not a source index. The entry
        // carries the definition's index for calls to the view.
        if (!source.locatable || source.element_type == Gdb::turn_element)
            continue;
        Source_table entry { static_cast<std::int32_t>(s), source.element_type, source.name,
            network->get_table_for_source(static_cast<std::int32_t>(s)), {}, {}, 0, {}, {} };
        const Gdb::Table_definition& table = entry.table->definition();
        entry.name = table.name();
        entry.object_id_field = table.field_name_of_type(Gdb::Value_type::object_id);
        entry.shape_field = table.field_name_of_type(Gdb::Value_type::geometry);
        if (!entry.shape_field.empty())
            entry.shape_type = table.field(entry.shape_field).geometry_type();
        if (const auto extent = entry.table->calculate_extent())
            extent->query_envelope_2D(entry.extent);
        // The sources' own extents widen the domain, so that a point beside data lying beyond the
        // reference's valid extent is not turned away in locate_record. An empty domain stays
        // empty, which switches that test off.
        if (!domain_.is_empty())
            domain_.merge(entry.extent);
        sources_.push_back(std::move(entry));
    }
}

Network_locator::~Network_locator() = default;

// Reads the sources into memory, after which find_candidate_in_source uses the index instead of a
// table query. Sources already indexed are passed over, so a repeated call builds nothing twice.
void Network_locator::index_sources()
{
    for (Source_table& source : sources_)
        if (!source.in_memory && !source.shape_field.empty())
            source.in_memory = Source_index::build(
                *source.table, source.object_id_field, source.shape_field, network_spatial_reference_);
}

// Factor for turning metres into map units; dividing a map distance by it gives metres, as
// locate_point does for its result.
double Network_locator::map_units_per_metre() const
{
    return geographic_ ? degrees_per_metre : unit_factor_;
}

// Takes the first case that applies to each stop: no impedance, a named source object, an earlier
// location to keep, or a search by its point. A named object is placed again even when relocate is
// false.
bool Network_locator::locate_stops(std::vector<Route_stop>& stops, bool relocate)
{
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Route_stop& stop = stops[i];
        Point_location found;
        if (impedance_ < 0) {
            found.distance = 0;
            found.location.position = -1;
        } else if (!stop.source_name.empty()) {
            // The result is not tested here: on failure found comes back cleared, and the cleared
            // values overwrite the stop's former location below.
            place_by_source_object(stop.source_name, stop.network_location, found);
        } else if (!relocate && stop.located != 0) {
            continue;
        } else {
            // The bearing describes the start of the route, so only the first stop is matched
            // against it. The others pass -1, which consider_polyline takes as no bearing.
            const bool first = i == 0;
            found = locate_record(
                *stop.point, stop.curb_approach, first ? bearing_ : -1, first ? bearing_tolerance_ : -1);
            if (first)
                look_ahead(found);
        }
        stop.located = found.located;
        stop.network_location = found.location;
        stop.distance_to_network = found.distance;
        stop.located_point = found.located_point;
        stop.located_source_name = found.source_name;
    }
    // Tells whether there were stops at all, not whether they were located; each stop's located
    // field holds that.
    return !stops.empty();
}

// Moves a found location onward along the network. Nothing happens without a length attribute,
// unless both parts of the look-ahead pair are positive, or when the location is not on an edge
// source.
void Network_locator::look_ahead(Point_location& found)
{
    const auto& sources = view_.network().definition().sources;
    const Network_location& at = found.location;
    if (length_attribute_ < 0 || !(look_ahead_.first > 0 && look_ahead_.second > 0) || at.source_index < 0
        || sources[static_cast<std::size_t>(at.source_index)].element_type != Gdb::edge_element)
        return;
    // The distance is the product of the pair: 20 and 3 ask for a move of 60.
    const Network_location moved = move_ahead(at, found.bearing_matched, look_ahead_.first * look_ahead_.second);
    Point_location placed;
    // The moved location is looked up again only to get its point. If that fails the old point
    // stays, but the location is still the moved one.
    if (place_by_source_object(found.source_name, moved, placed))
        found.located_point = placed.located_point;
    found.location = moved;
}

// Barriers follow the same order of cases as stops, but are searched with curb approach 0 and
// without a bearing.
bool Network_locator::locate_point_barriers(std::vector<Point_barrier>& barriers, bool relocate)
{
    for (Point_barrier& barrier : barriers) {
        Point_location found;
        if (!barrier.source_name.empty())
            place_by_source_object(barrier.source_name, barrier.network_location, found);
        else if (!relocate && barrier.located != 0)
            continue;
        else
            found = locate_record(*barrier.point, 0, -1, -1);
        barrier.located = found.located;
        barrier.network_location = found.location;
    }
    return !barriers.empty();
}

Network_locator::Point_location Network_locator::locate_record(
    const Geometry::Point& point, std::int32_t curb_approach, double bearing, double tolerance)
{
    if (point.is_empty())
        return {};
    Geometry::Point_2D at = point.get_xy();
    if (input_transformation_) {
        // Projection works on a shared geometry, hence the clone of the caller's point. A null,
        // empty or differently typed result means that the point has no place in the network's
        // reference, and the record stays unlocated.
        const auto projected = in_network_reference(std::shared_ptr<Geometry::Geometry>(point.clone()));
        if (!projected || projected->is_empty() || projected->get_type() != Geometry::Geometry_type::Point)
            return {};
        at = static_cast<const Geometry::Point&>(*projected).get_xy();
    }
    // A place outside the reference's domain is no place on the network,
    // however near the nearest element may seem to the search.
    if (!domain_.is_empty() && !domain_.contains(at))
        return {};
    return locate_point(at, curb_approach, bearing, tolerance);
}

// Without a transformation the very same object is returned, not a copy.
std::shared_ptr<Geometry::Geometry> Network_locator::in_network_reference(
    const std::shared_ptr<Geometry::Geometry>& geometry) const
{
    if (!input_transformation_)
        return geometry;
    return Geometry::Operator_project::local()->execute(geometry, input_transformation_, nullptr);
}

// Finds the point for a known object and position without any search by distance. Traversability
// is not tested, and the distance in out keeps its default.
bool Network_locator::place_by_source_object(
    const std::string& source_name, const Network_location& given, Point_location& out)
{
    // Cleared first, so that each failing return leaves an empty result. For the same reason given
    // must not refer to a part of out.
    out = {};
    for (Source_table& source : sources_) {
        // Callers may use the table's own name or the name in the network definition, since the
        // constructor stores the former in the entry.
        if (!same_name(source.name, source_name)
            && !same_name(view_.network().definition().sources[source.index].name, source_name))
            continue;
        const bool edge = source.element_type == Gdb::edge_element;
        // Written as a negated range so that a NaN position is refused too. Junction sources
        // ignore the position, which is set to 0 in the result.
        if (given.source_object_id < 1 || (edge && !(given.position >= 0 && given.position <= 1)))
            return false;
        Gdb::Query_filter filter;
        filter.set_subfields(
            Gdb::quote_identifier(source.shape_field) + ", " + Gdb::quote_identifier(source.object_id_field));
        // Signed decimal digits only: nothing of the caller's text reaches the clause.
        filter.set_where_clause(
            Gdb::quote_identifier(source.object_id_field) + " IN (" + std::to_string(given.source_object_id) + ")");
        Gdb::Row_cursor cursor = source.table->search(filter);
        if (!cursor->next_row())
            return false;
        const Gdb::Row_value shape(cursor->bound_value(source.shape_field));
        const auto geometry = shape.is_null() ? nullptr : shape.get_geometry();
        if (!geometry || geometry->is_empty())
            return false;
        Geometry::Point_2D at;
        if (geometry->get_type() == Geometry::Geometry_type::Point) {
            at = static_cast<const Geometry::Point&>(*geometry).get_xy();
        } else {
            const auto& path = static_cast<const Geometry::Multi_path&>(*geometry);
            // Walks the vertices to the given share of the length. For (0, 0), (3, 0), (3, 4) the
            // total is 7; position 0.5 leaves 3.5, the first segment uses up 3, and the remaining
            // 0.5 of 4 gives t = 0.125 and the point (3, 0.5).
            double total = 0;
            for (int v = 0; v + 1 < path.get_point_count(); ++v)
                total += std::hypot(path.get_xy(v + 1).x - path.get_xy(v).x, path.get_xy(v + 1).y - path.get_xy(v).y);
            double left = given.position * total;
            at = path.get_xy(0);
            for (int v = 0; v + 1 < path.get_point_count(); ++v) {
                const Geometry::Point_2D a = path.get_xy(v);
                const Geometry::Point_2D b = path.get_xy(v + 1);
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                // The last segment is taken whatever is left, because rounding may leave slightly
                // more than its length; t is capped at 1 for the same case. A segment of length
                // zero would divide by zero and gets t = 0.
                if (left <= length || v + 2 == path.get_point_count()) {
                    const double t = length > 0 ? std::min(left / length, 1.0) : 0.0;
                    at = { a.x + t * (b.x - a.x), a.y + t * (b.y - a.y) };
                    break;
                }
                left -= length;
            }
        }
        out.location = { source.index, given.source_object_id, edge ? given.position : 0, given.side_of_edge };
        out.located = 1;
        out.located_point = std::make_shared<Geometry::Point>(at.x, at.y);
        out.source_name = source.name;
        return true;
    }
    return false;
}

// Runs find_candidate_in_source over the sources with a growing distance h. Distances are compared
// in map units, and only the one handed out is in metres.
Network_locator::Point_location Network_locator::locate_point(
    const Geometry::Point_2D& point, std::int32_t curb_approach, double bearing, double tolerance)
{
    Point_location result;
    Geometry::Envelope_2D searched;
    searched.set_empty();
    for (const Source_table& source : sources_)
        searched.merge(source.extent);
    const Widening_search search(map_units_per_metre(), searched);
    // Lives outside the callback, so that a later round replaces the result only with something
    // strictly nearer. Between sources at equal distance the earlier one therefore stays.
    double best = no_distance;
    search.run(point, [&](double h) {
        Widening_search::Round round { false, no_distance, true };
        for (std::size_t s = 0; s < sources_.size(); ++s) {
            Candidate candidate;
            double nearest_seen = no_distance;
            if (find_candidate_in_source(
                    sources_[s], point, h, curb_approach, bearing, tolerance, candidate, nearest_seen)
                && candidate.distance < best) {
                best = candidate.distance;
                result = candidate.found;
                result.distance = best / map_units_per_metre();
            } else if (nearest_seen < no_distance) {
                // A source that gave no better candidate but skipped rows by their bound ends the
                // round. The search is told the nearest such bound, and that the round is complete
                // only if no further source was waiting.
                round.nearest_seen = nearest_seen;
                round.complete = s + 1 == sources_.size();
                break;
            }
        }
        round.located = result.located != 0;
        return round;
    });
    return result;
}

// Scans one source for the nearest usable row within h. best is filled through the Row_search as
// rows are taken, and the return value tells whether it was filled at all.
bool Network_locator::find_candidate_in_source(Source_table& source, const Geometry::Point_2D& point, double h,
    std::int32_t curb_approach, double bearing, double tolerance, Candidate& best, double& nearest_seen)
{
    // The square encloses the circle of radius h, so rows from its corners can still be too far;
    // Candidate_scan refuses those by distance.
    const Geometry::Envelope_2D around(point.x - h, point.y - h, point.x + h, point.y + h);
    if (!around.intersects(source.extent))
        return false;
    const bool polyline = source.shape_type == Geometry::Geometry_type::Polyline;
    if (!polyline && source.shape_type != Geometry::Geometry_type::Point)
        throw std::runtime_error("Network source table " + source.name + " holds neither points nor polylines");
    Row_search scan { source, point, curb_approach, bearing, tolerance, Candidate_scan(h), best };
    if (const Source_index* index = source.in_memory.get()) {
        // indexed_rows_ is a member used as a buffer by each scan, so its contents hold only until
        // the next one.
        index->rows_meeting(around, indexed_rows_);
        for (const std::int32_t row : indexed_rows_) {
            if (polyline) {
                consider_polyline(scan, index->object_id(row), *index->shape(row));
                continue;
            }
            Geometry::Point_2D at;
            if (!index->point(row, at))
                Geometry::throw_empty_geometry();
            consider_point(scan, index->object_id(row), at);
        }
    } else {
        Gdb::Row_cursor cursor = search_rows(source, around);
        while (cursor->next_row()) {
            const std::int64_t object_id = cursor->get_object_id();
            const Gdb::Row_value shape(cursor->bound_value(source.shape_field));
            const auto geometry = shape.is_null() ? nullptr : shape.get_geometry();
            // A row without a shape is passed over, whereas an empty point raises an error in both
            // branches. Empty polylines are dropped later, in consider_polyline.
            if (!geometry)
                continue;
            if (polyline) {
                consider_polyline(scan, object_id, *geometry);
                continue;
            }
            if (geometry->is_empty())
                Geometry::throw_empty_geometry();
            consider_point(scan, object_id, static_cast<const Geometry::Point&>(*geometry).get_xy());
        }
    }
    // Stays at the largest double when no row was skipped by its bound, which locate_point reads
    // as nothing seen.
    nearest_seen = scan.rows.nearest_seen();
    return scan.rows.found();
}

// The distance test comes before the traversability test, so the network is asked only about rows
// that could win.
void Network_locator::consider_point(Row_search& search, std::int64_t object_id, const Geometry::Point_2D& at)
{
    const double d = std::hypot(at.x - search.point.x, at.y - search.point.y);
    if (!search.rows.may_take(d, object_id))
        return;
    if (is_untraversable_at(search.source.index, object_id, true, 0).untraversable) {
        search.rows.reject_unusable(d);
        return;
    }
    Candidate& best = search.best;
    best.found.located = search.rows.take(d, object_id);
    // A point feature has no length, so position 0 and side true are fixed values here.
    best.found.location = { search.source.index, object_id, 0, true };
    best.found.located_point = std::make_shared<Geometry::Point>(at.x, at.y);
    best.found.source_name = search.source.name;
    best.found.bearing_matched = false;
    best.distance = d;
}

// Tests a row in order of cost: envelope bound, exact distance, then position and the
// traversability of each direction. A row failing an early step never reaches the view.
void Network_locator::consider_polyline(Row_search& search, std::int64_t object_id, const Geometry::Geometry& geometry)
{
    if (geometry.is_empty())
        return;
    const Geometry::Point_2D& point = search.point;
    Geometry::Envelope_2D envelope;
    geometry.query_envelope_2D(envelope);
    if (!search.rows.passes_bound(Candidate_scan::distance_bound(envelope, point)))
        return;
    const auto proximity = Geometry::Operator_proximity_2D::local();
    const Geometry::Proximity_2D_result nearest = proximity->get_nearest_coordinate(geometry, point, false, true);
    const double d = nearest.get_distance();
    if (!search.rows.may_take(d, object_id))
        return;
    const bool with_bearing = search.bearing >= 0 && search.tolerance >= 0;
    const auto& path = static_cast<const Geometry::Multi_path&>(geometry);
    Polyline_position along_feature = position_along_polyline(path, point, nearest.get_coordinate(),
        nearest.get_vertex_index(), with_bearing, near_segment_metres * map_units_per_metre());
    // A stop placed on a junction meets the stored ends of its streets
    // within their rounding only: it stands on the junction, at the end of
    // the street it is located on.
    const double snap = junction_snap_metres * map_units_per_metre();
    if (path.get_point_count() > 1) {
        const Geometry::Point_2D& at = nearest.get_coordinate();
        const auto within
            = [&](const Geometry::Point_2D& end) { return std::hypot(end.x - at.x, end.y - at.y) <= snap; };
        // The start is tested first, so on a closed line whose ends meet at this place the
        // position becomes 0, not 1. Only the position is snapped; the located point keeps the
        // nearest coordinate.
        if (within(path.get_xy(0)))
            along_feature.position = 0;
        else if (within(path.get_xy(path.get_point_count() - 1)))
            along_feature.position = 1;
    }
    // Index 0 holds the answer for travel along the digitised direction, index 1 for travel
    // against it; decide_row_usability receives them in that order.
    Direction_check checks[2];
    for (const bool along : { true, false }) {
        Direction_check& check = checks[along ? 0 : 1];
        const auto& azimuths = along ? along_feature.along_azimuths : along_feature.against_azimuths;
        // With a bearing, a direction is examined only if one of its azimuths near the point lies
        // within the tolerance. Without one both directions are examined.
        check.asked = !with_bearing || any_azimuth_within(azimuths, search.bearing, search.tolerance);
        if (!check.asked)
            continue;
        const Traversability answer
            = is_untraversable_at(search.source.index, object_id, along, along_feature.position);
        check.ok = !answer.untraversable;
        // May differ from the position asked for, as is_untraversable_at can move it off a blocked
        // stretch.
        check.position = answer.position;
    }
    const Row_usability usability = decide_row_usability(
        checks[0], checks[1], search.curb_approach, nearest.is_right_side(), along_feature.position);
    if (!usability.usable) {
        // Remembered by distance, so that a usable row taken later at the same or a greater
        // distance is marked located 2.
        search.rows.reject_unusable(d);
        return;
    }
    Candidate& best = search.best;
    best.found.located = search.rows.take(d, object_id);
    best.found.location = { search.source.index, object_id, usability.position, usability.side_of_edge };
    best.found.located_point
        = std::make_shared<Geometry::Point>(nearest.get_coordinate().x, nearest.get_coordinate().y);
    best.found.source_name = search.source.name;
    // True only when the bearing agreed with the digitised direction; a match against it gives
    // false. look_ahead passes this flag on to move_ahead.
    best.found.bearing_matched = with_bearing && checks[0].ok;
    best.distance = d;
}

// Fetches only the shape and the object id. The filter compares envelopes, so a returned line may
// still pass outside the rectangle.
Gdb::Row_cursor Network_locator::search_rows(const Source_table& source, const Geometry::Envelope_2D& rectangle)
{
    Gdb::Query_filter filter;
    filter.set_subfields(
        Gdb::quote_identifier(source.shape_field) + ", " + Gdb::quote_identifier(source.object_id_field));
    filter.set_spatial_filter(Gdb::Spatial_relation::envelope_intersects,
        std::make_shared<Geometry::Envelope>(rectangle), network_spatial_reference_);
    return source.table->search(filter);
}

// Answers for one direction of an object at one position, and returns the position to use: the
// given one, one moved off a blocked stretch, or -1 when untraversable.
Network_locator::Traversability Network_locator::is_untraversable_at(
    std::int32_t source, std::int64_t object_id, bool along, double position)
{
    const Gdb::Network_source& definition = view_.network().definition().sources[static_cast<std::size_t>(source)];
    if (definition.element_type != Gdb::edge_element) {
        // A junction has no direction, so along plays no part. It is refused when the view finds
        // none for the object, or when its traversability or impedance cost is negative.
        const std::int64_t junction = view_.get_junction_for_source_object({ source, object_id });
        if (junction < 0 || view_.junction_is_traversable(junction) < 0
            || view_.get_junction_cost(junction, impedance_) < 0)
            return { true, -1 };
        return { false, position };
    }
    const std::vector<Gdb::Edge_position> edges
        = view_.get_edges_for_source_object({ source, object_id, position }, false);
    // The first edge running in the wanted direction decides, since each path below returns.
    for (const Gdb::Edge_position& edge : edges) {
        if (view_.get_edge_direction(edge.eid) != along)
            continue;
        const Gdb::Traversable_edge_range range = view_.get_traversable_edge_range(edge);
        // A range with some length means that the place itself can be travelled; a negative
        // impedance cost still rules the edge out.
        if (range.from_position != range.to_position)
            return { view_.get_edge_cost(edge.eid, impedance_) < 0, position };
        // An empty range means that the place is blocked. The ranges reached from the two ends of
        // the edge then show where travel is still possible, and the callback turns edge positions
        // into positions along the source object.
        const Gdb::Traversable_edge_range at_start = view_.get_traversable_edge_range({ edge.eid, 0 });
        const Gdb::Traversable_edge_range at_end = view_.get_traversable_edge_range({ edge.eid, 1 });
        const auto moved = position_off_blocked_stretch(position, { at_start.from_position, at_start.to_position },
            { at_end.from_position, at_end.to_position }, [&](double p) {
                return view_.get_source_object_position_for_edge({ edge.eid, p }).position;
            });
        if (moved)
            return { false, *moved };
        return { true, -1 };
    }
    // No edge runs in this direction, as on a one-way feature, so it cannot be used that way.
    return { true, -1 };
}

} // namespace Vexa_runtimecore::Network_analyst
