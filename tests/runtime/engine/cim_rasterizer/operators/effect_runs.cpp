/*
 * Runs a single effect operator outside the rasterizer, for tests that need its raw output. A
 * fresh effect is filled by the caller's function, the factory finds the operator by code, and the
 * resulting cursor pulls its input lazily from the given geometries. Draining that cursor until it
 * returns null gives the whole result as a vector.
 */
#include "effect_runs.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Carto_operator_factory.h"
#include "cim_rasterizer/operators/Geometric_effect_operator.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

std::shared_ptr<Geometry::Geometry_cursor> effect_cursor(
    int code, Geometries input, const std::function<void(Geometric_effect&)>& set, double scale)
{
    const auto effect = Geometric_effect::create();
    set(*effect);
    const auto op = Carto_operator_factory::instance()->get_operator(code);
    // The cast is unchecked, so the code must belong to a geometric effect operator. The cursor
    // outlives the local handle to the effect, so it has to read or keep what it needs before this
    // returns.
    return static_cast<const Geometric_effect_operator&>(*op).create_cursor(
        std::make_shared<Geometry::Simple_geometry_cursor>(std::move(input)), *effect, scale);
}

Geometries drain(Geometry::Geometry_cursor& cursor)
{
    Geometries results;
    while (auto geometry = cursor.next())
        results.push_back(std::move(geometry));
    return results;
}

Geometries run_effect(int code, Geometries input, const std::function<void(Geometric_effect&)>& set, double scale)
{
    return drain(*effect_cursor(code, std::move(input), set, scale));
}

std::vector<int> ids_of(const Geometry::Multi_path& geometry)
{
    // Asked once up front, so a geometry without the attribute still gives one entry per vertex.
    const bool has_ids = geometry.has_attribute(Geometry::Semantics::id);
    std::vector<int> ids;
    for (int v = 0; v < geometry.get_point_count(); ++v)
        ids.push_back(has_ids ? geometry.get_attribute_as_int(Geometry::Semantics::id, v, 0) : 0);
    return ids;
}

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
