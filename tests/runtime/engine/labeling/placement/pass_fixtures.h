#pragma once

// What the placement pass tests share: features placed by one pass in a
// 1024 x 768 view through a layer, classes whose labels conflict without a
// buffer or a point-symbol test, and GEOS geometries owned by the oracle
// tests.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/placement/Placement_pass.h"

#include "../engine/engine_fixtures.h"

#include <geos_c.h>

#include <memory>
#include <vector>

namespace placement_pass_fixtures {

using namespace labeling_engine_fixtures;

// The class set to conflict at the level, placed at the priority, with no
// label buffer and no test against point symbols.
inline std::shared_ptr<Label_class_> conflicting(
    std::shared_ptr<Label_class_> c, std::int32_t conflict_level, std::int32_t priority)
{
    c->set_conflict_level(conflict_level);
    c->set_conflict_buffer(0);
    c->set_conflict_flag(0);
    c->set_priority(priority);
    return c;
}

template <class Layer>
struct Pass_scene
{
    bool run(Placement_pass::Settings settings = {})
    {
        Placement_pass pass(layer, view, settings);
        return pass.run(features);
    }
    // The first record of feature i's first label.
    Position_record& record(std::size_t i) const { return features[i]->label_families.front()->records().front(); }

    Test_extent view { Envelope_2D(0, 0, 1024, 768) };
    Layer layer;
    std::vector<std::shared_ptr<Feature_family>> features;
};

struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_geometry = std::unique_ptr<GEOSGeometry, Geos_deleter>;

// A footprint's quad as a GEOS polygon.
inline Geos_geometry quad_polygon(GEOSContextHandle_t context, const Label_quad& q)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, 5, 2);
    for (unsigned k = 0; k <= 4; ++k)
        GEOSCoordSeq_setXY_r(context, sequence, k, q.corners[k % 4].x, q.corners[k % 4].y);
    GEOSGeometry* shell = GEOSGeom_createLinearRing_r(context, sequence);
    return Geos_geometry(GEOSGeom_createPolygon_r(context, shell, nullptr, 0), Geos_deleter { context });
}

} // namespace placement_pass_fixtures
