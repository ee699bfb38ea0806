#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// SHAPE: the shapes of the leg's elements and of the edges met at the
// junction after each, cut from their source features by the traversal and
// built once per leg; callers share them and do not change them. With true
// shapes asked for, element shapes carry measures of the impedance
// accumulated along the leg. An element on no edge has an empty shape.
class Shape_evaluator : public Traversal_result_access_evaluator
{
public:
    Shape_evaluator();

    void prime(const Evaluation_context& context) override;
    void geometry_value(std::int32_t i, Geometry_handle& out) override;
    void adjacent_geometry_value(std::int32_t i, std::int32_t j, Geometry_handle& out) override;

private:
    // The impedance accumulated to the end of element i; "Invalid cost
    // attribute name." when the traversal does not carry it.
    double measure(std::int32_t i);
    Geometry_handle& slot(std::int32_t i, std::size_t position);

    bool with_measures_ = false;
    std::string measure_attribute_;
    // Per element: its own shape first, then adjacency j's at j + 1.
    std::vector<std::vector<Geometry_handle>> shapes_;
    std::vector<std::optional<double>> measures_;
};

} // namespace Vexa_runtimecore::Network_analyst
