#pragma once

#include "geometry/topology_operators/cut/Operator_cut.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's cut operator: its work is done by Operator_cut_cursor.
class Operator_cut_local final : public Operator_cut
{
public:
    explicit Operator_cut_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry_cursor> execute(bool consider_touch, const Geometry& cuttee, const Geometry& cutter,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
