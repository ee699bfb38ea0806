#pragma once

#include "network_analyst/search/search_grid.h"

#include "network_analyst/sequencing/Cost_matrix_settings.h"

#include <random>
#include <string>

// A 4 x 4 generated grid with a third of its edges one-way, written as a
// real network, for the cost matrices and the stop sequencing.
namespace sequencing_grid {

namespace Na = Vexa_runtimecore::Network_analyst;
using search_grid::Grid;

inline Na::Cost_matrix_settings minutes_settings(bool use_hierarchy)
{
    Na::Cost_matrix_settings settings;
    settings.use_hierarchy = use_hierarchy;
    settings.cost_attribute = search_grid::minutes;
    settings.seconds_per_cost_unit = 60;
    return settings;
}

struct Fixture
{
    Grid grid;
    view_fixture::Streets streets;
    search_grid::Grid_view view;

    explicit Fixture(const std::string& name)
        : grid(make())
        , streets(search_grid::write_grid(name, grid))
        , view(streets, 4)
    { }

    static Grid make()
    {
        std::mt19937 random(5);
        return search_grid::random_grid(4, random, 0.3, 0, 0);
    }
    // An edge number one-way along its digitized direction.
    std::int64_t oneway_edge() const
    {
        for (std::int32_t e = 0; e < grid.edge_count(); ++e)
            if (grid.prohibited[2 * e + 1] && !grid.prohibited[2 * e])
                return e + 1;
        return -1;
    }
};

} // namespace sequencing_grid
