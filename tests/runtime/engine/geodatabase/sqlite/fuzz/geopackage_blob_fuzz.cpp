// Fuzz entry: a stored GeoPackage blob's header is checked without reading
// past the blob, and the offset it gives leaves at least one byte of WKB.

#include "common/errors/Exception.h"
#include "geodatabase/sqlite/geopackage_blob.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input, so a read past it is caught.
    const std::vector<std::uint8_t> blob(data, data + size);
    try {
        const std::size_t offset = Vexa_runtimecore::Geodatabase::geopackage_wkb_offset(blob.data(), blob.size(), 4326);
        if (offset >= size)
            std::abort();
    } catch (const Vexa_runtimecore::Common::Exception&) { }
    return 0;
}
