#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// What the caller decides for a locator it opens. These always win over
// "UseManagedDictionaries" and "RuntimeMemoryLimit" in a locator property
// file, which have no effect.
struct Locator_settings
{
    std::uint64_t memory_limit = 419430400; // bytes (400 MiB); 64-bit, as the memory budget is
    bool preload_dictionaries = true;
    bool cache_relations = true;
    bool exclude_redundant_relations = false;
};

} // namespace Vexa_runtimecore::Geocoding
