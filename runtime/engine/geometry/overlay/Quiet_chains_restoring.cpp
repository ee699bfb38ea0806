#include "geometry/overlay/Quiet_chains.h"

#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/overlay/ring_vertices.h"

#include <algorithm>
#include <unordered_set>

namespace Vexa_runtimecore::Geometry {

namespace {

// The topology's order of vertices: by y, then by x.
bool lower(const Point_2D& a, const Point_2D& b)
{
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

Point_2D lowest_of(const std::vector<Point_2D>& ring)
{
    return *std::min_element(ring.begin(), ring.end(), lower);
}

// Started at its lowest vertex, unless it starts there already (a ring
// through that vertex twice keeps the start the topology chose).
void rotate_to_lowest(std::vector<Point_2D>& ring)
{
    const auto lowest = std::min_element(ring.begin(), ring.end(), lower);
    if (lower(*lowest, ring.front()))
        std::rotate(ring.begin(), lowest, ring.end());
}

} // namespace

bool Quiet_chains::restore_rings(const Geometry& result, bool backwards, std::vector<Restored_ring>& rings) const
{
    const auto& polygon = static_cast<const Multi_path_impl&>(*result.get_impl());
    std::size_t matched = 0;
    for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
        const std::vector<Point_2D> ring = ring_vertices(polygon, p);
        const std::size_t n = ring.size();
        Restored_ring out { {}, false };
        out.points.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            out.points.push_back(ring[k]);
            const Point_2D& next = ring[(k + 1) % n];
            const auto range = by_end_.equal_range(ring[k]);
            for (auto it = range.first; it != range.second; ++it) {
                const Chain& chain = chains_[std::size_t(it->second.first)];
                const bool forward = it->second.second;
                if ((!forward && !backwards) || (forward ? chain.to : chain.from) != next)
                    continue;
                if (forward)
                    out.points.insert(out.points.end(), chain.inner.begin(), chain.inner.end());
                else
                    out.points.insert(out.points.end(), chain.inner.rbegin(), chain.inner.rend());
                out.changed = true;
                ++matched;
                break;
            }
        }
        rings.push_back(std::move(out));
    }
    if (matched == chains_.size())
        return true;
    // A chord not kept must have gone with both its ends.
    std::unordered_set<Point_2D, Key_hash> kept;
    for (int i = 0, count = polygon.get_point_count(); i < count; ++i)
        kept.insert(polygon.get_xy_unchecked(i));
    std::size_t covered = 0;
    for (const Chain& chain : chains_)
        if (kept.count(chain.from) == 0 && kept.count(chain.to) == 0)
            ++covered;
    return matched + covered == chains_.size();
}

void Quiet_chains::sort_by_start(std::vector<Restored_ring>::iterator first, std::vector<Restored_ring>::iterator last)
{
    std::stable_sort(
        first, last, [](const Restored_ring& a, const Restored_ring& b) { return lower(a.points[0], b.points[0]); });
}

std::shared_ptr<Geometry> Quiet_chains::polygon_of(const std::vector<Restored_ring>& rings)
{
    auto result = std::make_shared<Polygon>();
    auto& impl = static_cast<Multi_path_impl&>(*result->get_impl());
    for (const Restored_ring& ring : rings)
        impl.insert_path(-1, ring.points.data(), 0, int(ring.points.size()), true);
    impl.set_is_known_simple(1, 0.0);
    return result;
}

std::shared_ptr<Geometry> Quiet_chains::restore(const Geometry& dissolved) const
{
    std::vector<Restored_ring> rings;
    if (!restore_rings(dissolved, false, rings))
        return nullptr;
    // The dissolve gives its rings by their lowest vertices, which putting
    // the runs back may lower.
    bool by_lowest = true;
    for (std::size_t r = 1; r < rings.size() && by_lowest; ++r)
        by_lowest = !lower(rings[r].points[0], rings[r - 1].points[0]);
    for (Restored_ring& ring : rings)
        if (ring.changed)
            rotate_to_lowest(ring.points);
    if (by_lowest)
        sort_by_start(rings.begin(), rings.end());
    return polygon_of(rings);
}

bool Quiet_chains::follows_an_operand(const std::vector<Point_2D>& ring, double tolerance) const
{
    // It starts at an operand ring's first vertex and leaves it along that
    // ring's first segment: the topology follows an operand's ring only
    // from there, and gives every other ring another first edge.
    const auto range = first_segments_.equal_range(ring[0]);
    const Point_2D& second = ring[1];
    const double reach = 4.0 * tolerance;
    for (auto it = range.first; it != range.second; ++it) {
        const Point_2D& p = it->first;
        const Point_2D& q = it->second;
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double ex = second.x - p.x;
        const double ey = second.y - p.y;
        const double cross = dx * ey - dy * ex;
        if (dx * ex + dy * ey > 0.0 && cross * cross <= reach * reach * (dx * dx + dy * dy))
            return true;
    }
    return false;
}

std::shared_ptr<Geometry> Quiet_chains::restore_overlay(const Geometry& overlay, double tolerance) const
{
    const auto& polygon = static_cast<const Multi_path_impl&>(*overlay.get_impl());
    std::vector<Restored_ring> rings;
    if (!restore_rings(overlay, true, rings))
        return nullptr;
    // The rings the topology followed from an operand's first vertex come
    // first, as they are; the others start at their lowest vertex and
    // follow in the order of those vertices, which putting a run back may
    // lower.
    std::size_t first_other = rings.size();
    Point_2D last_lowest {};
    for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
        const std::vector<Point_2D> ring = ring_vertices(polygon, p);
        if (ring.size() < 2)
            return nullptr;
        const bool others_began = first_other != rings.size();
        if (follows_an_operand(ring, tolerance)) {
            if (others_began)
                return nullptr;
            continue;
        }
        const Point_2D lowest = lowest_of(ring);
        if (lower(lowest, ring[0]) || (others_began && lower(lowest, last_lowest)))
            return nullptr;
        if (!others_began)
            first_other = std::size_t(p);
        last_lowest = lowest;
        if (rings[std::size_t(p)].changed)
            rotate_to_lowest(rings[std::size_t(p)].points);
    }
    sort_by_start(rings.begin() + std::ptrdiff_t(first_other), rings.end());
    return polygon_of(rings);
}

} // namespace Vexa_runtimecore::Geometry
