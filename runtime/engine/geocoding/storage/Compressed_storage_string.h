#pragma once

#include "geocoding/storage/Compressed_storage.h"

namespace Vexa_runtimecore::Geocoding {

// A compressed storage of UTF-16 texts.
class Compressed_storage_string : public Compressed_storage<std::u16string>
{
};

} // namespace Vexa_runtimecore::Geocoding
