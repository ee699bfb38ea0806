#pragma once

#include "geometry/formats/wkb/Operator_export_to_WKB.h"

namespace Vexa_runtimecore::Geometry {

class Operator_export_to_WKB_local final : public Operator_export_to_WKB
{
public:
    explicit Operator_export_to_WKB_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Byte_buffer> execute(
        int export_flags, const Geometry& geometry, Progress_tracker* progress_tracker) const override;
    int execute(int export_flags, const Geometry& geometry, Byte_buffer* wkb_buffer,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
