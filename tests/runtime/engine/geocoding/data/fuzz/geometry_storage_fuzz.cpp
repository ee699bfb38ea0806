// Fuzz entry: the input is a geometry storage part. It loads, or fails with
// "Invalid file version" or Unsupported_file_format_exception; every
// geometry up to a bound is read and tested against an envelope, and
// searches near points taken from the input's bytes answer, each call
// either answering or failing with Unsupported_file_format_exception.

#include "../../storage/fuzz/fuzz_input_file.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/data/Geometry_storage_impl.h"
#include "geocoding/storage/Bit_stream.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"

#include <algorithm>
#include <stdexcept>

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace Geometry = Vexa_runtimecore::Geometry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto file = Geocoding::Plain_file::open(fuzz_input_file(data, size));
    auto bits = std::make_shared<Geocoding::Bit_stream>(file, size);
    Geocoding::Geometry_storage_impl storage;
    try {
        storage.load(bits, { 0, 1, 2, 3 });
    } catch (const std::exception&) {
        return 0; // the version, the format, or a spatial reference text that does not parse
    }
    const std::uint32_t count = std::min(storage.geometry_count(), 64u);
    for (std::uint32_t i = 0; i < count; ++i) {
        try {
            storage.read_geometry(i);
            storage.may_intersect(i, Geometry::Envelope(-190, -10, -170, 10));
        } catch (const Geocoding::Unsupported_file_format_exception&) { }
    }
    for (std::size_t query = 0; query < 8 && size > 0; ++query) {
        const double x = (data[(query * 5) % size] - 128) * 1.5;
        const double y = (data[(query * 11 + 3) % size] - 128) * 0.5;
        try {
            storage.find_near(Geometry::Point(x, y), data[(query * 3 + 1) % size] % 16);
        } catch (const Geocoding::Unsupported_file_format_exception&) { }
    }
    return 0;
}
