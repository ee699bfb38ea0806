// Fuzz entry: the input is a locator compound file. It opens or fails with
// Unsupported_file_format_exception; what opens enumerates, and every entry
// and substorage reads to its end within its size.

#include "fuzz_input_file.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Input_stream.h"
#include "geocoding/storage/Compound_file_input_stream.h"
#include "geocoding/storage/Compound_file_storage.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

void read_to_end(Geocoding::Input_stream& stream)
{
    const std::int64_t size = dynamic_cast<Geocoding::Compound_file_input_stream&>(stream).size();
    std::vector<char> buffer(977);
    std::int64_t total = 0;
    for (std::int32_t got; (got = stream.read(buffer.data(), static_cast<std::int32_t>(buffer.size()))) > 0;)
        total += got;
    if (total != size || !stream.at_end())
        std::abort();
}

// Entries and nested storages, a few levels and entries deep: children may
// name one storage many times.
void walk(Geocoding::Stream_factory& storage, int depth)
{
    std::vector<std::pair<std::string, bool>> entries;
    bool is_storage = false;
    std::string name;
    for (bool more = storage.first_entry(&is_storage, nullptr, &name); more && entries.size() < 64;
         more = storage.next_entry(&is_storage, nullptr, &name))
        entries.emplace_back(name, is_storage);
    for (const auto& [entry, nested] : entries) {
        if (auto stream = storage.open_stream(entry))
            read_to_end(*stream);
        if (!nested || depth >= 2)
            continue;
        try {
            if (auto child = storage.open_storage(entry))
                walk(*child, depth + 1);
        } catch (const Geocoding::Unsupported_file_format_exception&) { }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto storage = Geocoding::Compound_file_storage::create();
    try {
        storage->open(fuzz_input_file(data, size));
    } catch (const Geocoding::Unsupported_file_format_exception&) {
        if (storage->is_open())
            std::abort();
        return 0;
    }
    walk(*storage, 0);
    return 0;
}
