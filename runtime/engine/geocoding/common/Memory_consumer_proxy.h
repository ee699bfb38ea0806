#pragma once

#include "geocoding/common/Memory_consumer.h"

namespace Vexa_runtimecore::Geocoding {

// A consumer whose memory is mostly an inner consumer's: the cache figures
// and attachment are the inner one's, the fixed size adds the proxy's own.
class Memory_consumer_proxy : public Memory_consumer
{
public:
    std::uint64_t get_fixed_size() override;
    std::uint64_t get_max_cache_size() override;
    std::uint64_t get_cache_size() override;
    std::uint64_t get_min_cache_size() override;
    std::uint64_t set_cache_size(std::uint64_t bytes) override;
    void attach(std::uint32_t index, Memory_manager* manager) override;

    virtual Memory_consumer* get_inner_consumer() { return nullptr; }
    virtual std::uint64_t get_own_size() { return 0; }
};

} // namespace Vexa_runtimecore::Geocoding
