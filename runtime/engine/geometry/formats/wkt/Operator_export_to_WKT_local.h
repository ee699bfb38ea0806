/*
 * Declares the concrete WKT export operator, whose two execute forms differ only in who owns the
 * string written to.
 */
#pragma once

#include "geometry/formats/wkt/Operator_export_to_WKT.h"

namespace Vexa_runtimecore::Geometry {

// It adds no fields to its base, so execute keeps nothing here between calls.
class Operator_export_to_WKT_local final : public Operator_export_to_WKT
{
public:
    explicit Operator_export_to_WKT_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::string execute(int export_flags, const Geometry& geometry, Progress_tracker* progress_tracker) const override;
    void execute(int export_flags, const Geometry& geometry, std::string& output,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
