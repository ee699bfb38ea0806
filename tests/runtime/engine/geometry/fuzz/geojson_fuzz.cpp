// Fuzz entry: reads the input as a GeoJSON geometry object. What reads must
// write and read back to the same geometry, up to the direction of rings
// whose orientation rounding cannot decide (a vertex far out beside tiny
// ones), unless a coordinate is NaN: a ring whose first vertex holds one
// keeps its closing vertex, so it grows by one on every round. Anything else
// may only fail with one of the engine's exceptions.

#include "common/errors/Exception.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/geojson/Operator_export_to_GeoJSON.h"
#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace Vexa_runtimecore::Geometry;

namespace {

// Bit for bit, so that NaN matches NaN.
bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_vertex(const Multi_vertex_geometry& a, int i, const Multi_vertex_geometry& b, int j)
{
    for (int semantics : { Semantics::z, Semantics::m }) {
        if (a.has_attribute(semantics)
            && !same_bits(a.get_attribute_as_dbl(semantics, i, 0), b.get_attribute_as_dbl(semantics, j, 0)))
            return false;
    }
    return same_bits(a.get_xy(i).x, b.get_xy(j).x) && same_bits(a.get_xy(i).y, b.get_xy(j).y);
}

// Equal, each path either the same way round or reversed from its first
// vertex.
bool same_up_to_ring_direction(const Geometry& a, const Geometry& b)
{
    if (a.get_type() != b.get_type() || a.is_empty() != b.is_empty() || a.get_description() != b.get_description())
        return false;
    if (!(a.get_type() & Geometry_kind::multi_path) || a.is_empty())
        return a.equals(b);
    const auto& p = static_cast<const Multi_path&>(a);
    const auto& q = static_cast<const Multi_path&>(b);
    if (p.get_path_count() != q.get_path_count())
        return false;
    for (int path = 0; path < p.get_path_count(); ++path) {
        const int start = p.get_path_start(path);
        const int other = q.get_path_start(path);
        const int size = p.get_path_size(path);
        if (q.get_path_size(path) != size)
            return false;
        bool forward = true;
        bool backward = size > 0 && same_vertex(p, start, q, other);
        for (int v = 0; v < size; ++v) {
            forward = forward && same_vertex(p, start + v, q, other + v);
            backward = backward && (v == 0 || same_vertex(p, start + v, q, other + size - v));
        }
        if (!forward && !backward)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reader = Operator_import_from_GeoJSON::local();
    const auto writer = Operator_export_to_GeoJSON::local();
    std::shared_ptr<Geometry> read;
    try {
        read = reader->execute_map_geometry(0, 0, text, nullptr)->geometry;
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return 0;
    }
    try {
        const std::string written = writer->execute(0, *read, nullptr, nullptr);
        const auto again = reader->execute_map_geometry(0, 0, written, nullptr)->geometry;
        const bool has_nan = written.find("null,") != std::string::npos || written.find("null]") != std::string::npos;
        if (!has_nan && !same_up_to_ring_direction(*again, *read))
            std::abort();
    } catch (const Vexa_runtimecore::Common::Exception&) {
        std::abort();
    }
    return 0;
}
