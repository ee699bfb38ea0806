#pragma once

#include "core/guarded_call.h"
#include "geometry/Geometry.h"
#include "geometry/Geometry_impl.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace VexaRuntimeQt {

// What the geometry engine's operations share: the engine objects of the
// public values, the input check, the engine's operators and the text of an
// engine failure.

inline constexpr char spatial_reference_empty_message[] = "Spatial Reference cannot be empty";

// The engine geometry of a value; null for none.
inline std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> engine_geometry(const Geometry& g)
{
    const Geometry_impl* impl = g.get_impl();
    return impl ? impl->get_geometry() : nullptr;
}

// The value's spatial reference without a copy; an empty one for a null value.
const SpatialReference& spatial_reference_of(const Geometry& g);

// The engine object of the value's spatial reference; null when it is empty.
inline std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine_spatial_reference(const Geometry& g)
{
    return spatial_reference_of(g).get_spatial_reference();
}

// Empty by isEmpty(), or holding no engine geometry to hand on.
inline bool empty_input(const Geometry& g)
{
    return g.isEmpty() || !engine_geometry(g);
}

// Whether every x and y of the engine geometry is finite. The engine's
// operators answer NaN and infinite coordinates unevenly (a refusal, a 0, a
// geometry of NaN), so the operations refuse them before the engine sees
// them, with non_finite_message.
bool finite_coordinates(const Vexa_runtimecore::Geometry::Geometry& geometry);
inline constexpr char non_finite_message[] = "Input geometries cannot have NaN or infinite coordinates.";
// A NaN or infinite distance, refused before the engine sees it.
inline constexpr char non_finite_distance_message[] = "The distance must be a finite number.";
// A construction whose result a double cannot measure (a buffer of 1e300: its
// area overflows to NaN) is refused rather than handed out.
inline constexpr char result_out_of_range_message[] = "The result is too large to be measured.";
// An area as the engine computes it, never NaN: when the products of the
// coordinates overflowed, +infinity (the area is larger than a double holds);
// when a coordinate itself is not finite, 0, as for an empty geometry.
double area_without_nan(double area, const Vexa_runtimecore::Geometry::Geometry& geometry);
// True when every input has finite coordinates; else the message goes to the
// error slot.
bool finite_inputs(std::initializer_list<std::reference_wrapper<const Geometry>> geometries);
bool finite_inputs(const QList<Geometry>& geometries);

// The check of the inputs of the operation `name`: a list with geometries,
// the first with a spatial reference, each other with none or an equal one.
// A failure writes "name:" and the reason to the error slot.
bool fail_input_check(const char* name, const char* reason);
bool same_or_no_reference(const SpatialReference& reference, const Geometry& g);

template <typename Container>
bool check_geometry_inputs(const Container& geometries, const char* name)
{
    auto first = std::begin(geometries);
    if (first == std::end(geometries))
        return fail_input_check(name, "Input geometries cannot be empty.");
    const SpatialReference& reference = spatial_reference_of(*first);
    if (reference.isEmpty())
        return fail_input_check(name, spatial_reference_empty_message);
    // The first one is its own reference.
    for (auto it = std::next(first); it != std::end(geometries); ++it) {
        if (!same_or_no_reference(reference, *it))
            return fail_input_check(name, "Input geometries contain a different spatial reference.");
    }
    return true;
}

inline bool check_geometry_inputs(
    std::initializer_list<std::reference_wrapper<const Geometry>> geometries, const char* name)
{
    return check_geometry_inputs<std::initializer_list<std::reference_wrapper<const Geometry>>>(geometries, name);
}

// The engine's operator of the type, as its class.
template <typename Operator>
std::shared_ptr<Operator> engine_operator(Vexa_runtimecore::Geometry::Operator_type type)
{
    return std::static_pointer_cast<Operator>(
        Vexa_runtimecore::Geometry::Operator_factory_local::get_instance()->get_operator(type));
}

// The guard's report (core/guarded_call.h) of a geometry engine call: the
// engine's own words for the failure (the message of the raise site, else
// the kind's text) become the geometry error.
void report_engine_error(const char* what);

// A public geometry over an operator's result in `reference`. A result that
// is one of the inputs' own engine geometries (operators answer an input
// unchanged as the very object) is cloned first, so editing the input later
// cannot reach the result.
Geometry wrap_result(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> result, const SpatialReference& reference,
    std::initializer_list<std::reference_wrapper<const Geometry>> inputs);

} // namespace VexaRuntimeQt
