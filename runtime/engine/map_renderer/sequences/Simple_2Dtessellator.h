#pragma once

#include "labeling/placement/polygon_tessellation.h"
#include "map_renderer/sequences/Tessellator.h"

#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Collects the triangles of one polygon as plain point triples, for the
// label points of polygons.
class Simple_2Dtessellator : public Tessellator
{
public:
    const std::vector<Labeling::Triangle_2D>& triangles() const { return triangles_; }

    // The triangles of the contours (outer ring first, vertices at z 1);
    // none when the tessellator fails. Registered with the labeling area at
    // start-up.
    static std::vector<Labeling::Triangle_2D> triangles_of(
        const std::vector<std::vector<Geometry::Point_2D>>& contours);

protected:
    void set_vertex(int slot, const Geometry::Point_2D& point) override;
    void copy_vertex(int to, int from) override;
    int end_triangle() override;
    void init() override;

private:
    std::vector<Labeling::Triangle_2D> triangles_;
    Labeling::Triangle_2D current_ {};
};

} // namespace Vexa_runtimecore::Map_renderer
