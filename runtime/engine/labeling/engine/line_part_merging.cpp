/*
 * Joins label parts that meet at shared ends into longer ones, in place. A first pass counts how
 * many part ends lie on each point, and each part then absorbs later parts through its free ends.
 * Joining and erasing must keep those counts in step with the list, since later parts read them to
 * decide whether their own ends are free.
 */
#include "labeling/engine/line_part_merging.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Vexa_runtimecore::Labeling {

namespace {

using Point_key = std::pair<double, double>;

Point_key key_of(const Geometry::Point_2D& p)
{
    return { p.x, p.y };
}

// How many parts start or end at each point (a closed part counts once).
class End_counts
{
public:
    void add(const Label_part& part, int delta)
    {
        const auto& points = part.points();
        counts_[key_of(points.front())] += delta;
        if (points.back() != points.front())
            counts_[key_of(points.back())] += delta;
    }
    bool is_free(const Geometry::Point_2D& p) const
    {
        const auto it = counts_.find(key_of(p));
        // Two ends are the part itself and one partner. With three or more the point is a junction
        // and stays unjoined.
        return it == counts_.end() || it->second <= 2;
    }

private:
    std::map<Point_key, int> counts_;
};

bool takes_part(const Label_part& part)
{
    return !part.points().empty() && part.is_finite();
}

using Points = std::vector<Geometry::Point_2D>;

enum class Join { none, both_start, both_end, b_follows, b_precedes };

// The first rule that joins b to a.
Join rule_for(const Points& a, const Points& b, bool first_free, bool last_free)
{
    if (first_free && b.front() == a.front())
        return Join::both_start;
    if (last_free && b.back() == a.back())
        return Join::both_end;
    if (last_free && b.front() == a.back())
        return Join::b_follows;
    if (first_free && b.back() == a.front())
        return Join::b_precedes;
    return Join::none;
}

void join(Points& a, const Points& b, Join rule)
{
    Points joined;
    switch (rule) {
    case Join::both_start:
        // The shared point is b's first, so it is left out of the reversed copy: a = 1,2 and b =
        // 1,3 give 3,1,2.
        joined.assign(b.rbegin(), b.rend() - 1);
        joined.insert(joined.end(), a.begin(), a.end());
        a = std::move(joined);
        break;
    case Join::both_end:
        a.insert(a.end(), b.rbegin() + 1, b.rend());
        break;
    case Join::b_follows:
        a.insert(a.end(), b.begin() + 1, b.end());
        break;
    case Join::b_precedes:
        joined.assign(b.begin(), b.end() - 1);
        joined.insert(joined.end(), a.begin(), a.end());
        a = std::move(joined);
        break;
    case Join::none:
        break;
    }
}

} // namespace

void merge_line_parts(std::vector<Label_part>& parts)
{
    std::size_t end = std::min(parts.size(), max_merged_parts);
    End_counts counts;
    for (std::size_t i = 0; i < end; ++i) {
        if (takes_part(parts[i]))
            counts.add(parts[i], 1);
    }
    for (std::size_t a = 0; a < end; ++a) {
        if (!takes_part(parts[a]))
            continue;
        const bool first_free = counts.is_free(parts[a].points().front());
        const bool last_free = counts.is_free(parts[a].points().back());
        if (!first_free && !last_free)
            continue;
        for (std::size_t b = a + 1; b < end;) {
            if (!takes_part(parts[b])) {
                ++b;
                continue;
            }
            const Points& other = parts[b].points();
            if (other != parts[a].points()) {
                const Join rule = rule_for(parts[a].points(), other, first_free, last_free);
                if (rule == Join::none) {
                    ++b;
                    continue;
                }
                counts.add(parts[a], -1);
                join(parts[a].edit_points(), other, rule);
                counts.add(parts[a], 1);
            }
            // The counts need b's points, so they are taken off before the erase destroys them.
            counts.add(parts[b], -1);
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(b));
            // Shrinking the limit keeps parts beyond the cap from sliding into the range, as their
            // ends were not counted.
            --end;
            // The longer part may now meet parts already passed over, so the scan restarts.
            b = a + 1;
        }
    }
}

} // namespace Vexa_runtimecore::Labeling
