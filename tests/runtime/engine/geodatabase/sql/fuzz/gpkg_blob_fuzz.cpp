// Fuzz entry: a GeoPackage blob's header, validity, envelope and dump read
// only the blob's own bytes (an exactly sized copy), whatever its counts claim.

#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/gpkg_blob.h"
#include "geodatabase/sql/gpkg_geometry_dump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    auto blob = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, blob.get());
    Gdb::Gpkg_header header;
    const int header_status = Gdb::read_gpkg_header(blob.get(), size, header);
    // A valid blob has a readable header.
    if (Gdb::gpkg_blob_is_valid(blob.get(), size) == 1 && header_status != 0)
        std::abort();
    Gdb::Index_envelope envelope;
    Gdb::gpkg_blob_envelope(blob.get(), size, envelope);
    // The dump's text stays within a bound of the blob's size.
    std::string text;
    Gdb::dump_gpkg_geometry(blob.get(), size, text);
    if (text.size() > 64 + 50 * size)
        std::abort();
    return 0;
}
