#pragma once

#include "network_analyst/view/Network_view_records.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The cost adjustments of one edge eid and attribute, ordered by position:
// scale pieces cover disjoint stretches with the product of their factors,
// add pieces are points with the sum of the costs added there.
class Edge_cost_adjustment_pieces
{
public:
    struct Piece
    {
        double from_position;
        double to_position;
        double value;
        std::int32_t type;
    };

    // The range is checked by the caller; an add over a stretch of non-zero
    // length is the caller's error too.
    void add(double from_position, double to_position, const Cost_adjustment& adjustment);

    // The cost v of the range from c to b once the pieces apply: uncovered
    // parts cost their share of v, scaled parts their share times the
    // factor, and every point addition inside the range (ends included) adds
    // once.
    double apply(double c, double b, double v) const;

    const std::vector<Piece>& pieces() const noexcept { return pieces_; }

private:
    std::vector<Piece> pieces_;
};

} // namespace Vexa_runtimecore::Geodatabase
