/*
 * Shortens the operands' rings and records what restoring them needs, all in the constructor. One
 * search is built over every operand before any is replaced, so runs are judged against the
 * original rings; the rings are then rewritten, and their first segments indexed last. An early
 * return leaves the operands untouched and empty() true.
 */
#include "geometry/overlay/Quiet_chains.h"

#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/overlay/Quiet_run_search.h"
#include "geometry/overlay/ring_vertices.h"

#include <functional>

namespace Vexa_runtimecore::Geometry {

namespace {

// Without a simple ring long enough for one run there is nothing to do.
bool has_long_ring(const std::shared_ptr<Geometry>& operand, char simple)
{
    if (!operand || !simple)
        return false;
    const auto& polygon = static_cast<const Multi_path_impl&>(*operand->get_impl());
    // The same least ring size that quiet_runs asks for before it looks for a run.
    for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p)
        if (polygon.get_path_size(p) >= Quiet_run_search::shortest_run + 3)
            return true;
    return false;
}

} // namespace

std::size_t Quiet_chains::Key_hash::operator()(const Point_2D& p) const
{
    // The factor keeps points with swapped coordinates, such as (1, 2) and (2, 1), from colliding
    // by design.
    const std::hash<double> h;
    return h(p.x) * 31 + h(p.y);
}

Quiet_chains::Quiet_chains(
    std::vector<std::shared_ptr<Geometry>>& operands, const std::vector<char>& simple, double margin, Run_test test)
{
    bool worth = false;
    for (std::size_t i = 0; i < operands.size() && !worth; ++i)
        worth = has_long_ring(operands[i], simple[i]);
    if (!worth)
        return;
    // No search comes back when a coordinate is not finite or too many segments are too wide for
    // the grid.
    std::optional<Quiet_run_search> search = Quiet_run_search::over(operands, margin, test);
    if (!search)
        return;
    for (int i = 0; i < int(operands.size()); ++i) {
        if (!operands[std::size_t(i)] || !simple[std::size_t(i)])
            continue;
        const auto& polygon = static_cast<const Multi_path_impl&>(*operands[std::size_t(i)]->get_impl());
        std::shared_ptr<Polygon> replaced;
        for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
            const std::vector<Point_2D> ring = ring_vertices(polygon, p);
            std::vector<Point_2D> kept;
            // The first vertex not yet copied into kept.
            int copied = 0;
            // Runs come in ring order and never overlap, which copying up to each start relies on.
            // In a ring of 100 vertices with the one run (0, 64), vertex 0 is kept, 1 to 63 go
            // into the chain and 64 to 99 follow: 37 stay.
            for (const auto& [start, m] : search->quiet_runs(ring, i, p)) {
                const Point_2D& from = ring[std::size_t(start)];
                const Point_2D& to = ring[std::size_t(start + m)];
                kept.insert(kept.end(), ring.begin() + copied, ring.begin() + start + 1);
                copied = start + m;
                const int chain = int(chains_.size());
                chains_.push_back(
                    { from, to, std::vector<Point_2D>(ring.begin() + start + 1, ring.begin() + start + m) });
                // Filed under both ends, since a ring walked backwards meets the chord's end
                // first.
                by_end_.emplace(from, std::make_pair(chain, true));
                by_end_.emplace(to, std::make_pair(chain, false));
            }
            // A run has at least one segment, so zero means none was found.
            if (copied == 0) {
                if (replaced)
                    static_cast<Multi_path_impl&>(*replaced->get_impl()).add_path(polygon, p, true);
                continue;
            }
            kept.insert(kept.end(), ring.begin() + copied, ring.end());
            // Created at the first shortened ring; the earlier rings are copied in so that ring
            // order holds.
            if (!replaced) {
                replaced = std::make_shared<Polygon>();
                for (int q = 0; q < p; ++q)
                    static_cast<Multi_path_impl&>(*replaced->get_impl()).add_path(polygon, q, true);
            }
            static_cast<Multi_path_impl&>(*replaced->get_impl())
                .insert_path(-1, kept.data(), 0, int(kept.size()), true);
        }
        // Only the vector's pointer changes; the original geometry stays intact for other holders.
        if (replaced)
            operands[std::size_t(i)] = std::move(replaced);
    }
    if (chains_.empty())
        return;
    // Read after the replacement, because a run starting at vertex 0 makes the chord the ring's
    // first segment.
    for (const auto& operand : operands) {
        if (!operand)
            continue;
        const auto& polygon = static_cast<const Multi_path_impl&>(*operand->get_impl());
        for (int p = 0, paths = polygon.get_path_count(); p < paths; ++p) {
            const int start = polygon.get_path_start(p);
            if (polygon.get_path_size(p) >= 2)
                first_segments_.emplace(polygon.get_xy_unchecked(start), polygon.get_xy_unchecked(start + 1));
        }
    }
}

} // namespace Vexa_runtimecore::Geometry
