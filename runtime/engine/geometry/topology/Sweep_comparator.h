#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/index/Treap.h"
#include "geometry/segments/Line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Segment;

// The left-to-right order of the segments crossing a horizontal sweep line,
// for the treap of the cracking sweeps. An element is a vertex of the shape
// naming the segment that starts at it. When two segments touch or cross
// within the tolerance the comparator notes it and answers -1 from then on,
// so the treap operation ends quickly and the sweep can split the pair.
class Sweep_comparator : public Treap::Comparator
{
public:
    // Codes of the intersection record.
    static constexpr int touching_or_crossing = 4;
    static constexpr int identical_segments = 5;
    // How far across, in tolerances, a point is still weighed against a
    // line rather than sorted to its side: no two segments farther apart
    // than that are ever found touching, which the simplicity test relies
    // on to skip sweeps over plainly apart shapes.
    static constexpr double reach = 10.0;
    // A segment's x range, the tolerance included on the right; an unknown
    // range has a NaN x_max.
    struct X_range
    {
        double x_min;
        double x_max;
    };

    // With report set the pair met is recorded (and identical segments
    // count as met); the cache is sized from the shape's vertex count now.
    Sweep_comparator(double tolerance, const Edit_shape& shape, bool report);

    int compare(const Treap& treap, int element, int node) override;
    // A changed or vanished element leaves the cache.
    void on_delete(int element) override { forget(element); }
    void on_set(int old_element) override { forget(old_element); }
    void on_end_search(int element) override { forget(element); }
    void on_add_uniq(int element) override { forget(element); }

    // The sweep moves on: comparisons now happen at this point. Called at
    // every event and cut, as is clear_intersection: kept inline.
    void set_sweep_point(const Point_2D& point)
    {
        sweep_point_ = point;
        cached_x_element_[0] = cached_x_element_[1] = -1;
        last_element_[0] = last_element_[1] = -1;
    }
    bool intersection_detected() const { return detected_; }
    // The pair met (code and the two elements); read after a detection.
    int get_intersection_code() const { return code_; }
    int get_intersection_element(int which) const { return which == 0 ? element_a_ : element_b_; }
    void clear_intersection()
    {
        detected_ = false;
        code_ = 0;
        element_a_ = element_b_ = -1;
    }
    int get_last_node() const { return last_node_; }
    int get_cache_size() const { return int(slots_.size()); }

protected:
    // A cache of up to most_slots slots, in place of the 67 the public
    // constructor allows.
    Sweep_comparator(double tolerance, const Edit_shape& shape, bool report, int most_slots);
    // The order of the segments starting at vertices a and b, b being the
    // segment of the node; for comparators whose elements stand for a
    // segment of the shape rather than being one.
    int compare_segments(int a, int b, int node);
    // The same for the elements a and b (dense keys, such as pool indices),
    // whose segments start at the vertices given. Most comparisons of a
    // crack sweep are settled on the x ranges alone, so those are kept by
    // element in one compact array and read first; the records are looked
    // up only when the ranges overlap.
    int compare_elements(int a, int vertex_a, int b, int vertex_b, int node)
    {
        if (detected_ || has_curves_ || !known(a) || !known(b))
            return compare_elements_slowly(a, vertex_a, b, vertex_b, node);
        return compare_known_ranges(a, vertex_a, b, vertex_b, node);
    }
    // compare_elements as far as the x ranges settle it, for a caller that
    // looks b's vertex up only when they do not: -1 or 1 as compare_elements
    // answers, 0 when it would go on to the segments or the ranges are not
    // both known.
    int compare_ranges(int a, int b, int node)
    {
        return known(a) ? compare_noted_range(ranges_[std::size_t(a)], b, node) : 0;
    }
    // compare_ranges for an element whose range the caller noted and holds:
    // an insertion compares it at every level, and reading it back from the
    // store, checked for being known each time, cost as much as the test.
    int compare_noted_range(const X_range& p, int b, int node)
    {
        if (detected_ || has_curves_ || std::isnan(p.x_max) || !known(b))
            return 0;
        const X_range& q = ranges_[std::size_t(b)];
        const int sign = q.x_min > p.x_max ? -1 : p.x_min > q.x_max ? 1 : 0;
        if (sign != 0)
            last_node_ = node;
        return sign;
    }
    // compare_noted_range for the comparisons of one insertion, which test
    // one noted range against the node at every level of the tree: what
    // does not change between them (the shape's curves, the range being
    // known, the store of ranges) is read once. For a caller that has
    // answered -1 on a detection already; refresh() after a comparison
    // went on to compare_elements, which may grow the store. Where the
    // ranges overlap, both known, the answer is 0, and compare_elements
    // would go straight on to compare_segments; where either is not
    // known, or none serves, it is `unknown`.
    class Noted_range_test
    {
    public:
        static constexpr int unknown = 2;

        Noted_range_test(Sweep_comparator& comparator, const X_range& range)
            : comparator_(comparator)
            , range_(range)
            , usable_(!comparator.has_curves_ && !std::isnan(range.x_max))
        {
            refresh();
        }
        int operator()(int b, int node) const
        {
            if (!usable_ || std::size_t(b) >= size_)
                return unknown;
            const X_range& q = ranges_[std::size_t(b)];
            if (std::isnan(q.x_max))
                return unknown;
            const int sign = q.x_min > range_.x_max ? -1 : range_.x_min > q.x_max ? 1 : 0;
            if (sign != 0)
                comparator_.last_node_ = node;
            return sign;
        }
        void refresh()
        {
            ranges_ = comparator_.ranges_.data();
            size_ = comparator_.ranges_.size();
        }

    private:
        Sweep_comparator& comparator_;
        const X_range range_;
        const bool usable_;
        const X_range* ranges_ = nullptr;
        std::size_t size_ = 0;
    };
    // Drops the cached record of the segment starting at the vertex.
    // Inline: every element leaving the sweep is forgotten, and most have
    // no record cached, which the slot tells.
    void forget(int element)
    {
        const int slot = slot_of(element);
        const int index = slots_[std::size_t(slot)];
        if (index != -1)
            release_record(slot, index, element);
    }
    // Room for the x ranges of elements 0 to n - 1.
    void reserve_ranges(int n) { ranges_.resize(std::size_t(std::max(n, 0)), X_range { nan_, nan_ }); }
    // Keeps the x range of a segment whose ends' x are known to the caller
    // (as take_range would read them from the shape), and hands it back.
    X_range note_range(int element, double x_a, double x_b)
    {
        if (std::size_t(element) >= ranges_.size())
            ranges_.resize(std::max(std::size_t(element) + 1, 2 * ranges_.size()), X_range { nan_, nan_ });
        const X_range range { std::min(x_a, x_b), std::max(x_a, x_b) + tolerance_ };
        ranges_[std::size_t(element)] = range;
        return range;
    }
    // Drops the x range kept for the element.
    void forget_range(int element)
    {
        if (std::size_t(element) < ranges_.size())
            ranges_[std::size_t(element)].x_max = nan_;
    }

private:
    static constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

    struct Record
    {
        int element = -1;
        // The straight segment's ends, bottom up; most comparisons read only
        // these, so its line is written the first time a test needs it.
        Point_2D start;
        Point_2D end;
        mutable Line line;
        mutable bool line_written = false;
        std::shared_ptr<Segment> curve;
        const Segment* active = nullptr;
        double x_min = 0.0;
        double x_max = 0.0; // the tolerance included
        double inverse_slope = 55555555.0; // dx/dy, for non-horizontal lines
        bool horizontal = false;
        bool is_curve = false;
    };

    Record& record_of(int element, int operand);
    bool known(int element) const
    {
        return std::size_t(element) < ranges_.size() && !std::isnan(ranges_[std::size_t(element)].x_max);
    }
    // Takes the element's x range unless known; false for a vertex starting
    // no segment.
    bool take_range(int element, int vertex);
    // compare_elements once both ranges are known.
    int compare_known_ranges(int a, int vertex_a, int b, int vertex_b, int node)
    {
        const X_range& p = ranges_[std::size_t(a)];
        const X_range& q = ranges_[std::size_t(b)];
        if (q.x_min > p.x_max) {
            last_node_ = node;
            return -1;
        }
        if (p.x_min > q.x_max) {
            last_node_ = node;
            return 1;
        }
        return compare_segments(vertex_a, vertex_b, node);
    }
    // compare_elements where a range is still to be taken, or none serves.
    int compare_elements_slowly(int a, int vertex_a, int b, int vertex_b, int node);
    void fill(Record& record, int element);
    int slot_of(int element) const
    {
        // The remainder by the slot count through a multiplication by its
        // precomputed inverse, exact for every 32-bit value: two look-ups
        // per comparison, and a division cost more than the rest of a
        // look-up.
        const std::uint64_t low = slot_magic_ * std::uint32_t(element & 0x7FFFFFFF);
        return int((unsigned __int128)low * slots_.size() >> 64);
    }
    // forget's work where the slot holds a record: freed if it is the
    // element's.
    void release_record(int slot, int index, int element);
    int intersection();
    int identical();
    bool on_line(const Point_2D& point, const Record& record) const;
    // The record's straight segment as a line.
    static const Line& line_of(const Record& record);
    int two_lines(const Record& p, const Record& q);
    int end_rule(const Record& p, const Record& q);
    int start_rule(const Record& p, const Record& q);
    int point_rule(const Point_2D& point, const Record& record, int sign);
    int horizontal_rule(const Record& h, const Record& l);
    int compare_curves(const Record& p, const Record& q);
    int compare_fine(const Record& p, const Record& q);

    const Edit_shape& shape_;
    bool detected_ = false;
    int code_ = 0;
    int element_a_ = -1;
    int element_b_ = -1;
    Record scratch_[2];
    int cached_x_element_[2] = { -1, -1 };
    int last_element_[2] = { -1, -1 };
    int last_node_ = -1;
    double cached_x_[2] = { 0.0, 0.0 };
    Point_2D cache_point_;
    Point_2D sweep_point_;
    double tolerance_;
    double wide_tolerance_;
    bool report_;
    bool has_curves_;
    std::vector<int> slots_; // record index or -1
    std::uint64_t slot_magic_ = 0; // 2^64 / the slot count, rounded up
    std::vector<int> free_records_;
    // A record exists only while it sits in a slot or on the free list, so
    // there are never more than slots. Each is made on first use: most
    // sweeps fill few slots.
    std::unique_ptr<std::optional<Record>[]> records_;
    int record_count_ = 0;
    std::vector<X_range> ranges_; // by element key
};

} // namespace Vexa_runtimecore::Geometry
