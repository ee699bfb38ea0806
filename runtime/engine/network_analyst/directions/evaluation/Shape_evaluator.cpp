/*
 * Builds the polylines of a leg's elements and of their adjacent edges on first request and caches
 * them until the next prime. When true shapes are asked for, element lines also carry measures,
 * which are running sums of the impedance cost along the leg. In each element's cache row,
 * position 0 holds its own shape and position j + 1 that of adjacency j.
 */
#include "network_analyst/directions/evaluation/Shape_evaluator.h"

#include "network_analyst/directions/evaluation/Evaluation_context.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"

#include "geometry/multi_vertex/Polyline.h"

#include <memory>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The settings' output lines that ask for the edges' true shapes.
constexpr std::int32_t true_shapes = 2;

} // namespace

Shape_evaluator::Shape_evaluator()
    : Traversal_result_access_evaluator("SHAPE", 12)
{ }

void Shape_evaluator::prime(const Evaluation_context& context)
{
    Traversal_result_access_evaluator::prime(context);
    const std::size_t count = context.traversal ? context.traversal->elements.size() : 0;
    shapes_.assign(count, {});
    with_measures_ = context.settings && context.settings->output_lines == true_shapes;
    measure_attribute_ = context.settings ? context.settings->impedance_attribute_name : std::string();
    // Without measures this stays empty, so measure must return before it indexes the vector.
    measures_.assign(with_measures_ ? count : 0, std::nullopt);
}

void Shape_evaluator::geometry_value(std::int32_t i, Geometry_handle& out)
{
    check_element(i);
    Geometry_handle& shape = slot(i, 0);
    if (!shape) {
        auto line = std::make_shared<Geometry::Polyline>();
        // An element on no edge gets an empty polyline rather than a null handle, which also marks
        // the slot as filled.
        if (traversal().elements[static_cast<std::size_t>(i)].edge_eid >= 0) {
            const double from = i > 0 ? measure(i - 1) : 0.0;
            traversal().get_element_geometry(i, *line, with_measures_, from, measure(i));
        }
        shape = std::move(line);
    }
    // The caller shares the cached object, so changing it changes what later reads return.
    out = shape;
}

void Shape_evaluator::adjacent_geometry_value(std::int32_t i, std::int32_t j, Geometry_handle& out)
{
    check_element(i);
    check_index(j, static_cast<std::size_t>(traversal().get_adjacency_count(i)));
    Geometry_handle& shape = slot(i, static_cast<std::size_t>(j) + 1);
    if (!shape) {
        auto line = std::make_shared<Geometry::Polyline>();
        traversal().get_adjacency_geometry(i, j, *line, 0.0, 0.0);
        shape = std::move(line);
    }
    out = shape;
}

double Shape_evaluator::measure(std::int32_t i)
{
    if (!with_measures_ || i < 0)
        return 0.0;
    // Forward from the last element measured before i, without recursion
    // on long legs.
    auto first = static_cast<std::size_t>(i);
    // If element 2 is the last one measured and i is 5, first stops at 2, moves to 3, and the loop
    // below adds the costs of 3, 4 and 5. If i itself is cached, first becomes i + 1 and nothing
    // is summed.
    while (first > 0 && !measures_[first])
        --first;
    if (measures_[first])
        ++first;
    if (first <= static_cast<std::size_t>(i)) {
        const auto attribute = static_cast<std::size_t>(traversal().get_attribute_index(measure_attribute_));
        double sum = first > 0 ? *measures_[first - 1] : 0.0;
        for (std::size_t k = first; k <= static_cast<std::size_t>(i); ++k) {
            // at throws when the attribute index lies outside the element's costs.
            sum += traversal().elements[k].edge_costs.at(attribute);
            measures_[k] = sum;
        }
    }
    return *measures_[static_cast<std::size_t>(i)];
}

Shape_evaluator::Geometry_handle& Shape_evaluator::slot(std::int32_t i, std::size_t position)
{
    std::vector<Geometry_handle>& element = shapes_[static_cast<std::size_t>(i)];
    // Growing the row can move its handles, so a reference from an earlier call for the same
    // element must not be used afterwards.
    if (element.size() <= position)
        element.resize(position + 1);
    return element[position];
}

} // namespace Vexa_runtimecore::Network_analyst
