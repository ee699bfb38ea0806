#pragma once

// A route and the network under it, read from a JSON fixture: junction
// points, edges with their values per attribute and direction, turns, and
// the route's elements as a solve lists them. The network is written as a
// real one of the view fixture's definition (one "Streets" feature per edge,
// object id = edge number, one "City_ND_Junctions" point per junction), and
// the elements go into a real traversal over it with their source objects
// fetched as a solve fetches them.
//
// {
//   "data_types": { "Blocked": 2 },                  attribute data types changed
//   "fields": { "Streets": { "Level": 2 } },         fields added, by value type
//   "street_name_fields": { "Streets": [{ "street_name": "Base", "suffix_type": "Type" }] },
//   "admin_area_fields": { "Streets": "Admin" },      administrative area field by source
//   "signposts": { "feature_class": "Signposts", "streets_table": "Signposts_Streets" },
//   "tables": [{ "name": "Signposts", "fields": { "ExitName": 8 }, "rows": [{ "ExitName": "12B" }] }],
//             with "geometry_type": 513, a row's "Shape": [x, y] is its point
//   "landmark_sources": { "Streets": { "maneuver": [{ "feature_class": "Landmarks", "label_field": "Name",
//                                                     "level_field": "", "tolerance": 30 }], "event": [] } },
//   "time_zone_attribute": "Level",                  edge values are zone ids of "TimeZones"
//   "junction_fields": [{ "fields": { "Level": 1 } }], values by junction
//   "junctions": [[x, y], ...],                      junction j at j - 1
//   "edges": [{ "from": 1, "to": 2, "shape": [[x, y], ...], "fields": { "Level": 3 },
//               "values": { "Minutes": [along, against], "Oneway": [0, 1] } }],
//   "turns": [{ "at": 2, "from": 1, "to": 3, "values": { "Oneway": 1 } }],
//   "route": {
//     "stops": [{ "edge": 1, "position": 0.5 }, { "junction": 6 }],
//     "elements": [{ "edge_eid": 1, "junction_eid": 2, "turn_eid": -1,
//                    "from_position": 0.5, "to_position": 1,
//                    "edge_costs": [0.5], "junction_costs": [0], "turn_costs": [0],
//                    "edge_violated": ["Slow"] }]
//   }
// }
//
// An edge without a shape runs straight between its junctions; costs are of
// the impedance "Minutes" alone and default to 0.

#include "network_analyst/records/Route_stop.h"
#include "network_analyst/search/search_grid.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/view_fixture.h"

#include "geometry/multi_vertex/Polyline.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fixture_route {

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

struct Loaded_route
{
    Loaded_route() = default;
    Loaded_route(const Loaded_route&) = delete;
    Loaded_route& operator=(const Loaded_route&) = delete;

    view_fixture::Streets streets;
    // Every restriction of the search grid in force: "Oneway" prohibits,
    // "Slow" doubles.
    std::unique_ptr<search_grid::Grid_view> view;
    std::unique_ptr<Na::Traversal_result> traversal;
    // By edge number - 1, in the digitized direction.
    std::vector<std::shared_ptr<Geo::Polyline>> edge_shapes;
    std::vector<Na::Route_stop> stops;
};

// name names the scratch folder; path is the fixture file.
std::unique_ptr<Loaded_route> load_route(const std::string& name, const std::string& path);

} // namespace fixture_route
