/*
 * Turns a nested GeoJSON coordinate array into a geometry in two phases. read walks the array
 * recursively and appends vertices to flat streams, two doubles per vertex in positions_, while
 * depth_, number_level_ and serials_ record the nesting that tells paths and polygons apart. build
 * then holds the depth reached against the type name, which may arrive after the coordinates, and
 * gives the streams to a multipoint, polyline or polygon, or returns the point. Paths are
 * normalized and latitude-first positions exchanged in build, so any read has to be finished
 * before it.
 */
#include "geometry/formats/geojson/Geojson_coordinates.h"

#include "common/json/JSON_iterator.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/imported_rings.h"
#include "geometry/formats/json/json_geometry_import.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

using Common::JSON_iterator;
using Common::JSON_token;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// What may stand for a coordinate: a number, null or a string, which
// read_json_number takes only when it is "NaN" (or, from text, a number).
bool may_be_number(JSON_token token)
{
    return token == JSON_token::value_double || token == JSON_token::value_int32 || token == JSON_token::value_int64
        || token == JSON_token::value_null || token == JSON_token::value_string;
}

// A third or fourth number proper: any other string ends the position.
bool is_number(JSON_iterator& iterator)
{
    // A null counts as a number here, so [1, 2, null] is a position with a third value, while [1,
    // 2, "3"] is refused by the caller's check for the end of the array.
    const JSON_token token = iterator.current_token();
    if (token == JSON_token::value_string)
        return iterator.current_string() == "NaN";
    return may_be_number(token) && token != JSON_token::value_string;
}

double read_coordinate(JSON_iterator& iterator)
{
    // Also catches a position that is too short: in [5] the token after x is the end of the array,
    // which is no coordinate.
    if (!may_be_number(iterator.current_token()))
        throw_invalid_argument();
    return read_json_number(iterator);
}

} // namespace

void Geojson_coordinates::read(JSON_iterator& iterator)
{
    // Level 1 is the "coordinates" array itself; a position found directly in it is a point.
    read_elements(iterator, 1);
    // Closes the last path: path_starts_ holds one entry more than there are paths, so path p
    // spans entries p to p + 1. Two rings of four vertices give 0, 4, 8.
    if (path_starts_)
        path_starts_->add(position_count());
    // The flags stream gets a matching extra entry, which belongs to no path.
    if (path_flags_)
        path_flags_->add(0);
}

// Recurses one level per nested array and returns with the iterator on the end token of the array
// it was called for, which the loop of the calling level relies on.
void Geojson_coordinates::read_elements(JSON_iterator& iterator, int level)
{
    JSON_token token = iterator.next_token();
    if (token == JSON_token::end_array)
        return; // empty arrays add nothing at any level
    if (may_be_number(token)) {
        number_level_ = std::min(number_level_, level);
        // Catches numbers that come after deeper nesting: in [[[]], [1, 2]] the depth is already 3
        // when a number is met at level 2.
        if (depth_ > number_level_)
            throw_invalid_argument();
        if (level == 1)
            read_point(iterator);
        else
            read_position(iterator, level);
        return;
    }
    for (; token != JSON_token::end_array; token = iterator.next_token()) {
        // The first token has chosen arrays over numbers, so a number among arrays fails here, as
        // does a fifth level of nesting.
        if (token != JSON_token::start_array || level == 4)
            throw_invalid_argument();
        depth_ = std::max(depth_, level + 1);
        // Serials count arrays across the whole input and are not reset for a new polygon, so a
        // ring's serial stays unique: the first ring of the second polygon follows on from the
        // last ring of the first.
        if (level <= 2)
            ++serials_[level];
        read_elements(iterator, level + 1);
        // Needed for empty arrays, which return before the check on numbers: in [[1, 2], [[]]] the
        // depth becomes 3 although positions were found at level 2.
        if (depth_ > number_level_)
            throw_invalid_argument();
    }
}

void Geojson_coordinates::read_point(JSON_iterator& iterator)
{
    const double x = read_coordinate(iterator);
    iterator.next_token();
    const double y = read_coordinate(iterator);
    // A NaN y makes x NaN as well; read_position, in contrast, stores both values as they were
    // read.
    point_ = std::make_shared<Point>(std::isnan(y) ? NaN : x, y);
    iterator.next_token();
    if (is_number(iterator)) {
        point_->set_z(read_json_number(iterator));
        iterator.next_token();
        // Looked at only after a third number, so a point cannot get m without z.
        if (is_number(iterator)) {
            point_->set_m(read_json_number(iterator));
            iterator.next_token();
        }
    }
    if (iterator.current_token() != JSON_token::end_array)
        throw_invalid_argument();
}

void Geojson_coordinates::read_position(JSON_iterator& iterator, int level)
{
    const double x = read_coordinate(iterator);
    iterator.next_token();
    const double y = read_coordinate(iterator);
    iterator.next_token();
    if (!positions_)
        positions_ = std::make_shared<Attribute_stream_of_dbl>(0);
    // Must run before the position is added, since the current position count becomes the start
    // index of the new path.
    start_path_if_new(level);
    positions_->add(x);
    positions_->add(y);
    // Third before fourth: read_attribute moves the iterator on only when it takes a number, so a
    // position that ends after two numbers leaves the end token for both calls.
    read_attribute(iterator, z_decided_, has_z_, third_values_);
    read_attribute(iterator, m_decided_, has_m_, fourth_values_);
    if (iterator.current_token() != JSON_token::end_array)
        throw_invalid_argument(); // more than four numbers, or a string
}

void Geojson_coordinates::read_attribute(
    JSON_iterator& iterator, bool& decided, bool& present, std::shared_ptr<Attribute_stream_of_dbl>& stream)
{
    const bool number = is_number(iterator);
    if (!decided) {
        // The first position decides for every other.
        decided = true;
        present = number;
        if (present)
            stream = std::make_shared<Attribute_stream_of_dbl>(0);
    } else if (present != number) {
        // Keeps the streams parallel, one value per vertex: [[1, 2, 3], [4, 5]] fails at its
        // second position, which lacks the third number.
        throw_invalid_argument();
    }
    if (!number)
        return;
    stream->add(read_json_number(iterator));
    iterator.next_token();
}

void Geojson_coordinates::start_path_if_new(int level)
{
    // At level 2 the positions belong to a multipoint or a single line, and build makes the path
    // starts for the line itself.
    if (level < 3)
        return;
    // Depth 3: each element of "coordinates" is a path; depth 4: each is a
    // polygon and each of its elements a ring.
    const int path = serials_[level - 2];
    // The same enclosing array as for the previous position. An empty array takes a serial but
    // never gets here, so no path is without vertices.
    if (path == path_serial_)
        return;
    path_serial_ = path;
    if (!path_starts_)
        path_starts_ = std::make_shared<Attribute_stream_of_int32>(0);
    path_starts_->add(position_count());
    if (level == 4) {
        if (!path_flags_)
            path_flags_ = std::make_shared<Attribute_stream_of_int_8>(0);
        // The first ring with a position in each polygon is the exterior one. For two rings
        // followed by a second polygon of one ring, the flags are exterior, interior, exterior.
        const bool first_ring = serials_[1] != polygon_serial_;
        polygon_serial_ = serials_[1];
        path_flags_->add(
            first_ring ? Multi_path_impl::closed_flag | Multi_path_impl::exterior_flag : Multi_path_impl::closed_flag);
    }
}

int Geojson_coordinates::position_count() const
{
    return positions_ ? positions_->get_size() / 2 : 0;
}

std::shared_ptr<Geometry> Geojson_coordinates::build(const std::string& type, int import_flags)
{
    if (point_ || position_count() > 0) {
        // Numbers at level 1 are the one way to keep depth 1 with something read, so point_ is set
        // here.
        if (depth_ == 1 && type == "Point") {
            if (swap && !point_->is_empty())
                point_->set_xy(point_->get_y(), point_->get_x());
            return point_;
        }
        if (depth_ == 2 && type == "MultiPoint")
            return build_multi_point();
        if (depth_ == 2 && type == "LineString") {
            // A single path over all positions: five vertices give the starts 0 and 5.
            path_starts_ = std::make_shared<Attribute_stream_of_int32>(0);
            path_starts_->add(0);
            path_starts_->add(position_count());
            return build_polyline();
        }
        if (depth_ == 3 && type == "MultiLineString")
            return build_polyline();
        if (depth_ == 3 && type == "Polygon") {
            // Positions at depth 3 guarantee at least one ring, so the writes at 0 and at rings
            // hit different entries. Two rings give closed and exterior, closed, 0.
            const int rings = path_starts_->get_size() - 1;
            path_flags_ = std::make_shared<Attribute_stream_of_int_8>(rings + 1, Multi_path_impl::closed_flag);
            path_flags_->write(0, Multi_path_impl::closed_flag | Multi_path_impl::exterior_flag);
            path_flags_->write(rings, 0);
            return build_polygon(import_flags);
        }
        if (depth_ == 4 && type == "MultiPolygon")
            return build_polygon(import_flags);
        throw_invalid_argument();
    }
    // Nothing read: an empty geometry of the type, if the nesting fits it.
    if (type == "Point" && depth_ <= 1)
        return std::make_shared<Point>();
    if (type == "MultiPoint" && depth_ <= 2)
        return std::make_shared<Multi_point>();
    if ((type == "LineString" && depth_ <= 2) || (type == "MultiLineString" && depth_ <= 3))
        return std::make_shared<Polyline>();
    if ((type == "Polygon" && depth_ <= 3) || type == "MultiPolygon")
        return std::make_shared<Polygon>();
    throw_invalid_argument();
}

std::shared_ptr<Geometry> Geojson_coordinates::build_multi_point()
{
    // The exchange touches x and y alone; third and fourth values stay with their vertex.
    if (swap)
        swap_positions();
    auto multi_point = std::make_shared<Multi_point>();
    Multi_vertex_geometry_impl& impl = *multi_point->get_impl();
    impl.set_attribute_stream(Semantics::position, positions_);
    if (third_values_)
        impl.set_attribute_stream(Semantics::z, third_values_);
    if (fourth_values_)
        impl.set_attribute_stream(Semantics::m, fourth_values_);
    impl.set_point_count(position_count());
    impl.notify_modified(Multi_vertex_geometry_impl::everything);
    return multi_point;
}

std::shared_ptr<Geometry> Geojson_coordinates::build_polyline()
{
    // Requires path_starts_ with its closing entry; it may replace the streams, so they are set on
    // the geometry only afterwards.
    normalize_paths(false);
    if (swap)
        swap_positions();
    auto polyline = std::make_shared<Polyline>();
    auto& impl = static_cast<Multi_path_impl&>(*polyline->get_impl());
    impl.set_attribute_stream(Semantics::position, positions_);
    if (third_values_)
        impl.set_attribute_stream(Semantics::z, third_values_);
    if (fourth_values_)
        impl.set_attribute_stream(Semantics::m, fourth_values_);
    impl.set_paths_stream(path_starts_);
    // One zero flag per path plus the extra entry, sized after normalizing to match the starts
    // stream.
    impl.set_path_flags_stream(std::make_shared<Attribute_stream_of_int_8>(path_starts_->get_size(), 0));
    impl.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    return polyline;
}

std::shared_ptr<Geometry> Geojson_coordinates::build_polygon(int import_flags)
{
    // Runs before the orienting so that the rings no longer repeat their first vertex; a ring
    // whose z or m differs at the ends keeps its last vertex.
    normalize_paths(true);
    // Exchanging x and y mirrors the rings; orienting them below undoes that.
    if (swap)
        swap_positions();
    auto polygon = std::make_shared<Polygon>();
    auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
    impl.set_attribute_stream(Semantics::position, positions_);
    if (third_values_)
        impl.set_attribute_stream(Semantics::z, third_values_);
    if (fourth_values_)
        impl.set_attribute_stream(Semantics::m, fourth_values_);
    impl.set_paths_stream(path_starts_);
    impl.set_path_flags_stream(path_flags_);
    impl.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    // Works on the polygon's own data, so the streams, path starts and flags must already be set.
    orient_imported_rings(impl);
    record_imported_polygon(impl, import_flags);
    return polygon;
}

// Keeps the number and order of the paths, so that path_flags_ filled during reading still fits.
// Each path ends up with at least two vertices.
void Geojson_coordinates::normalize_paths(bool closed)
{
    const int paths = path_starts_->get_size() - 1;
    const auto same_vertex = [this](int a, int b) {
        // Exactly: a NaN never matches, so a ring with one keeps its last vertex.
        return positions_->read(2 * a) == positions_->read(2 * b)
            && positions_->read(2 * a + 1) == positions_->read(2 * b + 1)
            && (!third_values_ || third_values_->read(a) == third_values_->read(b))
            && (!fourth_values_ || fourth_values_->read(a) == fourth_values_->read(b));
    };
    // From three vertices on: A B A becomes A B, while A A stays. Only one vertex is dropped, so A
    // B C A A becomes A B C A.
    const auto drops_closing_vertex
        = [&](int start, int end) { return closed && end - start >= 3 && same_vertex(start, end - 1); };
    // A first pass only looks for a path to change; without one the streams stay as they were read
    // and nothing is copied.
    bool changes = false;
    for (int p = 0; p < paths && !changes; ++p) {
        const int start = path_starts_->read(p);
        const int end = path_starts_->read(p + 1);
        changes = end - start == 1 || drops_closing_vertex(start, end);
    }
    if (!changes)
        return;

    auto positions = std::make_shared<Attribute_stream_of_dbl>(0);
    auto third = third_values_ ? std::make_shared<Attribute_stream_of_dbl>(0) : nullptr;
    auto fourth = fourth_values_ ? std::make_shared<Attribute_stream_of_dbl>(0) : nullptr;
    auto starts = std::make_shared<Attribute_stream_of_int32>(0);
    const auto copy = [&](int v) {
        positions->add(positions_->read(2 * v));
        positions->add(positions_->read(2 * v + 1));
        if (third)
            third->add(third_values_->read(v));
        if (fourth)
            fourth->add(fourth_values_->read(v));
    };
    for (int p = 0; p < paths; ++p) {
        const int start = path_starts_->read(p);
        int end = path_starts_->read(p + 1);
        // Starts are counted in the new stream. Old starts 0, 5, 6 with a closed first ring become
        // 0, 4, 6: one vertex dropped, then the lone vertex doubled.
        starts->add(positions->get_size() / 2);
        if (end - start == 1) {
            copy(start);
            copy(start);
            continue;
        }
        if (drops_closing_vertex(start, end))
            --end;
        for (int v = start; v < end; ++v)
            copy(v);
    }
    starts->add(positions->get_size() / 2);
    positions_ = std::move(positions);
    // Stays null when the geometry has no such attribute, which the builders test.
    third_values_ = std::move(third);
    fourth_values_ = std::move(fourth);
    path_starts_ = std::move(starts);
}

void Geojson_coordinates::swap_positions()
{
    for (int v = 0; v < position_count(); ++v) {
        const double x = positions_->read(2 * v);
        positions_->write(2 * v, positions_->read(2 * v + 1));
        positions_->write(2 * v + 1, x);
    }
}

} // namespace Vexa_runtimecore::Geometry
