#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

class Memory_manager;

// A block cache of the locator data whose size the locator's Memory_manager
// sets. Sizes are byte counts, 64-bit so that budgets of 4 GiB and more
// neither wrap nor need clamping by the callers.
class Memory_consumer
{
public:
    virtual ~Memory_consumer() = default;

    // Memory held whatever the cache size.
    virtual std::uint64_t get_fixed_size() = 0;
    // The largest cache that can help; 0 for a consumer without a cache.
    virtual std::uint64_t get_max_cache_size() = 0;
    virtual std::uint64_t get_cache_size() = 0;
    virtual std::uint64_t get_min_cache_size() = 0;
    // Returns the size really set; the consumer may clamp the request.
    virtual std::uint64_t set_cache_size(std::uint64_t bytes) = 0;
    // Remembers where to report accesses (record_access(index, hit));
    // attach(0, nullptr) detaches. The manager outlives every attachment.
    virtual void attach(std::uint32_t index, Memory_manager* manager) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
