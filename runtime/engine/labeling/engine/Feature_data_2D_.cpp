/*
 * Adds parts to a 2D feature record and exchanges part lists between two records.
 */
#include "labeling/engine/Feature_data_2D_.h"

#include <typeinfo>

namespace Vexa_runtimecore::Labeling {

bool Feature_data_2D_::add_part(const std::vector<Geometry::Point_2D>& points)
{
    if (points.empty())
        return false;
    parts_.emplace_back(points);
    return true;
}

void Feature_data_2D_::add_point_part(Geometry::Point_2D point)
{
    parts_.emplace_back(std::vector<Geometry::Point_2D> { point });
}

Geometry::Point_2D* Feature_data_2D_::new_part(std::size_t n)
{
    parts_.emplace_back(std::vector<Geometry::Point_2D>(n));
    // The pointer leads into the stored part, so fill it before the part list changes again.
    return n == 0 ? nullptr : parts_.back().edit_points().data();
}

void Feature_data_2D_::swap_parts(Feature_data<2>& other)
{
    // The cast throws before anything is exchanged; key, text, angle and symbol size stay put.
    parts_.swap(dynamic_cast<Feature_data_2D_&>(other).parts_);
}

} // namespace Vexa_runtimecore::Labeling
