#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Clips the input's geometries to a rectangle one per next(). The id is
// taken before clipping, so a geometry that fails still names itself; after
// the end the id of the last geometry stays.
class OperatorClipCursor final : public Geometry_cursor
{
public:
    // A null input throws Invalid_argument. The spatial reference is kept
    // with the cursor; the clip does not depend on it.
    OperatorClipCursor(
        std::shared_ptr<Geometry_cursor> input, const Envelope_2D& extent, std::shared_ptr<Spatial_reference> sr);

    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

private:
    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    Envelope_2D extent_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
