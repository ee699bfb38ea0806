#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <string_view>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// Whether the DE-9IM matrix of a and b matches a pattern of nine characters
// from "TF*012" (interior, boundary, exterior of a against those of b, row
// by row). A malformed pattern throws Invalid_call before anything else.
class Operator_relate : public Operator
{
public:
    virtual bool execute(const Geometry& geometry_a, const Geometry& geometry_b,
        const std::shared_ptr<Spatial_reference>& spatial_reference, std::string_view de9im_matrix,
        Progress_tracker* progress_tracker) const = 0;

    // The process-wide instance.
    static std::shared_ptr<Operator_relate> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
