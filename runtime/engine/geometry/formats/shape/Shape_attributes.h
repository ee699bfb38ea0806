#pragma once

#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/shape/shape_flags.h"
#include "geometry/formats/shape/shape_layout.h"
#include "geometry/model/Geometry.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// The attribute sections a record carries: those of the geometry's
// description that the export flags do not drop. Other attributes are never
// written.
struct Shape_attributes
{
    bool z;
    bool m;
    bool ids;

    static Shape_attributes written(int export_flags, const Geometry& geometry)
    {
        return { geometry.has_attribute(Semantics::z) && (export_flags & shape_export_drop_z) == 0,
            geometry.has_attribute(Semantics::m) && (export_flags & shape_export_drop_m) == 0,
            geometry.has_attribute(Semantics::id) && (export_flags & shape_export_drop_ids) == 0 };
    }

    // The type word: the basic code for the Z and M at hand (plain, Z, M, ZM)
    // unless IDs or curves ask for the general code with its flags.
    std::int32_t type_word(const int (&basic)[4], int general, bool curves) const
    {
        if (!ids && !curves)
            return basic[(z ? 1 : 0) + (m ? 2 : 0)];
        std::uint32_t word = std::uint32_t(general);
        word |= z ? Shape_layout::has_z_flag : 0;
        word |= m ? Shape_layout::has_m_flag : 0;
        word |= curves ? Shape_layout::has_curves_flag : 0;
        word |= ids ? Shape_layout::has_ids_flag : 0;
        return std::int32_t(word);
    }

    // The bytes of the Z, M and ID sections of n points (with Z and M ranges).
    std::int64_t section_bytes(std::int64_t n) const
    {
        return (z ? 16 + 8 * n : 0) + (m ? 16 + 8 * n : 0) + (ids ? 4 * n : 0);
    }
};

} // namespace Vexa_runtimecore::Geometry
