#include "geocoding/common/Memory_consumer_proxy.h"

namespace Vexa_runtimecore::Geocoding {

std::uint64_t Memory_consumer_proxy::get_fixed_size()
{
    Memory_consumer* inner = get_inner_consumer();
    return get_own_size() + (inner ? inner->get_fixed_size() : 0);
}

std::uint64_t Memory_consumer_proxy::get_max_cache_size()
{
    Memory_consumer* inner = get_inner_consumer();
    return inner ? inner->get_max_cache_size() : 0;
}

std::uint64_t Memory_consumer_proxy::get_cache_size()
{
    Memory_consumer* inner = get_inner_consumer();
    return inner ? inner->get_cache_size() : 0;
}

std::uint64_t Memory_consumer_proxy::get_min_cache_size()
{
    Memory_consumer* inner = get_inner_consumer();
    return inner ? inner->get_min_cache_size() : 0;
}

std::uint64_t Memory_consumer_proxy::set_cache_size(std::uint64_t bytes)
{
    Memory_consumer* inner = get_inner_consumer();
    return inner ? inner->set_cache_size(bytes) : 0;
}

void Memory_consumer_proxy::attach(std::uint32_t index, Memory_manager* manager)
{
    if (Memory_consumer* inner = get_inner_consumer())
        inner->attach(index, manager);
}

} // namespace Vexa_runtimecore::Geocoding
