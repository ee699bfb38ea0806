#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Transformation_2D.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// Yields one 2D affine transformation per marker; the marker layer draws its
// marker once under each. A cursor rewrites its one transformation for every
// marker and hands it out shared, so a result is valid until the next call:
// a caller that keeps one copies it.
class Transformation_cursor
{
public:
    // A placement gives at most this many markers on one geometry and then
    // moves on: tiny steps from outside data over a large geometry must not
    // keep a drawing going for ever.
    static constexpr int max_markers_per_geometry = 1'000'000;

    Transformation_cursor(const Transformation_cursor&) = delete;
    Transformation_cursor& operator=(const Transformation_cursor&) = delete;
    virtual ~Transformation_cursor();

    // The next marker with the point it is anchored to; only cursors whose
    // has_anchors answers true give any.
    virtual std::shared_ptr<Geometry::Transformation_2D> next_with_anchor(Geometry::Point_2D& anchor);
    // The next marker's transformation; null ends the cursor.
    virtual std::shared_ptr<Geometry::Transformation_2D> next() = 0;
    virtual bool has_anchors() const;

protected:
    // The shared transformation starts as the identity.
    Transformation_cursor();

    const std::shared_ptr<Geometry::Transformation_2D> transformation;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
