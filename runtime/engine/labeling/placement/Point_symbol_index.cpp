/*
 * Finds a point symbol that a label runs into without testing all of them. Rebuilding files each
 * usable part under its symbol's reach and sorts by x; a query then walks one x window per list
 * and leaves the exact decision to conflicts_with_point_symbol_of_part. Entries hold plain
 * pointers to the families, so once a family has gone the index must be rebuilt before the next
 * query.
 */
#include "labeling/placement/Point_symbol_index.h"

#include "labeling/classes/Extent.h"
#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/point_symbol_conflicts.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Labeling {

void Point_symbol_index::rebuild(const std::vector<std::shared_ptr<Feature_family>>& families, double unit_size)
{
    lists_.clear();
    for (const auto& family : families) {
        if (family->geometry_kind != Feature_family::point)
            continue;
        // Symbol size 16 and unit size 2 give a reach of 16 + 2 = 18.
        const double reach = family->symbol_size * unit_size / 2 + unit_size;
        // A NaN key would break the ordering of the map.
        if (!std::isfinite(reach))
            continue;
        for (std::size_t part = 0; part < family->working_parts.size(); ++part) {
            const auto& points = family->working_parts[part].points();
            if (!points.empty() && std::isfinite(points.front().x))
                lists_[reach].push_back({ points.front().x, family.get(), part });
        }
    }
    for (auto& list : lists_)
        std::stable_sort(
            list.second.begin(), list.second.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
}

const Feature_family* Point_symbol_index::first_conflicting(const Label_footprint& footprint, const Extent& view,
    const Feature_family* skip, const Feature_family* also_skip) const
{
    const double xmin = footprint.envelope.xmin;
    const double xmax = footprint.envelope.xmax;
    // Written negated so that a NaN bound also ends here.
    if (!(xmin <= xmax))
        return nullptr;
    // A label over the world's left edge meets symbols one period away too.
    const double wrap = view.world_width();
    const double shifts[] = { 0, wrap, -wrap };
    const std::size_t count = wrap > 0 ? 3 : 1;
    for (const auto& [reach, entries] : lists_) {
        for (std::size_t k = 0; k < count; ++k) {
            // With a world width of 360 and a reach of 2, a label from -185 to -175 also looks at
            // 173 to 187.
            const double low = xmin + shifts[k] - reach;
            const double high = xmax + shifts[k] + reach;
            auto it = std::lower_bound(
                entries.begin(), entries.end(), low, [](const Entry& e, double x) { return e.x < x; });
            for (; it != entries.end() && it->x <= high; ++it) {
                if (it->family == skip || it->family == also_skip)
                    continue;
                if (conflicts_with_point_symbol_of_part(*it->family, footprint, view, it->part))
                    return it->family;
            }
        }
    }
    return nullptr;
}

} // namespace Vexa_runtimecore::Labeling
