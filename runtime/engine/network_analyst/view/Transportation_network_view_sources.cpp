// The directed edges of source features and the features, junctions and
// azimuths of edges.

#include "network_analyst/view/Transportation_network_view.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/geodatabase_errors.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Each undirected edge n owns two directed eids, 2n - 1 along the source feature and 2n against
// it. Eids 5 and 6 both give (4 >> 1) + 1 = 3, because the shift drops the direction.
std::int32_t edge_number_of_eid(std::int64_t eid)
{
    return static_cast<std::int32_t>((eid - 1) >> 1) + 1;
}

// The fraction (s - f) / l of a piece, taken as one minus its complement when
// it comes out below one half, so that it always derives from the larger of
// the two quotients.
double piece_fraction(double from_start, double to_end, double length)
{
    const double fraction = from_start / length;
    return fraction >= 0.5 ? fraction : 1 - to_end / length;
}

Source_object to_source_object(std::pair<std::int32_t, std::int32_t> object)
{
    return { object.first, object.second };
}

// The along weight of an edge's azimuth in degrees.
constexpr double azimuth_degrees_per_unit = 360.0 / 256.0;

// Turns a stored azimuth by half a circle, which is 128 of its 256 units, and stays within 0 to
// 255 for input in that range. 64 becomes 192 (270 degrees), 200 becomes 72 (101.25 degrees).
double turned_azimuth(std::int32_t value)
{
    return (value >= 128 ? value - 128 : value + 128) * azimuth_degrees_per_unit;
}

} // namespace

// Gives both directed edges of each piece of the feature that contains the position, the second
// measured from the other end. If edge 7 covers 0.2 to 0.6, position 0.3 gives eid 13 at 0.25 and
// eid 14 at 0.75. Both ends of a piece count as inside, so a position where two pieces meet yields
// four entries.
std::vector<Edge_position> Transportation_network_view::get_edges_for_source_object(
    const Source_object_position& position, bool with_hyperedges)
{
    const char* const operation = "Transportation_network_view::get_edges_for_source_object";
    check_source_object(position.source_index, position.object_id, operation);
    const double p = position.position;
    // Written as a negated range test so that a NaN position is rejected too.
    if (!(p >= 0 && p <= 1))
        raise<Common::Invalid_argument_exception>(operation);
    index_.get_edge_infos_for_source_oid(
        position.source_index, static_cast<std::int32_t>(position.object_id), with_hyperedges, pieces_);
    std::vector<Edge_position> positions;
    for (const Network_index::Edge_info& piece : pieces_) {
        const double f = piece.from_fraction;
        const double t = piece.to_fraction;
        if (!(f <= p && p <= t))
            continue;
        double a = (p - f) / (t - f);
        double b = (t - p) / (t - f);
        // The larger quotient is kept and the smaller replaced by its complement, so the positions
        // on the two directions name the same point.
        if (a >= 0.5)
            b = 1 - a;
        else
            a = 1 - b;
        positions.push_back({ 2 * std::int64_t { piece.edge } - 1, a });
        positions.push_back({ 2 * std::int64_t { piece.edge }, b });
    }
    return positions;
}

// The order of the two positions chooses the direction: ascending gives eids along the feature,
// descending gives eids against it. With edge 7 covering 0.2 to 0.6, the range 0.3 to 0.9 gives
// eid 13 from 0.25 to 1, and 0.9 to 0.3 gives eid 14 from 0 to 0.75. Results follow the order of
// the pieces in both cases.
std::vector<Edge_range> Transportation_network_view::get_edges_for_source_object(const Source_object_range& range)
{
    const char* const operation = "Transportation_network_view::get_edges_for_source_object";
    check_source_object(range.source_index, range.object_id, operation);
    const double x = range.from_position;
    const double y = range.to_position;
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1))
        raise<Common::Invalid_argument_exception>(operation);
    index_.get_edge_infos_for_source_oid(range.source_index, static_cast<std::int32_t>(range.object_id), true, pieces_);
    std::vector<Edge_range> ranges;
    for (const Network_index::Edge_info& piece : pieces_) {
        const double f = piece.from_fraction;
        const double t = piece.to_fraction;
        const double l = t - f;
        const std::int64_t along = 2 * std::int64_t { piece.edge } - 1;
        // Equal positions take this branch, so a point yields only edges along the feature. A
        // piece that merely touches the range is kept as a stretch of zero length.
        if (x <= y && t >= x && y >= f) {
            const double u = std::max(x, f);
            const double w = std::min(y, t);
            ranges.push_back({ along, piece_fraction(u - f, t - u, l), piece_fraction(w - f, t - w, l) });
        } else if (x > y && t >= y && x >= f) {
            const double u = std::min(t, x);
            const double w = std::max(y, f);
            ranges.push_back({ along + 1, piece_fraction(t - u, u - f, l), piece_fraction(t - w, w - f, l) });
        }
    }
    return ranges;
}

std::int64_t Transportation_network_view::get_junction_for_source_object(const Source_object& object)
{
    const char* const operation = "Transportation_network_view::get_junction_for_source_object";
    check_source_object(object.source_index, object.object_id, operation);
    const std::int64_t junction
        = index_.get_eid_for_junction_source_oid(object.source_index, static_cast<std::int32_t>(object.object_id));
    // Junction eids start at 1, so any other answer from the index is raised as an invalid
    // argument rather than returned as an element id.
    if (junction < 1 || junction > junction_count_)
        raise<Common::Invalid_argument_exception>(operation);
    return junction;
}

Source_object Transportation_network_view::get_source_object_for_edge(std::int64_t eid)
{
    check_edge_eid(eid, "Transportation_network_view::get_source_object_for_edge");
    return to_source_object(index_.get_source_object_for_edge(edge_number_of_eid(eid)));
}

Source_object Transportation_network_view::get_source_object_for_junction(std::int64_t eid)
{
    check_junction_eid(eid, "Transportation_network_view::get_source_object_for_junction");
    return to_source_object(index_.get_source_object_for_junction(static_cast<std::int32_t>(eid)));
}

Source_object Transportation_network_view::get_source_object_for_turn(std::int64_t eid)
{
    check_turn_eid(eid, "Transportation_network_view::get_source_object_for_turn");
    return to_source_object(index_.get_source_object_for_turn(static_cast<std::int32_t>(eid)));
}

// Finds an edge's piece by going from the edge to its source object and then through that object's
// pieces. The result refers into the member pieces_, which the other lookups by source object also
// fill, so use it before making another one.
const Network_index::Edge_info& Transportation_network_view::piece_of_edge(std::int64_t eid, const char* operation)
{
    const std::int32_t edge = edge_number_of_eid(eid);
    const auto [source, oid] = index_.get_source_object_for_edge(edge);
    if (source < 0)
        raise<Common::Invalid_argument_exception>(operation);
    index_.get_edge_infos_for_source_oid(source, oid, true, pieces_);
    for (const Network_index::Edge_info& piece : pieces_)
        if (piece.edge == edge)
            return piece;
    raise<Common::Invalid_argument_exception>(operation);
}

// The inverse of the lookup by position: the place on a directed edge becomes a place on the whole
// feature.
Source_object_position Transportation_network_view::get_source_object_position_for_edge(const Edge_position& position)
{
    const char* const operation = "Transportation_network_view::get_source_object_position_for_edge";
    check_edge_position(position, operation);
    const Source_object object = get_source_object_for_edge(position.eid);
    const bool along = (position.eid & 1) != 0;
    const double p = position.position;
    // With this flag clear the edge counts as spanning the whole feature, so the position needs at
    // most reversing and the search through the pieces is skipped.
    if (!index_.get_edge_bool(edge_number_of_eid(position.eid), system_weight_ + 4))
        return { object.source_index, object.object_id, along ? p : 1 - p };
    const Network_index::Edge_info& piece = piece_of_edge(position.eid, operation);
    const double f = piece.from_fraction;
    const double t = piece.to_fraction;
    // Interpolates between the ends of the piece, swapped for an eid against the feature. For a
    // piece from 0.2 to 0.6, eid 13 at 0.25 and eid 14 at 0.75 both give 0.3. This form returns
    // the ends exactly at 0 and 1.
    return { object.source_index, object.object_id, along ? (1 - p) * f + p * t : (1 - p) * t + p * f };
}

// Keeps the direction of travel in the order of the results: an ascending range on an even eid
// comes back descending, which the range overload of get_edges_for_source_object reads as running
// against the feature.
Source_object_range Transportation_network_view::get_source_object_range_for_edge(const Edge_range& range)
{
    const char* const operation = "Transportation_network_view::get_source_object_range_for_edge";
    check_edge_range(range, operation);
    const Source_object object = get_source_object_for_edge(range.eid);
    const bool along = (range.eid & 1) != 0;
    const double p = range.from_position;
    const double q = range.to_position;
    if (!index_.get_edge_bool(edge_number_of_eid(range.eid), system_weight_ + 4))
        return { object.source_index, object.object_id, along ? p : 1 - p, along ? q : 1 - q };
    const Network_index::Edge_info& piece = piece_of_edge(range.eid, operation);
    const double f = piece.from_fraction;
    const double t = piece.to_fraction;
    if (along)
        return { object.source_index, object.object_id, (1 - p) * f + p * t, (1 - q) * f + q * t };
    return { object.source_index, object.object_id, (1 - p) * t + p * f, (1 - q) * t + q * f };
}

std::pair<std::int64_t, std::int64_t> Transportation_network_view::get_from_to_junctions(std::int64_t eid)
{
    const char* const operation = "Transportation_network_view::get_from_to_junctions";
    check_edge_eid(eid, operation);
    const Network_index::Edge_info& piece = piece_of_edge(eid, operation);
    if ((eid & 1) != 0)
        return { piece.from_junction, piece.to_junction };
    return { piece.to_junction, piece.from_junction };
}

// Travelling against the feature swaps the two ends and turns each azimuth by 180 degrees. Stored
// values 0 and 64 give 0 and 90 degrees along, but 270 and 180 against.
std::pair<double, double> Transportation_network_view::get_from_to_azimuths(std::int64_t eid)
{
    check_edge_eid(eid, "Transportation_network_view::get_from_to_azimuths");
    const std::int32_t edge = edge_number_of_eid(eid);
    const std::int32_t from = index_.get_edge_int(edge, system_weight_ + 2);
    const std::int32_t to = index_.get_edge_int(edge, system_weight_ + 3);
    if ((eid & 1) != 0)
        return { from * azimuth_degrees_per_unit, to * azimuth_degrees_per_unit };
    return { turned_azimuth(to), turned_azimuth(from) };
}

// Gives 0 when the first flag is clear, whatever the second says; otherwise the second flag
// chooses between 1 and 2. Both directions of an edge share the answer.
std::int32_t Transportation_network_view::get_turn_participation_type(std::int64_t eid)
{
    check_edge_eid(eid, "Transportation_network_view::get_turn_participation_type");
    const std::int32_t edge = edge_number_of_eid(eid);
    if (!index_.get_edge_bool(edge, system_weight_ + 6))
        return 0;
    return index_.get_edge_bool(edge, system_weight_ + 7) ? 2 : 1;
}

} // namespace Vexa_runtimecore::Geodatabase
