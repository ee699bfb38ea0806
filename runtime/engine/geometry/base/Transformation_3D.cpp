/*
 * Applies an affine map to point arrays and to boxes, in both cases through the inline
 * single-point transform; a box becomes the axis-aligned bounds of its mapped corners, so rotating
 * it generally enlarges it.
 */
#include "geometry/base/Transformation_3D.h"

#include "geometry/base/checked_transform_range.h"

namespace Vexa_runtimecore::Geometry {

void Transformation_3D::transform(const Point_3D* source, int count, Point_3D* destination) const
{
    check_transform_range(source, count, destination);
    for (int i = 0; i < count; ++i) {
        // Each point is read in full before its slot is written and the walk goes upward, so a
        // destination at or before the source overwrites only points already read.
        const Point_3D p = source[i];
        destination[i] = transform(p);
    }
}

void Transformation_3D::transform_envelope(Envelope_3D& box) const
{
    if (box.is_empty())
        return;
    const Point_3D corners[8] = {
        transform(Point_3D { box.xmin, box.ymin, box.zmin }),
        transform(Point_3D { box.xmin, box.ymax, box.zmin }),
        transform(Point_3D { box.xmax, box.ymax, box.zmin }),
        transform(Point_3D { box.xmax, box.ymin, box.zmin }),
        transform(Point_3D { box.xmin, box.ymin, box.zmax }),
        transform(Point_3D { box.xmin, box.ymax, box.zmax }),
        transform(Point_3D { box.xmax, box.ymax, box.zmax }),
        transform(Point_3D { box.xmax, box.ymin, box.zmax }),
    };
    box.set_from_points(corners);
}

} // namespace Vexa_runtimecore::Geometry
