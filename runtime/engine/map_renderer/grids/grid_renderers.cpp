/*
 * Creates one renderer per level that grid_levels returns, in the same order, choosing the class
 * from the grid type. In the UTM family the zone renderer and the square renderers hold the same
 * zone and polar models, so outlines cached for one serve the others.
 */
#include "map_renderer/grids/grid_renderers.h"

#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/grids/Lat_lon_circle_renderer.h"
#include "map_renderer/grids/Lat_lon_grid_renderer.h"
#include "map_renderer/grids/MGRS_grid_renderer.h"
#include "map_renderer/grids/Map_grid_renderer.h"
#include "map_renderer/grids/UPS_grid.h"
#include "map_renderer/grids/USN_grid.h"
#include "map_renderer/grids/UTM_grid.h"
#include "map_renderer/grids/UTM_grid_renderer.h"
#include "map_renderer/grids/grid_levels.h"

namespace Vexa_runtimecore::Map_renderer {

std::vector<std::shared_ptr<Grid_renderer>> make_grid_renderers(
    std::int32_t type, const std::vector<Grid_level_properties>& supplied, std::int32_t level_count)
{
    std::vector<std::shared_ptr<Grid_renderer>> renderers;
    const auto levels = grid_levels(type, supplied, level_count);
    // An unknown type or a count without levels ends here, which keeps the uses of levels[0] below
    // valid.
    if (levels.empty())
        return renderers;
    switch (static_cast<Grid_type>(type)) {
    case Grid_type::map:
        renderers.push_back(std::make_shared<Map_grid_renderer>(levels[0].name, levels[0].properties));
        break;
    case Grid_type::utm:
    case Grid_type::mgrs:
    case Grid_type::usng: {
        const bool national = type == static_cast<std::int32_t>(Grid_type::usng);
        // The national grid differs in two ways: it has its own zone model and no polar model, so
        // the renderers receive a null ups.
        std::shared_ptr<UTM_grid> zones = national ? std::make_shared<USN_grid>() : std::make_shared<UTM_grid>();
        std::shared_ptr<UPS_grid> ups = national ? nullptr : std::make_shared<UPS_grid>();
        renderers.push_back(make_utm_grid_renderer(levels[0].name, zones, ups, levels[0].properties));
        // Still null for the first square level, as the zone renderer is not a parent. Each later
        // level gets the one before it: 10KM gets 100KM, and 1KM gets 10KM.
        std::shared_ptr<MGRS_grid_renderer> parent;
        for (std::size_t i = 1; i < levels.size(); ++i) {
            auto level = std::make_shared<MGRS_grid_renderer>(
                levels[i].name, zones, ups, levels[i].properties, levels[i].square_size, parent);
            level->set_finest(levels[i].finest);
            renderers.push_back(level);
            parent = std::move(level);
        }
        break;
    }
    default:
        for (const Grid_level& level : levels) {
            // The level's name selects the class, so it must match the name grid_levels gives the
            // circles.
            if (level.name == "Circles") {
                renderers.push_back(std::make_shared<Lat_lon_circle_renderer>(level.name, level.properties));
                continue;
            }
            auto graticule = std::make_shared<Lat_lon_grid_renderer>(level.name, level.properties);
            if (level.dms_labels)
                graticule->set_options({ { Lat_lon_grid_renderer::option_label_format, 1 } });
            renderers.push_back(std::move(graticule));
        }
        break;
    }
    return renderers;
}

} // namespace Vexa_runtimecore::Map_renderer
