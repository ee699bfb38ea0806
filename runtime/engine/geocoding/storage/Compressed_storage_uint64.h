#pragma once

#include "geocoding/storage/Compressed_storage.h"

namespace Vexa_runtimecore::Geocoding {

// A compressed storage of 64-bit numbers.
class Compressed_storage_uint64 : public Compressed_storage<std::uint64_t>
{
};

} // namespace Vexa_runtimecore::Geocoding
