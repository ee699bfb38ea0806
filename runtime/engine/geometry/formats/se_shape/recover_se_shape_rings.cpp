#include "geometry/formats/se_shape/recover_se_shape_rings.h"

#include "geometry/formats/se_shape/se_shape_layout.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_map>

namespace Vexa_runtimecore::Geometry {

namespace {

struct Stored_point
{
    std::int64_t x;
    std::int64_t y;
    bool operator==(const Stored_point& other) const { return x == other.x && y == other.y; }
};

struct Stored_point_hash
{
    std::size_t operator()(const Stored_point& p) const
    {
        return std::hash<std::int64_t>()(p.x) * 31 + std::hash<std::int64_t>()(p.y);
    }
};

enum class Ring_state {
    first, // the ring's first point
    inner_start, // the point after a closing point: it may start a ring of its own
    closed, // the point closed the ring or a ring started inside it
    inside,
};

// The inner ring starts found in the current ring: L holds the stored index
// of the point before each start (the closing point of the ring before it),
// H the position in L of each start point.
class Inner_ring_starts
{
public:
    void clear()
    {
        indices_.clear();
        points_.clear();
        positions_.clear();
    }

    void add(std::int64_t stored_index, const Stored_point& start)
    {
        indices_.push_back(stored_index);
        points_.push_back(start);
        positions_[start] = indices_.size() - 1;
    }

    // Closes the inner ring that started at p, when one did: the rings
    // started after it fold back into it. False when no inner ring started
    // at p.
    bool close_at(const Stored_point& p)
    {
        const auto found = positions_.find(p);
        if (found == positions_.end())
            return false;
        const std::size_t keep = found->second + 1;
        for (std::size_t i = keep; i < indices_.size(); ++i) {
            const auto entry = positions_.find(points_[i]);
            if (entry != positions_.end() && entry->second == i)
                positions_.erase(entry);
        }
        indices_.resize(keep);
        points_.resize(keep);
        return true;
    }

    const std::vector<std::int64_t>& indices() const { return indices_; }

private:
    std::vector<std::int64_t> indices_;
    std::vector<Stored_point> points_;
    std::unordered_map<Stored_point, std::size_t, Stored_point_hash> positions_;
};

} // namespace

void recover_se_shape_rings(
    Packed_integer_stream xy, std::int64_t stored_count, std::vector<std::int64_t>& starts, std::int64_t& vertex_count)
{
    Inner_ring_starts inner;
    std::vector<std::int64_t> merged;
    Stored_point point { 0, 0 };
    Stored_point ring_first { 0, 0 };
    Ring_state state = Ring_state::first;
    bool after_separator = true;
    // Stored indices less shift are vertex indices: each part adds its first
    // slot and the separator after it, each inner ring its closing point.
    std::int64_t shift = 0;
    for (std::int64_t i = 0; i <= stored_count; ++i) {
        if (after_separator)
            state = Ring_state::first;
        else
            state = state == Ring_state::closed ? Ring_state::inner_start : Ring_state::inside;
        after_separator = false;
        // The scan ends on a separator of its own.
        bool separator = i == stored_count;
        if (!separator) {
            point.x = add_packed_delta(point.x, xy.next());
            point.y = add_packed_delta(point.y, xy.next());
            separator = point.x == Se_shape_layout::separator_x && point.y == Se_shape_layout::separator_y;
        }
        if (separator) {
            const std::vector<std::int64_t>& found = inner.indices();
            if (!found.empty()) {
                const std::int64_t n = std::int64_t(found.size());
                vertex_count -= n;
                std::vector<std::int64_t> converted;
                converted.reserve(found.size());
                for (const std::int64_t index : found)
                    converted.push_back(index - shift++);
                // The old starts come first among equals.
                merged.clear();
                std::merge(
                    starts.begin(), starts.end(), converted.begin(), converted.end(), std::back_inserter(merged));
                const std::int64_t last = converted.back();
                for (std::int64_t& start : merged)
                    if (start > last)
                        start -= n;
                starts.swap(merged);
            }
            shift += 2;
            inner.clear();
            after_separator = true;
            continue;
        }
        switch (state) {
        case Ring_state::first:
            ring_first = point;
            inner.clear();
            break;
        case Ring_state::inner_start:
            inner.add(i - 1, point);
            break;
        default:
            if (point.x == Se_shape_layout::nan_integer)
                break;
            if (point == ring_first) {
                inner.clear();
                state = Ring_state::closed;
            } else if (inner.close_at(point)) {
                state = Ring_state::closed;
            }
            break;
        }
    }
}

} // namespace Vexa_runtimecore::Geometry
