#include "geometry/formats/imported_rings.h"

#include "geometry/formats/format_flags.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/is_path_clockwise.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

namespace Vexa_runtimecore::Geometry {

void orient_imported_rings(Multi_path_impl& polygon)
{
    const int rings = polygon.get_path_count();
    for (int p = 0; p < rings; ++p) {
        const bool exterior = (polygon.get_path_flags_stream_ref()->read(p) & Multi_path_impl::exterior_flag) != 0;
        if (exterior != is_path_clockwise(polygon, p))
            polygon.reverse_path(p);
    }
}

void record_imported_polygon(Multi_path_impl& polygon, int import_flags)
{
    if ((import_flags & skip_simplicity_record) == 0)
        polygon.set_is_known_simple(1, 0.0);
    polygon.keep_ring_flags();
}

} // namespace Vexa_runtimecore::Geometry
