#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Multi_vertex_geometry;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Network_analyst {

class Traversal_result;

// The headings at the start and the end of every element of a leg and of the
// edges met at the junction after it, sampled a short way in from each end
// of the shapes so that a kink at a junction does not decide them. Degrees
// clockwise from north in [0, 360); each pair is computed once per leg.
class Azimuth_calculator
{
public:
    using Azimuths = std::pair<double, double>;

    // The evaluators outlive the calculator. The step is 8.98312e-6 degrees
    // on a geographic reference, else its horizontal unit.
    Azimuth_calculator(Recognition_data::Evaluator_base& shapes, Recognition_data::Evaluator_base& road_classes,
        const std::shared_ptr<Geometry::Spatial_reference>& network_reference);

    // Forgets the pairs of the previous leg.
    void prepare(Traversal_result& traversal);

    // Choice 0 is element a itself, k >= 1 adjacent edge k - 1 at the
    // junction after it. An element covering no edge takes the pair of the
    // next element ((0, 0) when last); any other empty shape is the
    // empty-geometry error.
    Azimuths azimuths(std::int32_t a, std::int32_t k);

    double step() const noexcept { return step_; }

private:
    struct Cached
    {
        bool set = false;
        Azimuths pair;
    };

    // The pair sampled from the shape; nothing when the shape is degenerate
    // (one point twice) or too short to sample.
    std::optional<Azimuths> sampled(const Geometry::Multi_vertex_geometry& shape, std::int32_t road_class) const;
    Azimuths fallback(std::int32_t a, std::int32_t k, bool degenerate);

    Recognition_data::Evaluator_base* shapes_;
    Recognition_data::Evaluator_base* road_classes_;
    double step_;
    Traversal_result* traversal_ = nullptr;
    std::vector<std::vector<Cached>> cache_;
};

} // namespace Vexa_runtimecore::Network_analyst
