#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geocoding {

class Memory_consumer;

// The byte budget of a locator's block caches, shared by the child locators
// of a composite. Consumers report every cache hit and miss.
class Memory_manager
{
public:
    virtual ~Memory_manager() = default;

    virtual void record_access(std::uint32_t consumer_index, bool hit) = 0;
    virtual void add_consumer(std::string name, std::shared_ptr<Memory_consumer> consumer) = 0;
    // Detaches the consumer (attach(0, nullptr)) and forgets it; the
    // consumers after it are told their new indices. Unknown consumers are ignored.
    virtual void remove_consumer(const std::shared_ptr<Memory_consumer>& consumer) = 0;
    virtual void set_limit(std::uint64_t bytes) = 0;
    virtual void get_statistics(
        std::uint64_t& min_total, std::uint64_t& current_total, std::uint64_t& max_total, std::uint64_t& fixed_total)
        = 0;
};

} // namespace Vexa_runtimecore::Geocoding
