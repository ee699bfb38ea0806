#pragma once

#include "geocoding/storage/Storage_ex.h"

#include <unordered_map>

namespace Vexa_runtimecore::Geocoding {

// A storage whose names map to its entry indices: opening by name is
// opening at the index, and an enumeration starts over at index 0.
class Named_entry_storage : public Storage_ex
{
public:
    std::shared_ptr<Input_stream> open_stream(const std::string& name) override;
    std::shared_ptr<Storage_ex> open_storage(const std::string& name) override;
    bool first_entry(bool* is_storage, std::int64_t* size, std::string* name) override;

protected:
    // A repeated name finds its last entry.
    std::unordered_map<std::string, std::int32_t> names_;
    std::size_t cursor_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
