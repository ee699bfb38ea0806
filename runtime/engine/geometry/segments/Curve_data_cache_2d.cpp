/*
 * Pairs a list in order of use with a hash index of iterators into it; both change together under
 * one mutex. A caller tries find first, which looks up through a borrowed pointer without copying
 * the segment, and on a miss computes the data and calls add. The lock is free between the two
 * calls, so add looks again and hands back what another thread stored meanwhile.
 */
#include "geometry/segments/Curve_data_cache_2d.h"

#include "common/threads/process_counters.h"
#include "common/threads/process_locks.h"
#include "geometry/segments/Segment.h"

#include <mutex>

namespace Vexa_runtimecore::Geometry {

namespace {

// A non-owning pointer for looking a caller's segment up in place.
std::shared_ptr<const Segment> borrowed(const Segment& segment)
{
    return std::shared_ptr<const Segment>(std::shared_ptr<const Segment>(), &segment);
}

} // namespace

Curve_data_cache_2d& Curve_data_cache_2d::instance()
{
    static Curve_data_cache_2d& cache = *new Curve_data_cache_2d;
    return cache;
}

std::size_t Curve_data_cache_2d::Key_hash::operator()(const std::shared_ptr<const Segment>& s) const
{
    return std::size_t(s->hash());
}

bool Curve_data_cache_2d::Key_equal::operator()(
    const std::shared_ptr<const Segment>& a, const std::shared_ptr<const Segment>& b) const
{
    return a->equals(*b);
}

bool Curve_data_cache_2d::find(const Segment& segment, std::shared_ptr<void>& data)
{
    std::lock_guard<std::mutex> lock(Common::curve_cache_mutex());
    const auto found = index_.find(borrowed(segment));
    if (found == index_.end()) {
        data.reset();
        return false;
    }
    // Splicing moves the node without invalidating its iterator, so the index needs no update.
    entries_.splice(entries_.end(), entries_, found->second);
    data = found->second->second;
    return true;
}

bool Curve_data_cache_2d::add(const Segment& segment, std::shared_ptr<void>& data)
{
    // The key copy is made outside the lock.
    std::unique_ptr<Geometry> copy = segment.clone();
    copy->drop_all_attributes();
    // The cache's own keys are not live curves: counted, they would hold the
    // bound above the entries and the cache would never shrink.
    const bool curve = static_cast<const Segment&>(*copy).is_curve();
    if (curve)
        Common::live_curve_count.fetch_sub(1);
    std::shared_ptr<const Segment> key(static_cast<const Segment*>(copy.release()), [curve](const Segment* s) {
        // Restores the count taken off above, because the curve's destructor subtracts one again;
        // the key's whole life thus nets to zero.
        if (curve)
            Common::live_curve_count.fetch_add(1);
        delete s;
    });
    // trim takes the same non-recursive mutex, so it must finish before the lock below.
    trim();
    std::lock_guard<std::mutex> lock(Common::curve_cache_mutex());
    const auto found = index_.find(key);
    if (found != index_.end()) {
        entries_.splice(entries_.end(), entries_, found->second);
        data = found->second->second;
        return true;
    }
    entries_.emplace_back(key, data);
    index_.emplace(key, std::prev(entries_.end()));
    return false;
}

std::size_t Curve_data_cache_2d::size()
{
    std::lock_guard<std::mutex> lock(Common::curve_cache_mutex());
    return entries_.size();
}

void Curve_data_cache_2d::trim()
{
    std::lock_guard<std::mutex> lock(Common::curve_cache_mutex());
    const double live = double(Common::live_curve_count.load());
    // With 100 live curves, 121 entries exceed the bound of 120 and are cut to 100; with none
    // live, 11 entries are cut to zero.
    if (!(double(entries_.size()) > live * 1.1 + 10.0))
        return;
    while (double(entries_.size()) > live && !entries_.empty()) {
        // The index goes first: its lookup reads the key that pop_front releases.
        index_.erase(entries_.front().first);
        entries_.pop_front();
    }
}

} // namespace Vexa_runtimecore::Geometry
