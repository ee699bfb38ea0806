/*
 * Forwards tests and repairs to the functions of simplify_geometry.h and adds no state of its own.
 * Tests turn a numeric state into a yes or no, while repairs go through a cursor, even for a
 * single geometry, so that both forms of execute share one path.
 */
#include "geometry/simplify/Operator_simplify_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/simplify/OperatorSimplifyCursor.h"
#include "geometry/simplify/simplify_geometry.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_simplify_local::Operator_simplify_local(Operator_factory* factory)
    : Operator_simplify(factory)
{ }

Operator_type Operator_simplify_local::get_type() const
{
    return Operator_type::Simplify;
}

bool Operator_simplify_local::is_simple(
    const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress_tracker) const
{
    return is_simple(geometry, sr, false, nullptr, progress_tracker);
}

bool Operator_simplify_local::is_simple(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr,
    bool force_test, Non_simple_result* result, Progress_tracker* progress_tracker) const
{
    // States 1 and 2 both pass: a polygon whose only fault is the order of its rings still counts
    // as fit for storage.
    return is_simple_as_feature(geometry, sr, force_test, result, progress_tracker) > 0;
}

bool Operator_simplify_local::is_simple_strict(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr,
    bool force_test, Non_simple_result* result, Progress_tracker* progress_tracker) const
{
    return is_simple_planar(geometry, sr, force_test, result, progress_tracker) > 0;
}

std::shared_ptr<Geometry> Operator_simplify_local::execute(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& sr, bool force_simplify, Progress_tracker* progress_tracker) const
{
    // The input cursor lives in the holder's bytes, so wrapping the one
    // geometry costs no allocation.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry);
    // The cursor's pointer refers to bytes inside input, so input is declared first and thereby
    // outlives the cursor.
    OperatorSimplifyCursor cursor(input.shared(), sr, force_simplify, progress_tracker);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_simplify_local::execute(std::shared_ptr<Geometry_cursor> geometries,
    const std::shared_ptr<Spatial_reference>& sr, bool force_simplify, Progress_tracker* progress_tracker) const
{
    // No geometry is repaired here; each one is handled when the caller asks the cursor for it.
    return std::make_shared<OperatorSimplifyCursor>(
        std::move(geometries), sr, force_simplify, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
