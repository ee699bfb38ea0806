#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

namespace Vexa_runtimecore::Geometry {

class Segment;

// The process-wide cache of derived curve data (an arc's ellipse data, a
// Bezier's measures), so that equal curves share one computation. Keys are
// attribute-free private copies of segments, compared exactly; the data is
// opaque and shared with the segments that use it. Trimmed before each add
// once it holds more than live x 1.1 + 10 entries (live: the curves alive in
// the process), down to live entries, least recently used first. All of it
// runs under Common::curve_cache_mutex().
class Curve_data_cache_2d
{
public:
    static Curve_data_cache_2d& instance();

    // True and the cached data when an equal segment is cached (the entry
    // becomes the most recently used); false and null otherwise.
    bool find(const Segment& segment, std::shared_ptr<void>& data);
    // When an equal segment is cached, data becomes its data and the result
    // is true; else the segment (without attributes) is cached with data.
    bool add(const Segment& segment, std::shared_ptr<void>& data);
    std::size_t size();

private:
    Curve_data_cache_2d() = default;

    struct Key_hash
    {
        std::size_t operator()(const std::shared_ptr<const Segment>& s) const;
    };
    struct Key_equal
    {
        bool operator()(const std::shared_ptr<const Segment>& a, const std::shared_ptr<const Segment>& b) const;
    };
    using Entry = std::pair<std::shared_ptr<const Segment>, std::shared_ptr<void>>;
    using Entries = std::list<Entry>;

    void trim();

    Entries entries_; // least recently used first
    std::unordered_map<std::shared_ptr<const Segment>, Entries::iterator, Key_hash, Key_equal> index_;
};

} // namespace Vexa_runtimecore::Geometry
