// Fuzz entry: a spatial-type blob's envelope and validity checks read only
// the blob's own bytes (an exactly sized copy), whatever its varints claim.

#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/Spatial_reference_record.h"
#include "geodatabase/sql/st_blob.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    auto blob = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, blob.get());
    Gdb::Spatial_reference_record reference;
    Gdb::Index_envelope envelope;
    const int status = Gdb::st_blob_envelope(blob.get(), size, reference, envelope);
    // The checks of validity read the stored envelope of a blob of more than
    // ten points (not its coordinate stream): that envelope then reads.
    Gdb::St_header header;
    if (Gdb::st_blob_is_valid(blob.get(), size) && Gdb::read_st_header(blob.get(), header) == 0
        && header.point_count > 10 && status != 0)
        std::abort();
    return 0;
}
