#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geocoding {

class Input_stream;
class Storage_ex;

// Something named streams and storages open from: the locator's compound
// file or a storage nested in it. Every out argument may be null, and then
// that item is not delivered.
class Stream_factory
{
public:
    virtual ~Stream_factory() = default;

    // Null for an unknown name.
    virtual std::shared_ptr<Input_stream> open_stream(const std::string& name) = 0;
    // Null for an unknown name or an entry that is a plain stream.
    virtual std::shared_ptr<Storage_ex> open_storage(const std::string& name) = 0;
    virtual bool first_entry(bool* is_storage, std::int64_t* size, std::string* name) = 0;
    virtual bool next_entry(bool* is_storage, std::int64_t* size, std::string* name) = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
};

} // namespace Vexa_runtimecore::Geocoding
