// Fuzz entry: reads the input as WKB. A geometry read is written back in both
// byte orders and read again, which must give the same geometry (rings of no
// area possibly reversed, which no reader can tell); only the
// engine's own failures may end a reading, and the buffer's byte-order flag
// is always given back.

#include "common/errors/Exception.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    Byte_buffer buffer(std::int32_t(bytes.size()), bytes.data());
    buffer.little_endian = size % 2 == 0;
    const bool flag = buffer.little_endian;
    std::shared_ptr<Geometry> geometry;
    try {
        geometry = Operator_import_from_WKB::local()->execute(0, 0, buffer, nullptr);
    } catch (const Vexa_runtimecore::Common::Exception&) {
        if (buffer.little_endian != flag)
            std::abort();
        return 0;
    }
    if (buffer.little_endian != flag)
        std::abort();
    for (bool little_endian : { true, false }) {
        try {
            const auto writer = Operator_export_to_WKB::local();
            std::vector<std::uint8_t> written(std::size_t(writer->execute(0, *geometry, nullptr, nullptr)));
            Byte_buffer out(std::int32_t(written.size()), written.data());
            out.little_endian = little_endian;
            writer->execute(0, *geometry, &out, nullptr);
            const auto again = Operator_import_from_WKB::local()->execute(0, 0, out, nullptr);
            if (!geometry_text::same_up_to_ring_direction(again.get(), geometry.get()))
                std::abort();
        } catch (const Vexa_runtimecore::Common::Exception&) {
            std::abort();
        }
    }
    return 0;
}
