/*
 * Joins two lists of street candidates at the end vertices they share. evaluate reduces each list
 * to its end vertices, sorts them and merges those at one point, then walks both sorted lists side
 * by side to find common points. Each meeting of a first-list end and a second-list end there
 * becomes a crossing that carries both streets as sub-candidates. The walk advances only by
 * compare_points, so both lists must be sorted and merged with it beforehand.
 */
#include "geocoding/methods/Plugin_intersection.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Shape_row.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/method_arguments.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Geocoding {
namespace {

// Absolute, not scaled to the coordinate: of two values of magnitude 1 or more, only equal ones
// pass as the same.
constexpr double point_tolerance = 2.220446049250313e-16;

// One street end: which candidate of its list, and whether it is the
// street's first vertex or its last.
struct Street_end
{
    std::uint32_t candidate;
    bool first_vertex;
};

// A distinct end vertex of one list with the ends of that list that lie on
// it (side 0) and, once joined, the ends of the other list (side 1).
struct End_point
{
    Geometry::Point_3D point;
    bool has_z;
    std::vector<Street_end> sides[2];
};

// A difference below the tolerance counts as none; a coordinate that is not
// a number sorts after every number and equal to another such, so that the
// order stays one a sort can rely on.
int compare_coordinates(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) == std::isnan(b) ? 0 : std::isnan(a) ? 1 : -1;
    // Needed before the subtraction: infinity minus infinity is not a number and would fall
    // through to 1 below.
    if (a == b)
        return 0; // also two equal infinities
    const double d = a - b;
    if (std::fabs(d) < point_tolerance)
        return 0;
    return d < 0 ? -1 : 1;
}

// By x, then y, then z.
int compare_points(const Geometry::Point_3D& a, const Geometry::Point_3D& b)
{
    if (const int x = compare_coordinates(a.x, b.x))
        return x;
    if (const int y = compare_coordinates(a.y, b.y))
        return y;
    return compare_coordinates(a.z, b.z);
}

// Adds two ends per candidate, in list order. A closed street yields two ends at one point, which
// merging later gathers into one End_point with two entries.
std::vector<End_point> collect_end_points(const Variant& list)
{
    std::vector<End_point> ends;
    for (std::uint32_t i = 0; i < list.get_item_count(); ++i) {
        const auto candidate = list.get_item(i).get_candidate();
        Variant shape_value;
        candidate->get_value(-1, shape_value);
        const auto shape = shape_value.kind() == Variant_kind::Geometry ? shape_value.get_geometry() : nullptr;
        // The cast to Multi_path and the reads of the first and last vertex below rely on this
        // check.
        if (!shape || !(shape->get_type() & Geometry::Geometry_kind::multi_path) || shape->is_empty())
            throw_internal_error();
        const auto& path = static_cast<const Geometry::Multi_path&>(*shape);
        const bool has_z = path.has_attribute(Geometry::Semantics::z);
        ends.push_back({ path.get_xyz(0), has_z, { { { i, true } }, {} } });
        ends.push_back({ path.get_xyz(path.get_point_count() - 1), has_z, { { { i, false } }, {} } });
    }
    return ends;
}

// Sorted, with the ends at one point gathered into the first end point there.
void merge_equal_end_points(std::vector<End_point>& ends)
{
    // Stable, so ends at one point stay in list order, and the earliest supplies the point and
    // has_z that are kept.
    std::stable_sort(ends.begin(), ends.end(),
        [](const End_point& a, const End_point& b) { return compare_points(a.point, b.point) < 0; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (kept > 0 && compare_points(ends[kept - 1].point, ends[i].point) == 0) {
            auto& into = ends[kept - 1].sides[0];
            into.insert(into.end(), ends[i].sides[0].begin(), ends[i].sides[0].end());
            continue;
        }
        // Skips moving an element onto itself, which could lose its vectors.
        if (kept != i)
            ends[kept] = std::move(ends[i]);
        ++kept;
    }
    ends.resize(kept);
}

void set_pct_along(Candidate& street, bool first_vertex)
{
    street.set_property("Pct_along", Variant(first_vertex ? 0.0 : 100.0));
}

} // namespace

void Plugin_intersection::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    if (arguments.get_count() != 2)
        throw Invalid_locator_properties_exception();
    const Variant first = read_argument(arguments, 0);
    const Variant second = read_argument(arguments, 1);
    if (first.kind() != Variant_kind::Array || second.kind() != Variant_kind::Array)
        throw_internal_error();
    if (first.get_item_count() == 0 || second.get_item_count() == 0)
        return;
    std::vector<End_point> first_ends = collect_end_points(first);
    std::vector<End_point> second_ends = collect_end_points(second);
    merge_equal_end_points(first_ends);
    merge_equal_end_points(second_ends);

    std::vector<const End_point*> matches;
    // After merging, a point occurs once per list, so both indexes can advance after a match
    // without missing a pair.
    for (std::size_t i = 0, j = 0; i < first_ends.size() && j < second_ends.size();) {
        const int order = compare_points(first_ends[i].point, second_ends[j].point);
        if (order < 0) {
            ++i;
        } else if (order > 0) {
            ++j;
        } else {
            const Geometry::Point_3D& at = first_ends[i].point;
            // Two missing or two equal infinite coordinates compare as equal, so without this test
            // such ends would be joined into a crossing.
            if (std::isfinite(at.x) && std::isfinite(at.y)) {
                auto& joined = first_ends[i].sides[1];
                joined.insert(joined.end(), second_ends[j].sides[0].begin(), second_ends[j].sides[0].end());
                // The pointer stays valid because first_ends is not resized or reordered from here
                // on.
                matches.push_back(&first_ends[i]);
            }
            ++i;
            ++j;
        }
    }

    std::vector<Variant> crossings;
    // Every combination at a junction counts: 2 first-list ends and 3 second-list ends give 6
    // crossings.
    for (const End_point* match : matches)
        for (const Street_end& a_end : match->sides[0])
            for (const Street_end& b_end : match->sides[1]) {
                const auto a = first.get_item(a_end.candidate).get_candidate();
                const auto b = second.get_item(b_end.candidate).get_candidate();
                const Geometry::Point_3D& at = match->point;
                auto crossing = make_shaped_candidate(match->has_z ? std::make_shared<Geometry::Point>(at.x, at.y, at.z)
                                                                   : std::make_shared<Geometry::Point>(at.x, at.y));
                crossing->set_match_address(a->get_match_address() + u" & " + b->get_match_address());
                crossing->set_score((a->get_score() + b->get_score()) * 0.5);
                set_pct_along(*a, a_end.first_vertex);
                set_pct_along(*b, b_end.first_vertex);
                crossing->add_sub_candidate(a);
                crossing->add_sub_candidate(b);
                crossings.emplace_back(std::move(crossing));
            }
    // Lists that share no end vertex give an empty array, while an empty input list returned
    // earlier without touching result.
    result = Variant::make_array(std::move(crossings));
}

} // namespace Vexa_runtimecore::Geocoding
