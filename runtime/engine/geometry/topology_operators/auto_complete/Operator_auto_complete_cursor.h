#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// The new polygons of one auto-completion, computed on the first next():
// the faces of the planar graph of the polylines and the dissolved
// polygons' boundaries that no polygon covers, bounded in part by a
// polyline, of non-zero area.
class Operator_auto_complete_cursor final : public Geometry_cursor
{
public:
    // The tracker is copied.
    Operator_auto_complete_cursor(std::shared_ptr<Geometry_cursor> polylines,
        std::shared_ptr<Spatial_reference> spatial_reference, Progress_tracker* progress_tracker);

    // The dissolved polygons, read only when a polyline was taken.
    void set_polygons(std::shared_ptr<Geometry_cursor> polygons) { polygons_ = std::move(polygons); }
    // The cursor's own copy of the caller's tracker.
    Progress_tracker* progress_tracker() { return &progress_tracker_; }

    // A computation that throws leaves the cursor pending: the next call
    // tries again with what the inputs still give.
    std::shared_ptr<Geometry> next() override;
    // The result's id; -1 before the first next() or without a result.
    int get_geometry_id() override;

private:
    void compute();

    std::shared_ptr<Geometry_cursor> polygons_;
    std::shared_ptr<Geometry_cursor> polylines_;
    std::shared_ptr<Geometry_cursor> result_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    Progress_tracker progress_tracker_;
    bool pending_ = true;
};

} // namespace Vexa_runtimecore::Geometry
