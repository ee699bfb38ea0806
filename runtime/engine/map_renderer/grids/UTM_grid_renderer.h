#pragma once

#include "map_renderer/grids/Grid_renderer.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class UPS_grid;
class UTM_grid;

// The top level of the UTM, USNG and MGRS grids: the grid zone outlines
// with their designations (05Q, 32V) and, in a polar map, the UPS axis
// through the pole with the polar zone letters. Each edge shared by two
// zones is drawn once, by the eastern or northern of them.
class UTM_grid_renderer : public Grid_renderer
{
public:
    // ups is null for the national grid.
    UTM_grid_renderer(std::string name, std::shared_ptr<UTM_grid> zone_model, std::shared_ptr<UPS_grid> ups,
        const Grid_level_properties& properties);

    // Two digits and the band letter: "05Q".
    static std::string zone_label(int zone, char band);

protected:
    void generate_for_box(const Geometry::Envelope_2D& box, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output) override;
    void on_attached(Geometry::Envelope_2D& extent_limit) override;

private:
    std::shared_ptr<UTM_grid> zone_model_;
    std::shared_ptr<UPS_grid> ups_;
};

std::shared_ptr<UTM_grid_renderer> make_utm_grid_renderer(std::string name, std::shared_ptr<UTM_grid> zone_model,
    std::shared_ptr<UPS_grid> ups, const Grid_level_properties& properties);

} // namespace Vexa_runtimecore::Map_renderer
