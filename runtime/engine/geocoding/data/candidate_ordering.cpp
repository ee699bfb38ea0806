/*
 * Orders candidates for sorting and detects duplicates, with both tests sharing the same point and
 * shape helpers. Location is decided first, and the later keys count only while all earlier ones
 * tie. The geometry engine's equality is asked before the shape keys, so shapes it finds equal tie
 * even if their vertices are listed differently.
 */
#include "geocoding/data/candidate_ordering.h"

#include "geocoding/common/Candidate.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/topology_operators/relational/Operator_equals.h"

#include <tuple>

namespace Vexa_runtimecore::Geocoding {

namespace {

bool is_point(const Geometry::Geometry& geometry)
{
    return geometry.get_type() & Geometry::Geometry_kind::point_like;
}

// -1, 0 or 1 as a sorts before, with or after b.
template <typename T>
int three_way(const T& a, const T& b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

int compare_points(const Geometry::Geometry& a, const Geometry::Geometry& b)
{
    if (b.is_empty())
        Geometry::throw_empty_geometry();
    const auto& pa = static_cast<const Geometry::Point&>(a);
    const auto& pb = static_cast<const Geometry::Point&>(b);
    if (const int x = three_way(pa.get_x(), pb.get_x()))
        return x;
    return three_way(pa.get_y(), pb.get_y());
}

// Shapes the geometry engine does not find equal: by type, their envelope,
// then their vertices in order.
int compare_shape_keys(const Geometry::Geometry& a, const Geometry::Geometry& b)
{
    // Reached only for shapes that are not equal, so these keys just need to give a repeatable
    // order, cheapest first.
    if (const int type = three_way(a.get_type(), b.get_type()))
        return type;
    Geometry::Envelope_2D ea, eb;
    a.query_envelope_2D(ea);
    b.query_envelope_2D(eb);
    // The tuples compare left to right: the box (0, 0, 5, 5) sorts before (0, 1, 2, 2) because
    // xmin ties and ymin 0 is below 1.
    if (const int box
        = three_way(std::tie(ea.xmin, ea.ymin, ea.xmax, ea.ymax), std::tie(eb.xmin, eb.ymin, eb.xmax, eb.ymax)))
        return box;
    const auto* va = dynamic_cast<const Geometry::Multi_vertex_geometry*>(&a);
    const auto* vb = dynamic_cast<const Geometry::Multi_vertex_geometry*>(&b);
    // Without vertex lists on both sides the shapes tie here, and the address text and scores
    // decide.
    if (!va || !vb)
        return 0;
    if (const int count = three_way(va->get_point_count(), vb->get_point_count()))
        return count;
    // The counts are equal by now, so one index is valid in both shapes.
    for (int i = 0; i < va->get_point_count(); ++i) {
        const Geometry::Point_2D pa = va->get_xy(i);
        const Geometry::Point_2D pb = vb->get_xy(i);
        if (const int vertex = three_way(std::tie(pa.x, pa.y), std::tie(pb.x, pb.y)))
            return vertex;
    }
    return 0;
}

bool shapes_equal(const Geometry::Geometry& a, const Geometry::Geometry& b)
{
    return Geometry::Operator_equals::local()->execute(a, b, nullptr, nullptr);
}

// -1, 0 or 1 by location alone.
int compare_locations(Candidate& a, Candidate& b)
{
    const Geometry::Geometry& la = a.kept_shape();
    const Geometry::Geometry& lb = b.kept_shape();
    const bool a_point = is_point(la);
    const bool b_point = is_point(lb);
    if (a_point && b_point)
        return compare_points(la, lb);
    if (a_point != b_point)
        return a_point ? -1 : 1;
    if (shapes_equal(la, lb))
        return 0;
    return compare_shape_keys(la, lb);
}

} // namespace

bool compare_candidates(
    const std::shared_ptr<Candidate>& a, const std::shared_ptr<Candidate>& b, bool ascending_second_rank)
{
    if (const int location = compare_locations(*a, *b))
        return location < 0;
    const std::u16string& ta = a->get_match_address();
    const std::u16string& tb = b->get_match_address();
    // Exactly one text is empty here, so b being the empty one means a comes first.
    if (ta.empty() != tb.empty())
        return tb.empty();
    if (const int text = three_way(ta, tb))
        return text < 0;
    if (b->get_score() > a->get_score())
        return false;
    if (a->get_score() > b->get_score())
        return true;
    // With rank values 3 and 7, the ascending flag puts 3 first and otherwise 7 comes first.
    if (b->get_numeric_value() > a->get_numeric_value())
        return ascending_second_rank;
    if (a->get_numeric_value() > b->get_numeric_value())
        return !ascending_second_rank;
    // A full tie is false in both directions, as sorting requires of its comparison.
    return false;
}

bool same_candidates(const std::shared_ptr<Candidate>& a, const std::shared_ptr<Candidate>& b, bool compare_text)
{
    const Geometry::Geometry& la = a->kept_shape();
    const Geometry::Geometry& lb = b->kept_shape();
    const bool a_point = is_point(la);
    if (a_point != is_point(lb))
        return false;
    // Shape keys play no part here: other shapes count as duplicates only if the engine calls them
    // equal.
    if (a_point ? compare_points(la, lb) != 0 : !shapes_equal(la, lb))
        return false;
    if (!compare_text)
        return true;
    return a->get_match_address() == b->get_match_address();
}

} // namespace Vexa_runtimecore::Geocoding
