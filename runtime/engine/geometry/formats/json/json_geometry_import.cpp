/*
 * Builds geometries from a stream of JSON tokens in one pass. import_json_geometry walks the
 * members of an object, takes each known one at most once and picks the geometry at the end; the
 * multipath and multipoint readers fill coordinate streams through Vertex_writer. Since "hasZ" and
 * "hasM" may come after the vertices, the third and fourth numbers are kept in neutral streams and
 * get their meaning once the object has ended. A reader starts on its value's first token and
 * leaves the iterator on its last, which the member loop relies on.
 */
#include "geometry/formats/json/json_geometry_import.h"

#include "common/json/JSON_iterator.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/json/json_spatial_reference_import.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Vexa_runtimecore::Geometry {

using Common::JSON_iterator;
using Common::JSON_token;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The failure texts callers match on, spelled as published; do not correct.
constexpr const char* multipath_expected = "failed to parse multipath: array of array of vertices is expected";
constexpr const char* path_expected = "failed to parse multipath: ring/path array is expected";
constexpr const char* path_vertex_expected
    = "failed to parse multipath: array is expected, rings/paths vertices consist of arrays of cooridinates";
constexpr const char* path_vertex_too_short
    = "failed to parse multipath: each vertex array has to have at least 2 elements";
constexpr const char* multipoint_expected = "failed to parse multipoint: array of vertices is expected";
constexpr const char* point_vertex_expected
    = "failed to parse multipoint: array is expected, multipoint vertices consist of arrays of cooridinates";
constexpr const char* point_vertex_too_short
    = "failed to parse multipoint: each vertex array has to have at least 2 elements";
constexpr const char* spatial_reference_expected = "failed to parse spatial reference: object or null is expected";

// The numbers of one vertex array, the iterator on its start token.
struct Vertex
{
    double numbers[4] = { NaN, NaN, NaN, NaN };
    // How many numbers the array held, beyond four too (those are read, so a
    // malformed one still fails, and dropped).
    int count = 0;

    // Compares the numbers kept and the full count, so [0,0,1,2,3] and [0,0,1,2] differ although
    // their first four match.
    bool same_as(const Vertex& other) const
    {
        // Byte for byte, so that NaN matches NaN and 0 does not match -0.
        return count == other.count
            && std::memcmp(numbers, other.numbers, sizeof(double) * std::size_t(std::min(count, 4))) == 0;
    }
};

// Expects the vertex array's start token as current and ends on its end token. vertex is reused
// between calls: after [1,2,3] and then [4,5] the third slot still holds 3 while count is 2, so
// slots from count on must not be used.
void read_vertex(JSON_iterator& iterator, Vertex& vertex, const char* too_short)
{
    vertex.count = 0;
    while (iterator.next_token() != JSON_token::end_array) {
        const double value = read_json_number(iterator);
        if (vertex.count < 4)
            vertex.numbers[vertex.count] = value;
        if (vertex.count < std::numeric_limits<int>::max())
            ++vertex.count;
    }
    if (vertex.count < 2)
        throw_invalid_argument(too_short);
}

// Appends vertices to the streams of one member as they are read.
class Vertex_writer
{
public:
    // Only the positions are made here; the optional streams go into the caller's struct, which
    // must outlive the writer. They have to be null at the start, as write_optional appends to a
    // stream it finds.
    explicit Vertex_writer(Json_vertex_streams& streams)
        : positions_(std::make_shared<Attribute_stream_of_dbl>(0))
        , streams_(streams)
    { }

    void write(const Vertex& vertex)
    {
        positions_->add(vertex.numbers[0]);
        positions_->add(vertex.numbers[1]);
        // Must run before count_ goes up: a stream made now is padded for the vertices already
        // written, not for this one. After each write positions_ holds 2 * count_ numbers and an
        // existing optional stream count_.
        write_optional(streams_.third, vertex.count > 2, vertex.numbers[2]);
        write_optional(streams_.fourth, vertex.count > 3, vertex.numbers[3]);
        ++count_;
    }

    // Cuts the streams together so that they stay the same length in vertices; needs at least one
    // vertex written.
    void drop_last()
    {
        --count_;
        positions_->resize(2 * count_);
        if (streams_.third)
            streams_.third->resize(count_);
        if (streams_.fourth)
            streams_.fourth->resize(count_);
    }

    int count() const { return count_; }
    const std::shared_ptr<Attribute_stream_of_dbl>& positions() const { return positions_; }

private:
    // A stream is made at the first vertex that carries its number; the
    // vertices before it had none.
    void write_optional(std::shared_ptr<Attribute_stream_of_dbl>& stream, bool present, double value)
    {
        if (!stream) {
            if (!present)
                return;
            // Vertices [1,2], [3,4], [5,6,7] leave the third stream as NaN, NaN, 7: two NaN for
            // count_ = 2, then the value. Later vertices without the number add NaN.
            stream = std::make_shared<Attribute_stream_of_dbl>(count_, NaN);
        }
        stream->add(present ? value : NaN);
    }

    std::shared_ptr<Attribute_stream_of_dbl> positions_;
    Json_vertex_streams& streams_;
    int count_ = 0;
};

// The values serve as indexes into member_names and into the array of read numbers, and as bit
// numbers in seen. So the order must match member_names, and there can be no more members than
// unsigned has bits; the 18 here fit in 32.
enum Member : int {
    spatial_reference_member,
    has_z_member,
    has_m_member,
    rings_member,
    paths_member,
    points_member,
    x_member,
    y_member,
    z_member,
    m_member,
    xmin_member,
    ymin_member,
    xmax_member,
    ymax_member,
    zmin_member,
    zmax_member,
    mmin_member,
    mmax_member,
    member_count,
    unknown_member = member_count,
};

constexpr const char* member_names[member_count] = { "spatialReference", "hasZ", "hasM", "rings", "paths", "points",
    "x", "y", "z", "m", "xmin", "ymin", "xmax", "ymax", "zmin", "zmax", "mmin", "mmax" };

Member find_member(const std::string& name)
{
    for (int i = 0; i < member_count; ++i) {
        if (name == member_names[i])
            return Member(i);
    }
    return unknown_member;
}

// Whether a member is read at all for the expected type.
bool member_applies(Member member, int expected_type, bool read_spatial_reference)
{
    // With expected type 0 each geometry member is admitted; otherwise a polygon request, for one,
    // skips "paths" without checking its content.
    const auto fits = [expected_type](int type) { return expected_type == 0 || expected_type == type; };
    switch (member) {
    case spatial_reference_member:
        return read_spatial_reference;
    case has_z_member:
    case has_m_member:
        return true;
    case rings_member:
        return fits(Geometry_type::Polygon);
    case paths_member:
        return fits(Geometry_type::Polyline);
    case points_member:
        return fits(Geometry_type::Multi_point);
    case x_member:
    case y_member:
    case z_member:
    case m_member:
        return fits(Geometry_type::Point);
    default:
        return member < member_count && fits(Geometry_type::Envelope);
    }
}

// Gives the multi-vertex geometry read from a member its Z and M: only the
// flags say which the third and fourth numbers are.
void attach_z_and_m(Geometry& geometry, const Json_vertex_streams& streams, bool has_z, bool has_m)
{
    // The vertex [1,2,5,6] gives Z 5 and M 6 with both flags, Z 5 with "hasZ" alone and M 5 with
    // "hasM" alone; with neither flag both numbers are dropped.
    Multi_vertex_geometry_impl& impl = *geometry.get_impl();
    if (has_z) {
        // If no vertex carried the number, the attribute is still added, with no stream from here,
        // so an empty geometry keeps its Z.
        if (streams.third)
            impl.set_attribute_stream(Semantics::z, streams.third);
        else
            geometry.add_attribute(Semantics::z);
    }
    if (has_m) {
        const auto& m = has_z ? streams.fourth : streams.third;
        if (m)
            impl.set_attribute_stream(Semantics::m, m);
        else
            geometry.add_attribute(Semantics::m);
    }
}

std::shared_ptr<Geometry> make_point(const double* values, unsigned seen)
{
    double x = values[x_member];
    const double y = values[y_member];
    // x and y count together: {"x":1} leaves y at NaN and so makes x NaN as well.
    if (std::isnan(y))
        x = NaN;
    auto point = std::make_shared<Point>(x, y);
    // Decided by presence, not value: "z":null still sets a Z, of NaN.
    if (seen & (1u << z_member))
        point->set_z(values[z_member]);
    if (seen & (1u << m_member))
        point->set_m(values[m_member]);
    return point;
}

std::shared_ptr<Geometry> make_envelope(const double* values, unsigned seen)
{
    double xmin = values[xmin_member];
    // One missing or null bound of the four is enough to make xmin NaN, as with
    // {"xmin":0,"ymin":0,"xmax":10}, where "ymax" is absent.
    if (std::isnan(values[ymin_member]) || std::isnan(values[xmax_member]) || std::isnan(values[ymax_member]))
        xmin = NaN;
    auto envelope = std::make_shared<Envelope>(xmin, values[ymin_member], values[xmax_member], values[ymax_member]);
    // An interval needs both ends: "zmin" without "zmax" is ignored.
    const auto both = [seen](Member a, Member b) { return (seen & (1u << a)) && (seen & (1u << b)); };
    if (both(zmin_member, zmax_member))
        envelope->set_interval(Semantics::z, 0, values[zmin_member], values[zmax_member]);
    if (both(mmin_member, mmax_member))
        envelope->set_interval(Semantics::m, 0, values[mmin_member], values[mmax_member]);
    return envelope;
}

constexpr unsigned point_members = (1u << x_member) | (1u << y_member) | (1u << z_member) | (1u << m_member);
constexpr unsigned envelope_members = (1u << xmin_member) | (1u << ymin_member) | (1u << xmax_member)
    | (1u << ymax_member) | (1u << zmin_member) | (1u << zmax_member) | (1u << mmin_member) | (1u << mmax_member);

} // namespace

double read_json_number(JSON_iterator& iterator)
{
    // The token decides: null and the string "NaN" are missing numbers; whatever else is current
    // is left to current_double(). The iterator does not move.
    const JSON_token token = iterator.current_token();
    if (token == JSON_token::value_null)
        return NaN;
    if (token == JSON_token::value_string && iterator.current_string() == "NaN")
        return NaN;
    return iterator.current_double();
}

Map_geometry import_json_geometry(JSON_iterator& iterator, int expected_type, bool read_spatial_reference)
{
    Map_geometry result;
    unsigned seen = 0;
    bool has_z = false;
    bool has_m = false;
    double values[member_count];
    std::fill(std::begin(values), std::end(values), NaN);
    // The streams of the multi-vertex member read last, the one that stays
    // the geometry; each member fills streams of its own.
    Json_vertex_streams streams;
    bool multi_vertex_read = false;

    while (iterator.next_token() != JSON_token::end_object) {
        // The name has to be looked up before the next call moves the iterator on to the value.
        const Member member = find_member(iterator.current_string());
        iterator.next_token();
        if (member == unknown_member || (seen & (1u << member))
            || !member_applies(member, expected_type, read_spatial_reference)) {
            iterator.skip_children();
            continue;
        }
        seen |= 1u << member;
        switch (member) {
        case spatial_reference_member:
            if (iterator.current_token() == JSON_token::start_object) {
                // Must leave the iterator on the object's end token, or the loop would take a
                // nested token for the next name.
                result.spatial_reference = import_json_spatial_reference(iterator);
            } else if (iterator.current_token() != JSON_token::value_null) {
                throw_invalid_argument(spatial_reference_expected);
            }
            break;
        case has_z_member:
            // The literal true alone sets the flag; null, 1 or "true" leave it false.
            has_z = iterator.current_token() == JSON_token::value_true;
            break;
        case has_m_member:
            has_m = iterator.current_token() == JSON_token::value_true;
            break;
        case rings_member:
        case paths_member: {
            // With "rings" and then "paths" and no type expected, the polyline replaces the
            // polygon; geometry and streams change together, so attach_z_and_m never pairs a
            // geometry with another one's numbers.
            Json_vertex_streams fresh;
            result.geometry = import_json_multi_path(iterator, member == rings_member, fresh);
            streams = std::move(fresh);
            multi_vertex_read = true;
            break;
        }
        case points_member: {
            Json_vertex_streams fresh;
            result.geometry = import_json_multi_point(iterator, fresh);
            streams = std::move(fresh);
            multi_vertex_read = true;
            break;
        }
        default:
            values[member] = read_json_number(iterator);
            break;
        }
    }

    // Multi-vertex members win over point members, and those over envelope members. This waits for
    // the end of the loop because the flags can stand anywhere in the object. With none of them
    // read, the geometry stays null.
    if (multi_vertex_read)
        attach_z_and_m(*result.geometry, streams, has_z, has_m);
    else if (seen & point_members)
        result.geometry = make_point(values, seen);
    else if (seen & envelope_members)
        result.geometry = make_envelope(values, seen);
    return result;
}

std::shared_ptr<Multi_path> import_json_multi_path(JSON_iterator& iterator, bool polygon, Json_vertex_streams& streams)
{
    if (iterator.current_token() != JSON_token::start_array)
        throw_invalid_argument(multipath_expected);
    std::shared_ptr<Multi_path> geometry;
    if (polygon)
        geometry = std::make_shared<Polygon>();
    else
        geometry = std::make_shared<Polyline>();
    const int minimum_size = polygon ? 3 : 2;
    const std::int8_t path_flag = polygon ? Multi_path_impl::closed_flag : 0;
    auto path_starts = std::make_shared<Attribute_stream_of_int32>(0);
    auto path_flags = std::make_shared<Attribute_stream_of_int_8>(0);
    Vertex_writer writer(streams);
    Vertex first;
    Vertex vertex;

    while (iterator.next_token() != JSON_token::end_array) {
        if (iterator.current_token() != JSON_token::start_array)
            throw_invalid_argument(path_expected);
        const int start = writer.count();
        while (iterator.next_token() != JSON_token::end_array) {
            if (iterator.current_token() != JSON_token::start_array)
                throw_invalid_argument(path_vertex_expected);
            read_vertex(iterator, vertex, path_vertex_too_short);
            writer.write(vertex);
            // True once per path, after its first vertex, so a path is recorded only when it has
            // one. first is kept for the closing test.
            if (writer.count() == start + 1) {
                path_starts->add(start);
                path_flags->add(path_flag);
                first = vertex;
            }
        }
        if (writer.count() == start)
            continue; // an empty path adds nothing
        // A short path is filled up by repeating its last vertex: the ring [A] becomes A, A, A and
        // [A, B] becomes A, B, B. The empty path has to be gone by now, as vertex would belong to
        // an earlier one.
        while (writer.count() - start < minimum_size)
            writer.write(vertex);
        // A closed ring keeps no closing vertex; three vertices keep theirs,
        // or nothing would be left of the ring.
        if (polygon && writer.count() - start > 3 && vertex.same_as(first))
            writer.drop_last();
    }

    if (writer.count() > 0) {
        // The starts end with the total vertex count, one entry more than there are paths: rings
        // A, B, C, A and D, E, D give 0, 3, 6, the first having lost its closing vertex and the
        // second kept it. The flags get a matching last 0.
        path_starts->add(writer.count());
        path_flags->add(0);
        auto& impl = static_cast<Multi_path_impl&>(*geometry->get_impl());
        impl.set_attribute_stream(Semantics::position, writer.positions());
        impl.set_paths_stream(path_starts);
        impl.set_path_flags_stream(path_flags);
        impl.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    }
    return geometry;
}

// Unlike with paths, nothing is padded or dropped: repeated vertices all stay, and [] gives an
// empty multipoint.
std::shared_ptr<Multi_point> import_json_multi_point(JSON_iterator& iterator, Json_vertex_streams& streams)
{
    if (iterator.current_token() != JSON_token::start_array)
        throw_invalid_argument(multipoint_expected);
    auto geometry = std::make_shared<Multi_point>();
    Vertex_writer writer(streams);
    Vertex vertex;
    while (iterator.next_token() != JSON_token::end_array) {
        if (iterator.current_token() != JSON_token::start_array)
            throw_invalid_argument(point_vertex_expected);
        read_vertex(iterator, vertex, point_vertex_too_short);
        writer.write(vertex);
    }
    if (writer.count() > 0) {
        Multi_vertex_geometry_impl& impl = *geometry->get_impl();
        impl.set_attribute_stream(Semantics::position, writer.positions());
        impl.set_point_count(writer.count());
    }
    return geometry;
}

int Json_spatial_reference_members::vertical_id() const
{
    // The latest id wins if it is at least 1, then the plain one: latest 0 with plain 5 gives 5.
    // With neither usable the latest is returned as it is, so the result can be below 1.
    if (latest_vcs_wkid >= 1)
        return latest_vcs_wkid;
    if (vcs_wkid >= 1)
        return vcs_wkid;
    return latest_vcs_wkid;
}

Json_spatial_reference_members read_json_spatial_reference_members(JSON_iterator& iterator)
{
    Json_spatial_reference_members members;
    // Ties a JSON name to the field it fills, so one loop handles the four ids; the index in ids
    // is also the bit in seen.
    struct Id_member
    {
        const char* name;
        int Json_spatial_reference_members::*id;
    };
    static constexpr Id_member ids[] = {
        { "wkid", &Json_spatial_reference_members::wkid },
        { "latestWkid", &Json_spatial_reference_members::latest_wkid },
        { "vcsWkid", &Json_spatial_reference_members::vcs_wkid },
        { "latestVcsWkid", &Json_spatial_reference_members::latest_vcs_wkid },
    };
    unsigned seen = 0;
    constexpr unsigned wkt_seen = 1u << 4;
    while (iterator.next_token() != JSON_token::end_object) {
        // A copy, as the name is still needed after next_token() has moved on to the value.
        const std::string name = iterator.current_string();
        const JSON_token value = iterator.next_token();
        // The first occurrence of a member decides, also when its value is of
        // a kind that is not taken.
        bool taken = false;
        for (unsigned i = 0; i < 4; ++i) {
            if (name != ids[i].name || (seen & (1u << i)))
                continue;
            seen |= 1u << i;
            if (value == JSON_token::value_int32) {
                members.*ids[i].id = iterator.current_int32();
                taken = true;
            }
        }
        if (name == "wkt" && !(seen & wkt_seen)) {
            seen |= wkt_seen;
            if (value == JSON_token::value_string) {
                members.wkt = iterator.current_string();
                taken = true;
            }
        }
        if (!taken)
            iterator.skip_children();
    }
    return members;
}

} // namespace Vexa_runtimecore::Geometry
