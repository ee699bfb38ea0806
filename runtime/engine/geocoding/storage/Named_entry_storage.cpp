/*
 * Resolves names to entry indices through names_ and leaves the opening to the derived class. The
 * derived class fills the map and advances cursor_, which is shared, so first_entry also restarts
 * an enumeration already under way.
 */
#include "geocoding/storage/Named_entry_storage.h"

namespace Vexa_runtimecore::Geocoding {

std::shared_ptr<Input_stream> Named_entry_storage::open_stream(const std::string& name)
{
    const auto found = names_.find(name);
    return found == names_.end() ? nullptr : open_stream_at(found->second);
}

std::shared_ptr<Storage_ex> Named_entry_storage::open_storage(const std::string& name)
{
    const auto found = names_.find(name);
    return found == names_.end() ? nullptr : open_storage_at(found->second);
}

bool Named_entry_storage::first_entry(bool* is_storage, std::int64_t* size, std::string* name)
{
    cursor_ = 0;
    return next_entry(is_storage, size, name);
}

} // namespace Vexa_runtimecore::Geocoding
