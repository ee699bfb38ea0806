/*
 * Finds landmarks beside the part of the route that an element's items cover. It takes the widest
 * span of those items, has the path builder cut it into pieces, searches around them, and keeps
 * the matches that lie clearly to one side. Each match is then mapped back from its piece to a
 * position of the leg.
 */
#include "network_analyst/directions/recognition/Passage_landmarks_recognizer.h"

#include "network_analyst/directions/config/Directions_enumerations.h"

#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The category remove_duplicates ranks just below 11.
constexpr std::int32_t passage_kind = 12;

// Makes positions comparable as single numbers: element 3 at offset 0.25 is 3.25.
double position(const Route_position& p)
{
    return p.element + p.offset;
}

// Events, headers and footers must not widen the span that is searched.
bool describes_a_stretch(const Recognized_item& item)
{
    const auto type = static_cast<Instruction_type>(item.instruction_type);
    return type != Instruction_type::eITEvent && type != Instruction_type::eITHeader
        && type != Instruction_type::eITFooter;
}

double plane_distance(const Geometry::Point_2D& a, const Geometry::Point_2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Where on the piece the match lies, as a position of the leg.
Route_position location(const Landmark_match& match)
{
    const auto& line = dynamic_cast<const Geometry::Multi_vertex_geometry&>(*match.candidate.geometry);
    const int count = line.get_point_count();
    double along = 0.0;
    double total = 0.0;
    // Whole segments before the matched one count toward along, and every segment counts toward
    // total.
    for (int i = 0; i + 1 < count; ++i) {
        const double length = plane_distance(line.get_xy(i), line.get_xy(i + 1));
        if (i < match.segment_index)
            along += length;
        total += length;
    }
    if (count >= 2)
        along += plane_distance(line.get_xy(match.segment_index), match.closest_point);
    // Turns the share of the piece into a fraction of the element. For a piece from 0.2 to 0.6
    // with segments of 30 and 10, a match 5 into the second has gone 35 of 40, so the offset is
    // 0.2 + 0.4 * 35 / 40 = 0.55.
    const double begin = match.candidate.value;
    const double end = match.candidate.tag;
    return { match.candidate.id, total == 0.0 ? 0.0 : begin + (end - begin) * along / total };
}

// Left or right of the matched segment; 0 on its line.
std::int32_t side(const Landmark_match& match)
{
    const auto& line = dynamic_cast<const Geometry::Multi_vertex_geometry&>(*match.candidate.geometry);
    const Geometry::Point_2D v0 = line.get_xy(match.segment_index);
    const Geometry::Point_2D v1 = line.get_xy(match.segment_index + 1);
    const Geometry::Point_2D& l = match.landmark_point;
    // Cross product of the segment with the vector to the landmark. From (0,0) to (10,0) with the
    // landmark at (4,3) it is 10 * 3 - 0 * 4 = 30, positive and so left; at (4,-3) it is -30 and
    // right.
    const double z = (v1.x - v0.x) * (l.y - v0.y) - (v1.y - v0.y) * (l.x - v0.x);
    if (z > 0)
        return static_cast<std::int32_t>(Landmark_side_case::eCVTLandmarkSideLeft);
    if (z < 0)
        return static_cast<std::int32_t>(Landmark_side_case::eCVTLandmarkSideRight);
    return 0;
}

bool same_point(const Geometry::Point_2D& a, const Geometry::Point_2D& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

Passage_landmarks_recognizer::Passage_landmarks_recognizer(Landmark_source source, std::string string_id)
    : Landmarks_item_recognizer(recognizer_key("Passage_landmarks_recognizer"), std::move(source), std::move(string_id))
{ }

bool Passage_landmarks_recognizer::recognize(const Recognized_items& items, Recognized_items& output)
{
    const Recognized_item* first = nullptr;
    const Recognized_item* last = nullptr;
    for (const auto& item : items) {
        if (!item || !describes_a_stretch(*item))
            continue;
        // The earliest begin and the latest end are sought separately and may come from different
        // items.
        if (!first || position(item->begin) < position(first->begin))
            first = item.get();
        if (!last || position(item->end) > position(last->end))
            last = item.get();
    }
    if (!first)
        return false;
    std::vector<Landmark_candidate> pieces = paths_.path(data(), first->begin, last->end);
    if (pieces.empty())
        return false;
    // The builder leaves each level at -1; the piece's id is its element, so the level is looked
    // up by it.
    for (Landmark_candidate& piece : pieces)
        piece.level = level_at(piece.id);
    const auto ends_of = [](const Landmark_candidate& piece) -> const Geometry::Multi_vertex_geometry& {
        return dynamic_cast<const Geometry::Multi_vertex_geometry&>(*piece.geometry);
    };
    // Both end points are copied out before the pieces are moved into the search. The builder
    // admits no piece without points, so index 0 and the last index exist.
    const Geometry::Point_2D p0 = ends_of(pieces.front()).get_xy(0);
    const auto& tail = ends_of(pieces.back());
    const Geometry::Point_2D p1 = tail.get_xy(tail.get_point_count() - 1);

    bool made = false;
    for (const Landmark_match& match : search(std::move(pieces))) {
        // A match whose closest point is an end of the span may lie before or beyond it rather
        // than beside it. The comparison is exact, so a point slightly inside the end is kept.
        if (same_point(match.closest_point, p0) || same_point(match.closest_point, p1))
            continue;
        const std::int32_t place = side(match);
        if (place == 0)
            continue;
        output.push_back(landmark_item(location(match), match, place, passage_kind));
        made = true;
    }
    return made;
}

} // namespace Vexa_runtimecore::Network_analyst
