/*
 * Declares the concrete WKT import operator, which holds no state of its own: each execute call
 * stands alone, and its result depends on the arguments.
 */
#pragma once

#include "geometry/formats/wkt/Operator_import_from_WKT.h"

namespace Vexa_runtimecore::Geometry {

class Operator_import_from_WKT_local final : public Operator_import_from_WKT
{
public:
    explicit Operator_import_from_WKT_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(int import_flags, int geometry_type, const std::string& wkt_string,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
