/*
 * Adds parts to a 3D feature record, appending each as its own point list.
 */
#include "labeling/engine/Feature_data_3D_.h"

namespace Vexa_runtimecore::Labeling {

bool Feature_data_3D_::add_part(const std::vector<Geometry::Point_3D>& points)
{
    if (points.empty())
        return false;
    parts_.push_back(points);
    return true;
}

Geometry::Point_3D* Feature_data_3D_::new_part(std::size_t n)
{
    // Builds the list in place with n value-initialized points.
    parts_.emplace_back(n);
    return n == 0 ? nullptr : parts_.back().data();
}

} // namespace Vexa_runtimecore::Labeling
