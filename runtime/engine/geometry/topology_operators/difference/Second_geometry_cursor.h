#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// A cursor that meets each geometry of its input with one second geometry,
// the first of a second cursor: what the difference cursors share.
class Second_geometry_cursor : public Geometry_cursor
{
public:
    // A failure consumes the input geometry it met.
    std::shared_ptr<Geometry> next() final;
    int get_geometry_id() final;

protected:
    // Reads the second cursor's first geometry. Without a second cursor the
    // cursor yields nothing; with one that gives no geometry, second() is
    // null. The tracker is borrowed.
    Second_geometry_cursor(std::shared_ptr<Geometry_cursor> input, const std::shared_ptr<Geometry_cursor>& second,
        std::shared_ptr<Spatial_reference> spatial_reference, Progress_tracker* progress_tracker);

    // The result for one input geometry.
    virtual std::shared_ptr<Geometry> meet(const std::shared_ptr<Geometry>& g) const = 0;

    const std::shared_ptr<Geometry>& second() const { return second_; }
    const std::shared_ptr<Spatial_reference>& spatial_reference() const { return spatial_reference_; }
    Progress_tracker* progress_tracker() const { return progress_tracker_; }

private:
    std::shared_ptr<Geometry_cursor> input_;
    Progress_tracker* progress_tracker_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    std::shared_ptr<Geometry> second_;
    int geometry_id_ = -1;
    bool finished_;
};

} // namespace Vexa_runtimecore::Geometry
