#pragma once

// Legs over the view fixture's streets whose element shapes the test
// chooses: a real traversal, and the shapes and road classes as SHAPE and
// ROADGROUP answer them.

#include "network_analyst/directions/evaluation/Evaluator_observer.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/view_fixture.h"

#include "geometry/multi_vertex/Polyline.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shape_leg {

namespace Geo = Vexa_runtimecore::Geometry;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

using Points = std::vector<std::pair<double, double>>;

inline std::shared_ptr<Geo::Polyline> polyline(const Points& points)
{
    auto line = std::make_shared<Geo::Polyline>();
    for (std::size_t n = 0; n < points.size(); ++n) {
        if (n == 0)
            line->start_path(points[n].first, points[n].second);
        else
            line->line_to(points[n].first, points[n].second);
    }
    return line;
}

// The shapes and road classes of a leg's elements and of the edges after
// them, as SHAPE and ROADGROUP answer them; counts the shapes read.
class Leg_shapes : public Na::Evaluator_observer
{
public:
    Leg_shapes()
        : Evaluator_observer("SHAPE", 12)
    { }

    void geometry_value(std::int32_t i, Geometry_handle& out) override
    {
        ++reads;
        out = shapes.at(static_cast<std::size_t>(i));
    }
    void adjacent_geometry_value(std::int32_t i, std::int32_t j, Geometry_handle& out) override
    {
        ++reads;
        out = adjacent.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(j));
    }
    void integer_value(std::int32_t i, std::int32_t& out) override { out = classes.at(static_cast<std::size_t>(i)); }
    void adjacent_integer_value(std::int32_t, std::int32_t, std::int32_t& out) override { out = 1; }

    std::vector<Geometry_handle> shapes;
    std::vector<std::vector<Geometry_handle>> adjacent;
    std::vector<std::int32_t> classes;
    int reads = 0;
};

// A leg over the fixture's edges 1, 2, 3, ... (digitized direction), one
// element per shape.
struct Leg
{
    explicit Leg(const std::string& name)
        : streets(view_fixture::make_streets(name))
        , view(streets.network, 3)
        , traversal(view)
    { }

    void set(const std::vector<Points>& shapes, std::vector<std::int32_t> classes = {})
    {
        evaluator.shapes.clear();
        traversal.elements.clear();
        for (std::size_t n = 0; n < shapes.size(); ++n) {
            evaluator.shapes.push_back(polyline(shapes[n]));
            Na::Traversal_element element;
            element.edge_eid = 2 * static_cast<std::int64_t>(n % 4) + 1;
            traversal.elements.push_back(element);
        }
        classes.resize(shapes.size(), 1);
        evaluator.classes = std::move(classes);
        evaluator.adjacent.assign(shapes.size(), {});
    }

    view_fixture::Streets streets;
    Gdb::Transportation_network_view view;
    Na::Traversal_result traversal;
    Leg_shapes evaluator;
};

// A leg of straight segments of length 100 at the given headings, each
// starting where the one before ends.
inline std::vector<Points> segments_at(const std::vector<double>& headings)
{
    std::vector<Points> shapes;
    double x = 0;
    double y = 0;
    for (const double heading : headings) {
        const double radians = heading * M_PI / 180.0;
        const double to_x = x + 100.0 * std::sin(radians);
        const double to_y = y + 100.0 * std::cos(radians);
        shapes.push_back({ { x, y }, { to_x, to_y } });
        x = to_x;
        y = to_y;
    }
    return shapes;
}

} // namespace shape_leg
