// Fuzz entry: MATCH filter texts ("|"-joined Base64 shape buffers) decode to
// envelopes or raise the importer's exception, and shape bytes of any length
// give an envelope without reading past them.

#include "geodatabase/shapefile/shapefile_match.h"

#include "common/errors/Exception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    try {
        Gdb::decode_filter_envelopes(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Vexa_runtimecore::Common::Exception&) {
    } catch (const std::length_error&) { }
    auto bytes = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, bytes.get());
    Gdb::shape_envelope(bytes.get(), size);
    return 0;
}
