#pragma once

#include "geocoding/storage/Stream_factory.h"

namespace Vexa_runtimecore::Geocoding {

// A Stream_factory whose entries are also reached by index.
class Storage_ex : public Stream_factory
{
public:
    // Reads block `block_number` of the entry's chain into `buffer`, at most
    // `capacity` bytes, and returns the bytes stored (0 for a block the entry
    // does not have).
    virtual std::int32_t read_block(
        std::int32_t entry, std::int64_t block_number, std::uint8_t* buffer, std::int32_t capacity)
        = 0;
    virtual std::shared_ptr<Storage_ex> open_storage_at(std::int32_t entry) = 0;
    virtual std::shared_ptr<Input_stream> open_stream_at(std::int32_t entry) = 0;
    // False for an index the storage does not have.
    virtual bool entry_info(std::int32_t entry, bool* is_storage, std::int64_t* size, std::string* name) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
