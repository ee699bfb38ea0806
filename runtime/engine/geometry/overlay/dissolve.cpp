#include "geometry/overlay/dissolve.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/overlay/Quiet_chains.h"
#include "geometry/overlay/isolated_rings.h"
#include "geometry/overlay/overlay_operands.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topological_operations.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// The dissolved rings followed by those left out of the topology. Each ring
// comes out vertex for vertex as the topology gives it, but not in its
// order (the topology lists the parts by their lowest vertex), and the
// simplify that ends every union keeps rings it proves apart in the order
// they come: a union with rings apart lists them last.
std::shared_ptr<Geometry> with_rings_apart(std::shared_ptr<Geometry> dissolved, const std::shared_ptr<Polygon>& apart)
{
    if (!apart)
        return dissolved;
    if (!dissolved)
        dissolved = std::make_shared<Polygon>();
    auto& polygon = static_cast<Multi_path_impl&>(*dissolved->get_impl());
    const auto& rings = static_cast<const Multi_path_impl&>(*apart->get_impl());
    for (int p = 0, n = rings.get_path_count(); p < n; ++p)
        polygon.add_path(rings, p, true);
    polygon.set_is_known_simple(1, 0.0);
    return dissolved;
}

int vertex_count(const std::vector<std::shared_ptr<Geometry>>& operands)
{
    int count = 0;
    for (const auto& operand : operands)
        count += operand->get_impl()->get_point_count();
    return count;
}

// The operands loaded into one record and dissolved; null when none is left
// to load.
std::shared_ptr<Geometry> dissolve_loaded(
    const std::vector<std::shared_ptr<Geometry>>& operands, int dimension, Progress_tracker* progress, double tolerance)
{
    auto shape = std::make_shared<Edit_shape>();
    int target = -1;
    for (const auto& operand : operands) {
        if (!operand)
            continue;
        if (target == -1)
            target = shape->add_geometry(*operand);
        else if ((operand->get_type() & Geometry_kind::multi_path) != 0)
            shape->append_multi_path(target, *operand);
        else
            shape->append_multi_point(target, static_cast<const Multi_point&>(*operand));
    }
    if (target == -1)
        return nullptr;
    Topological_operations operations;
    return operations.dissolve_geometry(shape, target, dimension == 2, true, progress, tolerance);
}

} // namespace

std::shared_ptr<Geometry> dissolve_geometries(const std::shared_ptr<Geometry>* geometries, int count,
    const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress)
{
    if (count < 2)
        throw_invalid_argument("not enough geometries to dissolve");
    int dimension = 0;
    for (int i = 0; i < count; ++i)
        dimension = std::max(dimension, geometries[i]->get_dimension());

    std::vector<std::shared_ptr<Geometry>> operands;
    Envelope_2D extent;
    int fallback = -1;
    for (int i = 0; i < count; ++i) {
        const Geometry& geometry = *geometries[i];
        if (geometry.get_dimension() != dimension)
            continue;
        if (geometry.is_empty()) {
            if (fallback == -1)
                fallback = i;
            continue;
        }
        fallback = i;
        auto operand = normalize_operand(geometries[i]);
        const int type = operand->get_type();
        if ((type & Geometry_kind::multi_path) == 0 && type != Geometry_type::Multi_point && !operands.empty())
            throw_invalid_argument();
        Envelope_2D loose;
        operand->query_loose_envelope_2D(loose);
        extent.merge(loose);
        operands.push_back(std::move(operand));
    }
    if (operands.size() < 2)
        return normalize_operand(geometries[fallback]);

    // The reference tolerance counts only for points: lines and areas are
    // dissolved at the numeric tolerance of their extent.
    const double tolerance
        = dimension == 0 ? calculate_tolerance(sr, extent, true) : calculate_tolerance(0.0, extent, true);
    // Rings no other operand comes near would come back from the topology
    // as they went in: only the others are cracked and graphed, far beyond
    // the reach of its clusters and cracks. Of those, runs nothing comes
    // near go in as their chords.
    const double margin = quiet_margin(tolerance);
    Ring_split split;
    // Which rings are simple matters only to rings set apart and to runs
    // stood in for by chords: a few rings that all meet others need
    // neither, nor the proofs.
    const bool chains_worth = dimension == 2 && vertex_count(operands) >= fewest_vertices_for_chords;
    if (dimension == 2 && (chains_worth || !every_ring_meets_another(operands, margin))) {
        std::vector<char> simple(operands.size(), 0);
        for (std::size_t i = 0; i < operands.size(); ++i)
            simple[i] = union_keeps_rings_of(*operands[i], tolerance);
        if (split_isolated_rings(operands, simple, margin, split))
            operands.swap(split.near);
        if (chains_worth) {
            std::vector<std::shared_ptr<Geometry>> shortened = operands;
            const Quiet_chains chains(shortened, simple, margin);
            if (!chains.empty()) {
                auto restored = chains.restore(*dissolve_loaded(shortened, dimension, progress, tolerance));
                if (restored)
                    return with_rings_apart(std::move(restored), split.apart);
            }
        }
    }
    auto dissolved = dissolve_loaded(operands, dimension, progress, tolerance);
    if (!dissolved)
        report_progress(progress);
    return with_rings_apart(std::move(dissolved), split.apart);
}

std::shared_ptr<Geometry> dissolve_with_topology(const std::shared_ptr<Geometry>& geometry, bool area, bool check_first,
    Progress_tracker* progress, double tolerance)
{
    Topological_operations operations;
    return operations.dissolve_shape_geometry(geometry, area, check_first, progress, tolerance);
}

std::shared_ptr<Geometry> dissolve_with_topology_ogc(
    const std::shared_ptr<Geometry>& geometry, Progress_tracker* progress, double tolerance)
{
    Topological_operations operations;
    operations.set_fix_self_tangency(true);
    return operations.dissolve_shape_geometry(geometry, false, false, progress, tolerance);
}

} // namespace Vexa_runtimecore::Geometry
