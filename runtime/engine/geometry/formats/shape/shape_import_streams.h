#pragma once

#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/shape/shape_import.h"
#include "geometry/model/Description_reference.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Vexa_runtimecore::Geometry {

// The description of what a record holds: position, and Z, M and IDs where
// it has their sections. Geometries are made with it: attributes added to an
// empty geometry would get streams of spare room that the streams installed
// later do not replace.
inline Description_reference shape_description(Shape_modifiers modifiers)
{
    return Description_reference(get_vertex_description(1 << Semantics::position | (modifiers.z ? 1 << Semantics::z : 0)
        | (modifiers.m ? 1 << Semantics::m : 0) | (modifiers.ids ? 1 << Semantics::id : 0)));
}

// Whether the first count values all equal the default, bit for bit: the
// attribute is then kept without a stream.
inline bool all_default(const Attribute_stream_of_dbl& stream, int count, double fallback)
{
    for (int i = 0; i < count; ++i) {
        const double value = stream.read(i);
        if (std::memcmp(&value, &fallback, sizeof value) != 0)
            return false;
    }
    return true;
}

// Whether a record's stored bounds make a box. One that holds NaN is no
// box: a geometry read from such a record takes its envelope from its points,
// so that it has the ranges its writer asks for.
inline bool is_stored_box(double xmin, double ymin, double xmax, double ymax)
{
    return !(std::isnan(xmin) || std::isnan(ymin) || std::isnan(xmax) || std::isnan(ymax));
}

inline bool all_zero(const Attribute_stream_of_int32& stream, int count)
{
    for (int i = 0; i < count; ++i)
        if (stream.read(i) != 0)
            return false;
    return true;
}

} // namespace Vexa_runtimecore::Geometry
