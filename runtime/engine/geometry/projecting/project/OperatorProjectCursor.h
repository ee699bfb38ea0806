#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/projecting/project/Projection_pipeline.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Projection_transformation;

// Projects the input's geometries one per next(), each as the input cursor
// reported it; the id is taken before projecting, so a geometry that fails
// still names itself and the next one can be asked for.
class OperatorProjectCursor final : public Geometry_cursor
{
public:
    // A null cursor or transformation throws Invalid_argument. The tracker
    // is handed on to the operators the projection calls.
    OperatorProjectCursor(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Projection_transformation> transformation, Progress_tracker* progress_tracker);

    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

private:
    static std::shared_ptr<Projection_transformation> checked(
        const std::shared_ptr<Geometry_cursor>& input, std::shared_ptr<Projection_transformation> transformation);

    std::shared_ptr<Geometry_cursor> input_;
    Projection_pipeline pipeline_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
