#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// For each geometry of its input, what it and one second geometry do not
// share. Points are answered point by point; operands of unequal dimension
// give the higher one back; the rest goes to the topology engine.
class Operator_symmetric_difference_cursor final : public Geometry_cursor
{
public:
    // Reads the second cursor's first geometry. Without a second cursor the
    // cursor yields nothing; with one that gives no geometry, every input
    // comes back unchanged. The tracker is borrowed.
    Operator_symmetric_difference_cursor(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Geometry_cursor>& second, std::shared_ptr<Spatial_reference> spatial_reference,
        Progress_tracker* progress_tracker);

    // A failure consumes the input geometry it met.
    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

private:
    std::shared_ptr<Geometry> symmetric_difference(const std::shared_ptr<Geometry>& a) const;

    std::shared_ptr<Geometry_cursor> input_;
    Progress_tracker* progress_tracker_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    std::shared_ptr<Geometry> second_;
    int geometry_id_ = -1;
    bool finished_;
};

} // namespace Vexa_runtimecore::Geometry
