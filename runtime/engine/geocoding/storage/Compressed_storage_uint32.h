#pragma once

#include "geocoding/storage/Compressed_storage.h"

namespace Vexa_runtimecore::Geocoding {

// A compressed storage of 32-bit numbers.
class Compressed_storage_uint32 : public Compressed_storage<std::uint32_t>
{
};

} // namespace Vexa_runtimecore::Geocoding
