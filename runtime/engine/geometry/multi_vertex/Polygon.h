#pragma once

#include "geometry/multi_vertex/Multi_path.h"

namespace Vexa_runtimecore::Geometry {

// Rings bounding an area, of dimension 2.
class Polygon final : public Multi_path
{
public:
    // With the default (x, y) description.
    Polygon();
    explicit Polygon(const Vertex_description* description);
    // A copy of another polygon; any other multipath throws Invalid_argument.
    explicit Polygon(const Multi_path& other);

    int get_type() const override;
    int get_dimension() const override { return 2; }
    std::unique_ptr<Geometry> create_instance() const override;
};

} // namespace Vexa_runtimecore::Geometry
