/*
 * Declares the concrete operator that answers for the Simplify type, so callers can work through
 * the abstract Operator_simplify while the factory holds this class. The tests and both forms of
 * execute are const and keep nothing in the operator between calls.
 */
#pragma once

#include "geometry/simplify/Operator_simplify.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's simplify operator over the bodies of simplify_geometry.h.
class Operator_simplify_local final : public Operator_simplify
{
public:
    // The factory is only passed on to the base class, so a forward declaration is enough here.
    explicit Operator_simplify_local(Operator_factory* factory);
    Operator_type get_type() const override;
    bool is_simple(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr,
        Progress_tracker* progress_tracker) const override;
    bool is_simple(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force_test,
        Non_simple_result* result, Progress_tracker* progress_tracker) const override;
    // Here force_test matters little: the planar test of a multi-vertex geometry neither reads nor
    // records a remembered verdict.
    bool is_simple_strict(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force_test,
        Non_simple_result* result, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& sr, bool force_simplify,
        Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries,
        const std::shared_ptr<Spatial_reference>& sr, bool force_simplify,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
