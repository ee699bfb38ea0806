#pragma once

#include "map_renderer/grids/UTM_grid.h"

namespace Vexa_runtimecore::Map_renderer {

// The zones of the national grid area: zones 1 to 22 and bands P to W, with
// a fixed set of zones per band (123 designations).
class USN_grid : public UTM_grid
{
public:
    bool get_zone_range(double west, double south, double east, double north, int& zone_min, int& zone_max,
        char& band_min, char& band_max) const override;
    bool is_column_mergeable(int zone, char band_from, char band_to) const override;
    bool is_valid_zone(int zone, char band) const override;
    int zone_count() const override;
};

} // namespace Vexa_runtimecore::Map_renderer
