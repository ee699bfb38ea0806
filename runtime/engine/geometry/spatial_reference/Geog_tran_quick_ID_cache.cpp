/*
 * Remembers the datum shift for a pair of codes as at most two step codes with direction flags,
 * and builds the chain anew on each lookup. A pair is stored once, as the path from the smaller
 * code to the larger, and a lookup the other way asks for the reverse. instance seeds the table
 * with built-in pairs unless the defaults came from a file, and add_transformation puts in further
 * ones. The table is bounded: a ring of keys names the entry that insert drops when it is full.
 */
#include "geometry/spatial_reference/Geog_tran_quick_ID_cache.h"

#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geog_tran_defaults.h"
#include "geometry/spatial_reference/Geographic_transformation.h"
#include "geometry/spatial_reference/Geographic_transformation_impl.h"
#include "geometry/spatial_reference/make_composite_transformation.h"

#include <exception>
#include <new>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// One row leads from one code to another in up to two steps, each with a reversed flag; a code of
// 0 means no step. Rows may start at the larger code, since stored_path turns them round.
struct Built_in_pair
{
    int from;
    int to;
    int first;
    bool first_reversed;
    int second;
    bool second_reversed;
};

// Pairs without steps are remembered as needing no shift.
constexpr Built_in_pair built_in_pairs[] = {
    { 4326, 4269, 108190, false, 0, false },
    { 4326, 4267, 1172, true, 0, false },
    { 4326, 4230, 1133, true, 0, false },
    { 4326, 4258, 1149, true, 0, false },
    { 4326, 4284, 15865, true, 0, false },
    { 4326, 4490, 0, false, 0, false },
    { 4269, 4267, 1188, false, 1172, true },
    { 4269, 4203, 0, false, 0, false },
    { 4269, 4230, 0, false, 0, false },
    { 4269, 4258, 0, false, 0, false },
    { 4269, 4314, 0, false, 0, false },
    { 4269, 4284, 108190, true, 15865, true },
    { 4269, 4490, 0, false, 0, false },
    { 4267, 4203, 0, false, 0, false },
    { 4267, 4230, 0, false, 0, false },
    { 4267, 4258, 0, false, 0, false },
    { 4267, 4314, 0, false, 0, false },
    { 4267, 4490, 0, false, 0, false },
    { 4203, 4230, 0, false, 0, false },
    { 4203, 4258, 0, false, 0, false },
    { 4203, 4314, 0, false, 0, false },
    { 4203, 4284, 0, false, 0, false },
    { 4203, 4490, 0, false, 0, false },
    { 4230, 4258, 1133, false, 1149, true },
    { 4230, 4284, 1133, false, 15865, true },
    { 4230, 4490, 0, false, 0, false },
    { 4258, 4284, 1149, false, 15865, true },
    { 4258, 4490, 0, false, 0, false },
    { 4314, 4284, 1778, false, 1310, true },
    { 4314, 4490, 0, false, 0, false },
    { 4284, 4490, 0, false, 0, false },
};

// The stored path runs from the smaller code: from a larger one the steps
// are taken in reverse order, each inverted.
Geog_tran_quick_ID_cache::GeogTransformDescriptor stored_path(
    int from, int to, int first, bool first_inverse, int second, bool second_inverse, int steps)
{
    Geog_tran_quick_ID_cache::GeogTransformDescriptor path { first, second, first_inverse, second_inverse };
    // The row 4269 to 4267 has 1188 forward, then 1172 reversed; it is stored from 4267 as 1172
    // forward, then 1188 reversed. With one step only the flag flips: 4326 to 4269 by 108190
    // forward is stored as 108190 reversed.
    if (from > to) {
        if (steps == 2)
            path = { second, first, !second_inverse, !first_inverse };
        else
            path.first_inverse = !first_inverse;
    }
    return path;
}

} // namespace

// Both orders of a pair give the same key and hash. The sums are unsigned, so they may wrap, and
// the masks keep the result non-negative as a signed value.
Geog_tran_quick_ID_cache::Geog_transform_key::Geog_transform_key(int a, int b)
    : smaller(a < b ? a : b)
    , larger(a < b ? b : a)
{
    std::uint32_t h = (static_cast<std::uint32_t>(smaller) + 22193460u) & 0x7FFFFFFFu;
    hash = static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(larger) + (h >> 2) + (h << 6) + 529145581u) & 0x7FFFFFFFu);
}

std::shared_ptr<Geog_tran_quick_ID_cache> Geog_tran_quick_ID_cache::instance()
{
    // The quick-cache lock may be held while the defaults' lock is taken,
    // never the reverse.
    static std::recursive_mutex& mutex = *new std::recursive_mutex;
    static std::shared_ptr<Geog_tran_quick_ID_cache>& cache = *new std::shared_ptr<Geog_tran_quick_ID_cache>;
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (cache == nullptr) {
        auto made = std::make_shared<Geog_tran_quick_ID_cache>();
        std::exception_ptr failure;
        bool from_file = false;
        // A failed load still yields a cache with the built-in pairs. It is stored before the
        // error is rethrown, so the first caller sees the error and later ones get the cache.
        // Running out of memory leaves the cache unset, and the next call builds it anew.
        try {
            from_file = Geog_tran_defaults::instance()->is_loaded_from_file();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        if (!from_file) {
            // made is not shared yet, so insert needs no lock here.
            for (const Built_in_pair& pair : built_in_pairs)
                made->insert(Geog_transform_key(pair.from, pair.to),
                    stored_path(pair.from, pair.to, pair.first, pair.first_reversed, pair.second, pair.second_reversed,
                        pair.second != 0 ? 2 : 1));
        }
        cache = made;
        if (failure != nullptr)
            std::rethrow_exception(failure);
    }
    return cache;
}

// Once the cache is shared, the caller must hold mutex_. next_ is the slot to fill next and, after
// the ring has wrapped, that of the oldest entry, which is dropped first.
void Geog_tran_quick_ID_cache::insert(const Geog_transform_key& key, const GeogTransformDescriptor& descriptor)
{
    if (occupied_[static_cast<std::size_t>(next_)]) {
        occupied_[static_cast<std::size_t>(next_)] = false;
        table_.erase(ring_[static_cast<std::size_t>(next_)]);
    }
    auto found = table_.find(key);
    if (found != table_.end()) {
        found->second = descriptor;
        return;
    }
    table_.emplace(key, descriptor);
    ring_[static_cast<std::size_t>(next_)] = key;
    occupied_[static_cast<std::size_t>(next_)] = true;
    next_ = (next_ + 1) % capacity;
}

std::shared_ptr<Composite_geographic_transformation> Geog_tran_quick_ID_cache::find_transformation(
    int from, int to) const
{
    Geog_transform_key key(from, to);
    GeogTransformDescriptor descriptor;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        auto found = table_.find(key);
        // Null means the pair is unknown; a pair known to need no shift goes on with codes of 0.
        if (found == table_.end())
            return nullptr;
        // Copied out so that the chain is built without holding the lock, even if the entry is
        // dropped meanwhile.
        descriptor = found->second;
    }
    return make_composite_transformation(
        descriptor.first_code, descriptor.first_inverse, descriptor.second_code, descriptor.second_inverse, from > to);
}

void Geog_tran_quick_ID_cache::add_transformation(int from, int to, const Composite_geographic_transformation& chain)
{
    int steps = chain.get_size();
    // A descriptor has room for two steps, so longer chains are not remembered. An empty chain is
    // stored with codes of 0, as needing no shift.
    if (steps > 2)
        return;
    int codes[2] = { 0, 0 };
    bool inverse[2] = { false, false };
    for (int i = 0; i < steps; ++i) {
        auto step = chain.get_at(i);
        codes[i] = step->get_wkid();
        inverse[i] = static_cast<const Geographic_transformation_impl&>(*step).is_inverse();
    }
    GeogTransformDescriptor path = stored_path(from, to, codes[0], inverse[0], codes[1], inverse[1], steps);
    Geog_transform_key key(from, to);
    // One lock covers the test and the insertion, so the first path stored for a pair stays;
    // insert alone would overwrite it.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (table_.find(key) == table_.end())
        insert(key, path);
}

std::size_t Geog_tran_quick_ID_cache::size() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return table_.size();
}

} // namespace Vexa_runtimecore::Geometry
